#include "workorder_lines/lineDialogParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/listview.h"

namespace linedialog {

QWidget* titleBand(const QString& title, const QString& colour) {
    auto* band = new QWidget;
    band->setObjectName("band");
    band->setAutoFillBackground(true);
    band->setStyleSheet(QString("QWidget#band { background: %1; }").arg(colour));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 8, 12, 8);
    auto* label = new QLabel(title);
    QFont font = label->font();
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet("color: white;");
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
    return band;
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
