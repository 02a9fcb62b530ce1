#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/ui/dialogs.h"

// Answers the program's boxes from a script and fails the test on any box that the script did
// not expect, or whose text or title differs, or that is shown while a database transaction is
// open. Installed while it lives.
class ScriptedDialogs : public Dialogs {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message box with exactly this text; a non-null title is checked too ("" means the
    // application title). `style` when >= 0 is checked.
    ScriptedDialogs& expectMsgBox(const QString& text, int answer = mb::OK, const QString& title = QString(),
                                  int style = -1);
    // Runs `action` while the box expected last is shown, before it is answered (another
    // workstation acting while a question is open).
    ScriptedDialogs& whileShown(std::function<void()> action);
    ScriptedDialogs& expectInput(const QString& prompt, const QString& answer);
    ScriptedDialogs& expectOpenFile(const QString& answer);
    ScriptedDialogs& expectSaveFile(const QString& answer);
    ScriptedDialogs& expectFolder(const QVariant& answer);
    // A window shown modally, by object name or class name; the handler acts on it as the user
    // would and returns the dialog result.
    ScriptedDialogs& expectModal(const QString& name, std::function<int(QDialog&)> handler);
    // Every box shown so far, as "kind: text".
    QStringList log;
    // Boxes still expected.
    int pending() const { return int(script_.size()); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggested) override;
    QVariant browseForFolder(QWidget* owner, const QString& title) override;
    int runModal(QDialog& dialog) override;

  private:
    struct Step {
        QString kind;
        QString text;
        QString title;
        int style = -1;
        QVariant answer;
        std::function<int(QDialog&)> handler;
        std::function<void()> whileShown = {};
    };
    Step take(const QString& kind, const QString& text);
    QList<Step> script_;
};
