#pragma once
#include <QBoxLayout>
#include <QColor>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The pieces that windows are built of: named boxes, labels, buttons, frames and bands, made
// one way everywhere.
namespace kit {

// Window measures are kept in twips: 15 to a pixel on a 96-dpi screen.
constexpr int px(int twips) { return twips / 15; }

// A new widget of class W with an object name, by which the program and its tests find it.
template <class W>
W* named(const QString& name) {
    auto* w = new W;
    w->setObjectName(name);
    return w;
}

QLineEdit* textBox(const QString& name);
// A box that takes a number (a NumberBox): its text stands to the right, and a click that brings
// the focus selects the whole value.
QLineEdit* numberBox(const QString& name);
// A hidden box of `window` that carries a key.
QLineEdit* hiddenBox(QWidget* window, const QString& name);
// A multi-line box whose scroll bar is always shown and that Tab leaves.
QPlainTextEdit* descriptionBox(const QString& name);
// A choice box holding `items` with none chosen; an editable one takes typed text too.
QComboBox* choiceBox(const QString& name, const QStringList& items = {}, bool editable = true);
// A label whose text stands to the right, next to its box.
QLabel* fieldLabel(const QString& text);
// A push button that does not become a dialog's default button by taking the focus.
QPushButton* button(const QString& name, const QString& caption, const QString& tip = {});
// A button that shows a standard picture instead of a caption.
QPushButton* pictureButton(const QString& name, QStyle::StandardPixmap picture, const QString& tip);
// A standard picture at the given size.
QPixmap standardPicture(QStyle::StandardPixmap picture, int size);
// The application style's standard icon, made once per style and picture: making one reads and
// decodes its image files, which costs more than building the widget that shows it.
QIcon standardIcon(QStyle::StandardPixmap picture);

// A frame of labelled boxes, one per row; a row whose label is empty shows its box alone. Labels
// of at least `labelWidth` line the boxes of several frames up.
QGroupBox* labelledFrame(const QString& caption, const QList<QPair<QString, QWidget*>>& rows,
                         int labelWidth = 0);
// The frame of a search window's boxes, named "Frame1": each box beside its label, and the search
// button at the right as tall as the boxes together.
QGroupBox* searchFrame(const QList<QPair<QString, QLineEdit*>>& boxes, QPushButton* search);
// A frame of tall buttons: `upper` at its top, `lower` at its bottom.
QGroupBox* commandFrame(const QString& caption, const QList<QPushButton*>& upper, QPushButton* lower);
// Fills a widget's background with a colour.
void fillBackground(QWidget* w, const QColor& colour);

// The coloured band across the top of a window: an optional picture, then the title in bold
// white.
struct BandLook {
    QColor colour = {};
    QPixmap picture = {};  // none when null
    double pointSize = 18;
    QString fontFamily = {};  // the application's font when empty
    bool centred = false;     // the title centred, else at the left after the picture
    int margin = 6;           // above and below the title
};
struct Band {
    QWidget* widget;
    QLabel* picture;  // null without a picture
    QLabel* title;
    QHBoxLayout* row;  // for more controls at its right
};
Band band(const QString& title, const BandLook& look);

// A window's buttons, each connected to its handler, added to `layout` in their order; each is at
// least `least` in size.
template <class Owner>
struct Command {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (Owner::*click)();
};
template <class Owner>
void addCommands(Owner* owner, QBoxLayout* layout, std::initializer_list<Command<Owner>> commands,
                 QSize least) {
    for (const Command<Owner>& c : commands) {
        *c.button = button(c.name, c.caption);
        (*c.button)->setMinimumSize(least);
        layout->addWidget(*c.button);
        QObject::connect(*c.button, &QPushButton::clicked, owner, c.click);
    }
}

// The busy pointer over the whole program for as long as it lives.
class BusyPointer {
  public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace kit
