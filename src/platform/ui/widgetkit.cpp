/*
 * Builds the boxes, buttons, frames and bands of windows, the larger pieces out of the smaller
 * ones. Most builders return a widget without a parent, which the caller must place in a window or
 * layout so that it gets an owner; widgets passed into a frame builder become children of that
 * frame through its layout. The pane and the command column are described by structs, from which
 * grid places and widths are worked out while the widgets are added. The standard icons are the
 * one thing shared between calls.
 */
#include "platform/ui/widgetkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/ui/captionframe.h"
#include "platform/ui/numberbox.h"

namespace kit {

QLineEdit* textBox(const QString& name) { return named<QLineEdit>(name); }

QLineEdit* numberBox(const QString& name) { return named<NumberBox>(name); }

QLineEdit* hiddenBox(QWidget* window, const QString& name) {
    QLineEdit* box = textBox(name);
    box->setParent(window);
    // Hiding the box explicitly keeps it from appearing when its window is shown.
    box->hide();
    return box;
}

QPlainTextEdit* descriptionBox(const QString& name) {
    auto* box = named<QPlainTextEdit>(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

QComboBox* choiceBox(const QString& name, const QStringList& items, bool editable) {
    auto* box = named<QComboBox>(name);
    box->setEditable(editable);
    box->addItems(items);
    // A combo box selects its first item when items are added to an empty one, so the choice is
    // cleared after adding, not before.
    box->setCurrentIndex(-1);
    return box;
}

QLabel* fieldLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* button(const QString& name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QPushButton* tallButton(const QString& name, const QString& caption) {
    QPushButton* b = button(name, caption);
    b->setMinimumHeight(36);
    return b;
}

QPushButton* pictureButton(const QString& name, QStyle::StandardPixmap picture, const QString& tip) {
    QPushButton* b = button(name, QString(), tip);
    b->setIcon(standardIcon(picture));
    return b;
}

QPixmap standardPicture(QStyle::StandardPixmap picture, int size) {
    return standardIcon(picture).pixmap(size, size);
}

QIcon standardIcon(QStyle::StandardPixmap picture) {
    // The pointer turns null when its style is destroyed, so a new style that happens to get the
    // same address is not taken for the old one and the icons are made again.
    static QPointer<QStyle> madeBy;
    static QHash<int, QIcon> icons;
    QStyle* style = QApplication::style();
    if (madeBy != style) {
        icons.clear();
        madeBy = style;
    }
    auto it = icons.find(picture);
    if (it == icons.end()) it = icons.insert(picture, style->standardIcon(picture));
    return *it;
}

QGroupBox* labelledFrame(const QString& caption, const QList<QPair<QString, QWidget*>>& rows,
                         int labelWidth) {
    auto* frame = new CaptionFrame(caption);
    // The cast is unchecked: it holds only as long as CaptionFrame is laid out by a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->setVerticalSpacing(4);
    int r = 0;
    for (const auto& [label, widget] : rows) frame->addRow(r++, label, widget);
    frame->setCaptionWidth(labelWidth);
    grid->setColumnStretch(1, 1);
    // After the loop r is the first row past the last one, and that empty row takes the spare
    // height: three rows fill 0 to 2 and row 3 stretches, so the boxes stay together at the top.
    grid->setRowStretch(r, 1);
    return frame;
}

QGroupBox* searchFrame(const QList<QPair<QString, QLineEdit*>>& boxes, QPushButton* search) {
    auto* frame = new QGroupBox;
    frame->setObjectName("Frame1");
    auto* form = new QFormLayout;
    for (const auto& [label, box] : boxes) form->addRow(label, box);
    auto* row = new QHBoxLayout(frame);
    row->addLayout(form, 1);
    // A push button normally keeps its height fixed; the expanding policy lets it fill the row.
    // The equal stretch factors share the width between form and button.
    search->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(search, 1);
    return frame;
}

QGroupBox* commandFrame(const QString& caption, const QList<QPushButton*>& upper, QPushButton* lower) {
    auto* frame = new QGroupBox(caption);
    auto* column = new QVBoxLayout(frame);
    // The lower button is treated like the upper ones and must not be null.
    for (QPushButton* b : upper + QList<QPushButton*>{lower}) {
        b->setMinimumHeight(36);
        b->setAutoDefault(false);
    }
    for (QPushButton* b : upper) column->addWidget(b);
    column->addStretch(1);
    column->addWidget(lower);
    return frame;
}

QLabel* listLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    label->setFont(f);
    return label;
}

QHBoxLayout* choiceRow(QLabel* label, QComboBox* box) {
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch(1);
    return row;
}

void fillBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // A plain child widget does not paint its Window colour unless it fills its own background, so
    // the palette change alone would not show.
    w->setAutoFillBackground(true);
}

Band band(const QString& title, const BandLook& look, const QList<QWidget*>& trailing) {
    // The empty braces set the pointers to null, so picture stays null when the look has none.
    Band b{};
    b.widget = new QWidget;
    fillBackground(b.widget, look.colour);
    if (look.height > 0) b.widget->setFixedHeight(look.height);
    if (look.leastHeight > 0) b.widget->setMinimumHeight(look.leastHeight);
    b.row = new QHBoxLayout(b.widget);
    b.row->setContentsMargins(10, look.margin, 10, look.margin);
    if (!look.picture.isNull()) {
        b.picture = new QLabel;
        b.picture->setPixmap(look.picture);
        b.row->addWidget(b.picture);
        b.row->addSpacing(8);
    }
    b.title = new QLabel(title);
    QFont font = b.title->font();
    if (!look.fontFamily.isEmpty()) {
        font.setFamily(look.fontFamily);
        // The hint guides the choice of a substitute when the named family is not installed.
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(look.pointSize);
    font.setBold(true);
    b.title->setFont(font);
    QPalette white = b.title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    b.title->setPalette(white);
    if (look.centred) {
        b.title->setAlignment(Qt::AlignCenter);
        // The title takes all the width left over and is centred within that, so a picture or
        // trailing widgets shift it from the middle of the band.
        b.row->addWidget(b.title, 1);
    } else {
        b.row->addWidget(b.title);
        b.row->addStretch(1);
    }
    for (QWidget* w : trailing) b.row->addWidget(w);
    return b;
}

QGroupBox* detailPane(const PaneLook& look, const QList<PaneColumn>& columns, const QList<QWidget*>& frames) {
    auto* pane = new QGroupBox(look.caption);
    if (!look.name.isEmpty()) pane->setObjectName(look.name);
    auto* grid = new QGridLayout(pane);
    const auto makeLabel = [&](const QString& text) {
        if (look.labels == PaneLabels::Beside) return fieldLabel(text);
        auto* label = new QLabel(text);
        if (look.labels == PaneLabels::Bold) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        return label;
    };
    // Line and plain text boxes become read-only and take the Button colour as their Base; other
    // widgets return early with their palette untouched.
    const auto readOnly = [](QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(true);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            text->setReadOnly(true);
        else
            return;
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        box->setPalette(pal);
    };
    const bool above = look.labels == PaneLabels::Above;
    int gridColumn = 0;
    int gridRows = 0;
    // Each pane column takes a block of grid columns as wide as its field with the most boxes.
    // With labels beside and fields of one and three boxes, width is 3 and first is 1: labels
    // stand in grid column 0, boxes in 1 to 3, and the next block starts at 4. With labels above,
    // boxes take 0 to 2 and the next block starts at 3.
    for (const PaneColumn& column : columns) {
        int width = 1;
        for (const PaneField& f : column.fields) width = qMax(width, int(f.boxes.size()));
        // Labels beside their boxes take a grid column of their own; labels above, a grid row.
        const int first = above ? gridColumn : gridColumn + 1;
        int row = 0;
        for (const PaneField& f : column.fields) {
            if (!f.label.isEmpty()) {
                QLabel* label = makeLabel(f.label);
                if (above)
                    grid->addWidget(label, row, gridColumn, 1, width, f.labelAlignment);
                else
                    grid->addWidget(label, row, gridColumn, f.labelAlignment);
            }
            // The label's row is counted even when the label is empty, so that boxes stay level
            // with those of neighbouring columns.
            if (above) ++row;
            for (int i = 0; i < f.boxes.size(); ++i) {
                if (look.readOnlyBoxes) readOnly(f.boxes[i]);
                // A lone box spans the whole block; several take one grid column each, so two
                // boxes in a block of three leave the last place empty.
                if (f.boxes.size() == 1)
                    grid->addWidget(f.boxes[i], row, first, f.rows, width);
                else
                    grid->addWidget(f.boxes[i], row, first + i, f.rows, 1);
            }
            row += f.rows;
        }
        // The spare width goes to the last grid column of the block, which a lone box also spans.
        if (column.stretch) grid->setColumnStretch(first + width - 1, column.stretch);
        gridColumn = first + width;
        gridRows = qMax(gridRows, row);
    }
    // The span is at least 1, since a pane without columns has no rows and a grid item must take
    // one.
    for (QWidget* frame : frames) grid->addWidget(frame, 0, gridColumn++, qMax(gridRows, 1), 1);
    // Disabling the pane also disables the boxes and frames inside it.
    pane->setEnabled(look.enabled);
    return pane;
}

QWidget* commandColumn(const CommandColumn& c) {
    auto* column = new QWidget;
    if (c.panel) {
        column->setObjectName("sidePanel");
        column->setAutoFillBackground(true);
        column->setBackgroundRole(QPalette::Base);
    }
    auto* layout = new QVBoxLayout(column);
    if (c.margins) layout->setContentsMargins(*c.margins);
    if (c.spacing >= 0) layout->setSpacing(c.spacing);
    int widest = 0;
    const auto add = [&](QPushButton* b) {
        // The larger measure wins in each direction: a button's own minimum of 0 by 36 and a least
        // size of 80 by 24 give 80 by 36.
        b->setMinimumSize(b->minimumSize().expandedTo(c.least));
        widest = qMax(widest, b->sizeHint().width());
        layout->addWidget(b);
    };
    for (int g = 0; g < c.groups.size(); ++g) {
        // The gap comes on top of the layout's own spacing, and none stands above the first group.
        if (g > 0 && c.gap > 0) layout->addSpacing(c.gap);
        for (QPushButton* b : c.groups[g]) add(b);
    }
    layout->addStretch(1);
    // The foot is added after the stretch, which pushes it to the bottom, and before the width is
    // worked out, so its caption counts towards the widest.
    if (c.foot) add(c.foot);
    if (c.width > 0) {
        column->setFixedWidth(c.width);
    } else if (c.leastWidth > 0) {
        const QMargins m = layout->contentsMargins();
        // With a least width of 100 and side margins of 6 each, a widest button of 110 gives 122,
        // while one of 80 gives 92 and so 100.
        column->setFixedWidth(qMax(c.leastWidth, widest + m.left() + m.right()));
    }
    return column;
}

// Override cursors form a stack, so each object must take off the one it put on; with nested
// objects the busy pointer stays until the outermost is gone.
BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

QStringList boxTexts(const QWidget* root) {
    // The search goes through children at every depth, but not root itself, in the order of the
    // child tree. Lists can be compared only if no widget was added, removed or restacked in
    // between. An editable choice box gives its text twice, as its inner line box is found too,
    // and buttons that cannot be checked add nothing.
    QStringList texts;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(w))
            texts << line->text();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
            texts << text->toPlainText();
        else if (const auto* choice = qobject_cast<const QComboBox*>(w))
            texts << choice->currentText();
        else if (const auto* check = qobject_cast<const QAbstractButton*>(w); check && check->isCheckable())
            texts << (check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return texts;
}

}  // namespace kit
