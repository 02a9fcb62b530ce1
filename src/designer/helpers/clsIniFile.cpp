/*
 * Reads and writes the entries of an INI file, keeping a current file and a current section. The
 * section name also acts as a switch: while it is blank, the calls that use the current section
 * return at once. Entries go through the profile functions with fullPath_, whereas GetSections
 * parses the file itself. Lists travel as one text with a NUL after each item and one more at the
 * end, which the Ex methods cut into arrays.
 */
#include "designer/helpers/clsIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/programfolder.h"
#include "designer/helpers/profilefile.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/windows1252.h"

namespace {
const QChar kNul(u'\0');
const QString kProgramName = QStringLiteral("Billara");
constexpr int kStringBuffer = 255;  // a value is read into this many characters, the last one a NUL
}  // namespace

clsIniFile::clsIniFile() {
    const QString folder = programfolder::path();
    // Without a program folder no section gets named, so the entry calls stay idle until the
    // caller sets a file and a section.
    if (folder.trimmed().isEmpty()) return;
    setFullPath(QDir(folder).filePath(kProgramName + ".ckc"));
    setSectionName("General");
}

QString clsIniFile::systemFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// ---------------------------------------------------------------------------------------------
// The file and the section

void clsIniFile::takeParts(const QString& path) {
    fullPath_ = path;
    filePath_ = ExtractPath(path);
    fileName_ = ExtractName(path, 1);
    fileExt_ = ExtractName(path, 2);
}

void clsIniFile::setFullPath(const QString& NewPath) {
    if (NewPath.isEmpty()) return;
    if (Exists(NewPath) == 0) {
        QFile f(NewPath);
        // Append mode creates the file without emptying one that is already there. On failure the
        // folder decides the error, 76 when it is missing and 75 otherwise, and the fields still
        // describe the previous file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (!QFileInfo(NewPath).absoluteDir().exists())
                throw Failure(err::PathNotFound, "Path not found");
            throw Failure(err::PathFileAccessError, "Path/File access error");
        }
    }
    privPath_ = NewPath;
    takeParts(NewPath);
    useWinIni_ = false;
}

void clsIniFile::setSectionName(const QString& SetSection) {
    sectionName_ = SetSection;
    sectionName_.replace(QLatin1String("\\\\"), QLatin1String("\\"));
}

// Switching on replaces the file parts but leaves privPath_ alone, so that switching off can
// return to it. If the private file cannot be made again, the failure leaves the switch on.
void clsIniFile::setUseWinINI(bool bChoice) {
    if (bChoice == useWinIni_) return;
    if (bChoice) {
        const QString folder = systemFolder();
        QDir().mkpath(folder);
        takeParts(QDir(folder).filePath("WIN.INI"));
        useWinIni_ = true;
    } else {
        setFullPath(privPath_);
        useWinIni_ = false;
    }
}

