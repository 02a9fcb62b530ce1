#include "inventory/modPartGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/recordEdits.h"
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

QString shownAs(const QVariant& stored, QString (*format)(const QString&)) {
    return stored.isNull() ? QString() : format(stored.toString());
}

}  // namespace

QPushButton* CategoryButton(const char* name, QStyle::StandardPixmap picture) {
    QPushButton* button = kit::button(name, "SSCommand1");
    button->setIcon(QIcon(kit::standardPicture(picture, 16)));
    return button;
}

QString PercentText(const QString& text) {
    double value = 0;
    if (!num::tryParse(text, &value)) return text;
    return QString::number(value * 100, 'f', 2) + "%";
}

QString MoneyText(const QString& text) {
    try {
        return FormatMoney(Currency::fromText(text), gMoneyFormat);
    } catch (const Failure&) {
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

QList<QPair<QLineEdit*, QString>> PartGroupBoxes::fields() const {
    QList<QPair<QLineEdit*, QString>> out = {{txtGrpID, "GroupID"}, {txtDesc, "Description"}};
    for (int n = 0; n < 5; ++n) {
        out.append({Min[n], QString("Min%1").arg(n + 1)});
        out.append({Max[n], QString("Max%1").arg(n + 1)});
        out.append({Percent[n], QString("Percent%1").arg(n + 1)});
    }
    out.append({txtB, "BPrice"});
    out.append({txtC, "CPrice"});
    out.append({txtD, "DPrice"});
    return out;
}

QList<RecordField> PartGroupBoxes::recordFields() const {
    QList<RecordField> out;
    for (const auto& [box, column] : fields()) {
        QString caption = column;
        if (box == txtGrpID)
            caption = "Group ID";
        else if (box == txtB || box == txtC || box == txtD)
            caption = column.left(1) + " Markup";
        else if (column.back().isDigit())
            caption.insert(caption.size() - 1, QLatin1Char(' '));
        out.append({column, caption, [box = box] { return box->text(); }});
    }
    return out;
}

void PartGroupBoxes::showRow(const Recordset& row) {
    txtGrpID->setText(row.text("GroupID"));
    txtDesc->setText(row.text("Description"));
    for (int n = 0; n < 5; ++n) {
        Min[n]->setText(shownAs(row.value(QString("Min%1").arg(n + 1)), MoneyText));
        Max[n]->setText(shownAs(row.value(QString("Max%1").arg(n + 1)), MoneyText));
        Percent[n]->setText(shownAs(row.value(QString("Percent%1").arg(n + 1)), PercentText));
    }
    txtB->setText(shownAs(row.value("BPrice"), PercentText));
    txtC->setText(shownAs(row.value("CPrice"), PercentText));
    txtD->setText(shownAs(row.value("DPrice"), PercentText));
}

void PartGroupBoxes::writeRow(Recordset& row) const {
    for (const auto& [box, field] : fields()) row.setValue(field, box->text());
}

namespace {

Recordset storedGroup(const QString& id, OpenMode mode) {
    return Recordset(gConnection, "SELECT * FROM tblPartGroup WHERE GroupID = ?", {id}, mode);
}

}  // namespace

bool PartGroupBoxes::showStored(RecordEdits& edits, const QString& id) {
    const Recordset rs = storedGroup(id, OpenMode::Forward);
    if (rs.eof()) return false;
    showRow(rs);
    edits.remember(rs);
    return true;
}

SaveOutcome PartGroupBoxes::saveStored(RecordEdits& edits, const QString& id) {
    const SaveOutcome outcome = SaveRecordEdits(
        edits, "Part group " + id, [&] { return storedGroup(id, OpenMode::Edit); },
        [&](const QStringList& changed) {
            Recordset rs = storedGroup(id, OpenMode::Edit);
            rs.writeOnly(changed);
            writeRow(rs);
            rs.update();
        },
        [&] { showStored(edits, id); });
    // The boxes show the category as stored, with what other workstations saved.
    if (outcome == SaveOutcome::Stored && !showStored(edits, id))
        throw Failure(err::NoCurrentRecord, "No current record.");
    return outcome;
}

void PartGroupBoxes::connectLeaving(const QString& place) {
    for (QLineEdit* box : valueBoxes()) {
        const bool money = box->objectName().startsWith("Min") || box->objectName().startsWith("Max");
        OnLostFocus(box, [box, money, place] {
            ErrorTail(place, [box, money] {
                ZeroIfBlank(box);
                box->setText(money ? MoneyText(box->text()) : PercentText(box->text()));
            });
        });
    }
}

void PartGroupBoxes::onEdited(const std::function<void()>& edited) {
    for (const auto& [box, field] : fields()) QObject::connect(box, &QLineEdit::textEdited, box, edited);
}
