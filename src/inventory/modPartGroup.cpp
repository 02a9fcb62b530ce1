/*
 * Makes the boxes of a product category and moves its values between them and tblPartGroup. The
 * table method ties each box to a column, and both showStored and saveShown go through it, so
 * showing and saving cover the same columns. The build method has to run first, because the others
 * use the box pointers it sets. Leaving a value box puts its text in the display format, and that
 * text is what a save hands on.
 */
#include "inventory/modPartGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"

namespace {

QLineEdit* groupBox(const QString& name, bool number = false) {
    QLineEdit* box = number ? kit::numberBox(name) : kit::textBox(name);
    box->setStyleSheet("QLineEdit { background: white; color: black; }");
    return box;
}

// A null column shows as an empty box and never reaches the format function.
QString shownAs(const QVariant& stored, QString (*format)(const QString&)) {
    return stored.isNull() ? QString() : format(stored.toString());
}

}  // namespace

QPushButton* CategoryButton(const char* name, QStyle::StandardPixmap picture) {
    QPushButton* button = kit::button(name, "SSCommand1");
    button->setIcon(QIcon(kit::standardPicture(picture, 16)));
    return button;
}

// The percent sign keeps the result from being multiplied twice: 0.075 becomes "7.50%", which no
// longer reads as a number and so passes through unchanged when the box is left again.
QString PercentText(const QString& text) {
    double value = 0;
    if (!num::tryParse(text, &value)) return text;
    return QString::number(value * 100, 'f', 2) + "%";
}

QString MoneyText(const QString& text) {
    try {
        return FormatMoney(Currency::fromText(text), gMoneyFormat);
    } catch (const Failure&) {
        // Text that cannot be read as an amount arrives here as a Failure. Handing it back leaves
        // the user's typing in the box.
        return text;
    }
}

void PartGroupBoxes::build(QGridLayout* grid) {
    txtGrpID = groupBox("txtGrpID");
    txtGrpID->setToolTip("Enter the group ID, for example BP for Brake Parts");
    txtDesc = groupBox("txtDesc");
    grid->addWidget(new QLabel("Group ID:"), 0, 0);
    grid->addWidget(txtGrpID, 0, 1);
    grid->addWidget(new QLabel("Description:"), 1, 0);
    grid->addWidget(txtDesc, 1, 1, 1, 3);
    // Bands 0 to 4 take grid rows 2 to 6 and the names Min1 to Min5, and likewise for Max and
    // Percent. The markups below sit in the fixed row 7, so a sixth band would collide with them.
    // The name prefixes matter too: connectLeaving tells the money boxes by them.
    for (int n = 0; n < 5; ++n) {
        Min[n] = groupBox(QString("Min%1").arg(n + 1), true);
        Max[n] = groupBox(QString("Max%1").arg(n + 1), true);
        Percent[n] = groupBox(QString("Percent%1").arg(n + 1), true);
        grid->addWidget(new QLabel(QString("Min/Max/Percent %1").arg(n + 1)), n + 2, 0);
        grid->addWidget(Min[n], n + 2, 1);
        grid->addWidget(Max[n], n + 2, 2);
        grid->addWidget(Percent[n], n + 2, 3);
    }
    txtB = groupBox("txtB", true);
    txtC = groupBox("txtC", true);
    txtD = groupBox("txtD", true);
    grid->addWidget(new QLabel("B - C - D Markups"), 7, 0);
    grid->addWidget(txtB, 7, 1);
    grid->addWidget(txtC, 7, 2);
    grid->addWidget(txtD, 7, 3);
}

QList<QLineEdit*> PartGroupBoxes::valueBoxes() const {
    QList<QLineEdit*> boxes;
    for (int n = 0; n < 5; ++n) boxes << Min[n] << Max[n] << Percent[n];
    boxes << txtB << txtC << txtD;
    return boxes;
}

