#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QSettings;

// What the program asks of the desktop. Production talks to the real desktop; tests install
// a recording form.
class Desktop {
  public:
    virtual ~Desktop() = default;
    // Opens a web address through the desktop's URL handler (the address is one argument).
    virtual bool openUrl(const QUrl& url);
    // Starts another program without waiting for it.
    virtual bool startProgram(const QString& program, const QStringList& arguments);
    // Ends the program at once: no window closing handlers run and nothing is saved.
    [[noreturn]] virtual void terminate(int code);

    static Desktop& current();
    static void install(Desktop* d);  // nullptr restores the production form
};

// The clock: tests fix it.
class Clock {
  public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime& at);  // an invalid value lets the real clock run again
};

// The per-user settings store under the application's title: section, key, value.
class SettingsStore {
  public:
    SettingsStore() = default;
    // A store kept in the INI file `file` instead.
    explicit SettingsStore(QString file) : file_(std::move(file)) {}
    virtual ~SettingsStore() = default;
    virtual QString value(const QString& section, const QString& key, const QString& defaultValue = {});
    // Writes the settings file anew, whole, with the value and every other key it held. A write
    // that fails (a full disk) leaves the earlier file as it was and raises 75 naming the file and
    // the system's reason.
    virtual void setValue(const QString& section, const QString& key, const QString& value);

    static SettingsStore& current();
    static void install(SettingsStore* s);  // nullptr restores the production store

  private:
    std::unique_ptr<QSettings> open() const;
    QString file_;  // empty: the user's settings under the application's title
};

// A settings store kept in memory, for tests.
class MemorySettingsStore : public SettingsStore {
  public:
    QString value(const QString& section, const QString& key, const QString& defaultValue) override;
    void setValue(const QString& section, const QString& key, const QString& value) override;
    QHash<QString, QString> values;
};
