#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

// Entries of one INI file: by default "Billara.ckc" in the program folder (created empty when
// missing) and its section "General"; it can be switched to the system-wide profile file
// "WIN.INI" and back. Every Get, Put and Delete operation works on the current section and does
// nothing (returning 0, an empty text or false) while no section is named, that is while the
// section name is blank. The file is Windows-1252 text; a write changes only the line of its
// entry. Failures reach the caller as Failure.
class clsIniFile {
  public:
    clsIniFile();

    // Removes the entry from the current section.
    void DeleteNumEntry(const QString& EntryName);
    // Removes the current section, its header included; afterwards no section is named.
    void DeleteSection();
    // Writes the entry with an empty value (the entry stays).
    void DeleteStrEntry(const QString& EntryName);
    // The file name of a path (the full path when empty): RetChoice 1 gives the part before its
    // first ".", 2 the part after it, anything else the whole name.
    QString ExtractName(const QString& PathIn, long RetChoice);
    // The folder of a path (the full path when empty), without a trailing separator.
    QString ExtractPath(const QString& PathIn);
    // Entries are written through at once; kept so that callers may ask for it.
    void FlushCache();
    // The entry as a 16-bit number, DefaultInt when missing; beyond the range fails with error 6.
    int16_t GetInt(const QString& EntryName, int16_t DefaultInt);
    // The section's entries, each "key=value" followed by a NUL, the list ended by one more NUL.
    QString GetSectEntries();
    // The section's entries as (key, value) pairs: DataArry then holds exactly them; the count.
    // An empty section leaves DataArry as it was.
    int16_t GetSectEntriesEx(QList<std::pair<QString, QString>>& DataArry);
    // The file's section names, each followed by a NUL, ended by one more NUL (two NULs for a
    // file without sections). Reads the file itself: a ";" starts a comment, and a header is a
    // trimmed line that begins with "[" and whose first "]" is its last character.
    QString GetSections();
    // The section names: DataArry then holds exactly them; the count. A file without sections
    // leaves DataArry as it was.
    int16_t GetSectionsEx(QStringList& DataArry);
    // The entry's value (at most 254 characters), DefaultStr when missing.
    QString GetString(const QString& EntryName, const QString& DefaultStr);
    // The entry read as yes or no: "YES", "Y", "TRUE", "T", "ON", "1" and "-1" in any case and with
    // blanks around them are yes; a missing entry is yes when DefaultInt is not 0.
    bool GetTF(const QString& EntryName, int16_t DefaultInt);
    // One entry of the given section and file (the system profile file while UseWinINI is on):
    // its number as decimal text when ReadNumber, else its text; the defaults when missing.
    QString IniRead(const QString& SectionName, const QString& EntryName, int16_t DefaultInt,
                    const QString& DefaultStr, bool ReadNumber, const QString& FullPath);
    // Writes one entry to the given section and file (the system profile file while UseWinINI
    // is on); needs no named section.
    void IniWrite(const QString& SectionName, const QString& EntryName, const QString& NewVal,
                  const QString& FullPath);
    // Writes: 1 (or true) when the file took the entry, else 0 (false).
    int16_t PutInt(const QString& EntryName, int16_t intValue);
    int16_t PutString(const QString& EntryName, const QString& StrValue);
    bool PutTF(const QString& EntryName, int16_t intValue);
    // Whether the file has a section of that name (case ignored). An empty name is yes for any
    // file while a section is named.
    bool SectExist(const QString& SectionName);

    QString FileExt() const { return fileExt_; }
    QString FileName() const { return fileName_; }
    QString FilePath() const { return filePath_; }
    QString FullPath() const { return fullPath_; }
    // Makes NewPath the file in use, creating it empty when missing; an empty text changes
    // nothing. A path where no file can be made fails with error 76 or 75.
    void setFullPath(const QString& NewPath);
    QString PrivPath() const { return privPath_; }
    QString SectionName() const { return sectionName_; }
    void setSectionName(const QString& SetSection);
    bool UseWinINI() const { return useWinIni_; }
    void setUseWinINI(bool bChoice);

    // -1 when a file matching the name exists (a name without "." matches any extension), else 0.
    int16_t Exists(const QString& filname);

    // The folder that holds the system-wide profile file.
    static QString systemFolder();

  private:
    bool named() const { return !sectionName_.trimmed().isEmpty(); }
    void takeParts(const QString& path);

    QString fullPath_, privPath_, filePath_, fileName_, fileExt_, sectionName_;
    bool useWinIni_ = false;
};
