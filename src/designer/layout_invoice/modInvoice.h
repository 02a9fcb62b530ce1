#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The invoice layout files of the program folder, all Windows-1252 text:
// - "newinvoice.txt": the line "[Fields]" and field records, then "[Labels]" and label records.
//   A field record starts with "Caption = " and the field's caption, a label record with
//   "Index = " and its index; the property lines that follow are "Key = value", positions and
//   sizes in twips.
// - "head.txt" and "foot.txt": field captions, the line "[Labels]", then label indexes.
//
// Each reader returns one property of one record: sSection "[Fields]" asks for the field whose
// caption is sName, anything else for the label whose index is sName. A reader reports its own
// failure under its own name through LoadError (53: no layout file; 62: the file ends before the
// record or the key; 13: the value is not of its kind; 6: it is out of range) and returns its
// default (0, false or ""). A key line that ends before " = " and its value gives the default
// without a report, except for GetFontSize, GetFontBold and GetTop, which report it as 13.
// Numbers are read with "." as the decimal point whatever the locale.
// The file is read afresh at every call.

bool GetItalic(const QString& sSection, const QString& sName);
// BackColor, rounded to a whole number.
int32_t GetColorFill(const QString& sSection, const QString& sName);
// Height in inches.
double GetHeight(const QString& sSection, const QString& sName);
int16_t GetBorderStyle(const QString& sSection, const QString& sName);
// ForeColor as its text.
QString GetColor(const QString& sSection, const QString& sName);
// Width in inches.
double GetWidth(const QString& sSection, const QString& sName);
// "0" left, "1" right, "2" centred.
QString GetAlignMent(const QString& sSection, const QString& sName);
// A label's caption; the first argument is not used.
QString GetlblCaption(const QString& sSection, const QString& sName);
QString GetFontName(const QString& sSection, const QString& sName);
// Points, rounded to a whole number (a half to the even one).
int16_t GetFontSize(const QString& sSection, const QString& sName);
bool GetFontUnderline(const QString& sSection, const QString& sName);
// Inches from the left of the printable area: twips / 1440 less a quarter inch.
double GetLeft(const QString& sSection, const QString& sName);
// Inches from the top of the printable area.
double GetTop(const QString& sSection, const QString& sName);
bool GetFontBold(const QString& sSection, const QString& sName);

namespace layoutfiles {

// Paths of the three files in the program folder.
QString layoutPath();  // newinvoice.txt
QString headPath();    // head.txt
QString footPath();    // foot.txt

// The lines of a Windows-1252 text file (CR LF or LF; a last line end is optional). Fails with
// error 53 when the file is missing and 75 when it cannot be read.
QStringList readLines(const QString& path);

// A list file: the field captions before the line "[Labels]", then the label indexes (further
// "[Labels]" lines passed over). A missing file fails with 53, a list without "[Labels]" with 62.
struct EntryList {
    QStringList fields;
    QStringList labels;
};
EntryList readList(const QString& path);

}  // namespace layoutfiles
