#pragma once
#include <QBoxLayout>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <initializer_list>
#include <optional>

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
// A command button of a list window: a button at least 36 pixels tall.
QPushButton* tallButton(const QString& name, const QString& caption);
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
// A label in bold, above a list.
QLabel* listLabel(const QString& text);
// A choice box after its label, at the left of a row (the sort or filter choice above a list).
QHBoxLayout* choiceRow(QLabel* label, QComboBox* box);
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
    int height = 0;           // a fixed height in pixels; none when 0
    int leastHeight = 0;      // the least height in pixels; none when 0
};
struct Band {
    QWidget* widget;
    QLabel* picture;  // null without a picture
    QLabel* title;
    QHBoxLayout* row;  // for more controls at its right
};
// `trailing` (the commands of a search window) stand at the band's right, in their order.
Band band(const QString& title, const BandLook& look, const QList<QWidget*>& trailing = {});

// A frame of labelled boxes: the read-only pane beside or under a list that shows the selected
// row, or the boxes that a search window searches by. Columns of labelled boxes, then `frames`
// (frames of more boxes, a search button) at the right, each as tall as the columns.
enum class PaneLabels {
    Beside,  // at the left of their boxes, their texts to the right
    Plain,   // at the left of their boxes, their texts to the left
    Bold,    // at the left of their boxes, in bold
    Above,   // over their boxes
};
struct PaneField {
    QString label;                      // none when empty
    QList<QWidget*> boxes;              // side by side; a lone box takes the whole width of its column
    int rows = 1;                       // the rows of the pane the boxes take
    Qt::Alignment labelAlignment = {};  // where the label stands in its place; it fills it when none
};
struct PaneColumn {
    QList<PaneField> fields;
    int stretch = 0;  // the share of spare width its boxes take
};
struct PaneLook {
    QString name = {};  // the object name; none when empty
    QString caption = {};
    PaneLabels labels = PaneLabels::Beside;
    bool enabled = true;         // a disabled pane shows its boxes greyed
    bool readOnlyBoxes = false;  // its text boxes take no typing and are shaded as buttons
};
QGroupBox* detailPane(const PaneLook& look, const QList<PaneColumn>& columns,
                      const QList<QWidget*>& frames = {});

// A column of command buttons: the groups from its top, `gap` apart, and `foot` at its foot.
struct CommandColumn {
    QList<QList<QPushButton*>> groups;
    QPushButton* foot = nullptr;
    QSize least = {};                              // each button at least this size
    int gap = 0;                                   // between groups
    int spacing = -1;                              // between buttons; the style's when negative
    std::optional<QMargins> margins = QMargins();  // the style's when none
    int width = 0;                                 // a fixed width; none when 0
    // Without a fixed width: at least this wide, or as wide as the widest caption needs; none when 0.
    int leastWidth = 0;
    bool panel = false;  // on a panel of the colour that lists stand on, named "sidePanel"
};
QWidget* commandColumn(const CommandColumn& column);

// A window's buttons, each made into its member and connected to its handler; returned in their
// order.
template <class Owner>
struct Command {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (Owner::*click)();
};
template <class Owner>
QList<QPushButton*> commands(Owner* owner, std::initializer_list<Command<Owner>> list) {
    QList<QPushButton*> made;
    for (const Command<Owner>& c : list) {
        *c.button = button(c.name, c.caption);
        QObject::connect(*c.button, &QPushButton::clicked, owner, c.click);
        made << *c.button;
    }
    return made;
}
// The same buttons added to `layout` in their order, each at least `least` in size.
template <class Owner>
void addCommands(Owner* owner, QBoxLayout* layout, std::initializer_list<Command<Owner>> list, QSize least) {
    for (QPushButton* b : commands(owner, list)) {
        b->setMinimumSize(least);
        layout->addWidget(b);
    }
}

// What the boxes under `root` hold, in a fixed order: the text of every line, text and choice box
// and the state of every check box. Two equal lists mean nothing was typed or chosen in between.
QStringList boxTexts(const QWidget* root);

// The busy pointer over the whole program for as long as it lives.
class BusyPointer {
  public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace kit
