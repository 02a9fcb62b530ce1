#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/desktop/desktop.h"
#include "support/scripted_dialogs.h"

// Thrown by the recording desktop where the program would end.
struct ProgramEnded {
    int code;
};

// Records what the program asks of the desktop instead of doing it.
class RecordingDesktop : public Desktop {
  public:
    RecordingDesktop() { Desktop::install(this); }
    ~RecordingDesktop() override { Desktop::install(nullptr); }
    bool openUrl(const QUrl& url) override {
        urls.append(url);
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        programs.append(QStringList{program} + arguments);
        return true;
    }
    [[noreturn]] void terminate(int code) override {
        ++terminated;
        throw ProgramEnded{code};
    }
    QList<QUrl> urls;
    QList<QStringList> programs;
    int terminated = 0;
};

class QLineEdit;

// Clicks into `box` with the mouse, as a user coming from another control does (its window shown
// and active, the focus elsewhere), near the end of its text, then types `typed`.
void ClickAndType(QLineEdit* box, const QString& typed);

// Makes a fresh program folder with a database made from the template.
QString makeProgramFolder(const QString& parent);

// Each test gets a fresh program folder (opened as the database in use), scripted dialogs,
// a recording desktop, a settings store in memory and a fixed clock.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    QString folder() const { return folder_; }
    QString databasePath() const { return QDir(folder_).filePath("billara.mdb"); }

    QTemporaryDir temp_;
    ScriptedDialogs dialogs_;
    RecordingDesktop desktop_;
    MemorySettingsStore settings_;

  private:
    QString folder_;
};
