/*
 * Puts questions to the user through one replaceable object and implements it with Qt's widgets.
 * Message, input and file boxes run alike: a BoxOwner notes where the user works, the widget is
 * made as a child of that window and held by a ModalChild, exec() blocks, and the result is read
 * while the holder still stands. Locals are destroyed in reverse order, so the box is gone before
 * BoxOwner gives the focus back; declare the owner first.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/ui/forms.h"

namespace {
QtDialogs& production() {
    static QtDialogs d;
    return d;
}
// Not owned: install() just stores the pointer, so an installed object must be uninstalled before
// it is destroyed.
Dialogs* g_current = nullptr;

// A box belongs to the window the user works in: the active one, or the main window while none
// is active (a dialog closing); once answered, that window is active again with its focus.
class BoxOwner {
  public:
    // The place is taken before the box exists, because a box on screen would itself be the active
    // window.
    BoxOwner() : place_(Forms::working()) {}
    ~BoxOwner() { Forms::returnTo(place_); }
    QWidget* window() const { return place_.window; }

  private:
    Forms::Place place_;
};
}  // namespace

Dialogs& Dialogs::current() { return g_current ? *g_current : production(); }

void Dialogs::install(Dialogs* d) { g_current = d; }

// Qt reads the patterns from the parentheses, separated by spaces. "Pictures
// (*.jpg;*.bmp)|*.jpg;*.bmp|All|*.*" splits into four parts and gives "Pictures (*.jpg *.bmp);;All
// (*.*)".
QString toQtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Parts are taken in pairs; a last label without patterns is dropped, so "A|*.a|B" yields A
    // alone.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // A label's own parentheses are cut off at the first "(" and rebuilt from the pattern
        // half, which alone decides what is matched.
        if (!label.contains('('))
            label += " (" + patterns + ")";
        else
            label = label.left(label.indexOf('(')).trimmed() + " (" + patterns + ")";
        out.append(label);
    }
    // A filter without "|" forms no pair and is passed on as it stands; an empty one stays empty.
    if (out.isEmpty() && !filter.isEmpty()) out.append(filter);
    return out.join(";;");
}

int QtDialogs::msgBox(const QString& prompt, int style, const QString& title) {
    const BoxOwner owner;
    const ModalChild box(new QMessageBox(owner.window()));
    box->setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box->setText(prompt);
    // The icon sits in bits 4 to 6 and the buttons in bits 0 to 2: YesNo | Question is 36, where
    // 36 & 0x70 is 32 and 36 & 0x7 is 4. A value with no case here leaves the box without an icon.
    switch (style & 0x70) {
        case mb::Critical:
            box->setIcon(QMessageBox::Critical);
            break;
        case mb::Question:
            box->setIcon(QMessageBox::Question);
            break;
        case mb::Exclamation:
            box->setIcon(QMessageBox::Warning);
            break;
        case mb::Information:
            box->setIcon(QMessageBox::Information);
            break;
    }
    struct B {
        QMessageBox::StandardButton b;
        int answer;
    };
    // The buttons in order; the last is the escape, the answer of a box closed without a button.
    QList<B> buttons;
    switch (style & 0x7) {
        case mb::OKCancel:
            buttons = {{QMessageBox::Ok, mb::OK}, {QMessageBox::Cancel, mb::Cancel}};
            break;
        // Abort is listed last so that closing the box answers Abort.
        case mb::AbortRetryIgnore:
            buttons = {{QMessageBox::Retry, mb::Retry},
                       {QMessageBox::Ignore, mb::Ignore},
                       {QMessageBox::Abort, mb::Abort}};
            break;
        case mb::YesNoCancel:
            buttons = {
                {QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
            break;
        case mb::YesNo:
            buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}};
            break;
        case mb::RetryCancel:
            buttons = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, mb::OK}};
    }
    // The flags form a set, so the list's order decides the escape answer but not how the buttons
    // are laid out.
    QMessageBox::StandardButtons all;
    for (const B& b : buttons) all |= b.b;
    box->setStandardButtons(all);
    // The escape button is looked up among the buttons already in the box, so this must follow
    // setStandardButtons().
    box->setEscapeButton(buttons.last().b);
    // A box that went with its window (deleted while the box was up) reads as escaped.
    const int r = box->exec();
    // Reads just the local list, not the box, which may no longer exist.
    for (const B& b : buttons)
        if (b.b == r) return b.answer;
    return buttons.last().answer;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const BoxOwner owner;
    const ModalChild box(new QInputDialog(owner.window()));
    box->setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    // The text is read only after acceptance, when the box still exists. An accepted empty text
    // and a cancel both compare equal to "".
    return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

namespace {
// A file or folder picker over `owner`: the chosen path, or "" when cancelled or gone with its
// window.
QString pickFile(QWidget* owner, const QString& title, const QString& folder, const QString& filter,
                 QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
    const ModalChild picker(new QFileDialog(owner, title, folder, filter));
    picker->setFileMode(mode);
    picker->setAcceptMode(accept);
    if (mode == QFileDialog::Directory) picker->setOption(QFileDialog::ShowDirsOnly);
    if (picker->exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string if the list is empty, where indexing would be out of range.
    return picker->selectedFiles().value(0);
}
}  // namespace

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& folder) {
    const BoxOwner owner;
    return pickFile(owner.window(), title, folder, toQtFilter(filter), QFileDialog::ExistingFile,
                    QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& suggested) {
    const BoxOwner owner;
    return pickFile(owner.window(), title, suggested, toQtFilter(filter), QFileDialog::AnyFile,
                    QFileDialog::AcceptSave);
}

// The caller names the owner here, so no place is noted or returned to.
QVariant QtDialogs::browseForFolder(QWidget* owner, const QString& title) {
    const QString dir = pickFile(owner, title, {}, {}, QFileDialog::Directory, QFileDialog::AcceptOpen);
    if (dir.isEmpty()) return QVariant();
    return dir.left(259);
}

int QtDialogs::runModal(QDialog& dialog) { return dialog.exec(); }
