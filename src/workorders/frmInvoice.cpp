/*
 * Builds and runs the window of one work order: three tabs and a side bar, filled with the stored
 * header, lines, payments and sublet charges. The constructor builds the widgets, records their
 * fresh state and then runs the load step, so that a closed window can be kept, emptied back to
 * that record and loaded again by the same step. workOrder_ holds the key of the work order shown,
 * and is empty while there is none; notices and the close go by it. Going to another work order or
 * closing first saves the edits, then settles the line panels and the line dialogs, and each of
 * these can keep the window where it is.
 */
#include "workorders/frmInvoice.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/notices.h"
#include "common/seams.h"
#include "common/session.h"
#include "help/frmHelp.h"
#include "lists/modRecordSave.h"
#include "platform/db/readtransaction.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/payments.h"
#include "workorder_data/totals.h"
#include "workorder_data/workorderRow.h"

namespace {

using kit::button;
using kit::fieldLabel;
using kit::textBox;
const auto boxFrame = [](const QString& caption, const QList<QPair<QString, QWidget*>>& rows) {
    return kit::labelledFrame(caption, rows);
};

// The window's money boxes, choice boxes and picture buttons have their own sizes.
CurrencyBox* moneyBox(const char* name) {
    auto* box = kit::named<CurrencyBox>(name);
    box->setMinimumWidth(110);
    return box;
}

QComboBox* comboBox(const char* name, const QStringList& items = {}) {
    QComboBox* box = kit::choiceBox(name, items);
    box->setMinimumWidth(150);
    return box;
}

QPushButton* pictureButton(const char* name, QStyle::StandardPixmap picture, const QString& tip) {
    QPushButton* b = kit::pictureButton(name, picture, tip);
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 30);
    return b;
}

// The list has no parent yet; the layout it is added to later gives it one, and with that an
// owner.
ListView* newList(const QList<ListColumn>& columns) {
    auto* list = new ListView;
    list->setColumnLayout(columns);
    return list;
}

// Shared by the item list and the labour list, so a column changed here changes in both.
const QList<ListColumn> kLineColumns = {
    {"Item Number", 110},
    {"Item Description", 260, Qt::AlignLeft, true},
    {"Quantity", 70, Qt::AlignRight},
    {"Retail Price", 90, Qt::AlignRight},
    {"Line Total", 90, Qt::AlignRight},
};

// Whether a widget is a part of another control (a list's scroll bars, a choice box's popup, a
// tab bar's buttons), whose state that control keeps itself.
bool insideControl(const QWidget* w, const QWidget* window) {
    // Starts at the parent, so a list or choice box does not count as inside itself, while the
    // edit line of an editable choice box does. The walk has to stop at the window: a main
    // window's MDI area is itself a scroll area, and going on past the window would make each of
    // its widgets look like a part of that area.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            p->inherits("QCalendarWidget"))
            return true;
    return false;
}

// Tells a widget that code hid from one that is merely not on screen yet. Qt sets the hidden state
// on a new widget too, so that state alone would match widgets nobody touched; the explicit mark
// is added by a call of show, hide or setVisible on the widget itself. A box on a page that is not
// the current one is therefore not hidden by this test, but the page is, since the tab widget
// hides it.
bool hiddenByCode(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

}  // namespace

frmInvoice::frmInvoice() {
    setObjectName("frmInvoice");
    setWindowTitle("Invoice Details");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    setUpRecordEdits();
    // Has to stand between building and loading. Form_Load adds five entries to cboShipVia, for
    // example; recorded after it, the fresh state would hold these five and the next load would
    // make them ten. The tax boxes that Form_Load hides would likewise stay hidden for good, even
    // under another tax mode.
    captureFreshState();
    Form_Load();
    connect(&Notices::instance(), &Notices::workOrderChanged, this, &frmInvoice::workOrderChanged);
}

// Brings the window up to date after a notice about a work order. Keys are compared without regard
// to case, and a notice about another work order is ignored. A window that was closed and kept is
// still connected, but its workOrder_ is empty, so the key of a real work order does not match it.
void frmInvoice::workOrderChanged(const QString& woid, WorkOrderList what) {
    if (workOrder_.compare(woid, Qt::CaseInsensitive) != 0) return;
    switch (what) {
        case WorkOrderList::Revisions:
            // Revisions hold no amount of the totals.
            LoadRevisions(woid);
            break;
        case WorkOrderList::Header:
            // Only this window writes the header: it shows it already.
            break;
        default:
            // The totals were stored before the notice; the window shows them as stored, with the
            // lines, payments and sublet charges read with them. Boxes of the customer copy and
            // the equipment that hold unsaved typing keep it.
            showTotals(woid, true);
            break;
    }
}

