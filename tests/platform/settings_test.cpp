#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"

// A value written is there for the next reader; a store that cannot be written (its file would
// go under a plain file) reports error 75 instead of passing as saved.
TEST(SettingsStore, WritesThroughOrReportsTheFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    SettingsStore(file).setValue("Web", "ServiceHost", "shop.example");
    EXPECT_EQ(SettingsStore(file).value("Web", "ServiceHost"), "shop.example");
    EXPECT_EQ(SettingsStore(file).value("Web", "Other", "none"), "none");

    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore unwritable(blocker.fileName() + "/settings.ini");
    try {
        unwritable.setValue("Web", "ServiceHost", "shop.example");
        ADD_FAILURE() << "the write passed as saved";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 75);
    }
}
