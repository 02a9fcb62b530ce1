#include "workorder_lines/lineDialogParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/session.h"
#include "platform/ui/listview.h"

namespace linedialog {

namespace {

// A band's title is large and bold.
void setTitleFont(QLabel* label) {
    QFont font = label->font();
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
}

// The band filled with `colour` and the row that holds its contents.
QHBoxLayout* filledBand(QWidget* band, const QString& colour, int margin) {
    band->setObjectName("band");
    band->setAutoFillBackground(true);
    band->setStyleSheet(QString("QWidget#band { background: %1; }").arg(colour));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, margin, 12, margin);
    return row;
}

QLabel* whiteTitle(const QString& title) {
    auto* label = new QLabel(title);
    setTitleFont(label);
    label->setStyleSheet("color: white;");
    return label;
}

}  // namespace

QWidget* titleBand(const QString& title, const QString& colour) {
    auto* band = new QWidget;
    QHBoxLayout* row = filledBand(band, colour, 8);
    QLabel* label = whiteTitle(title);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
    return band;
}

QWidget* iconBand(const QString& title, const QString& colour, QStyle::StandardPixmap icon) {
    auto* band = new QWidget;
    QHBoxLayout* row = filledBand(band, colour, 6);
    auto* picture = new QLabel;
    picture->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32, 32));
    row->addWidget(picture);
    row->addWidget(whiteTitle(title));
    row->addStretch(1);
    return band;
}

QLabel* labelBand(const QString& title, const QString& background) {
    auto* band = new QLabel(title);
    band->setObjectName("band");
    band->setAlignment(Qt::AlignCenter);
    setTitleFont(band);
    band->setStyleSheet(
        QString("QLabel#band { background: %1; color: white; padding: 6px; }").arg(background));
    return band;
}

QLineEdit* hiddenBox(QWidget* window, const char* name) {
    auto* box = new QLineEdit(window);
    box->setObjectName(name);
    box->hide();
    return box;
}

QVariant keyIn(const QLineEdit* box) {
    return box->text().isEmpty() ? QVariant() : QVariant(box->text().toLongLong());
}

Recordset rowToSave(const char* table, const char* keyColumn, const QVariant& key, const QString& workOrder) {
    Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    if (key.isNull()) {
        rs.addNew();
        rs.setValue("WorkorderID", workOrder);
    }
    return rs;
}

QLabel* rightLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPlainTextEdit* descriptionBox(const char* name) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFixedHeight(64);
    return box;
}

QLineEdit* levelBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setStyleSheet("QLineEdit { background: #d8d8d8; }");
    box->setMaximumWidth(110);
    return box;
}

QPushButton* findButton(const char* name, const QString& tip) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QPushButton* plainButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* optionsFrame(const QList<QPushButton*>& upper, QPushButton* lower) {
    auto* frame = new QGroupBox("Options");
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

QGroupBox* levelFrame(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d) {
    auto* frame = new QGroupBox("Pricing Levels");
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (auto [label, box] : QList<QPair<const char*, QLineEdit*>>{{"A", a}, {"B", b}, {"C", c}, {"D", d}}) {
        grid->addWidget(new QLabel(label), r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    grid->setRowStretch(r, 1);
    return frame;
}

int firstRowStartingWith(const ListView& list, const QString& text, const QList<int>& columns) {
    for (int row = 0; row < list.count(); ++row)
        for (int column : columns)
            if (list.text(row, column).startsWith(text, Qt::CaseInsensitive)) return row;
    return -1;
}

void selectFirstRowStartingWith(ListView& list, const QString& text, const QList<int>& columns) {
    const int row = firstRowStartingWith(list, text, columns);
    if (row >= 0) list.selectRow(row);
}

}  // namespace linedialog