// Creates the widgets first and connects them afterwards, because the tab and side bar builders
// are what assign the button pointers used in the connects. A control added to a builder can be
// connected here; a connect moved above the builders would use a pointer that is not set yet.
void frmInvoice::buildWindow() {
    // Hidden boxes that carry the work order's keys.
    txtWOID = textBox("txtWOID");
    txtCustomerID = textBox("txtCustomerID");
    txtEquipID = textBox("txtEquipID");
    txtLaborTypeID = textBox("txtLaborTypeID");
    txtLaborTypeID->setText("Text1");
    for (QLineEdit* hidden : {txtWOID, txtCustomerID, txtEquipID, txtLaborTypeID}) {
        // These boxes are in no layout, so nothing else would give them a parent. As children of
        // the window they are deleted with it, and captureFreshState finds them, so that the keys
        // of one work order do not stay behind for the next.
        hidden->setParent(this);
        hidden->setFrame(false);
        hidden->hide();
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    root->addWidget(kit::band("Invoice Information",
                              {.colour = QColor(0x1f, 0x7a, 0x3a),
                               .picture = kit::standardPicture(QStyle::SP_FileDialogDetailedView, 32)})
                        .widget);

    auto* body = new QHBoxLayout;
    // There is no margin on the right, so that the white side bar reaches the edge of the window.
    body->setContentsMargins(6, 6, 0, 6);
    ssInvTabs = new QTabWidget;
    ssInvTabs->setObjectName("ssInvTabs");
    ssInvTabs->addTab(buildCustomerTab(), "Customer Information");
    ssInvTabs->addTab(buildLinesTab(), "Item and Labor Entry / Information");
    ssInvTabs->addTab(buildInvoiceTab(), "Invoice and Payment Information");
    ssInvTabs->setCurrentIndex(0);
    body->addWidget(ssInvTabs, 1);
    body->addWidget(buildSideBar());
    root->addLayout(body, 1);

    // The click signal is used and not currentChanged, because the click is what saves. It also
    // comes for the tab that is already current, and it does not come when code sets the tab, so
    // restoreFreshState can go back to the first tab without starting a save.
    connect(ssInvTabs->tabBar(), &QTabBar::tabBarClicked, this, &frmInvoice::ssInvTabs_TabClick);
    connect(cboInvType, &QComboBox::currentTextChanged, this, &frmInvoice::cboInvType_Change);
    connect(cmdClose, &QPushButton::clicked, this, &frmInvoice::cmdClose_Click);
    connect(cmdSidePrintInv, &QPushButton::clicked, this, &frmInvoice::cmdSidePrintInv_Click);
    connect(cmdSidePrintPack, &QPushButton::clicked, this, &frmInvoice::cmdSidePrintPack_Click);
    connect(cmdSideEmail, &QPushButton::clicked, this, &frmInvoice::cmdSideEmail_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmInvoice::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmInvoice::SSCommand2_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &frmInvoice::SSCommand3_Click);
    connect(cmdAddPart, &QPushButton::clicked, this, &frmInvoice::cmdAddPart_Click);
    connect(cmdAddLabor, &QPushButton::clicked, this, &frmInvoice::cmdAddLabor_Click);
    connect(cmdAddPayment, &QPushButton::clicked, this, &frmInvoice::cmdAddPayment_Click);
    connect(cmdPrintInvoice, &QPushButton::clicked, this, &frmInvoice::cmdPrintInvoice_Click);
    connect(cmdEmailInvoice, &QPushButton::clicked, this, &frmInvoice::cmdEmailInvoice_Click);
    connect(cmdPrintPacking, &QPushButton::clicked, this, &frmInvoice::cmdPrintPacking_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmInvoice::cmdHelp_Click);
    connect(cmdFindCustomer, &QPushButton::clicked, this, &frmInvoice::cmdFindCustomer_Click);
    connect(cmdCustDetails, &QPushButton::clicked, this, &frmInvoice::cmdCustDetails_Click);
    connect(cmdUpdateCustomerDatabase, &QPushButton::clicked, this,
            &frmInvoice::cmdUpdateCustomerDatabase_Click);
    connect(cmdCopyOver, &QPushButton::clicked, this, &frmInvoice::cmdCopyOver_Click);
    connectChargeControls();
    buildLinePanels();
}

// Lays out four frames in the corners of a grid, with the customer buttons in a narrow column
// between the upper two. The boxes get their parent when the frames are added to the grid, and the
// finished page is owned by the tab widget it is handed to.
QWidget* frmInvoice::buildCustomerTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    txtFirstBill = textBox("txtFirstBill");
    txtLastBill = textBox("txtLastBill");
    txtCompBill = textBox("txtCompBill");
    txtAddr1Bill = textBox("txtAddr1Bill");
    txtAddr2Bill = textBox("txtAddr2Bill");
    txtCityBill = textBox("txtCityBill");
    txtStBill = textBox("txtStBill");
    txtPostalBill = textBox("txtPostalBill");
    txtPhoneBill = textBox("txtPhoneBill");
    txtFaxBill = textBox("txtFaxBill");
    grid->addWidget(boxFrame("Bill To Information", {{"First Name", txtFirstBill},
                                                     {"Last Name", txtLastBill},
                                                     {"Company Name", txtCompBill},
                                                     {"Billing Address", txtAddr1Bill},
                                                     {"", txtAddr2Bill},
                                                     {"City", txtCityBill},
                                                     {"State", txtStBill},
                                                     {"Postal Code", txtPostalBill},
                                                     {"Phone Number", txtPhoneBill},
                                                     {"Fax Number", txtFaxBill}}),
                    0, 0);

    cmdFindCustomer =
        pictureButton("cmdFindCustomer", QStyle::SP_FileDialogContentsView, "Find Customer for Invoice");
    cmdCustDetails =
        pictureButton("cmdCustDetails", QStyle::SP_FileDialogInfoView, "Edit Customer Information");
    cmdUpdateCustomerDatabase = pictureButton("cmdUpdateCustomerDatabase", QStyle::SP_DialogSaveButton,
                                              "Update Main Customer Database Information");
    cmdCopyOver = pictureButton("cmdCopyOver", QStyle::SP_ArrowRight, "Copy Information to Shipping");
    auto* buttons = new QVBoxLayout;
    // Equal stretches above and below the four buttons keep them centred beside the address
    // frames.
    buttons->addStretch(1);
    for (QPushButton* b : {cmdFindCustomer, cmdCustDetails, cmdUpdateCustomerDatabase, cmdCopyOver})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1);

    txtFirstShip = textBox("txtFirstShip");
    txtLastShip = textBox("txtLastShip");
    txtCompShip = textBox("txtCompShip");
    txtAddr1Ship = textBox("txtAddr1Ship");
    txtAddr2Ship = textBox("txtAddr2Ship");
    txtCityShip = textBox("txtCityShip");
    txtStShip = textBox("txtStShip");
    txtPostalShip = textBox("txtPostalShip");
    txtPhoneShip = textBox("txtPhoneShip");
    txtFaxShip = textBox("txtFaxShip");
    grid->addWidget(boxFrame("Ship To Information", {{"First Name", txtFirstShip},
                                                     {"Last Name", txtLastShip},
                                                     {"Company Name", txtCompShip},
                                                     {"Shipping Address", txtAddr1Ship},
                                                     {"", txtAddr2Ship},
                                                     {"City", txtCityShip},
                                                     {"State", txtStShip},
                                                     {"Postal Code", txtPostalShip},
                                                     {"Phone Number", txtPhoneShip},
                                                     {"Fax Number", txtFaxShip}}),
                    0, 2);

    txtEmail = textBox("txtEmail");
    txtWeb = textBox("txtWeb");
    txtOffice = textBox("txtOffice");
    txtResale = textBox("txtResale");
    txtCell = textBox("txtCell");
    txtPager = textBox("txtPager");
    txtNotes = new QPlainTextEdit;
    txtNotes->setObjectName("txtNotes");
    txtNotes->setMaximumHeight(70);
    grid->addWidget(boxFrame("Optional Customer Information", {{"Email Address", txtEmail},
                                                               {"Web Site", txtWeb},
                                                               {"Office Number", txtOffice},
                                                               {"Resale Number", txtResale},
                                                               {"Cell Number", txtCell},
                                                               {"Pager Number", txtPager},
                                                               {"Invoice Notes", txtNotes}}),
                    1, 0);

    txtMake = textBox("txtMake");
    txtModel = textBox("txtModel");
    txtYear = textBox("txtYear");
    txtEngine = textBox("txtEngine");
    txtTrans = textBox("txtTrans");
    txtColor = textBox("txtColor");
    txtStateID = textBox("txtStateID");
    txtOdo = textBox("txtOdo");
    txtSerial = textBox("txtSerial");
    cmdFindEquip = button("cmdFindEquip", "View Available Equipment", "Find Customer for Invoice");
    cmdFindEquip->hide();
    QGroupBox* equipment = boxFrame("Equipment Being Serviced", {{"Make", txtMake},
                                                                 {"Model", txtModel},
                                                                 {"Year", txtYear},
                                                                 {"Engine", txtEngine},
                                                                 {"Tramsmission", txtTrans},
                                                                 {"Color", txtColor},
                                                                 {"State ID Number", txtStateID},
                                                                 {"Current Odometer", txtOdo},
                                                                 {"Serial Number", txtSerial}});
    // The nine captions take rows 0 to 8, so row 9 is the first free one; another caption added to
    // the frame moves this number up by one. The cast is right only as long as labelledFrame lays
    // its rows out in a QGridLayout.
    static_cast<QGridLayout*>(equipment->layout())->addWidget(cmdFindEquip, 9, 1);
    grid->addWidget(equipment, 1, 2);
    // The two frame columns share the spare width equally, while column 1 between them has no
    // stretch and stays as wide as its buttons.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* frmInvoice::buildLinesTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    // Sets a list beside a column of its three buttons. The stretch after the buttons holds them
    // at the top, and the list takes the rest of the width.
    auto listFrame = [](const QString& caption, ListView* list, QPushButton* add, QPushButton* del,
                        QPushButton* edit) {
        auto* frame = new QGroupBox(caption);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(list, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(del);
        buttons->addWidget(edit);
        buttons->addStretch(1);
        row->addLayout(buttons);
        return frame;
    };
    lstItems = newList(kLineColumns);
    lstItems->setObjectName("lstItems");
    cmdAddPart = pictureButton("cmdAddPart", QStyle::SP_FileIcon, "Add Item to Invoice");
    cmdDeletePart = pictureButton("cmdDeletePart", QStyle::SP_TrashIcon, "Delete Item from Invoice");
    cmdEditPart = pictureButton("cmdEditPart", QStyle::SP_FileDialogDetailedView, "Edit Item Information");
    grid->addWidget(listFrame("Invoice Items List", lstItems, cmdAddPart, cmdDeletePart, cmdEditPart), 0, 0);

    lstLaborItems = newList(kLineColumns);
    lstLaborItems->setObjectName("lstLaborItems");
    cmdAddLabor = pictureButton("cmdAddLabor", QStyle::SP_FileIcon, "Add Item to Invoice");
    cmdDeleteLabor = pictureButton("cmdDeleteLabor", QStyle::SP_TrashIcon, "Delete Item from Invoice");
    cmdEditLabor = pictureButton("cmdEditLabor", QStyle::SP_FileDialogDetailedView, "Edit Item Information");
    grid->addWidget(
        listFrame("Invoice Labor Items", lstLaborItems, cmdAddLabor, cmdDeleteLabor, cmdEditLabor), 1, 0);

    // The two detail panels share one place below the lists; both start hidden.
    fmItemDetails = new QGroupBox("Item Details");
    fmItemDetails->setObjectName("fmItemDetails");
    fmLabor = new QGroupBox("Labor Details");
    fmLabor->setObjectName("fmLabor");
    auto* panels = new QVBoxLayout;
    panels->addWidget(fmItemDetails);
    panels->addWidget(fmLabor);
    // These explicit hides are part of what captureFreshState records, so a window used again
    // starts with both panels closed, whichever one was open at its last close.
    fmItemDetails->hide();
    fmLabor->hide();
    grid->addLayout(panels, 2, 0);

    txtItemTotal = moneyBox("txtItemTotal");
    txtWOLaborTotal = moneyBox("txtWOLaborTotal");
    txtSubletTotal = moneyBox("txtSubletTotal");
    txtShopTotal = moneyBox("txtShopTotal");
    txtShipping = moneyBox("txtShipping");
    txtDiscount = moneyBox("txtDiscount");
    txtSubTot = moneyBox("txtSubTot");
    txtTaxTot = moneyBox("txtTaxTot");
    txtTaxTot2 = moneyBox("txtTaxTot2");
    txtInvTot = moneyBox("txtInvTot");
    txtTotPayments = moneyBox("txtTotPayments");
    txtTotDue = moneyBox("txtTotDue");
    for (CurrencyBox* b :
         {txtItemTotal, txtWOLaborTotal, txtSubletTotal, txtShopTotal, txtShipping, txtDiscount, txtSubTot,
          txtTaxTot, txtTaxTot2, txtInvTot, txtTotPayments, txtTotDue})
        b->setReadOnly(true);
    // These three captions have names of their own because they are hidden together with their
    // boxes: the shop charge below, the tax ones in Form_Load. The other captions are made in
    // place in the list of rows.
    lblShopTotal = fieldLabel("Shop Charge:");
    lblTaxTot = fieldLabel("Tax 1 Total:");
    lblTaxTot2 = fieldLabel("Tax 2 Total:");
    auto* totals = new QGroupBox("Invoice Totals");
    auto* tg = new QGridLayout(totals);
    const QList<QPair<QLabel*, CurrencyBox*>> rows = {
        {fieldLabel("Items Total:"), txtItemTotal},
        {fieldLabel("Labor Total:"), txtWOLaborTotal},
        {fieldLabel("Sublet Total:"), txtSubletTotal},
        {lblShopTotal, txtShopTotal},
        {fieldLabel("Shipping:"), txtShipping},
        {fieldLabel("Discount:"), txtDiscount},
        {fieldLabel("Sub Total:"), txtSubTot},
        {lblTaxTot, txtTaxTot},
        {lblTaxTot2, txtTaxTot2},
        {fieldLabel("Invoice Total:"), txtInvTot},
        {fieldLabel("Total Payments:"), txtTotPayments},
        {fieldLabel("Total Due:"), txtTotDue},
    };
    // The place in the list is the row in the grid, so reordering the list reorders the totals.
    // When both the caption and the box of a row are hidden, the grid gives that row no height,
    // and the rows below move up without a gap.
    for (int r = 0; r < rows.size(); ++r) {
        tg->addWidget(rows[r].first, r, 0);
        tg->addWidget(rows[r].second, r, 1);
    }
    QFont bold = txtInvTot->font();
    bold.setBold(true);
    txtInvTot->setFont(bold);
    txtTotDue->setFont(bold);
    // The twelve totals take rows 0 to 11, so the stretch falls on the empty row 12 and keeps them
    // together at the top.
    tg->setRowStretch(rows.size(), 1);
    lblShopTotal->hide();
    txtShopTotal->hide();
    // The totals span three rows: those of the two lists and the one below, where the detail
    // panels open. Only the list rows get a stretch, so an opened panel takes its height from the
    // lists.
    grid->addWidget(totals, 0, 1, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* frmInvoice::buildInvoiceTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    // Invoice details.
    lblInvoiceType = new QLabel("Invoice #");
    lblInvoiceType->setObjectName("lblInvoiceType");
    lblInvNumber = new QLabel;
    lblInvNumber->setObjectName("lblInvNumber");
    QFont numberFont = lblInvoiceType->font();
    numberFont.setPointSize(14);
    numberFont.setBold(true);
    lblInvoiceType->setFont(numberFont);
    lblInvNumber->setFont(numberFont);
    lblInvNumber->setStyleSheet("color: #b00000;");
    cboStatus = comboBox("cboStatus", {"Open", "In Work", "On Hold", "Completed", "VOID"});
    cboInvType = comboBox("cboInvType", {"Invoice", "Estimate", "Quote", "Purchase Order", "Reciept", "Bill",
                                         "Credit Memo", "Statement", "Draft"});
    cboExempt = comboBox("cboExempt");
    pvOpen = new DateBox;
    pvOpen->setObjectName("pvOpen");
    pvComplete = new DateBox;
    pvComplete->setObjectName("pvComplete");
    txtTax1 = kit::numberBox("txtTax1");
    txtTax2 = kit::numberBox("txtTax2");
    txtDisc = kit::numberBox("txtDisc");
    lblTax1 = fieldLabel("Tax Rate 1");
    lblTax2 = fieldLabel("Tax Rate 2");
    lblTax1Per = new QLabel("%");
    lblTax2Per = new QLabel("%");
    lblDiscPer = new QLabel("%");
    for (QLineEdit* rate : {txtTax1, txtTax2, txtDisc}) {
        // These texts are set before captureFreshState runs, so an emptied window shows 0.00 in
        // the rate boxes again and not a blank.
        rate->setText("0.00");
        rate->setMaximumWidth(80);
    }

    auto* details = new QGroupBox("Invoice Details");
    auto* dg = new QGridLayout(details);
    auto* number = new QHBoxLayout;
    number->addWidget(lblInvoiceType);
    number->addWidget(lblInvNumber);
    number->addStretch(1);
    dg->addLayout(number, 0, 0, 1, 2);
    // Row 0 holds the type caption with the number, so the boxes start at row 1. addRow counts r
    // on by reference: eight calls fill rows 1 to 8 and leave r at 9, which is the row that gets
    // the stretch at the end. A row added before that needs no other change.
    int r = 1;
    auto addRow = [&](QLabel* label, QWidget* box, QLabel* percent = nullptr) {
        dg->addWidget(label, r, 0);
        // A percent sign goes into a small row layout with its box, so that it stays right beside
        // it and is not pushed away when the column grows.
        if (percent) {
            auto* withSign = new QHBoxLayout;
            withSign->addWidget(box);
            withSign->addWidget(percent);
            withSign->addStretch(1);
            dg->addLayout(withSign, r, 1);
        } else {
            dg->addWidget(box, r, 1);
        }
        ++r;
    };
    addRow(fieldLabel("Invoice Status"), cboStatus);
    addRow(fieldLabel("Invoice Type"), cboInvType);
    addRow(fieldLabel("Tax Exempt"), cboExempt);
    addRow(fieldLabel("Date Opened"), pvOpen);
    addRow(fieldLabel("Date Completed"), pvComplete);
    addRow(lblTax1, txtTax1, lblTax1Per);
    addRow(lblTax2, txtTax2, lblTax2Per);
    addRow(fieldLabel("Discount %"), txtDisc, lblDiscPer);
    dg->setColumnStretch(1, 1);
    dg->setRowStretch(r, 1);

    cboShipVia = comboBox("cboShipVia");
    txtShipCharge = moneyBox("txtShipCharge");
    txtTracking = textBox("txtTracking");
    cmdTrack = button("cmdTrack", "Track Shipment");
    cmdCalcShipping = button("cmdCalcShipping", "Calculate Shipping Charges");
    cmdEditLabels = button("cmdEditLabels", "Edit Display Labels");
    cmdEditLabels->hide();
    auto* shipping = boxFrame(
        "Shipping Information",
        {{"Shipped Via", cboShipVia}, {"Shipping Charge", txtShipCharge}, {"Tracking Number", txtTracking}});
    // The buttons may reach under the captions, so that the frame is no wider than its boxes.
    auto* sg = static_cast<QGridLayout*>(shipping->layout());
    // The three captions take rows 0 to 2, and the buttons follow in rows 3, 4 and 5. Row 3 must
    // therefore not stretch, or the first button would stand apart; the spare height goes to row 6
    // below the last button instead.
    sg->setRowStretch(3, 0);
    int shippingRow = 3;
    for (QPushButton* b : {cmdTrack, cmdCalcShipping, cmdEditLabels})
        sg->addWidget(b, shippingRow++, 0, 1, 2, Qt::AlignRight);
    sg->setRowStretch(shippingRow, 1);

    auto* options = new QGroupBox("Invoice Details / Options");
    auto* og = new QHBoxLayout(options);
    og->addWidget(details, 1);
    og->addWidget(shipping, 1);
    grid->addWidget(options, 0, 0);

    // Revisions and sublet charges: the buttons sit beside the hint above the list, so that the
    // list has the tab's whole width.
    auto chargeTab = [](ListView* list, QPushButton* add, QPushButton* del) {
        auto* tab = new QWidget;
        auto* v = new QVBoxLayout(tab);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("DBL Click on any item in the list to edit it."), 1);
        row->addWidget(add);
        row->addWidget(del);
        v->addLayout(row);
        v->addWidget(list, 1);
        return tab;
    };
    lstRevisions = newList({{"Contact How", 86},
                            {"Orig Amt", 76, Qt::AlignRight},
                            {"Rev Amt", 76, Qt::AlignRight},
                            {"Rev Date", 72, Qt::AlignRight},
                            {"Rev Time", 78, Qt::AlignRight},
                            {"Approved By", 86},
                            {"Phone", 80}});
    lstRevisions->setObjectName("lstRevisions");
    cmdAddRev = pictureButton("cmdAddRev", QStyle::SP_FileIcon, "Add Item to Invoice");
    cmdDeleteRevision = pictureButton("cmdDeleteRevision", QStyle::SP_TrashIcon, "Delete Item from Invoice");
    lstSublet = newList({{"Company", 140},
                         {"Description", 300, Qt::AlignLeft, true},
                         {"Cost", 80, Qt::AlignRight},
                         {"Retail", 80, Qt::AlignRight}});
    lstSublet->setObjectName("lstSublet");
    cmdNewSublet = pictureButton("cmdNewSublet", QStyle::SP_FileIcon, "Add Item to Invoice");
    cmdDeleteSublet = pictureButton("cmdDeleteSublet", QStyle::SP_TrashIcon, "Delete Item from Invoice");
    ssRevSublet = new QTabWidget;
    ssRevSublet->setObjectName("ssRevSublet");
    ssRevSublet->addTab(chargeTab(lstRevisions, cmdAddRev, cmdDeleteRevision), "Invoice Revisions");
    ssRevSublet->addTab(chargeTab(lstSublet, cmdNewSublet, cmdDeleteSublet), "Sublet Charges");
    grid->addWidget(ssRevSublet, 1, 0);

    // Payments.
    lvPayments = newList({{"Payment Method", 109},
                          {"Payment Date", 93, Qt::AlignRight},
                          {"Payment Amount", 111, Qt::AlignRight}});
    lvPayments->setObjectName("lvPayments");
    cmdAddPayment = pictureButton("cmdAddPayment", QStyle::SP_FileIcon, "Add Payment to Invoice");
    cmdDeletePayment = pictureButton("cmdDeletePayment", QStyle::SP_TrashIcon, "Delete Payment from Invoice");
    cmdEditPayment =
        pictureButton("cmdEditPayment", QStyle::SP_FileDialogDetailedView, "Edit Payment Information");
    cmdPrintPacking = button("cmdPrintPacking", "Print Packing Slip");
    cmdPrintInvoice = button("cmdPrintInvoice", "Print Invoice");
    cmdEmailInvoice = button("cmdEmailInvoice", "Email Invoice");
    pvPayments = moneyBox("pvPayments");
    pvBalance = moneyBox("pvBalance");
    // These two boxes repeat the payments and the balance of the totals frame on the lines tab.
    // They are read-only, as they are filled from the stored header in showFiguresOf.
    pvPayments->setReadOnly(true);
    pvBalance->setReadOnly(true);
    auto* payments = new QGroupBox("Payment Information");
    auto* pv = new QVBoxLayout(payments);
    pv->addWidget(lvPayments, 1);
    // The list has the frame's whole width; its buttons sit under it.
    auto* payButtons = new QHBoxLayout;
    payButtons->addWidget(cmdAddPayment);
    payButtons->addWidget(cmdDeletePayment);
    payButtons->addWidget(cmdEditPayment);
    payButtons->addStretch(1);
    pv->addLayout(payButtons);
    auto* sums = new QGridLayout;
    sums->addWidget(fieldLabel("Total Payments"), 0, 1);
    sums->addWidget(pvPayments, 0, 2);
    sums->addWidget(fieldLabel("Invoice Balance"), 1, 1);
    sums->addWidget(pvBalance, 1, 2);
    sums->setColumnStretch(0, 1);
    pv->addLayout(sums);
    auto* printRow = new QHBoxLayout;
    printRow->addStretch(1);
    printRow->addWidget(cmdPrintPacking);
    printRow->addWidget(cmdPrintInvoice);
    printRow->addWidget(cmdEmailInvoice);
    pv->addLayout(printRow);
    // The payments frame spans both rows, so it stands beside the invoice options as well as the
    // revisions and sublet tabs.
    grid->addWidget(payments, 0, 1, 2, 1);
    // The revisions list needs more width than the payments list.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return page;
}

