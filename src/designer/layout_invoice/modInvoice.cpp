/*
 * Looks up single properties in the text file that describes the invoice layout, and reads the
 * lists of entries to print. Each Get function hands its key, default and converter to readValue,
 * which has valueText find the record and cut out the text, and then converts it. A Failure thrown
 * on the way ends in readValue, which reports it under the reader's name and gives back the
 * default. The functions of layoutfiles let their failures pass to the caller. Nothing is kept
 * between calls, so the readers can be called in any order.
 */
#include "designer/layout_invoice/modInvoice.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "common/errorreport.h"
#include "common/programfolder.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/core/windows1252.h"

namespace layoutfiles {

QString layoutPath() { return programfolder::file("newinvoice.txt"); }
QString headPath() { return programfolder::file("head.txt"); }
QString footPath() { return programfolder::file("foot.txt"); }

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.exists()) throw Failure(err::FileNotFound, "File not found: " + QFileInfo(path).fileName());
    if (!f.open(QIODevice::ReadOnly)) throw Failure(err::PathFileAccessError, "Path/File access error");
    QStringList lines = windows1252::decode(f.readAll()).split('\n');
    // A closing line end leaves an empty piece after the split: "a\nb\n" gives "a", "b" and "".
    // Only that one piece is dropped, so blank lines before it stay, and an empty file gives an
    // empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

EntryList readList(const QString& path) {
    const QStringList lines = readLines(path);
    // The whole line must match, case included, so "[labels]" or a line with a trailing blank does
    // not divide the list.
    const qsizetype split = lines.indexOf("[Labels]");
    if (split < 0)
        throw Failure(62, "Input past end of file: " + QFileInfo(path).fileName() + " has no [Labels] line");
    EntryList list;
    list.fields = lines.mid(0, split);
    for (const QString& l : lines.mid(split + 1))
        if (l != "[Labels]") list.labels.append(l);
    return list;
}

}  // namespace layoutfiles

namespace {

Failure pastEnd() { return Failure(62, "Input past end of file"); }

// The value text of `key` in the record that sSection and sName name: the rest of the first line
// from the record's first line on that begins with the key, after the key and " = ". A key line
// too short to hold the key and " = " gives no value.
std::optional<QString> valueText(const QString& sSection, const QString& sName, const QString& key,
                                 bool labelOnly) {
    const QStringList lines = layoutfiles::readLines(layoutfiles::layoutPath());
    qsizetype next = 0;
    // Hands out the next line and steps on, and fails once the lines run out. The searches below
    // have no end test of their own and rely on this to stop when a record or key is absent.
    auto read = [&]() -> const QString& {
        if (next >= lines.size()) throw pastEnd();
        return lines[next++];
    };
    qsizetype first = 0;  // the record's first line
    if (!labelOnly && sSection == "[Fields]") {
        QString caption;
        while (sName != caption) {
            const QString& l = read();
            first = next - 1;
            // The ten characters of "Caption = " are cut off, so "Caption = Total" gives "Total".
            // A shorter line leaves the caption as it was.
            if (l.size() >= 10) caption = l.mid(10);
        }
    } else {
        // Passes over the field records first, so that their lines cannot be taken for a label's.
        while (read() != "[Labels]") {
        }
        first = next - 1;
        QString index;
        while (sName != index.trimmed()) {
            const QString& l = read();
            first = next - 1;
            // "Index = 3" gives "3" after the eight characters of "Index = ". Blanks around the
            // index in the file are ignored, but sName has to come without them.
            if (l.startsWith("Index") && l.size() >= 8) index = l.mid(8);
        }
    }
    // The search has already consumed the record's first line, and the key may be on that very
    // line, so reading goes back to it.
    next = first;
    const QString* line = &read();
    while (!line->startsWith(key)) line = &read();
    // In "Left = 1440" the key has 4 characters and the value starts at 7. "Left =" has only 6 and
    // gives no value, while "Left = " with its last blank gives an empty text, which is still
    // converted.
    if (line->size() < key.size() + 3) return std::nullopt;
    return line->mid(key.size() + 3);
}

// What a reader does with a key line that ends before its value: most give their default
// silently; a few convert the empty text and so report it as not of its kind.
enum class ShortLine { Default, Convert };

// Lookup and conversion both run inside the try, so a missing file, a missing record and an
// unreadable value are all reported the same way, and each ends in the fallback.
template <class T>
T readValue(const char* place, const QString& sSection, const QString& sName, const QString& key, T fallback,
            const std::function<T(const QString&)>& convert, ShortLine shortLine = ShortLine::Default,
            bool labelOnly = false) {
    try {
        const std::optional<QString> text = valueText(sSection, sName, key, labelOnly);
        if (!text && shortLine == ShortLine::Default) return fallback;
        return convert(text.value_or(QString()));
    } catch (const Failure& f) {
        LoadError(place, QString::number(f.number()), f.description());
    }
    return fallback;
}

// There are 1440 twips to the inch, so 2160 gives 1.5.
double inches(const QString& text) { return num::parse(text) / 1440.0; }

// Accepts the words in either case, or a number, where everything but 0 counts as yes: "-1" is
// true. Other text fails as a type mismatch, which readValue reports.
bool yesNo(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    double n = 0;
    if (!num::tryParse(t, &n)) throw Failure(err::TypeMismatch, "Type mismatch");
    return n != 0;
}

QString asText(const QString& text) { return text; }

}  // namespace

