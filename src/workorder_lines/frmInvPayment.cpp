/*
 * Takes a payment for a work order and stores it as a new row, or changes a stored one.
 * LoadPayment prepares a new payment and EditPayment loads a stored one; one of them has to run
 * before the dialog is shown, as they set the work order. paymentId_ tells the two cases apart, 0
 * meaning new, and every save branches on it. edits_ ties the boxes to their columns and remembers
 * their starting values, from which a save of a stored payment learns what was changed. Closing
 * the dialog sets paymentId_ back to 0.
 */
#include "workorder_lines/frmInvPayment.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

#include "common/cardsecrets.h"
#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/recordTable.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/modRefresh.h"
#include "workorder_data/payments.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/storedRow.h"
#include "workorder_lines/workOrderDialog.h"

// Expects empty combo boxes, because addItems appends: a second call would list each choice twice.
// EditPayment looks stored values up by these exact texts, so renaming a choice would leave older
// payments with an empty box.
void FillPaymentChoices(QComboBox* payMethods, QComboBox* cardTypes, CurrencyBox* amount) {
    payMethods->addItems({"Cash", "Check", "Credit Card", "Wire Transfer"});
    cardTypes->addItems({"Amex", "Visa", "Master Card", "Discover"});
    // Qt selects the first item when items are added to an empty combo box. Without this reset,
    // made after the adding, a new payment would start as "Cash".
    payMethods->setCurrentIndex(-1);
    cardTypes->setCurrentIndex(-1);
    amount->setSymbol(MoneySymbol(gMoneyFormat));
}

namespace {
const QString kTitle = "Invoice Payment";
}

frmInvPayment::frmInvPayment() {
    setObjectName("frmInvPayment");
    setWindowTitle(kTitle);
    setModal(true);
    // The boxes must exist before FillPaymentChoices receives them below.
    buildWindow();
    // The window's load.
    ErrorTail("frmInvPayment", [&] { FillPaymentChoices(cboPaymethods, cboCardType, pvAmount); });
}

void frmInvPayment::buildWindow() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(
        kit::band("Payment Information", {.colour = QColor(0, 192, 0),
                                          .picture = kit::standardPicture(QStyle::SP_DialogApplyButton, 32)})
            .widget);

    pvPayDate = kit::named<DateBox>("pvPayDate");
    pvPayDate->setDisplayFormat(QtDateFormat(gDateFormat));
    cboPaymethods = kit::choiceBox("cboPaymethods");
    pvAmount = kit::named<CurrencyBox>("pvAmount");
    // Starts without an amount, which save tells apart from an amount of zero.
    pvAmount->clearValue();
    txtChkNumber = kit::numberBox("txtChkNumber");
    cboCardType = kit::choiceBox("cboCardType");
    txtCardNumber = kit::numberBox("txtCardNumber");
    txtExpDate = kit::numberBox("txtExpDate");
    txtCVSCode = kit::numberBox("txtCVSCode");
    // Key presses in these three boxes go through eventFilter first. The check number is not among
    // them, so its keys do not reach that filter.
    for (QLineEdit* filtered : {txtCardNumber, txtExpDate, txtCVSCode}) filtered->installEventFilter(this);

    for (QWidget* box : std::initializer_list<QWidget*>{pvPayDate, cboPaymethods, pvAmount, txtChkNumber,
                                                        cboCardType, txtCardNumber, txtExpDate, txtCVSCode})
        box->setMinimumWidth(170);
    // Labels of one width line the boxes of both frames up.
    auto* left = new QVBoxLayout;
    left->addWidget(kit::labelledFrame("Payment",
                                       {{"Payment Date", pvPayDate},
                                        {"Payment Method", cboPaymethods},
                                        {"Payment Amount", pvAmount},
                                        {"Check Number", txtChkNumber}},
                                       120));
    left->addWidget(kit::labelledFrame("Credit Card Info",
                                       {{"Card Type", cboCardType},
                                        {"Card Number", txtCardNumber},
                                        {"Exp Date", txtExpDate},
                                        {"CVS Code", txtCVSCode}},
                                       120));

    cmdSaveCont = kit::button("cmdSaveCont", "Save and Add Another");
    cmdSaveClose = kit::button("cmdSaveClose", "Save and Close");
    cmdCancel = kit::button("cmdCancel", "Cancel");
    QGroupBox* options = kit::commandFrame("Options", {cmdSaveCont, cmdSaveClose}, cmdCancel);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(left, 1);
    body->addWidget(options);
    root->addLayout(body, 1);

    connect(cmdSaveCont, &QPushButton::clicked, this, &frmInvPayment::cmdSaveCont_Click);
    connect(cmdSaveClose, &QPushButton::clicked, this, &frmInvPayment::cmdSaveClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvPayment::cmdCancel_Click);
    // A fixed dialog: a window manager adds no resize border to it.
    setFixedSize(sizeHint().expandedTo(QSize(482, 377)));  // about 7230 by 5655 twips

    // An emptied box keeps its column: the save writes nothing for it.
    edits_.setFields(RecordTable{recordbox::date("PaymentDate", "Payment Date", pvPayDate, true),
                                 recordbox::choice("PayMethod", "Payment Method", cboPaymethods, true),
                                 recordbox::money("PaymentAmount", "Payment Amount", pvAmount, true),
                                 recordbox::text("CheckNumber", "Check Number", txtChkNumber, true),
                                 recordbox::choice("CardType", "Card Type", cboCardType, true),
                                 recordbox::text("CreditCardNumber", "Card Number", txtCardNumber, true),
                                 recordbox::text("CreditCardExpDate", "Exp Date", txtExpDate, true),
                                 recordbox::text("CreditCardCVSCode", "CVS Code", txtCVSCode, true)}
                         .fields());
}

