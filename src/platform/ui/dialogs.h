#pragma once
#include <QPointer>
#include <QString>
#include <QVariant>

class QDialog;
class QWidget;

// Message-box buttons and icons, and the answers, with the values the program always used.
namespace mb {
// Plain numbers, so that a style is written as buttons | icon.
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}  // namespace mb

// The one door to the boxes that ask the user something. Production shows Qt dialogs; tests
// install a scripted form that answers and checks what was asked.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // `style` is buttons + icon; an empty title shows the application title "Billara".
    virtual int msgBox(const QString& prompt, int style = mb::OKOnly, const QString& title = {}) = 0;
    // Returns the typed text, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {}) = 0;
    // `filter` in the form "Pictures (*.jpg;*.bmp)|*.jpg;*.bmp|All Files (*.*)|*.*"; returns the
    // chosen path or "" when cancelled.
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder = {}) = 0;
    virtual QString saveFile(const QString& title, const QString& filter, const QString& suggested = {}) = 0;
    // Returns the chosen folder, or a null value when cancelled.
    virtual QVariant browseForFolder(QWidget* owner, const QString& title) = 0;
    // Shows a window modally and returns its result.
    virtual int runModal(QDialog& dialog) = 0;

    static Dialogs& current();
    // Installs another implementation (tests); nullptr restores the production one.
    static void install(Dialogs* d);
    static QString applicationTitle() { return QStringLiteral("Billara"); }
};

// Production form over Qt's dialogs.
class QtDialogs : public Dialogs {
  public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggested) override;
    QVariant browseForFolder(QWidget* owner, const QString& title) override;
    int runModal(QDialog& dialog) override;
};

// A modal dialog or menu made on the heap as a child of the window it belongs to, and held here.
// That window may delete itself while the dialog is up (closed by a timer, a refill, a notice):
// the dialog then goes with it, once, its exec() returns as cancelled, and the holder reads false,
// so that the caller leaves the window alone. Otherwise the holder deletes the dialog. A dialog
// with a parent is never made on the stack: the parent's deletion would free it a second time.
template <class T>
class ModalChild {
  public:
    explicit ModalChild(T* made) : made_(made) {}
    ~ModalChild() { delete made_.data(); }
    ModalChild(const ModalChild&) = delete;
    ModalChild& operator=(const ModalChild&) = delete;

    T* get() const { return made_.data(); }
    T* operator->() const { return made_.data(); }
    T& operator*() const { return *made_; }
    // False once the dialog went with the window it belongs to.
    explicit operator bool() const { return !made_.isNull(); }

  private:
    QPointer<T> made_;
};

// Turns "Text (*.a;*.b)|*.a;*.b|All (*.*)|*.*" into Qt's ";;"-separated filter list.
QString toQtFilter(const QString& filter);

// Short forms of the calls above.
inline int MsgBox(const QString& prompt, int style = mb::OKOnly, const QString& title = {}) {
    return Dialogs::current().msgBox(prompt, style, title);
}
inline QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {}) {
    return Dialogs::current().inputBox(prompt, title, defaultText);
}