int16_t clsIniFile::Exists(const QString& filname) {
    const QFileInfo info(filname);
    QString pattern = info.fileName();
    if (pattern.isEmpty()) return 0;
    // A name without a dot is searched as a pattern, "data" as "data.*". Hidden files count,
    // folders do not.
    if (!pattern.contains('.')) pattern += ".*";
    const QStringList found = info.absoluteDir().entryList({pattern}, QDir::Files | QDir::Hidden);
    return found.isEmpty() ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// Paths

QString clsIniFile::ExtractName(const QString& PathIn, long RetChoice) {
    const QString path = PathIn.isEmpty() ? fullPath_ : PathIn;
    const qsizetype slash = path.lastIndexOf('/');
    const QString name = slash >= 0 ? path.mid(slash + 1) : path;
    // The first dot divides the name, so "a.b.c" gives "a" and "b.c"; a name without a dot comes
    // back whole for every RetChoice.
    const qsizetype dot = name.indexOf('.');
    if (dot >= 0 && RetChoice == 1) return name.left(dot);
    if (dot >= 0 && RetChoice == 2) return name.mid(dot + 1);
    return name;
}

QString clsIniFile::ExtractPath(const QString& PathIn) {
    const QString path = PathIn.isEmpty() ? fullPath_ : PathIn;
    const qsizetype slash = path.lastIndexOf('/');
    QString folder = slash >= 0 ? path.left(slash) : QDir::currentPath();
    if (folder.endsWith('/')) folder.chop(1);
    return folder;
}

// ---------------------------------------------------------------------------------------------
// Entries of the current section

QString clsIniFile::GetString(const QString& EntryName, const QString& DefaultStr) {
    if (!named()) return QString();
    // One of the 255 places belongs to the closing NUL, so longer values are cut to 254
    // characters.
    return profile::readString(fullPath_, sectionName_, EntryName, DefaultStr).left(kStringBuffer - 1);
}

int16_t clsIniFile::GetInt(const QString& EntryName, int16_t DefaultInt) {
    if (!named()) return 0;
    const long long n = profile::readInt(fullPath_, sectionName_, EntryName, DefaultInt);
    // Tested before narrowing: a stored 40000 fails instead of turning into a negative number.
    if (n < INT16_MIN || n > INT16_MAX) throw Failure(err::Overflow, "Overflow");
    return int16_t(n);
}

bool clsIniFile::GetTF(const QString& EntryName, int16_t DefaultInt) {
    if (!named()) return false;
    // The default goes in as text and meets the same test as a stored value, so a missing entry
    // needs no branch of its own.
    const QString v = GetString(EntryName, DefaultInt != 0 ? "True" : "False").toUpper().trimmed();
    static const QStringList yes = {"YES", "Y", "TRUE", "T", "ON", "1", "-1"};
    return yes.contains(v);
}

int16_t clsIniFile::PutString(const QString& EntryName, const QString& StrValue) {
    if (!named()) return 0;
    return profile::writeString(fullPath_, sectionName_, EntryName, StrValue) ? 1 : 0;
}

int16_t clsIniFile::PutInt(const QString& EntryName, int16_t intValue) {
    if (!named()) return 0;
    return PutString(EntryName, QString::number(intValue));
}

bool clsIniFile::PutTF(const QString& EntryName, int16_t intValue) {
    if (!named()) return false;
    return PutString(EntryName, intValue != 0 ? "True" : "False") != 0;
}

void clsIniFile::DeleteNumEntry(const QString& EntryName) {
    if (!named()) return;
    // Passing no value removes the entry, unlike the empty text in DeleteStrEntry, which keeps the
    // key.
    profile::writeString(fullPath_, sectionName_, EntryName, std::nullopt);
}

void clsIniFile::DeleteStrEntry(const QString& EntryName) {
    if (!named()) return;
    profile::writeString(fullPath_, sectionName_, EntryName, QString());
}

void clsIniFile::DeleteSection() {
    if (!named()) return;
    profile::clearSection(fullPath_, sectionName_);
    // With the name cleared, later entry calls do nothing until a new one is set, rather than
    // bringing the section back.
    sectionName_.clear();
}

void clsIniFile::FlushCache() {}

QString clsIniFile::GetSectEntries() {
    if (!named()) return QString();
    QString list;
    for (const QString& entry : profile::readSection(fullPath_, sectionName_)) list += entry + kNul;
    return list + kNul;
}

int16_t clsIniFile::GetSectEntriesEx(QList<std::pair<QString, QString>>& DataArry) {
    if (!named()) return 0;
    QString list = GetSectEntries();
    if (list.size() <= 1) return 0;
    int16_t k = 0;
    while (!list.isEmpty() && list[0] != kNul) {
        const qsizetype end = list.indexOf(kNul);
        const QString entry = end < 0 ? list : list.left(end);
        if (DataArry.size() < k + 1) DataArry.resize(k + 1);
        // Only the first "=" divides an entry: "path=a=b" gives the key "path" and the value
        // "a=b". Without one, the whole entry is the key and the value is empty.
        const qsizetype eq = entry.indexOf('=');
        DataArry[k] = eq < 0 ? std::pair{entry, QString()} : std::pair{entry.left(eq), entry.mid(eq + 1)};
        list = end < 0 ? QString() : list.mid(end + 1);
        ++k;
    }
    DataArry.resize(k);  // entries of an earlier, longer read go
    return k;
}

QString clsIniFile::GetSections() {
    if (!named()) return QString();
    QFile f(fullPath_);
    if (!f.exists() && !f.open(QIODevice::WriteOnly))
        throw Failure(err::PathFileAccessError, "Path/File access error");
    // The handle may still be open for writing, from creating a missing file just above, and must
    // be closed before it can be opened for reading. Closing an unopened file does nothing.
    f.close();
    if (!f.open(QIODevice::ReadOnly)) throw Failure(err::PermissionDenied, "Permission denied");
    QString list;
    for (QString line : windows1252::decode(f.readAll()).split('\n')) {
        // The comment goes before the blanks are trimmed, so "[General] ; main" shrinks to
        // "[General]" and counts as a header. Trimming also drops the CR that splitting at LF
        // leaves behind.
        const qsizetype semi = line.indexOf(';');
        if (semi >= 0) line.truncate(semi);
        line = line.trimmed();
        if (line.indexOf('[') == 0 && line.indexOf(']') == line.size() - 1 && line.size() >= 2)
            list += line.mid(1, line.size() - 2) + kNul;
    }
    return list.isEmpty() ? QString(2, kNul) : list + kNul;
}

int16_t clsIniFile::GetSectionsEx(QStringList& DataArry) {
    QString list = GetSections();
    if (list.isEmpty()) return 0;
    int16_t i = 0;
    while (!list.isEmpty() && list[0] != kNul) {
        const qsizetype end = list.indexOf(kNul);
        if (DataArry.size() < i + 1) DataArry.resize(i + 1);
        DataArry[i] = list.left(end);
        list = list.mid(end + 1);
        ++i;
    }
    if (i > 0) DataArry.resize(i);  // names of an earlier, longer read go
    return i;
}

bool clsIniFile::SectExist(const QString& SectionName) {
    // The list gets a NUL in front and the name one on both sides, so only whole names match:
    // "Gen" is not found in a file that has just "General".
    const QString list = GetSections();
    if (list.isEmpty()) return false;
    // An empty name is found in the list's closing NULs: yes for any file while a section is named.
    return (kNul + list.toUpper()).contains(kNul + SectionName.toUpper() + kNul);
}

// ---------------------------------------------------------------------------------------------
// Entries of any section

QString clsIniFile::IniRead(const QString& SectionName, const QString& EntryName, int16_t DefaultInt,
                            const QString& DefaultStr, bool ReadNumber, const QString& FullPath) {
    // While the system file is in use, the caller's FullPath is ignored. Unlike GetString and
    // GetInt, this neither cuts the text at 254 characters nor limits the number to 16 bits.
    const QString file = useWinIni_ ? fullPath_ : FullPath;
    if (ReadNumber) return QString::number(profile::readInt(file, SectionName, EntryName, DefaultInt));
    return profile::readString(file, SectionName, EntryName, DefaultStr);
}

void clsIniFile::IniWrite(const QString& SectionName, const QString& EntryName, const QString& NewVal,
                          const QString& FullPath) {
    profile::writeString(useWinIni_ ? fullPath_ : FullPath, SectionName, EntryName, NewVal);
}
