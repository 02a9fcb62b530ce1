#include "platform/desktop/desktop.h"

#include <unistd.h>

#include <QDataStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/savefile.h"

namespace {
Desktop* g_desktop = nullptr;
SettingsStore* g_settings = nullptr;
QDateTime g_fixed;

// The settings file is written here rather than by QSettings, whose own write does not check
// the last bytes it writes: a full disk would leave the file cut short and report it saved. The
// text is what QSettings' INI reader reads back to the same keys and values.

// A key as QSettings keeps it: no empty parts, no leading or trailing '/'.
QString settingsKey(const QString& key) { return key.split('/', Qt::SkipEmptyParts).join('/'); }

// A section or key name: letters, digits, '_', '-' and '.' as they are, '/' as '\', any other
// character as %XX or %UXXXX.
QByteArray iniName(const QString& name) {
    QByteArray out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '/') {
            out += '\\';
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                   u == '-' || u == '.') {
            out += char(u);
        } else {
            out += u <= 0xFF ? "%" : "%U";
            out += QByteArray::number(u, 16).toUpper().rightJustified(u <= 0xFF ? 2 : 4, '0');
        }
    }
    return out;
}

// A value in quotes, so that commas, semicolons, '=' and outer spaces are its own. Quotes and
// backslashes are escaped, control characters (and, for `bytes`, everything past ASCII) written
// as \x escapes; a hex digit right after such an escape is escaped too, as the reader would
// take it into the number. Other text is UTF-8.
QByteArray quoted(const QString& text, bool bytes = false) {
    QString out = "\"";
    bool afterHex = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (afterHex && hexDigit) {
            out += "\\x" + QString::number(u, 16);
            continue;
        }
        afterHex = false;
        if (u == '"' || u == '\\') {
            out += '\\';
            out += c;
        } else if (u == '\n') {
            out += "\\n";
        } else if (u == '\r') {
            out += "\\r";
        } else if (u == '\t') {
            out += "\\t";
        } else if (u < 0x20 || (bytes && u >= 0x7F)) {
            out += "\\x" + QString::number(u, 16);
            afterHex = true;
        } else {
            out += c;
        }
    }
    return (out + '"').toUtf8();
}

// Text the reader takes as a plain string: a leading '@' marks a typed value, so it is doubled.
QByteArray plainText(const QString& s) { return quoted(s.startsWith('@') ? '@' + s : s); }

// A value as the reader reads it back: a string, a list of strings, nothing, or any other value
// kept whole in its streamed form (a date and time in the form that keeps its time zone).
QByteArray valueText(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return plainText(v.toString());
    if (!v.isValid()) return "@Invalid()";
    const QStringList list = v.typeId() == QMetaType::QStringList ? v.toStringList() : QStringList();
    if (list.size() > 1) {  // one item would read back as a plain string
        QByteArrayList items;
        for (const QString& item : list) items += plainText(item);
        return items.join(", ");
    }
    const bool dateTime = v.typeId() == QMetaType::QDateTime;
    QByteArray streamed;
    {
        QDataStream out(&streamed, QIODevice::WriteOnly);
        out.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        out << v;
    }
    return quoted((dateTime ? "@DateTime(" : "@Variant(") + QString::fromLatin1(streamed) + ')', true);
}

// The whole file: keys without a section under [General], a section of that name as [%General].
QByteArray iniText(const QMap<QString, QVariant>& values) {
    QMap<QString, QByteArray> sections;
    for (auto i = values.begin(); i != values.end(); ++i) {
        const qsizetype slash = i.key().indexOf('/');
        const QString section = slash < 0 ? QString() : i.key().left(slash);
        sections[section] += iniName(i.key().mid(slash + 1)) + '=' + valueText(i.value()) + '\n';
    }
    QByteArray text;
    for (auto i = sections.begin(); i != sections.end(); ++i) {
        const QByteArray name = iniName(i.key());
        if (!text.isEmpty()) text += '\n';
        if (name.isEmpty())
            text += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            text += "[%" + name + "]\n";
        else
            text += '[' + name + "]\n";
        text += i.value();
    }
    return text;
}
}  // namespace

bool Desktop::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool Desktop::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

void Desktop::terminate(int code) {
    std::fflush(nullptr);
    ::_exit(code);
}

Desktop& Desktop::current() {
    static Desktop production;
    return g_desktop ? *g_desktop : production;
}

void Desktop::install(Desktop* d) { g_desktop = d; }

QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

void Clock::setFixed(const QDateTime& at) { g_fixed = at; }

std::unique_ptr<QSettings> SettingsStore::open() const {
    if (file_.isEmpty()) return std::make_unique<QSettings>("Billara", "Billara");
    return std::make_unique<QSettings>(file_, QSettings::IniFormat);
}

QString SettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) {
    return open()->value(section + "/" + key, defaultValue).toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    const QString file = open()->fileName();
    const auto cannotWrite = [&](const QString& why) {
        return Failure(err::PathFileAccessError,
                       "Cannot write " + QDir::toNativeSeparators(file) + ": " + why);
    };
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The same lock that other writers of the file take; one that cannot be made at all (a full
    // disk) leaves the save file to report the reason.
    QLockFile lock(file + ".lock");
    if (!lock.tryLock(10000) && lock.error() == QLockFile::LockFailedError)
        throw cannotWrite("another program is writing it");

    // QSettings takes a file of the same size and time as the one it read last for unchanged.
    const QFileInfo read(file);
    const qint64 readSize = read.exists() ? read.size() : -1;
    const QDateTime readTime = read.lastModified();
    QMap<QString, QVariant> values;
    {
        const std::unique_ptr<QSettings> s = open();
        for (const QString& k : s->allKeys()) values.insert(k, s->value(k));
        // Written over, a file read only in part would lose what could not be read.
        if (s->status() != QSettings::NoError) throw cannotWrite("it cannot be read as a settings file");
    }
    values.insert(settingsKey(section + "/" + key), value);

    SaveFile f(file);
    if (!f.open()) throw cannotWrite(f.reason());
    f.write(iniText(values));
    if (!f.finish()) throw cannotWrite(f.reason());
    // A value rewritten within the clock's tick by one of the same length would otherwise not be
    // read back; the file is dated a moment later so that it reads as changed.
    const QFileInfo written(file);
    if (written.size() == readSize && written.lastModified() == readTime) {
        QFile changed(file);
        if (changed.open(QIODevice::ReadWrite))
            changed.setFileTime(readTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

SettingsStore& SettingsStore::current() {
    static SettingsStore production;
    return g_settings ? *g_settings : production;
}

void SettingsStore::install(SettingsStore* s) { g_settings = s; }

QString MemorySettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) {
    return values.value(section + "/" + key, defaultValue);
}

void MemorySettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    values.insert(section + "/" + key, value);
}