QWidget* frmInvoice::buildSideBar() {
    auto* bar = new QWidget;
    bar->setObjectName("sidebar");
    bar->setAutoFillBackground(true);
    // The rule names the bar by its object name. Without that the white background would be
    // inherited by the buttons and other widgets inside the bar.
    bar->setStyleSheet("QWidget#sidebar { background: white; }");
    bar->setFixedWidth(132);
    auto* v = new QVBoxLayout(bar);
    cmdSidePrintInv = button("cmdSidePrintInv", "Print Invoice");
    cmdSidePrintPack = button("cmdSidePrintPack", "Print Packing Slip");
    cmdSideEmail = button("cmdSideEmail", "Email Invoice", "Email Invoice");
    SSCommand2 = button("SSCommand2", "Add Item", "Add Payment to Invoice");
    SSCommand3 = button("SSCommand3", "Add Labor Item", "Add Payment to Invoice");
    SSCommand1 = button("SSCommand1", "Add Payment", "Add Payment to Invoice");
    cmdHelp = button("cmdHelp", "Help");
    cmdClose = button("cmdClose", "Exit Invoice");
    // The order of this list is the order on the bar, from top to bottom, and does not follow the
    // numbers in the names: SSCommand2 and SSCommand3 stand above SSCommand1.
    for (QPushButton* b : {cmdSidePrintInv, cmdSidePrintPack, cmdSideEmail, SSCommand2, SSCommand3,
                           SSCommand1, cmdHelp, cmdClose}) {
        b->setMinimumHeight(40);
        v->addWidget(b);
    }
    v->addStretch(1);
    return bar;
}