// Also serves as the reload after a save or a "No", so it sets each box whether or not the column
// is null. The payment's own work order replaces the one held so far.
bool frmInvPayment::EditPayment(qint64 sPayID) {
    return RowSaveTail("frmInvPayment", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE PaymentID = ?", {sPayID},
                     OpenMode::Forward);
        // Thrown before any member or box is changed, so a payment that is gone leaves the dialog
        // as it was.
        if (rs.eof()) throw RowGone(kPaymentGone);
        paymentId_ = sPayID;
        workOrder_ = rs.text("WorkorderID");
        // Every box shows its column as stored, a null as an empty box, also when the payment is
        // shown again over what was typed.
        const auto choice = [&](const char* column, QComboBox* box) {
            // findText gives -1 for a text that is not among the choices, so such a value shows as
            // an empty box, just like a null. A stored "Check" gives index 1.
            box->setCurrentIndex(rs.isNull(column) ? -1 : box->findText(rs.text(column)));
        };
        choice("PayMethod", cboPaymethods);
        choice("CardType", cboCardType);
        if (rs.isNull("PaymentAmount"))
            pvAmount->clearValue();
        else
            pvAmount->setValue(rs.money("PaymentAmount"));
        pvPayDate->setDate(DateOfValue(rs.value("PaymentDate")));
        // A card value that does not decrypt is reported and its box stays empty; the rest loads.
        auto secret = [&](const char* column, QLineEdit* box) {
            // Emptied first, so that a null or a failed decryption cannot leave the digits of the
            // payment shown before.
            box->clear();
            if (rs.isNull(column)) return;
            ErrorTail("frmInvPayment", [&] { box->setText(DecryptCardSecret(rs.text(column))); });
        };
        secret("CreditCardNumber", txtCardNumber);
        // The expiry is shown as it is read; only the card number and the CVS code go through
        // DecryptCardSecret.
        txtExpDate->setText(rs.text("CreditCardExpDate"));
        secret("CreditCardCVSCode", txtCVSCode);
        txtChkNumber->setText(rs.text("CheckNumber"));
        // Comes after the boxes are filled and while the row is still open. These values are what
        // later edits are compared with.
        edits_.remember(rs);
    });
}

// Leaves paymentId_ alone and relies on done having set it to 0; with an id still set, save would
// change that payment instead of adding one.
void frmInvPayment::LoadPayment(const QString& sInv, const QString& cTotal) {
    ErrorTail("frmInvPayment", [&] {
        workOrder_ = sInv;
        pvAmount->setValue(Currency::fromText(cTotal));
        // Follows the amount, so the offered total is part of the starting values and does not
        // count as typed.
        edits_.rememberNew();
    });
}

