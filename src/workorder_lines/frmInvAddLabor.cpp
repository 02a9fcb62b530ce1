#include "workorder_lines/frmInvAddLabor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formats.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "shell/frmErr.h"
#include "shell/globals.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/lineDialogParts.h"
#include "workorders/modRefresh.h"

namespace {

const char* const kName = "frmInvAddLabor";

QString moneyText(const QVariant& v) {
    return v.isNull() ? QString() : FormatMoney(v.value<Currency>(), gMoneyFormat);
}

}  // namespace

frmInvAddLabor::frmInvAddLabor() {
    setObjectName(kName);
    setWindowTitle("Add Labor to Invoice");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildWindow();
    Form_Load();
}

frmInvAddLabor::~frmInvAddLabor() { RemoveBoxHandlers(this); }

void frmInvAddLabor::buildWindow() {
    using namespace linedialog;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(titleBand("Add Labor To Invoice", "#1f4e9a"));

    txtLaborCode = new QLineEdit;
    txtLaborCode->setObjectName("txtLaborCode");
    txtLaborTitle = new QLineEdit;
    txtLaborTitle->setObjectName("txtLaborTitle");
    txtLaborDescription = new QPlainTextEdit;
    txtLaborDescription->setObjectName("txtLaborDescription");
    txtLaborDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLaborDescription->setTabChangesFocus(true);
    txtLaborDescription->setFixedHeight(64);
    chkLaborTaxable = new QCheckBox("Labor Taxable");
    chkLaborTaxable->setObjectName("chkLaborTaxable");
    txtBilledHrs = new QLineEdit("0");
    txtBilledHrs->setObjectName("txtBilledHrs");
    txtBilledHrs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtLaborRate = new CurrencyBox;
    txtLaborRate->setObjectName("txtLaborRate");
    cboPricing = new QComboBox;
    cboPricing->setObjectName("cboPricing");
    cboPricing->addItems(PriceLevelChoices());
    cboPricing->setCurrentIndex(-1);
    txtA = levelBox("txtA");
    txtB = levelBox("txtB");
    txtC = levelBox("txtC");
    txtD = levelBox("txtD");

    auto* details = new QGroupBox("Labor Details");
    auto* dg = new QGridLayout(details);
    auto label = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    dg->addWidget(label("Labor Code"), 0, 0);
    dg->addWidget(txtLaborCode, 0, 1, 1, 3);
    dg->addWidget(label("Labor Title"), 1, 0);
    dg->addWidget(txtLaborTitle, 1, 1, 1, 3);
    dg->addWidget(label("Printed Description"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    dg->addWidget(txtLaborDescription, 2, 1, 1, 3);
    dg->addWidget(label("Billed Hrs"), 3, 0);
    dg->addWidget(txtBilledHrs, 3, 1);
    dg->addWidget(chkLaborTaxable, 3, 3);
    dg->addWidget(label("Labor Rate"), 4, 0);
    dg->addWidget(txtLaborRate, 4, 1);
    dg->addWidget(label("Pricing Level"), 5, 0);
    dg->addWidget(cboPricing, 5, 1, 1, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);

    cmdSaveCont = plainButton("cmdSaveCont", "Save and Add Another");
    cmdSaveClose = plainButton("cmdSaveClose", "Save and Close");
    cmdCancel = plainButton("cmdCancel", "Cancel");
    auto* options = new QGroupBox("Options");
    auto* ov = new QVBoxLayout(options);
    for (QPushButton* b : {cmdSaveCont, cmdSaveClose, cmdCancel}) ov->addWidget(b);
    ov->addStretch(1);

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(8, 0, 8, 0);
    upper->addWidget(details, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(levelFrame(txtA, txtB, txtC, txtD));
    side->addWidget(options);
    upper->addLayout(side);
    root->addLayout(upper);

    txtPNum = new QLineEdit;
    txtPNum->setObjectName("txtPNum");
    txtDescSearch = new QLineEdit;
    txtDescSearch->setObjectName("txtDescSearch");
    cmdFindNumber = findButton("cmdFindNumber", "Find by Labor Code");
    cmdFindDesc = findButton("cmdFindDesc", "Find by Labor Title");
    cmdClear = plainButton("cmdClear", "Clear Search");
    lvItems = new ListView;
    lvItems->setObjectName("lvItems");
    lvItems->setColumnLayout({{"Labor Code", 100},
                              {"Labor Title", 167, Qt::AlignLeft, true},
                              {"Default Hours", 96},
                              {"Labor Rate", 96}});
    lvItems->setMinimumHeight(200);

    auto* search = new QGroupBox("Labor Code Search");
    auto* sg = new QGridLayout(search);
    sg->addWidget(new QLabel("Labor Code"), 0, 0, 1, 2);
    sg->addWidget(new QLabel("Labor Title"), 0, 2, 1, 2);
    sg->addWidget(txtPNum, 1, 0);
    sg->addWidget(cmdFindNumber, 1, 1);
    sg->addWidget(txtDescSearch, 1, 2);
    sg->addWidget(cmdFindDesc, 1, 3);
    sg->addWidget(cmdClear, 1, 4);
    sg->addWidget(lvItems, 2, 0, 1, 5);
    sg->setColumnStretch(0, 1);
    sg->setColumnStretch(2, 2);
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(8, 0, 8, 0);
    lower->addWidget(search);
    root->addLayout(lower, 1);
    resize(600, 660);

    connect(cboPricing, &QComboBox::currentTextChanged, this, &frmInvAddLabor::cboPricing_Change);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvAddLabor::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmInvAddLabor::cmdClear_Click);
    connect(cmdFindDesc, &QPushButton::clicked, this, &frmInvAddLabor::cmdFindDesc_Click);
    connect(cmdFindNumber, &QPushButton::clicked, this, &frmInvAddLabor::cmdFindNumber_Click);
    connect(cmdSaveClose, &QPushButton::clicked, this, &frmInvAddLabor::cmdSaveClose_Click);
    connect(cmdSaveCont, &QPushButton::clicked, this, &frmInvAddLabor::cmdSaveCont_Click);
    connect(lvItems, &ListView::columnClick, this, &frmInvAddLabor::lvItems_ColumnClick);
    connect(lvItems, &ListView::dblClick, this, &frmInvAddLabor::lvItems_DblClick);
    OnKeyDown(txtPNum, [this](int key) { txtPNum_KeyDown(key); });
}

void frmInvAddLabor::Form_Load() {
    FormatFields();
    ErrorTail(QString(kName) + " Form Load", [&] { fillList({}, {}); });
}

// The rate box keeps its "$": labour rates are shown in the platform's currency format.
void frmInvAddLabor::FormatFields() {}

void frmInvAddLabor::GetInvoice(const QString& sInvID) {
    ErrorTail(QString(kName) + "Get Invoice", [&] { workOrder_ = sInvID; });
}

std::optional<qlonglong> frmInvAddLabor::pickedLaborType() const {
    if (pickedId_ && txtLaborCode->text() == pickedCode_) return pickedId_;
    return std::nullopt;
}

void frmInvAddLabor::fillList(const QString& column, const QString& text) {
    const QString columns = "SELECT LaborTypeID, LaborCode, Title, Hours, LaborRateA FROM tblLaborTypes";
    Recordset rs =
        column.isEmpty()
            ? Recordset(gConnection, columns, {}, OpenMode::Forward)
            : Recordset(gConnection, columns + QString(" WHERE %1 LIKE ? ORDER BY LaborTypeID").arg(column),
                        {"%" + text + "%"}, OpenMode::Forward);
    if (column.isEmpty()) {
        // The whole list: an empty table leaves the list as it was, and the list is sorted once,
        // after its last row.
        if (rs.eof()) return;
        lvItems->setSorted(false);
    }
    lvItems->clear();
    for (; !rs.eof(); rs.moveNext())
        lvItems->addRow(rs.text("LaborTypeID"), {rs.text("LaborCode"), rs.text("Title"), rs.text("Hours"),
                                                 moneyText(rs.value("LaborRateA"))});
    lvItems->setSorted(true);
}

void frmInvAddLabor::cmdFindNumber_Click() {
    ErrorTail(QString(kName) + " Find Number", [&] { fillList("LaborCode", txtPNum->text()); });
}

void frmInvAddLabor::cmdFindDesc_Click() {
    ErrorTail(QString(kName) + " Find Desc", [&] { fillList("Title", txtDescSearch->text()); });
}

void frmInvAddLabor::cmdClear_Click() {
    ErrorTail(QString(kName) + " Clear Search", [&] { fillList({}, {}); });
}

void frmInvAddLabor::txtPNum_KeyDown(int keyCode) {
    if (keyCode == 13) cmdFindNumber_Click();
}

void frmInvAddLabor::lvItems_ColumnClick(int column) {
    ErrorTail(QString(kName) + " list Click", [&] { ToggleColumnSort(*lvItems, column, true); });
}

void frmInvAddLabor::lvItems_DblClick() {
    ErrorTail(QString(kName) + " List Dbl Click",
              [&] {
                  const QString key = lvItems->selectedKey();
                  if (key.isEmpty()) return;
                  Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {key},
                               OpenMode::Forward);
                  if (rs.eof() || rs.isNull("LaborCode")) return;
                  txtLaborCode->setText(rs.text("LaborCode"));
                  if (!rs.isNull("Title")) txtLaborTitle->setText(rs.text("Title"));
                  if (!rs.isNull("Desciption")) txtLaborDescription->setPlainText(rs.text("Desciption"));
                  if (!rs.isNull("LaborRateA")) txtLaborRate->setValue(rs.money("LaborRateA"));
                  if (!rs.isNull("Hours")) txtBilledHrs->setText(rs.text("Hours"));
                  chkLaborTaxable->setChecked(rs.integer("Taxable") == -1);
                  const QList<QPair<const char*, QLineEdit*>> levels = {
                      {"LaborRateA", txtA}, {"LaborRateB", txtB}, {"LaborRateC", txtC}, {"LaborRateD", txtD}};
                  for (const auto& [column, box] : levels)
                      if (!rs.isNull(column)) box->setText(FormatCurrencyNamed(rs.money(column)));
                  pickedId_ = rs.integer("LaborTypeID");
                  pickedCode_ = rs.text("LaborCode");
              },
              {err::ObjectNotSet});
}

void frmInvAddLabor::cboPricing_Change() {
    ErrorTail("cboPricing_Change",
              [&] {
                  const int level = PriceLevelChoices().indexOf(cboPricing->currentText());
                  if (level < 0) return;
                  const QLineEdit* box = QList<QLineEdit*>{txtA, txtB, txtC, txtD}[level];
                  txtLaborRate->setValue(Currency::fromText(box->text()));
              },
              {err::TypeMismatch});
}

bool frmInvAddLabor::saveLine(const QString& place) {
    bool stored = false;
    const bool ran = ErrorTail(place, [&] {
        if (txtLaborCode->text().isEmpty()) {
            MsgBox("Please enter a labor code.", mb::OKOnly | mb::Information);
            return;
        }
        if (txtLaborTitle->text().isEmpty()) {
            MsgBox("Please enter the labor title.", mb::OKOnly | mb::Information);
            return;
        }
        const std::optional<qlonglong> laborType = pickedLaborType();
        Recordset line(gConnection, "SELECT * FROM tblInvLabor WHERE 1 = 0");
        line.addNew();
        line.setValue("LaborTypeID", laborType ? QVariant(*laborType) : QVariant());
        line.setValue("WorkorderID", workOrder_);
        line.setValue("LaborCode", txtLaborCode->text());
        line.setValue("Title", txtLaborTitle->text());
        const QString description = txtLaborDescription->toPlainText();
        line.setValue("Description", description.isEmpty() ? QString("-") : description);
        line.setValue("EstTime", txtBilledHrs->text());
        line.setValue("LaborRate", txtLaborRate->value());
        line.setValue("LaborTaxable", chkLaborTaxable->isChecked() ? -1 : 0);
        line.update();
        stored = true;
    });
    if (ran && stored) RefreshWorkOrderWindow(workOrder_, WorkOrderList::Labor);
    return ran && stored;
}

void frmInvAddLabor::cmdSaveClose_Click() {
    if (saveLine(QString(kName) + " Save Close")) close();
}

void frmInvAddLabor::cmdSaveCont_Click() { saveLine(QString(kName) + " Save More"); }

void frmInvAddLabor::cmdCancel_Click() {
    ErrorTail(kName, [&] { close(); });
}