// Records how to set each widget back to the state it has now, as a list of functions that
// restoreFreshState runs later. A widget can have two entries: one for its content, chosen by its
// type, and one for being shown and enabled. The functions hold plain pointers, so each is stored
// beside a guarded pointer that turns null when the widget is deleted. A new kind of input control
// needs its own branch here, or its content stays when the window is used again.
void frmInvoice::captureFreshState() {
    freshState_.clear();
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> tabs;
    const auto add = [this](QWidget* w, std::function<void()> restore) {
        freshState_.emplace_back(w, std::move(restore));
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        // The inner parts of a control are skipped: the control's own branch sets its content
        // back, and touching its scroll bars or popup separately would work against the state that
        // it keeps itself.
        if (insideControl(w, this)) continue;
        if (auto* list = qobject_cast<ListView*>(w)) {
            const bool sorted = list->rows().isSorted();
            const int column = list->rows().sortKey();
            const Qt::SortOrder order = list->rows().sortOrder();
            // The header state holds the widths, order and sort mark of the columns, so changes a
            // user made to them do not pass to the next work order.
            const QByteArray columns = list->header()->saveState();
            add(w, [list, sorted, column, order, columns] {
                // The rows go first, so that setting the sort key and the sorting has no old rows
                // to put in order.
                list->clear();
                list->rows().setSortKey(column, order);
                list->setSorted(sorted);
                list->header()->restoreState(columns);
                list->verticalScrollBar()->setValue(0);
                list->horizontalScrollBar()->setValue(0);
            });
        } else if (auto* money = qobject_cast<CurrencyBox*>(w)) {
            // An empty money box is not the same as one that shows zero. The absence of an amount
            // is recorded as nullopt, and the box is then cleared and not set to 0.00.
            const std::optional<Currency> amount =
                money->hasAmount() ? std::optional<Currency>(money->value()) : std::nullopt;
            const bool readOnly = money->isReadOnly();
            add(w, [money, amount, readOnly] {
                // The box sends no signals while it is set back, so that whatever listens for
                // changes does not take the emptying for typing. The other input boxes are treated
                // in the same way.
                const QSignalBlocker quiet(money);
                if (amount)
                    money->setValue(*amount);
                else
                    money->clearValue();
                money->setReadOnly(readOnly);
            });
        } else if (auto* date = qobject_cast<DateBox*>(w)) {
            const QDate shown = date->date();
            add(w, [date, shown] {
                const QSignalBlocker quiet(date);
                date->setDate(shown);
            });
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            const QString text = box->text();
            const bool readOnly = box->isReadOnly();
            add(w, [box, text, readOnly] {
                const QSignalBlocker quiet(box);
                box->setText(text);
                box->setReadOnly(readOnly);
            });
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            const QString text = memo->toPlainText();
            add(w, [memo, text] {
                const QSignalBlocker quiet(memo);
                memo->setPlainText(text);
                memo->document()->setModified(false);
            });
        } else if (auto* choice = qobject_cast<QComboBox*>(w)) {
            // The entries are recorded along with the choice, because Form_Load adds to some of
            // these boxes. cboShipVia is recorded empty, so its five entries are taken out here
            // and added afresh by the next load.
            QStringList items;
            for (int i = 0; i < choice->count(); ++i) items.append(choice->itemText(i));
            const int current = choice->currentIndex();
            const QString typed = choice->currentText();
            add(w, [choice, items, current, typed] {
                const QSignalBlocker quiet(choice);
                choice->clear();
                choice->addItems(items);
                choice->setCurrentIndex(current);
                // The typed text has to come after the index, because setting the index writes the
                // text of that entry into the edit line.
                if (choice->isEditable()) choice->setEditText(typed);
            });
        } else if (auto* tick = qobject_cast<QAbstractButton*>(w); tick && tick->isCheckable()) {
            const bool checked = tick->isChecked();
            add(w, [tick, checked] {
                const QSignalBlocker quiet(tick);
                tick->setChecked(checked);
            });
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // Captions are recorded because some change in use: lblInvoiceType follows cboInvType.
            // That box is silent while it is set back, so its handler does not run and the caption
            // needs an entry of its own.
            const QString text = label->text();
            add(w, [label, text] { label->setText(text); });
        } else if (auto* pages = qobject_cast<QTabWidget*>(w)) {
            const int current = pages->currentIndex();
            // No signal is held back here: the main tabs save on a click, and setting the current
            // tab from code is not a click.
            tabs.emplace_back(w, [pages, current] { pages->setCurrentIndex(current); });
        }
        // Shown or hidden, enabled or not, as the window was built; tabs first, so that the pages
        // they hide are compared after.
        const bool hidden = hiddenByCode(w);
        // This mark is set on a widget that was itself disabled. isEnabled() would also be false
        // for a widget that is grey only because its parent is, and setting that back would
        // disable the widget on its own.
        const bool disabled = w->testAttribute(Qt::WA_ForceDisabled);
        add(w, [w, hidden, disabled] {
            // setVisible is called only on a difference, since the call itself marks a widget as
            // explicitly shown or hidden. A tax box hidden by Form_Load differs from its record
            // and is shown again here, ready for the next load to decide anew.
            if (hiddenByCode(w) != hidden) w->setVisible(!hidden);
            if (w->testAttribute(Qt::WA_ForceDisabled) != disabled) w->setEnabled(!disabled);
        });
    }
    // A tab widget hides the pages that are not current. If the window was left on the third tab,
    // the first page is hidden at that moment and recorded as shown. Were the pages compared
    // before the tab is set back, the first page would be made visible while the third is still
    // current.
    freshState_.insert(freshState_.begin(), tabs.begin(), tabs.end());
}