// Returns true only once the payment is stored. The database work runs inside RowSaveTail, and the
// result comes out through refusal and outcome, because a return inside the lambda ends only the
// lambda.
bool frmInvPayment::save() {
    QString refusal;  // a card value that cannot be stored under the installation's key
    // Starts as Failed, so each way out of the lambda that does not set it counts as not stored.
    SaveOutcome outcome = SaveOutcome::Failed;
    const bool ran = RowSaveTail("frmInvPayment", [&] {
        // A box holding text that is not a date or an amount stores nothing: both are read first.
        const QDate paid = pvPayDate->date();
        // An empty box is passed on as no amount and not as 0; an entered 0 remains an amount.
        const std::optional<Currency> amount =
            pvAmount->hasAmount() ? std::optional(pvAmount->value()) : std::nullopt;

        PaymentRecord payment;
        payment.workOrderId = workOrder_;
        payment.method = cboPaymethods->currentText();
        payment.cardType = cboCardType->currentText();
        payment.amount = amount;
        payment.date = paid;
        payment.cardNumber = txtCardNumber->text();
        payment.cardExpiry = txtExpDate->text();
        payment.cvsCode = txtCVSCode->text();
        payment.checkNumber = txtChkNumber->text();
        try {
            // A new payment. paymentId_ stays 0 after storing, so another save from the open
            // dialog adds a further row.
            if (paymentId_ == 0) {
                // An amount the paid total cannot hold is refused at the amount box, a text too long
                // for its column at its box.
                ColumnsAtBoxes({{"PayMethod", cboPaymethods},
                                {"CardType", cboCardType},
                                {"CreditCardExpDate", txtExpDate},
                                {"CheckNumber", txtChkNumber}},
                               [&] { OverflowAtBox(pvAmount, [&] { StorePayment(payment); }); });
                outcome = SaveOutcome::Stored;
                return;
            }
            // A stored payment: the boxes its user changed, asking before saving over another
            // workstation's change; "No" shows the payment as stored, and the work order's windows
            // show its payments and totals as stored.
            const qint64 id = paymentId_;
            // The first callback writes the payment, the second shows it again as stored. Both use
            // the copied id, and the write is also given the list of changed fields.
            outcome = SaveStoredRow(
                edits_,
                {workOrder_, "tblInvPayments", "PaymentID", id, "This payment", kPaymentGone,
                 WorkOrderList::Payments},
                [&](const QStringList& changed) {
                    OverflowAtBox(pvAmount, [&] { StorePayment(payment, id, changed); });
                },
                [&] { EditPayment(id); });
        } catch (const Failure& f) {
            // Only the missing card key is handled here, as a plain message to the user; other
            // failures go on to RowSaveTail.
            if (f.number() != err::KeyNeeded) throw;
            refusal = f.description();
        }
    });
    // Shown after RowSaveTail has returned. The lambda ended normally in this case, so ran alone
    // would not reveal that nothing was stored.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, mb::OKOnly | mb::Exclamation);
        return false;
    }
    if (!ran || outcome != SaveOutcome::Stored) return false;
    // A stored payment shows, and remembers, what is stored now.
    if (paymentId_ != 0) EditPayment(paymentId_);
    // The payment is stored by now, so the answer is true even if showing it again did not
    // succeed.
    return true;
}

void frmInvPayment::cmdSaveCont_Click() {
    ErrorTail("frmInvPayment", [&] {
        // The dialog stays open here, so the work order's windows are told of the new payment at
        // once instead of after closing.
        if (save()) WorkOrderRowsChanged(workOrder_, WorkOrderList::Payments);
    });
}

void frmInvPayment::cmdSaveClose_Click() {
    ErrorTail("frmInvPayment", [&] {
        // accept ends in done, which clears paymentId_, so it may only follow a finished save. A
        // refused or failed save leaves the dialog open with its boxes.
        if (save()) accept();
    });
}

void frmInvPayment::cmdCancel_Click() {
    ErrorTail("frmInvPayment", [&] { reject(); });
}

// QDialog leads accept, reject and Escape through done, so this one place clears the id for every
// kind of closing, and a following LoadPayment starts a new payment.
void frmInvPayment::done(int result) {
    ErrorTail("frmInvPayment", [&] { paymentId_ = 0; });
    QDialog::done(result);
}

void frmInvPayment::showEvent(QShowEvent* event) {
    // Set at each showing and not in the constructor, because the work order is known only after
    // LoadPayment or EditPayment.
    setWindowTitle(WorkOrderDialogTitle(kTitle, workOrder_));
    QDialog::showEvent(event);
}

void frmInvPayment::txtCardNumber_KeyPress(int& KeyAscii) {
    ErrorTail("txtCardNumber_KeyPress", [&] { DecimalKeyFilter(KeyAscii, '-'); });
}

void frmInvPayment::txtExpDate_KeyPress(int& KeyAscii) {
    ErrorTail("txtExpDate_KeyPress", [&] { DecimalKeyFilter(KeyAscii, '/'); });
}

void frmInvPayment::txtCVSCode_KeyPress(int& KeyAscii) {
    ErrorTail("txtCVSCode_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}

// Qt calls this before the watched box sees the event; returning true keeps the event from the
// box.
bool frmInvPayment::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Only typed characters are filtered; moving keys and shortcuts pass, as does Backspace.
    if (typed.isEmpty() || (typed[0].unicode() < 32 && typed[0].unicode() != 8))
        return QDialog::eventFilter(watched, event);
    // Backspace, character 8, gets this far and is put to the box's handler, while Tab, character
    // 9, has already been passed on above. The handler works on this copy, not on the event, so it
    // can drop a key by setting it to 0 but cannot swap it for another: with any other value the
    // box receives the key as typed.
    int key = typed[0].unicode();
    if (watched == txtCardNumber)
        txtCardNumber_KeyPress(key);
    else if (watched == txtExpDate)
        txtExpDate_KeyPress(key);
    else if (watched == txtCVSCode)
        txtCVSCode_KeyPress(key);
    return key == 0;  // a discarded key goes no further
}
