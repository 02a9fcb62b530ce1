#include "platform/core/savefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "platform/core/savefileset.h"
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

// A link of the target's name, however long its chain, is replaced by the file itself: the file
// at the chain's end keeps its bytes, or stays missing.
TEST(SaveFile, ReplacesALinkOfItsNameNeverWritingThroughIt) {
    const struct {
        const char* name;
        int links;
        bool endThere;
    } cases[] = {
        {"a link to a file", 1, true},
        {"a chain of 110 links to a file", 110, true},
        {"a link to a missing file", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString end = d.filePath("billara.key");
        if (c.endThere) WriteFileBytes(end, "the card key");
        // logo.png -> chain1 -> ... -> billara.key
        QString next = end;
        for (int i = c.links - 1; i >= 1; --i) {
            const QString link = d.filePath(QString("chain%1").arg(i));
            ASSERT_TRUE(QFile::link(next, link));
            next = link;
        }
        const QString path = d.filePath("logo.png");
        ASSERT_TRUE(QFile::link(next, path));
        const QStringList before =
            d.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

        SaveFile f(path);
        ASSERT_TRUE(f.open());
        f.write("the picture");
        EXPECT_TRUE(f.finish());
        EXPECT_EQ(f.reason(), "");
        EXPECT_EQ(f.fileName(), path);

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(FileBytes(path), "the picture");
        EXPECT_EQ(FileBytes(end), c.endThere ? "the card key" : "<missing>");
        EXPECT_EQ(d.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

// Files that belong together are put in place all or none: a write cut short, a name taken by a
// folder when the file is added or only once every file is written (after earlier files of the
// set took their places), or a set dropped unfinished leave every earlier file byte for byte, no
// file of the set and no temporary file, and name the file that failed with the system's reason.
TEST(SaveFileSet, PutsItsFilesInPlaceAllOrNone) {
    enum Stage { Never, WhenAdded, WhenWritten };
    struct Case {
        const char* name;
        rlim_t limit;          // no file may grow past it; 0: no limit
        Stage folderAtLast;    // when the last file's name is taken by a folder
        bool finished = true;  // false: dropped before finish()
    };
    const Case cases[] = {
        {"whole", 0, Never},
        {"the last file cut short", 1000, Never},
        {"the last name a folder when added", 0, WhenAdded},
        {"the last name a folder once all are written", 0, WhenWritten},
        {"dropped unfinished", 0, Never, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir d(dir.path());
        // The first and the last have earlier files; the middle one is new.
        const QStringList names = {"list.css", "list.htm", "list_toc.htm"};
        const QList<QByteArray> data = {"new styles", "new page", QByteArray(5000, 't')};
        WriteFileBytes(d.filePath(names[0]), "earlier styles");
        WriteFileBytes(d.filePath(names[2]), "earlier contents");
        auto takeLastName = [&] {
            QFile::remove(d.filePath(names[2]));
            ASSERT_TRUE(d.mkdir(names[2]));
        };
        if (c.folderAtLast == WhenAdded) takeLastName();
        const QStringList before = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        bool finished = false;
        QString failedFile, reason;
        {
            std::optional<FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            SaveFileSet files;
            for (int i = 0; i < names.size(); ++i) files.add(d.filePath(names[i]), data[i]);
            if (c.folderAtLast == WhenWritten) takeLastName();
            if (c.finished) finished = files.finish();
            failedFile = files.failedFile();
            reason = files.reason();
        }
        const QStringList after = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (c.finished && c.limit == 0 && c.folderAtLast == Never) {
            EXPECT_TRUE(finished);
            EXPECT_EQ(reason, "");
            EXPECT_EQ(after, QStringList(names.begin(), names.end()));
            for (int i = 0; i < names.size(); ++i) EXPECT_EQ(FileBytes(d.filePath(names[i])), data[i]);
            continue;
        }
        EXPECT_FALSE(finished);
        EXPECT_EQ(after, before);
        EXPECT_EQ(FileBytes(d.filePath(names[0])), "earlier styles");
        if (c.folderAtLast == Never) {
            EXPECT_EQ(FileBytes(d.filePath(names[2])), "earlier contents");
        }
        if (!c.finished) continue;
        EXPECT_EQ(failedFile, d.filePath(names[2]));
        EXPECT_EQ(reason, c.limit ? "File too large" : "Is a directory");
    }
}