// Empties the window for its next use. The keys are cleared before any widget is touched, so that
// a handler that runs during the emptying finds no work order to act on. It saves nothing: a
// caller has to settle unsaved typing beforehand, as closeEvent does.
void frmInvoice::restoreFreshState() {
    workOrder_.clear();
    loadedItemKey_.clear();
    loadedLaborKey_.clear();
    fieldMap_.reset();
    // The focus leaves its box while the old text is still there, so anything the box does on
    // losing focus happens before the fresh text is set and not to it.
    if (QWidget* typing = focusWidget()) typing->clearFocus();
    for (const auto& [w, restore] : freshState_)
        if (w) restore();
    // This comes last, because what the boxes hold at this moment is what later typing is compared
    // with; remembered earlier, it would still be the old work order's texts.
    for (RecordEdits* edits : {&headerEdits_, &customerEdits_, &equipmentEdits_}) edits->rememberNew();
}

// Prepares a kept window for another work order: it undoes what closeEvent did to keep it and runs
// the load step again. The widgets were already set back by restoreFreshState at the close, which
// is why Form_Load can add its entries once more without doubling them.
void frmInvoice::reuse() {
    // Its state is set back only now that it is out of its frame: the frame follows the state of
    // the window in it, and a frame that leaves the maximised state takes the main window's other
    // windows out of it too.
    setWindowState(Qt::WindowNoState);
    // closeEvent turned this off so that the window outlived its close. Turned on again, the next
    // close deletes the window unless it is kept once more.
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
}

