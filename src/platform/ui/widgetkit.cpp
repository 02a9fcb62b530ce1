#include "platform/ui/widgetkit.h"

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

#include "platform/ui/numberbox.h"

namespace kit {

QLineEdit* textBox(const QString& name) { return named<QLineEdit>(name); }

QLineEdit* numberBox(const QString& name) { return named<NumberBox>(name); }

QLineEdit* hiddenBox(QWidget* window, const QString& name) {
    QLineEdit* box = textBox(name);
    box->setParent(window);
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

QPushButton* pictureButton(const QString& name, QStyle::StandardPixmap picture, const QString& tip) {
    QPushButton* b = button(name, QString(), tip);
    b->setIcon(standardIcon(picture));
    return b;
}

QPixmap standardPicture(QStyle::StandardPixmap picture, int size) {
    return standardIcon(picture).pixmap(size, size);
}

QIcon standardIcon(QStyle::StandardPixmap picture) {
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
    auto* frame = new QGroupBox(caption);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(4);
    int r = 0;
    for (const auto& [label, widget] : rows) {
        if (!label.isEmpty()) {
            QLabel* l = fieldLabel(label);
            l->setMinimumWidth(labelWidth);
            grid->addWidget(l, r, 0);
        }
        grid->addWidget(widget, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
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
    search->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(search, 1);
    return frame;
}

QGroupBox* commandFrame(const QString& caption, const QList<QPushButton*>& upper, QPushButton* lower) {
    auto* frame = new QGroupBox(caption);
    auto* column = new QVBoxLayout(frame);
    for (QPushButton* b : upper + QList<QPushButton*>{lower}) {
        b->setMinimumHeight(36);
        b->setAutoDefault(false);
    }
    for (QPushButton* b : upper) column->addWidget(b);
    column->addStretch(1);
    column->addWidget(lower);
    return frame;
}

void fillBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

Band band(const QString& title, const BandLook& look) {
    Band b{};
    b.widget = new QWidget;
    fillBackground(b.widget, look.colour);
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
        b.row->addWidget(b.title, 1);
    } else {
        b.row->addWidget(b.title);
        b.row->addStretch(1);
    }
    return b;
}

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

}  // namespace kit