bool GetItalic(const QString& sSection, const QString& sName) {
    return readValue<bool>("GetItalic", sSection, sName, "FontItalic", false, yesNo);
}

int32_t GetColorFill(const QString& sSection, const QString& sName) {
    return readValue<int32_t>("GetColorFill", sSection, sName, "BackColor", 0,
                              [](const QString& t) { return num::toInt32(num::parse(t)); });
}

double GetHeight(const QString& sSection, const QString& sName) {
    return readValue<double>("GetHeight", sSection, sName, "Height", 0, inches);
}

int16_t GetBorderStyle(const QString& sSection, const QString& sName) {
    return readValue<int16_t>("GetBorderStyle", sSection, sName, "BorderStyle", 0,
                              [](const QString& t) { return num::toInt16(num::parse(t)); });
}

QString GetColor(const QString& sSection, const QString& sName) {
    return readValue<QString>("GetColor", sSection, sName, "ForeColor", QString(), asText);
}

double GetWidth(const QString& sSection, const QString& sName) {
    return readValue<double>("GetWidth", sSection, sName, "Width", 0, inches);
}

QString GetAlignMent(const QString& sSection, const QString& sName) {
    return readValue<QString>("GetAlignMent", sSection, sName, "Alignment", QString(), asText);
}

QString GetlblCaption(const QString&, const QString& sName) {
    return readValue<QString>("GetlblCaption", "[Labels]", sName, "Caption", QString(), asText,
                              ShortLine::Default, true);
}

QString GetFontName(const QString& sSection, const QString& sName) {
    return readValue<QString>("GetFontName", sSection, sName, "FontName", QString(), asText);
}

int16_t GetFontSize(const QString& sSection, const QString& sName) {
    return readValue<int16_t>(
        "GetFontSize", sSection, sName, "FontSize", 0,
        [](const QString& t) { return num::toInt16(num::parse(t)); }, ShortLine::Convert);
}

bool GetFontUnderline(const QString& sSection, const QString& sName) {
    return readValue<bool>("GetFontUnderline", sSection, sName, "FontUnderline", false, yesNo);
}

// 2160 twips are 1.5 inches and give 1.25. The quarter inch comes off only a value that was read;
// the default stays 0.
double GetLeft(const QString& sSection, const QString& sName) {
    return readValue<double>("GetLeft", sSection, sName, "Left", 0,
                             [](const QString& t) { return inches(t) - 0.25; });
}

double GetTop(const QString& sSection, const QString& sName) {
    return readValue<double>("GetTop", sSection, sName, "Top", 0, inches, ShortLine::Convert);
}

bool GetFontBold(const QString& sSection, const QString& sName) {
    return readValue<bool>("GetFontBold", sSection, sName, "FontBold", false, yesNo, ShortLine::Convert);
}