// The load step: the company's tax mode hides the tax boxes it does not use.
void frmInvoice::Form_Load() {
    // The format is read at each load and not once in the constructor, so a kept window takes up
    // the date format that is in force when it is used again.
    pvOpen->setDisplayFormat(QtDateFormat(gDateFormat));
    pvComplete->setDisplayFormat(QtDateFormat(gDateFormat));
    ErrorTail("frmInvoice", [&] {
        const TaxMode taxMode = CompanyTaxMode();
        // This step only hides. With one rate the five widgets of the second tax go, with no tax
        // all ten go, and any other mode leaves them shown. Hidden ones come back through
        // restoreFreshState, so the load step relies on starting from the fresh state.
        if (taxMode == TaxMode::OneRate) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{txtTax2, lblTax2, lblTax2Per, txtTaxTot2, lblTaxTot2})
                w->hide();
        } else if (taxMode == TaxMode::NoTax) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{txtTax1, txtTax2, lblTax1, lblTax2, lblTax1Per, lblTax2Per,
                                                 txtTaxTot, txtTaxTot2, lblTaxTot, lblTaxTot2})
                w->hide();
        }
        cboShipVia->addItems({"US Postal Service", "UPS", "FedEx", "DHL", "OTHER"});
        // Qt makes the first entry current when entries are added to an empty choice box. The
        // index -1 takes that back, so that no carrier appears chosen before a work order is read.
        cboShipVia->setCurrentIndex(-1);
        cboExempt->addItems({"Yes", "No"});
        cboExempt->setCurrentIndex(-1);
        FormatFields();
    });
}

