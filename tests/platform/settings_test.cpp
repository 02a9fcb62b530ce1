#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <optional>

#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "support/file_bytes.h"
#include "support/file_limit.h"

namespace {

// Every key of the file as QSettings reads it.
QMap<QString, QVariant> readBack(const QString& file) {
    QSettings s(file, QSettings::IniFormat);
    QMap<QString, QVariant> all;
    for (const QString& k : s.allKeys()) all.insert(k, s.value(k));
    EXPECT_EQ(s.status(), QSettings::NoError);
    return all;
}
}  // namespace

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
        EXPECT_TRUE(f.description().contains(blocker.fileName() + "/settings.ini"))
            << f.description().toStdString();
    }
}

// Keys and values that the INI text must escape come back exactly, one write after another,
// each write keeping every key written before it.
TEST(SettingsStore, AwkwardKeysAndValuesReadBackAsWritten) {
    struct Case {
        const char* section;
        const char* key;
        QString value;
    };
    const std::vector<Case> cases = {
        {"Options", "Printer", "HP LaserJet 4, Tray 2"},
        {"Options", "Quoted", "say \"hi\" \"twice\""},
        {"Payments", "CardKeyFile", "C:\\shop\\keys\\card.key\\"},
        {"Options", "Semicolon", "a; b ;c"},
        {"Options", "Equals", "a=b==c"},
        {"Options", "At", "@ByteArray(abc)"},
        {"Options", "AtInvalid", "@Invalid()"},
        {"Options", "AtAt", "@@x"},
        {"Options", "Lines", "first\nsecond\r\nthird\tend"},
        {"Options", "Control", QString("x") + QChar(1) + "fa" + QChar(0x1f) + "9"},
        {"Options", "Spaces", "  padded  "},
        {"Options", "Empty", ""},
        {"Options", "Accents", "Łódź, 東京, 😀"},
        {"General", "Name", "the section named General"},
        {"general", "name", "and one in lower case"},
        {"Settings", "Too big", "True"},
        {"Odd [section] =;", "k=e;y \"q\" %41 \\", "odd names"},
        {"Łódź", "東京😀", "non-ASCII names"},
        {"Web", "Sub/Key", "a key under a key"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    for (const Case& c : cases) SettingsStore(file).setValue(c.section, c.key, c.value);

    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.allKeys().size(), qsizetype(cases.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QVariant v = s.value(QString(c.section) + "/" + c.key);
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toString(), c.value);
        EXPECT_EQ(SettingsStore(file).value(c.section, c.key), c.value);
    }
    EXPECT_EQ(s.status(), QSettings::NoError);
}

// A value rewritten at once with one of the same length is read back new, not the one before.
TEST(SettingsStore, RewritesReadBackAtOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    for (int i = 0; i < 200; ++i) {
        SettingsStore(file).setValue("Options", "Copies", QString::number(i % 10));
        ASSERT_EQ(SettingsStore(file).value("Options", "Copies"), QString::number(i % 10)) << i;
    }
}

// A file written by hand or by QSettings itself (lists, typed values, a date with its offset,
// comments, a section named General) reads the same after a write, plus the value written.
TEST(SettingsStore, AWriteKeepsAnExistingFileReadingTheSame) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    WriteFileBytes(file,
                   "; set up by hand\n"
                   "[General]\n"
                   "Root = plain value   \n"
                   "[Options]\n"
                   "Printer=HP LaserJet 4, Tray 2\n"
                   "Copies=2 ; two\n"
                   "Margins=@Rect(1 2 3 4)\n"
                   "Blob=@ByteArray(\\xff\\0a\\\\)\n"
                   "Empty=\n"
                   "Quoted=\"  spaced  \", \"@@at\"\n"
                   "Unicode=\xc5\x81\xc3\xb3"
                   "d\xc5\xba\n"
                   "[%General]\n"
                   "Name=Shop\n"
                   "[My%20Section]\n"
                   "A\\B=x\n");
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("Options/When", QDateTime(QDate(2026, 12, 18), QTime(5, 30), QTimeZone(3600)));
        s.setValue("Options/Mixed", QVariantList{1, "a", QByteArray("\x01\xfe")});
        s.setValue("Options/Nothing", QVariant());
    }
    QMap<QString, QVariant> expected = readBack(file);
    ASSERT_EQ(expected.value("Options/Printer").toStringList(), (QStringList{"HP LaserJet 4", "Tray 2"}));
    ASSERT_EQ(expected.value("General/Name"), "Shop");

    SettingsStore(file).setValue("Options", "Copies", "3");
    expected.insert("Options/Copies", "3");
    const QMap<QString, QVariant> after = readBack(file);
    EXPECT_EQ(after.keys(), expected.keys());
    for (const QString& k : expected.keys()) {
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(after.value(k).typeId(), expected.value(k).typeId());
        EXPECT_EQ(after.value(k), expected.value(k));
    }
}

// A write that a full disk cuts short (at the first bytes of a small file, or at the last bytes
// of a large one) leaves the earlier file byte for byte and nothing beside it, and raises 75
// naming the file and the reason; with room, the value is stored and every other key kept.
TEST(SettingsStore, AWriteCutShortLeavesTheEarlierFile) {
    struct Case {
        const char* name;
        int earlierLength;  // the length of a value already stored
        rlim_t room;        // how far past the earlier file's size it may grow; 0: no limit
    };
    const std::vector<Case> cases = {
        {"a small file, no room", 100, 0},
        {"a small file, no limit", 100, 1000000},
        {"a large file, the last bytes fail", 20000, 50},
        {"a large file, no limit", 20000, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.ini");
        SettingsStore(file).setValue("Options", "Printer", "HP LaserJet 4, Tray 2");
        SettingsStore(file).setValue("Notes", "Long", QString(c.earlierLength, 'n'));
        const QByteArray earlier = FileBytes(file);
        const bool room = c.room >= 1000000;

        const QString value(200, 'v');
        bool failed = false;
        {
            FileSizeLimit limit(earlier.size() + c.room);
            try {
                SettingsStore(file).setValue("Options", "Header", value);
            } catch (const Failure& f) {
                failed = true;
                EXPECT_EQ(f.number(), 75);
                EXPECT_EQ(f.description(), "Cannot write " + file + ": File too large");
            }
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
        if (room) {
            EXPECT_FALSE(failed);
            EXPECT_EQ(SettingsStore(file).value("Options", "Header"), value);
            EXPECT_EQ(SettingsStore(file).value("Options", "Printer"), "HP LaserJet 4, Tray 2");
            EXPECT_EQ(SettingsStore(file).value("Notes", "Long"), QString(c.earlierLength, 'n'));
        } else {
            EXPECT_TRUE(failed);
            EXPECT_EQ(FileBytes(file), earlier);
            EXPECT_EQ(SettingsStore(file).value("Options", "Header", "none"), "none");
        }
    }
}
