#include "platform/core/savefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "support/file_bytes.h"
#include "support/file_limit.h"

// The file is put in place only when every byte reached it: a disk that fills at the first
// buffer, at the last bytes (written only when the file is finished) or inside one large write
// leaves the earlier file and no temporary one, and says why.
TEST(SaveFile, TakesTheTargetsPlaceOnlyWhenWrittenWhole) {
    struct Case {
        const char* name;
        std::vector<qsizetype> writes;  // the sizes of the writes, in order
        rlim_t limit;                   // no file may grow past it; 0: no limit
    };
    const std::vector<Case> cases = {
        {"small writes, no limit", std::vector<qsizetype>(200, 100), 0},
        {"one large write, no limit", {100000}, 0},
        {"small writes, the first buffer fails", std::vector<qsizetype>(200, 100), 4096},
        {"small writes, the last bytes fail", std::vector<qsizetype>(200, 100), 18000},
        {"a large write cut short", {100, 100000}, 50000},
        {"a large write, then the last bytes fail", {100000, 500}, 100200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("invoice.pdf");
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier file");
        old.close();

        QByteArray expected;
        bool finished = false;
        QString reason;
        {
            std::optional<FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            SaveFile f(path);
            ASSERT_TRUE(f.open());
            for (size_t i = 0; i < c.writes.size(); ++i) {
                const QByteArray chunk(c.writes[i], char('a' + i % 26));
                expected += chunk;
                f.write(chunk);
            }
            finished = f.finish();
            reason = f.reason();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"invoice.pdf"});
        if (c.limit == 0) {
            EXPECT_TRUE(finished);
            EXPECT_EQ(reason, "");
            EXPECT_EQ(FileBytes(path), expected);
        } else {
            EXPECT_FALSE(finished);
            EXPECT_EQ(reason, "File too large");
            EXPECT_EQ(FileBytes(path), "earlier file");
        }
    }
}

// Dropped unfinished, it leaves the earlier file; a target that cannot be made says why.
TEST(SaveFile, DroppedOrUnopenedLeavesTheTarget) {
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.txt");
    {
        SaveFile f(path);
        ASSERT_TRUE(f.open());
        f.write("never finished");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    SaveFile f(dir.filePath("missing/layout.txt"));
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.reason(), "No such file or directory");
    EXPECT_FALSE(f.finish());
}