void frmInvoice::FormatFields() {
    ErrorTail("frmInvoice Format Fields", [&] {
        const QString symbol = MoneySymbol(gMoneyFormat);
        for (CurrencyBox* b : {txtShipCharge, txtSubTot, txtTaxTot, txtTaxTot2, txtShipping, txtInvTot,
                               txtTotDue, txtDiscount, pvBalance, pvPayments, txtTotPayments})
            b->setSymbol(symbol);
    });
}

// Forms::show comes first, because the window may only then have its frame in the main window.
// Inside a frame it is the frame that must be maximised; without one, the window itself is. The
// focus goes to the window and not to a box.
void frmInvoice::ShowWindow() {
    Forms::show(*this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else
        showMaximized();
    activateWindow();
    setFocus();
}

// A part that is new counts as holding edits even when nothing was typed, so that it is stored on
// leaving. This does not tell whether a work order is shown at all; leaveShownWorkOrder tests that
// first.
bool frmInvoice::holdsEdits() const {
    for (const RecordEdits* edits : {&headerEdits_, &customerEdits_, &equipmentEdits_})
        if (edits->isNew() || edits->holdsEdits()) return true;
    return false;
}

// Asks whether the window may go on to the work order `next`, where an empty key means a new one.
// The window's own edits are settled first, then the line panels, then the line dialogs, and the
// first refusal ends it with false. When the same work order is only read again, its dialogs stay
// open, since they still belong to it.
bool frmInvoice::leaveShownWorkOrder(const QString& next) {
    if (workOrder_.isEmpty()) return true;
    // The three endings for a shown work order 1052: an empty key gives "create a new work order",
    // 1052 itself gives "show work order 1052 as stored", and 1060 gives "open work order 1060".
    // The same words are handed to the line panels for their question.
    const QString instead = next.isEmpty()       ? QString("create a new work order")
                            : next == workOrder_ ? "show work order " + next + " as stored"
                                                 : "open work order " + next;
    const QString question =
        "The changes to work order " + workOrder_ + " could not be saved. Lose them and " + instead + "?";
    if (!LeaveRecord(
            holdsEdits(), [this] { return saveEdits(); }, question))
        return false;
    // The typing of a line panel is stored as its own save stores it, or lost only when the user
    // says so; no line goes to a work order the window no longer shows without a word.
    return leaveLinePanels(instead) && (next == workOrder_ || closeLineDialogs());
}

// Returns false when the work order is not there or could not be looked up, and true otherwise.
// True does not promise that `sInv` is now shown: it is also returned when the user stays with the
// present work order, or when the switch fails with an error that ErrorTail handles. A caller that
// needs to know must compare currentWorkOrder().
bool frmInvoice::LoadInvoice(const QString& sInv) {
    // A work order deleted at another workstation is said before anything is left or shown.
    bool stored = false;
    // The two ways to fail are kept apart: an error in the lookup ends here, while a lookup that
    // works but finds no row leaves `stored` false and leads to the message below.
    if (!ErrorTail("frmInvoice Load Invoice", [&] {
            stored = !gConnection.scalar("SELECT 1 FROM tblInvoices WHERE WorkorderID = ?", {sInv}).isNull();
        }))
        return false;
    if (!stored) {
        MsgBox(kWorkOrderGone, mb::OKOnly | mb::Information);
        return false;
    }
    if (!leaveShownWorkOrder(sInv)) return true;
    if (!ErrorTail("frmInvoice Load Invoice", [&] {
            // The key is changed only after the old work order was left, because saving and the
            // panels still need the old one until then. The panels are hidden before the new lines
            // are read, so none stays open on a line of the old work order.
            workOrder_ = sInv;
            txtWOID->setText(sInv);
            hideLinePanels();
        }))
        return true;
    if (loadWorkOrder(sInv)) return true;
    // Deleted while the one shown was left: said, and the window holds no work order.
    MsgBox(kWorkOrderGone, mb::OKOnly | mb::Information);
    // The key is cleared before the close, so that closeEvent sees nothing to save and does not
    // try to store a row that is gone. A window not yet on screen gets no close and is only
    // emptied.
    workOrder_.clear();
    if (isVisible())
        Forms::close(*this);
    else
        restoreFreshState();
    return false;
}

// Shows the work order under the key it is given. Unlike LoadInvoice it does not look whether the
// row exists and does not settle the work order shown before, so leaveShownWorkOrder has to come
// first; otherwise unsaved typing is replaced without a question.
void frmInvoice::NewInvoice(const QString& sInvID) {
    if (!ErrorTail("frmInvoice New Invoice", [&] {
            txtWOID->setText(sInvID);
            workOrder_ = sInvID;
            hideLinePanels();
        }))
        return;
    loadWorkOrder(sInvID);
}

// Without keepTyping, the customer and equipment boxes are read again as well, over what was typed
// in them.
void frmInvoice::ShowInvoiceTotals(const QString& sWOID) { showTotals(sWOID, false); }

bool frmInvoice::showTotals(const QString& sWOID, bool keepTyping) {
    const bool shown = ErrorTail("frmInvoice Calc Invoice", [&] {
        // One read transaction spans the header, the lines, the payments and the sublet charges,
        // so the totals and the lists come from the same state of the database, even while another
        // workstation is storing. It ends with this block, before the panels are looked at.
        const ReadTransaction reading(gConnection);
        Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {sWOID},
                         OpenMode::Forward);
        showFiguresOf(sWOID, header, keepTyping);
    });
    // This runs after the reading has ended and the selection is heard again, and also when the
    // reading failed, since the lists may by then be partly refilled.
    keepPanelsOnTheirLines();
    return shown;
}