RecordTable PartGroupBoxes::table() const {
    // The closures copy the box pointer and the format function, so the returned table stays
    // usable after this call for as long as the boxes exist. Without a format the stored text is
    // shown as it is.
    const auto box = [](const QString& column, const QString& caption, QLineEdit* edit,
                        QString (*format)(const QString&)) {
        return RecordBox{
            column,
            caption,
            [edit, format](const QVariant& v) {
                edit->setText(format ? shownAs(v, format) : v.isNull() ? QString() : v.toString());
            },
            [edit] { return edit->text(); },
            [edit] { return QVariant(edit->text()); },
            false,
            edit};
    };
    RecordTable table{box("GroupID", "Group ID", txtGrpID, nullptr),
                      box("Description", "Description", txtDesc, nullptr)};
    for (int n = 0; n < 5; ++n) {
        // Column names count from 1 while the arrays count from 0: Min[0] belongs to column Min1.
        const QString at = QString::number(n + 1);
        table.append(box("Min" + at, "Min " + at, Min[n], MoneyText));
        table.append(box("Max" + at, "Max " + at, Max[n], MoneyText));
        table.append(box("Percent" + at, "Percent " + at, Percent[n], PercentText));
    }
    table.append(box("BPrice", "B Markup", txtB, PercentText));
    table.append(box("CPrice", "C Markup", txtC, PercentText));
    table.append(box("DPrice", "D Markup", txtD, PercentText));
    return table;
}

// The query finds at most the row of `id`, and WriteRecordRow gets `columns` unchanged, so the
// choice between writing the whole category and writing a part of it lies with the caller.
void StorePartGroup(const QString& id, const ColumnValues& values,
                    const std::optional<QStringList>& columns) {
    Recordset rs(gConnection, "SELECT * FROM tblPartGroup WHERE GroupID = ?", {id});
    WriteRecordRow(rs, values, columns);
}

namespace {

Recordset storedGroup(const QString& id, OpenMode mode) {
    return Recordset(gConnection, "SELECT * FROM tblPartGroup WHERE GroupID = ?", {id}, mode);
}

}  // namespace

// The end of the record set is tested before anything is touched, so a missing category leaves
// both the boxes and `edits` as they were. Otherwise the boxes and the remembered values come from
// the same read.
bool PartGroupBoxes::showStored(RecordEdits& edits, const QString& id) {
    const Recordset rs = storedGroup(id, OpenMode::Forward);
    if (rs.eof()) return false;
    table().show(rs);
    edits.remember(rs);
    return true;
}

// The row is looked up by `id`, not by the text now in txtGrpID. With `adding` the column list is
// left out, so that the whole category is written; otherwise just the changed columns go to the
// database and the others keep what is stored there.
SaveOutcome PartGroupBoxes::saveShown(RecordEdits& edits, const QString& id, const QString& place,
                                      bool adding) {
    return SaveShownRecord(edits, {.record = "Part group " + id,
                                   .vanished = "This part group no longer exists in the database.",
                                   .open = [&] { return storedGroup(id, OpenMode::Edit); },
                                   .write =
                                       [&](const QStringList& changed) {
                                           StorePartGroup(id, table().values(changed),
                                                          adding ? std::nullopt : std::optional(changed));
                                       },
                                   .show = [&] { return showStored(edits, id); },
                                   .place = place,
                                   .adding = adding});
}

void PartGroupBoxes::connectLeaving(const QString& place) {
    for (QLineEdit* box : valueBoxes()) {
        // Told by the object names given in build. Boxes of valueBoxes with other names, the
        // percentages and the markups, get the percent format.
        const bool money = box->objectName().startsWith("Min") || box->objectName().startsWith("Max");
        OnLostFocus(box, [box, money, place] {
            ErrorTail(place, [box, money] {
                // The zero goes in before the formatting so that it is formatted too: an emptied
                // percentage ends as "0.00%".
                ZeroIfBlank(box);
                box->setText(money ? MoneyText(box->text()) : PercentText(box->text()));
            });
        });
    }
}
