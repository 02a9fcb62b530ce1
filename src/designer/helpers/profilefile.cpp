#include "designer/helpers/profilefile.h"

#include <QFile>

#include "platform/core/savefile.h"
#include "platform/core/windows1252.h"

namespace profile {
namespace {

// The file's lines with the end each had ("\r\n", "\n", or none for a last line without one).
// Bytes are read and written through Windows-1252, which gives every byte a character of its own:
// a line that is not changed is written back byte for byte.
struct Lines {
    QStringList lines;
    QStringList ends;
    QString eol = QStringLiteral("\n");  // the end of a line added: CR LF when the file has one

    void insert(qsizetype at, const QString& line) {
        lines.insert(at, line);
        ends.insert(at, eol);
    }
    void append(const QString& line) { insert(lines.size(), line); }
    void remove(qsizetype from, qsizetype to) {
        lines.remove(from, to - from);
        ends.remove(from, to - from);
    }
};

// Reads the file's lines; a missing file has none. False when it exists and cannot be read.
bool load(const QString& file, Lines& out) {
    QFile f(file);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = windows1252::decode(f.readAll());
    if (text.contains(QLatin1String("\r\n"))) out.eol = QStringLiteral("\r\n");
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf('\n', start);
        const qsizetype stop = nl < 0 ? text.size() : nl;
        const bool cr = nl >= 0 && stop > start && text[stop - 1] == '\r';
        out.lines.append(text.mid(start, stop - start - (cr ? 1 : 0)));
        out.ends.append(nl < 0 ? QString() : cr ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        start = nl < 0 ? text.size() : nl + 1;
    }
    return true;
}

bool save(const QString& file, const Lines& in) {
    SaveFile f(file);
    if (!f.open()) return false;
    QString text;
    for (qsizetype i = 0; i < in.lines.size(); ++i) {
        // A line that had no end and is no longer the last gets one.
        const QString& end = in.ends[i].isEmpty() && i + 1 < in.lines.size() ? in.eol : in.ends[i];
        text += in.lines[i] + end;
    }
    f.write(windows1252::encode(text));
    return f.finish();
}

bool isComment(const QString& trimmed) { return trimmed.startsWith(';'); }

// The section a header line names (text between "[" and the first "]", or the end of the line).
std::optional<QString> headerName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The lines of the first section of that name: [header, end). header < 0 when missing.
struct Range {
    int header = -1;
    int end = -1;
};

Range find(const QStringList& lines, const QString& section) {
    Range r;
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = headerName(lines[i]);
        if (!name) continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(*name, section)) r.header = i;
    }
    if (r.header >= 0) r.end = int(lines.size());
    return r;
}

// An entry line split into key and value; false for blank, comment and other lines.
bool entryOf(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t)) return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

// Index of the first line of the key in the range, or -1.
int findKey(const QStringList& lines, const Range& r, const QString& key) {
    if (r.header < 0) return -1;
    for (int i = r.header + 1; i < r.end; ++i) {
        QString k, v;
        if (entryOf(lines[i], &k, &v) && sameName(k, key)) return i;
    }
    return -1;
}

bool hasLineBreak(const QString& s) { return s.contains('\n') || s.contains('\r'); }

}  // namespace

QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue) {
    Lines f;
    if (!load(file, f)) return defaultValue;
    const int at = findKey(f.lines, find(f.lines, section), key);
    if (at < 0) return defaultValue;
    QString k, v;
    entryOf(f.lines[at], &k, &v);
    return v;
}

long long readInt(const QString& file, const QString& section, const QString& key, long long defaultValue) {
    const QString missing = QStringLiteral("\n");  // no stored value can hold a line break
    const QString text = readString(file, section, key, missing);
    if (text == missing) return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        n = n * 10 + (text[i].unicode() - '0');
        if (n > 1'000'000'000'000LL) break;  // far beyond any range a caller accepts
    }
    return negative ? -n : n;
}

QStringList readSection(const QString& file, const QString& section) {
    Lines f;
    QStringList out;
    if (!load(file, f)) return out;
    const Range r = find(f.lines, section);
    if (r.header < 0) return out;
    for (int i = r.header + 1; i < r.end; ++i) {
        const QString t = f.lines[i].trimmed();
        if (t.isEmpty() || isComment(t)) continue;
        QString k, v;
        out.append(entryOf(t, &k, &v) ? k + "=" + v : t);
    }
    return out;
}

bool writeString(const QString& file, const QString& section, const QString& key,
                 const std::optional<QString>& value) {
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || key.contains('=') ||
        hasLineBreak(section) || hasLineBreak(key) || (value && hasLineBreak(*value)))
        return false;
    Lines f;
    if (!load(file, f)) return false;
    const Range r = find(f.lines, section);
    const int at = findKey(f.lines, r, key);
    if (!value) {
        if (at < 0) return true;
        f.remove(at, at + 1);
        return save(file, f);
    }
    const QString entry = key.trimmed() + "=" + value->trimmed();
    if (at >= 0) {
        f.lines[at] = entry;
    } else if (r.header >= 0) {
        int last = r.header;  // after the section's last line that is neither blank nor a comment
        for (int i = r.header + 1; i < r.end; ++i) {
            const QString t = f.lines[i].trimmed();
            if (!t.isEmpty() && !isComment(t)) last = i;
        }
        f.insert(last + 1, entry);
    } else {
        f.append("[" + section.trimmed() + "]");
        f.append(entry);
    }
    return save(file, f);
}

bool clearSection(const QString& file, const QString& section) {
    if (section.trimmed().isEmpty() || hasLineBreak(section)) return false;
    Lines f;
    if (!load(file, f)) return false;
    const Range r = find(f.lines, section);
    if (r.header < 0) {
        f.append("[" + section.trimmed() + "]");
        return save(file, f);
    }
    bool changed = false;
    for (int i = r.end - 1; i > r.header; --i) {
        const QString t = f.lines[i].trimmed();
        if (t.isEmpty() || isComment(t)) continue;
        f.remove(i, i + 1);
        changed = true;
    }
    return !changed || save(file, f);
}

}  // namespace profile
