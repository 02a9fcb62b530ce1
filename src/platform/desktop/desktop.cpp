#include "platform/desktop/desktop.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <cstdio>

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

QString SettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s("Billara", "Billara");
    return s.value(section + "/" + key, defaultValue).toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    QSettings s("Billara", "Billara");
    s.setValue(section + "/" + key, value);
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