void frmInvoice::showFiguresOf(const QString& sWOID, const Recordset& header, bool keepTyping) {
    {
        // The selection a refill clears and puts back leaves no panel (keepPanelsOnTheirLines
        // follows once the reading has ended).
        const QScopedValueRollback reading(readingLines_, true);
        // The flag goes back to its former value at the end of this block, also when a read
        // throws. Left set, it would make the window go on treating the user's own selections as
        // part of a refill.
        readItemList(sWOID);
        readLaborList(sWOID);
    }
    readPaymentList(sWOID);
    readSubletList(sWOID);
    // Without a header row there are no totals to show: the lists are already refilled, and the
    // money, customer and equipment boxes stay as they are.
    if (header.eof()) return;
    // The payments are kept as a raw value, because a null must stay different from zero: with no
    // stored sum the two payment boxes are left blank. In the same way the two balance boxes are
    // cleared when Balance gives no amount.
    const QVariant paid = header.value("WOPayTotal");
    const std::optional<Currency> due = Balance(header.value("WOTotal"), paid);
    // The sum of payments is shown on two tabs, and so is the balance in the next loop; setting
    // the boxes in pairs keeps the tabs in agreement.
    for (CurrencyBox* box : {txtTotPayments, pvPayments}) {
        if (paid.isNull())
            box->clearValue();
        else
            box->setValue(paid.value<Currency>());
    }
    for (CurrencyBox* box : {txtTotDue, pvBalance}) {
        if (due)
            box->setValue(*due);
        else
            box->clearValue();
    }
    txtSubTot->setValue(header.money("WOSubTotal"));
    txtTaxTot->setValue(header.money("WOTax"));
    txtTaxTot2->setValue(header.money("WOTax2"));
    txtShipping->setValue(header.money("WOShippingTotal"));
    txtSubletTotal->setValue(header.money("WOSubletTotal"));
    txtInvTot->setValue(header.money("WOTotal"));
    txtDiscount->setValue(header.money("WODisc"));
    txtWOLaborTotal->setValue(header.money("WOLaborTotal"));
    txtItemTotal->setValue(header.money("WOPartsTotal"));
    // The customer copy and the equipment are read inside the same transaction as the totals.
    // keepTyping is passed on to them because their boxes take typing, unlike the read-only totals
    // above.
    readCustomer(keepTyping);
    readEquipment(keepTyping);
}

// Choosing "Estimate" makes the caption "Estimate #". The number beside it is a label of its own
// and is not touched.
void frmInvoice::cboInvType_Change(const QString& text) { lblInvoiceType->setText(text + " #"); }

// Qt reports -1 for a click on the bar beside the tabs, and such a click does not save.
void frmInvoice::ssInvTabs_TabClick(int index) {
    // Every click on a tab saves; the tab changes whether or not the save succeeded.
    if (index >= 0) SaveInvoice();
}

// "Exit Invoice" closes the window; the close saves first (closeEvent).
void frmInvoice::cmdClose_Click() { Forms::close(*this); }

// Every close (the button, the title bar, the main window closing its children at the program's
// exit) saves what was changed; when that save fails, the user chooses between staying and leaving
// without it. Declining to save over another workstation's values stores the rest and closes.
void frmInvoice::closeEvent(QCloseEvent* event) {
    // A work order deleted elsewhere: the save says so and stores nothing. A window that shows no
    // work order has nothing to save.
    const bool closes = CloseRecordWindow(*event, !workOrder_.isEmpty(), [this] { return saveEdits(); });
    // A refused close ends here without a call to ignore the event, because CloseRecordWindow was
    // given the event and answers it itself. The check that follows has no such help and must
    // ignore the event on its own.
    if (!closes) return;
    // The panels and dialogs come after the window's own edits were settled. If a panel stays
    // open, the dialogs are not asked at all, and the window stays as it is.
    if (!leaveLinePanels("close the window") || !closeLineDialogs()) {
        event->ignore();
        return;
    }
    // The window is kept, emptied, for the next work order opened.
    if (Forms::keep(*this)) {
        // Without this, Qt would delete the window once the close is accepted, and the kept window
        // would be gone. Emptying it comes after everything above was settled, because the saves
        // still need the boxes and the key.
        setAttribute(Qt::WA_DeleteOnClose, false);
        restoreFreshState();
    }
    // The frame in the main window goes with the window, however the close began.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->deleteLater();
    QWidget::closeEvent(event);
}

// The side bar can be used from any tab, so typing may still be unsaved: this saves first, and
// goes on to the print only when SaveInvoice succeeds. The button on the invoice tab goes straight
// to cmdPrintInvoice_Click.
void frmInvoice::cmdSidePrintInv_Click() {
    ErrorTail("cmdSidePrintInv_Click", [&] {
        if (SaveInvoice()) cmdPrintInvoice_Click();
    });
}

// Follows the same rule as the side bar's invoice print: no packing slip when the save did not
// succeed.
void frmInvoice::cmdSidePrintPack_Click() {
    ErrorTail("cmdSidePrintPack_Click", [&] {
        if (SaveInvoice()) cmdPrintPacking_Click();
    });
}

// Hands on to the handler of the invoice tab's own button, so a payment is added in the same way
// from either place, and a change made there holds for both.
void frmInvoice::SSCommand1_Click() {
    ErrorTail("SSCommand1_Click", [&] { cmdAddPayment_Click(); });
}

void frmInvoice::SSCommand2_Click() {
    ErrorTail("SSCommand2_Click", [&] { cmdAddPart_Click(); });
}

void frmInvoice::SSCommand3_Click() { cmdAddLabor_Click(); }

void frmInvoice::cmdHelp_Click() {
    ErrorTail("cmdHelp_Click", [this] { ShowHelp(this); });
}
