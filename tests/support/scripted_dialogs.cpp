/*
 * Replaces the program's dialogs with a queue of expected steps. The expect functions append
 * steps, and each box shown takes the first one through take(), which logs it and checks its kind;
 * the box's own method then checks the details and gives the scripted answer. Steps are used
 * strictly in order, and those left over at the end fail the test.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include "common/session.h"

ScriptedDialogs::ScriptedDialogs() { Dialogs::install(this); }

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::install(nullptr);
    // A box that was expected but never shown is a failure too, reported once for each remaining
    // step.
    for (const Step& s : script_)
        ADD_FAILURE() << "expected " << s.kind.toStdString() << " never shown: " << s.text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expectMsgBox(const QString& text, int answer, const QString& title,
                                               int style) {
    script_.append({"msgbox", text, title, style, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::whileShown(std::function<void()> action) {
    // Attaches to the step added last, so it must follow its expect call directly; with an empty
    // script the action is dropped. Only msgBox runs it.
    if (!script_.isEmpty()) script_.last().whileShown = std::move(action);
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, const QString& answer) {
    // Style -1 means that the style is not checked.
    script_.append({"input", prompt, {}, -1, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& answer) {
    script_.append({"openfile", {}, {}, -1, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& answer) {
    script_.append({"savefile", {}, {}, -1, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectFolder(const QVariant& answer) {
    script_.append({"folder", {}, {}, -1, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectModal(const QString& name, std::function<int(QDialog&)> handler) {
    script_.append({"modal", name, {}, -1, {}, std::move(handler)});
    return *this;
}

ScriptedDialogs::Step ScriptedDialogs::take(const QString& kind, const QString& text) {
    log.append(kind + ": " + text);
    // No box may wait for the user while a write holds the database.
    EXPECT_EQ(gConnection.transactionDepth(), 0)
        << kind.toStdString() << " shown inside a transaction: " << text.toStdString();
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << text.toStdString();
        // A step with an empty kind tells the caller that nothing matched. The failure is already
        // recorded, so the caller skips its own checks and answers as if cancelled or with an
        // empty value.
        return {};
    }
    // The step is used up even when its kind turns out wrong, so the next box is compared with the
    // step after it.
    Step s = script_.takeFirst();
    if (s.kind != kind) {
        ADD_FAILURE() << "expected " << s.kind.toStdString() << " (" << s.text.toStdString() << "), got "
                      << kind.toStdString() << ": " << text.toStdString();
        return {};
    }
    return s;
}

int ScriptedDialogs::msgBox(const QString& prompt, int style, const QString& title) {
    Step s = take("msgbox", prompt);
    if (s.kind.isEmpty()) return mb::Cancel;
    EXPECT_EQ(prompt.toStdString(), s.text.toStdString());
    // A null title is not checked. An empty one, on either side, is replaced by the application
    // title before comparing, so "" and that title written out count as equal.
    if (!s.title.isNull()) {
        const QString shown = title.isEmpty() ? applicationTitle() : title;
        const QString want = s.title.isEmpty() ? applicationTitle() : s.title;
        EXPECT_EQ(shown.toStdString(), want.toStdString()) << "title of: " << prompt.toStdString();
    }
    if (s.style >= 0) {
        EXPECT_EQ(style, s.style) << "style of: " << prompt.toStdString();
    }
    if (s.whileShown) s.whileShown();
    return s.answer.toInt();
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString&, const QString&) {
    Step s = take("input", prompt);
    if (!s.kind.isEmpty()) {
        EXPECT_EQ(prompt.toStdString(), s.text.toStdString());
    }
    return s.answer.toString();
}

QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&) {
    // The title serves only the log and failure messages; the scripted step holds no text to
    // compare it with.
    return take("openfile", title).answer.toString();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString&, const QString&) {
    return take("savefile", title).answer.toString();
}

QVariant ScriptedDialogs::browseForFolder(QWidget*, const QString& title) {
    return take("folder", title).answer;
}

int ScriptedDialogs::runModal(QDialog& dialog) {
    const QString name =
        dialog.objectName().isEmpty() ? dialog.metaObject()->className() : dialog.objectName();
    Step s = take("modal", name);
    if (s.kind.isEmpty()) return QDialog::Rejected;
    const QString cls = dialog.metaObject()->className();
    // The script may name either the object or its class, so a dialog with an object name can
    // still be expected by class name.
    EXPECT_TRUE(s.text == name || s.text == cls)
        << "expected modal " << s.text.toStdString() << ", got " << name.toStdString();
    // Without a handler the window counts as rejected.
    return s.handler ? s.handler(dialog) : QDialog::Rejected;
}
