/*
 * Checks clsIniFile against real files in a temporary program folder. Most tests write a file byte
 * for byte, work on it through the object, and compare the returned values or the whole file
 * afterwards, line ends included. The object holds the current file and section, so
 * setSectionName() decides what the following reads, writes and deletions act on. File content is
 * read afresh on each call, which lets a test replace the file under a living object.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

#include "designer/helpers/clsIniFile.h"
#include "platform/core/failure.h"
#include "support/fixture.h"

namespace {
const QChar Nul(u'\0');

void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty one, so where the
    // difference matters a test has to ask QFile::exists() as well.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class IniFile : public ProgramFolderTest {
  protected:
    // This is the path a new clsIniFile takes by itself, without being told.
    QString ini() const { return QDir(folder()).filePath("Billara.ckc"); }
};

TEST_F(IniFile, ANewObjectUsesTheProgramFileAndTheGeneralSection) {
    ASSERT_FALSE(QFile::exists(ini()));
    // Constructing the object is enough to create the file, which is empty until the first write.
    clsIniFile f;
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_EQ(readFile(ini()), "");
    EXPECT_EQ(f.FullPath(), ini());
    EXPECT_EQ(f.PrivPath(), ini());
    EXPECT_EQ(f.FilePath(), folder());
    EXPECT_EQ(f.FileName(), "Billara");
    EXPECT_EQ(f.FileExt(), "ckc");
    EXPECT_EQ(f.SectionName(), "General");
    EXPECT_FALSE(f.UseWinINI());
    EXPECT_EQ(f.GetString("Missing", "dflt"), "dflt");
    // Exists() is asked for the path without its extension, and answers -1 or 0 rather than 1 or
    // 0.
    EXPECT_EQ(f.Exists(QDir(folder()).filePath("Billara")), -1);
    EXPECT_EQ(f.Exists(QDir(folder()).filePath("Nothing")), 0);
}

TEST_F(IniFile, ReadsEntriesAsTheProfileRulesSay) {
    const QByteArray longValue(300, 'x');
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: no file
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"missing file", std::nullopt, "General", "Key", "dflt"},
        {"missing section", "[Other]\nKey=1\n", "General", "Key", "dflt"},
        {"missing key", "[General]\nOther=1\n", "General", "Key", "dflt"},
        {"names ignore case", "[general]\nKEY=v\n", "GENERAL", "key", "v"},
        {"value and names trimmed", "  [ General ]  \r\n  Key  =  some value  \r\n", "General", "Key",
         "some value"},
        {"first duplicate key wins", "[General]\nKey=first\nKey=second\n", "General", "Key", "first"},
        {"first duplicate section wins", "[General]\nA=1\n[General]\nKey=late\n", "General", "Key", "dflt"},
        {"comment line is no entry", "[General]\n;Key=commented\n  ; Key=also\n", "General", "Key", "dflt"},
        {"semicolon inside a value stays", "[General]\nKey=a;b\n", "General", "Key", "a;b"},
        {"entry of another section", "[A]\nKey=a\n[B]\nKey=b\n", "B", "Key", "b"},
        {"empty value", "[General]\nKey=\n", "General", "Key", ""},
        {"long value cut to 254", "[General]\nKey=" + longValue + "\n", "General", "Key", QString(254, 'x')},
    };
    for (const Case& c : cases) {
        // The file of the case before is removed first, so the case without a file really starts
        // with none.
        QFile::remove(ini());
        if (c.file) writeFile(ini(), *c.file);
        clsIniFile f;
        f.setSectionName(c.section);
        EXPECT_EQ(f.GetString(c.key, "dflt"), c.expected) << c.name;
    }
}

TEST_F(IniFile, WritesKeepTheOtherLinesAndTheirOrder) {
    writeFile(ini(),
              "; settings\r\n[General]\r\nName = old\r\n\r\n; "
              "colours\r\n[Colors]\r\nBack=1\r\n\r\n[Last]\r\nA=1\r\n");
    clsIniFile f;
    // Names match whatever their case, but the whole line is written anew in the caller's spelling
    // and without the old spaces: "Name = old" becomes "name=new".
    EXPECT_EQ(f.PutString("name", "new"), 1);
    // A new entry goes in after the section's last entry and before the blank line that separates
    // it from what follows.
    EXPECT_EQ(f.PutInt("Count", -12), 1);
    // A value other than zero is stored as "True".
    EXPECT_TRUE(f.PutTF("Flag", 3));
    f.setSectionName("Fresh");
    EXPECT_EQ(f.PutString("K", "v"), 1);
    f.setSectionName("Last");
    f.DeleteNumEntry("A");
    f.setSectionName("Colors");
    // The two deletions differ: DeleteNumEntry() takes the whole line away, while DeleteStrEntry()
    // keeps the key with an empty value, here "Back=".
    f.DeleteStrEntry("Back");
    EXPECT_EQ(readFile(ini()),
              "; settings\r\n[General]\r\nname=new\r\nCount=-12\r\nFlag=True\r\n\r\n; "
              "colours\r\n[Colors]\r\nBack=\r\n"
              "\r\n[Last]\r\n[Fresh]\r\nK=v\r\n");
    f.setSectionName("General");
    EXPECT_EQ(f.GetInt("Count", 0), -12);
    EXPECT_TRUE(f.GetTF("Flag", 0));

    // A deleted section keeps its header with no entries, and leaves no section named.
    f.setSectionName("colors");
    f.DeleteSection();
    EXPECT_EQ(f.SectionName(), "");
    // DeleteSection() has cleared the section name, so this write is refused with 0 and the file
    // stays as it was.
    EXPECT_EQ(f.PutString("Back", "2"), 0);
    EXPECT_EQ(readFile(ini()),
              "; settings\r\n[General]\r\nname=new\r\nCount=-12\r\nFlag=True\r\n\r\n; "
              "colours\r\n[Colors]\r\n\r\n[Last]\r\n[Fresh]\r\nK=v\r\n");
    // A section has to be named again before SectExist() is asked, because with a blank name it
    // answers false even for sections that are there.
    f.setSectionName("General");
    EXPECT_TRUE(f.SectExist("Colors"));
    f.setSectionName("Colors");
    EXPECT_EQ(f.GetSectEntries(), QString(Nul));
}

TEST_F(IniFile, ABlankSectionNameReadsAndWritesNothing) {
    writeFile(ini(), "[General]\nKey=1\n");
    clsIniFile f;
    f.setSectionName("   ");
    // With a blank section name the caller's default is not used: reads give empty text, 0 or
    // false, whereas a key missing from a named section gives the default.
    EXPECT_EQ(f.GetString("Key", "dflt"), "");
    EXPECT_EQ(f.GetInt("Key", 5), 0);
    EXPECT_FALSE(f.GetTF("Key", 1));
    EXPECT_EQ(f.PutString("Key", "2"), 0);
    EXPECT_EQ(f.PutInt("Key", 2), 0);
    EXPECT_FALSE(f.PutTF("Key", 1));
    f.DeleteNumEntry("Key");
    f.DeleteSection();
    EXPECT_EQ(f.GetSections(), "");
    EXPECT_FALSE(f.SectExist("General"));
    EXPECT_EQ(readFile(ini()), "[General]\nKey=1\n");
}

TEST_F(IniFile, ReadsYesNoAndNumbers) {
    writeFile(ini(),
              "[General]\nOn= on \nWord=maybe\nMinus=-1\nBig=40000\nSmall=-32768\nText=abc\nLead=12ab\n");
    clsIniFile f;
    EXPECT_TRUE(f.GetTF("On", 0));
    EXPECT_TRUE(f.GetTF("Minus", 0));
    // The default counts only when the key is missing. A word that does not mean yes reads as
    // false even with a default of 1, and "abc" reads as 0 and not as 7.
    EXPECT_FALSE(f.GetTF("Word", 1));
    EXPECT_TRUE(f.GetTF("Missing", 1));
    EXPECT_FALSE(f.GetTF("Missing", 0));
    EXPECT_EQ(f.GetInt("Small", 0), -32768);
    EXPECT_EQ(f.GetInt("Text", 7), 0);
    EXPECT_EQ(f.GetInt("Lead", 0), 12);
    EXPECT_EQ(f.GetInt("Missing", 7), 7);
    try {
        // Numbers have to fit a signed 16-bit integer: -32768 just passes, 40000 raises failure 6.
        f.GetInt("Big", 0);
        ADD_FAILURE() << "no overflow";
    } catch (const Failure& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST_F(IniFile, ListsSectionsAndEntries) {
    writeFile(ini(), "[One]\n  [Two] ; c\n[Bad\n");
    clsIniFile f;
    // Each name is followed by a NUL and one more closes the list. A header needs its closing
    // bracket to be listed, though text may follow the bracket.
    EXPECT_EQ(f.GetSections(), QString("One") + Nul + "Two" + Nul + Nul);
    writeFile(ini(), "[One]\n  [Two] ; c\n[Bad\na=1\nb=\n[Empty]\n");
    EXPECT_EQ(f.GetSections(), QString("One") + Nul + "Two" + Nul + "Empty" + Nul + Nul);
    // The arrays hold exactly what was found, whatever an earlier, longer read left in them.
    QStringList names{"stale", "stale", "stale", "stale"};
    // The return value is the number found, and the array is cut to it: four stale names become
    // three.
    EXPECT_EQ(f.GetSectionsEx(names), 3);
    EXPECT_EQ(names, (QStringList{"One", "Two", "Empty"}));
    EXPECT_TRUE(f.SectExist("two"));
    EXPECT_FALSE(f.SectExist("Bad"));
    EXPECT_TRUE(f.SectExist(""));

    // The profile rules take "[Bad" as a section header.
    f.setSectionName("Bad");
    EXPECT_EQ(f.GetSectEntries(), QString("a=1") + Nul + "b=" + Nul + Nul);
    QList<std::pair<QString, QString>> entries{{"x", "1"}, {"y", "2"}, {"z", "3"}};
    EXPECT_EQ(f.GetSectEntriesEx(entries), 2);
    EXPECT_EQ(entries, (QList<std::pair<QString, QString>>{{"a", "1"}, {"b", ""}}));
    f.setSectionName("Empty");
    EXPECT_EQ(f.GetSectEntries(), QString(Nul));
    // With no entries the array is not touched, so a caller has to go by the returned 0 and not by
    // the size, which is still 2.
    EXPECT_EQ(f.GetSectEntriesEx(entries), 0);
    EXPECT_EQ(entries.size(), 2);

    writeFile(ini(), "; nothing\nkey=1\n");
    // A file without sections gives two NULs, while a section without entries gives only one.
    EXPECT_EQ(f.GetSections(), QString(2, Nul));
    EXPECT_EQ(f.GetSectionsEx(names), 0);
    EXPECT_EQ(names.size(), 3) << "a file without sections leaves the array as it was";
    EXPECT_FALSE(f.SectExist("key"));
    EXPECT_TRUE(f.SectExist("")) << "the empty name meets the list's closing NULs";
}

TEST_F(IniFile, FilesAreWindows1252AndAWriteChangesOnlyItsLine) {
    // Mixed line ends, bytes of the upper half (one the code page leaves unused), no last line end.
    const QByteArray before =
        "[Other]\r\nName=Caf\xe9 \x80\r\nOdd=\x81\n[General]\r\nKey=1\r\n; end \x93q\x94";
    // The writes below must leave the other lines as they are, among them the lone line feed after
    // Odd, the byte 0x81 that has no character, and the curly quotes in the comment.
    writeFile(ini(), before);
    clsIniFile f;
    f.setSectionName("Other");
    EXPECT_EQ(f.GetString("Name", ""), QString::fromUtf8("Caf\u00e9 \u20ac"));
    f.setSectionName("General");
    EXPECT_EQ(f.PutString("Key", QString::fromUtf8("Gr\u00fc\u00dfe \u20ac \u4e2d")), 1);
    // The Chinese character has no place in the code page and is stored as a question mark, yet
    // the write still returns 1. The literal is split because a hex escape would otherwise take in
    // the "e" that follows it.
    const QByteArray after =
        "[Other]\r\nName=Caf\xe9 \x80\r\nOdd=\x81\n[General]\r\nKey=Gr\xfc\xdf"
        "e \x80 ?\r\n; end \x93q\x94";
    EXPECT_EQ(readFile(ini()), after);
    // The comparison stops before the euro sign, which is 0x80 in this code page but not in
    // Latin-1.
    EXPECT_TRUE(QString::fromLatin1(readFile(ini())).contains(QString::fromUtf8("Key=Gr\u00fc\u00dfe")))
        << "an 8-bit reader reads what was written";

    // A line added after a last line without an end gives that line one.
    f.setSectionName("Fresh");
    EXPECT_EQ(f.PutString("New", QString::fromUtf8("\u00e0")), 1);
    // The added lines end in CR LF like the first lines of the file, although one line ends in LF
    // alone.
    EXPECT_EQ(readFile(ini()), after + "\r\n[Fresh]\r\nNew=\xe0\r\n");
    EXPECT_EQ(f.GetSections(), QString("Other") + Nul + "General" + Nul + "Fresh" + Nul + Nul);
}

TEST_F(IniFile, IniReadAndIniWriteWorkOnAnyFile) {
    const QString other = QDir(folder()).filePath("other.ini");
    clsIniFile f;
    f.IniWrite("Paths", "Layout", "/tmp/x.txt", other);
    f.IniWrite("Paths", "Copies", "3", other);
    EXPECT_EQ(readFile(other), "[Paths]\nLayout=/tmp/x.txt\nCopies=3\n");
    EXPECT_EQ(f.IniRead("paths", "layout", 0, "dflt", false, other), "/tmp/x.txt");
    // The flag chooses between the two defaults: when it is true a missing key gives the number as
    // text, "9", and otherwise the text "dflt". A key that is found gives its stored text in both
    // cases.
    EXPECT_EQ(f.IniRead("Paths", "Copies", 0, "", true, other), "3");
    EXPECT_EQ(f.IniRead("Paths", "None", 9, "", true, other), "9");
    EXPECT_EQ(f.IniRead("Paths", "None", 0, "dflt", false, other), "dflt");
    // The file named in the call is the only one touched; the object's own file is still empty.
    EXPECT_EQ(readFile(ini()), "");
}

TEST_F(IniFile, SwitchesToTheSystemFileAndBack) {
    // Test mode makes QStandardPaths answer with separate test folders instead of the user's own.
    // It holds for the whole process, so it is switched off again at the end.
    QStandardPaths::setTestModeEnabled(true);
    clsIniFile f;
    f.setUseWinINI(true);
    EXPECT_TRUE(f.UseWinINI());
    EXPECT_EQ(f.FullPath(), QDir(clsIniFile::systemFolder()).filePath("WIN.INI"));
    EXPECT_EQ(f.FileName(), "WIN");
    EXPECT_EQ(f.FileExt(), "INI");
    EXPECT_EQ(f.PrivPath(), ini());
    EXPECT_EQ(f.PutString("Probe", "1"), 1);
    EXPECT_EQ(f.GetString("Probe", ""), "1");
    // The probe is removed while the system file is still the current one; after the switch back
    // the deletion would act on the program's file.
    f.DeleteNumEntry("Probe");
    f.setUseWinINI(false);
    EXPECT_FALSE(f.UseWinINI());
    EXPECT_EQ(f.FullPath(), ini());
    EXPECT_EQ(f.FilePath(), folder());
    EXPECT_EQ(f.FileName(), "Billara");
    EXPECT_EQ(f.FileExt(), "ckc");
    EXPECT_EQ(f.GetString("Probe", "none"), "none");
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(IniFile, SplitsPaths) {
    clsIniFile f;
    // The name is split at the first dot: 1 gives the part before it, 2 all that follows, and 0
    // the whole name. A name without a dot comes back whole even for 2.
    EXPECT_EQ(f.ExtractName("/a/b.c.d", 1), "b");
    EXPECT_EQ(f.ExtractName("/a/b.c.d", 2), "c.d");
    EXPECT_EQ(f.ExtractName("/a/b.c.d", 0), "b.c.d");
    EXPECT_EQ(f.ExtractName("plain", 2), "plain");
    // An empty argument stands for the object's own file, here and in ExtractPath() below.
    EXPECT_EQ(f.ExtractName("", 1), "Billara");
    EXPECT_EQ(f.ExtractPath("/a/b.ini"), "/a");
    // The path is cut before the last slash, so a file in the root folder gives an empty path,
    // while a bare name gives the current folder.
    EXPECT_EQ(f.ExtractPath("/b.ini"), "");
    EXPECT_EQ(f.ExtractPath("b.ini"), QDir::currentPath());
    EXPECT_EQ(f.ExtractPath(""), folder());
}

TEST_F(IniFile, APathWhereNoFileCanBeMadeFails) {
    clsIniFile f;
    try {
        f.setFullPath(QDir(folder()).filePath("no/such/folder/x.ini"));
        ADD_FAILURE() << "no failure";
    } catch (const Failure& e) {
        EXPECT_EQ(e.number(), 76);
    }
    // The failed call must leave the object on its former file, so that later reads and writes
    // still have one to work on.
    EXPECT_EQ(f.FullPath(), ini());
}
