#include "platform/desktop/desktop.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
Desktop* g_desktop = nullptr;
SettingsStore* g_settings = nullptr;
QDateTime g_fixed;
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
    const std::unique_ptr<QSettings> s = open();
    s->setValue(section + "/" + key, value);
    s->sync();
    if (s->status() != QSettings::NoError) throw Failure(err::PathFileAccessError, "Path/File access error");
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
