/*
 * Takes one customer's payment, splits it over the unpaid invoices and stores the shares.
 * LoadInvoice must run before the dialog is shown: it sets the customer and, through showInvoices,
 * fills the list together with invoices_, balances_ and shares_, which are matched by row index.
 * Distributing sets shares_ and distributed_ without storing anything; applying sends the shares
 * along with the balances the user saw. If stored balances have changed meanwhile, nothing is
 * stored, the list is read again and the user has to distribute anew.
 */
#include "receivables/frmARApply.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/listTable.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "receivables/modReceivables.h"
#include "workorder_lines/frmInvPayment.h"

using kit::px;

namespace {
const QString kPlace = "frmARApply";
// Index of "To Be Applied", counted from 0. showShares writes to it, and the width sum in
// buildWindow runs up to it, so it has to remain the last column.
constexpr int kShareColumn = 5;

QLineEdit* readOnlyBox(const char* name) {
    QLineEdit* box = kit::textBox(name);
    box->setReadOnly(true);
    // A copy of the box's palette: the grey takes effect only when it is handed back with
    // setPalette.
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    box->setPalette(grey);
    return box;
}

// A box under its label, in bold.
QWidget* labelled(const QString& caption, QWidget* box) {
    // Created without a parent. Its layout makes it the parent of the label and the box, and the
    // caller must add it to a layout in turn, or nothing would own it.
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    column->addWidget(label);
    column->addWidget(box);
    return cell;
}
}  // namespace

frmARApply::frmARApply(QWidget* parent) : QDialog(parent) {
    setObjectName("frmARApply");
    setWindowTitle("Apply Payment From Customer");
    setModal(true);
    // The widgets must exist before Form_Load, which hands three of them to FillPaymentChoices.
    buildWindow();
    Form_Load();
}

void frmARApply::buildWindow() {
    txtCompany = readOnlyBox("txtCompany");
    txtPhone = readOnlyBox("txtPhone");
    txtBalance = readOnlyBox("txtBalance");
    pvPayDate = new DateBox;
    pvPayDate->setObjectName("pvPayDate");
    pvPayDate->setDisplayFormat(QtDateFormat(gDateFormat));
    cboPaymethods = kit::choiceBox("cboPaymethods");
    pvAmount = new CurrencyBox;
    pvAmount->setObjectName("pvAmount");
    pvAmount->clearValue();
    txtChkNumber = kit::numberBox("txtChkNumber");
    cboCardType = kit::choiceBox("cboCardType");
    txtCardNumber = kit::numberBox("txtCardNumber");
    txtExpDate = kit::numberBox("txtExpDate");
    txtCVSCode = kit::numberBox("txtCVSCode");

    auto* customer = new QGroupBox("Customer Information");
    auto* customerRow = new QHBoxLayout(customer);
    customerRow->addWidget(labelled("Company Name", txtCompany), 2);
    customerRow->addWidget(labelled("Phone Number", txtPhone), 1);
    customerRow->addWidget(labelled("Customer Balance", txtBalance), 1);

    auto* payment = new QGroupBox("Payment");
    auto* grid = new QGridLayout(payment);
    const QList<QPair<QString, QWidget*>> left = {{"Payment Date", pvPayDate},
                                                  {"Payment Method", cboPaymethods},
                                                  {"Payment Amount", pvAmount},
                                                  {"Check Number", txtChkNumber}};
    const QList<QPair<QString, QWidget*>> right = {{"Card Type", cboCardType},
                                                   {"Card Number", txtCardNumber},
                                                   {"Exp Date", txtExpDate},
                                                   {"CVS Code", txtCVSCode}};
    // Both lists must hold exactly four pairs: the loop indexes them by row, so a fifth would not
    // be shown and a missing one would be read out of range. Labels go to columns 0 and 2, boxes
    // to 1 and 3.
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(left[r].first), r, 0);
        grid->addWidget(left[r].second, r, 1);
        grid->addWidget(new QLabel(right[r].first), r, 2);
        grid->addWidget(right[r].second, r, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    lvInvoices = NewListTable("lvInvoices", {{{"Invoice #", px(1000)},
                                              {"Date Recieved", px(1440), Qt::AlignRight},
                                              {"Date Finished", px(1440), Qt::AlignRight},
                                              {"WO Total", px(1440), Qt::AlignRight},
                                              {"WO Balance", px(1440), Qt::AlignRight},
                                              {"To Be Applied", px(1440), Qt::AlignRight}}});
    // As wide as its columns and a vertical scroll bar, so that it never scrolls sideways.
    int columns = 2 * lvInvoices->frameWidth() +
                  lvInvoices->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvInvoices);
    // Adds the six columns, 0 to kShareColumn, to the two frame edges and the scroll bar. The
    // minimum width below is this sum or px(8175), whichever is larger.
    for (int c = 0; c <= kShareColumn; ++c) columns += lvInvoices->columnWidth(c);
    lvInvoices->setMinimumSize(std::max(px(8175), columns), px(2895));

    cmdCustDetail = kit::tallButton("cmdCustDetail", "Distribute Payment");
    cmdApply = kit::tallButton("cmdApply", "Apply Payments");
    cmdExit = kit::tallButton("cmdExit", "Close Payment Screen");

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(customer);
    body->addWidget(payment);
    body->addWidget(lvInvoices, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(body, 1);
    row->addWidget(kit::commandColumn({.groups = {{cmdCustDetail, cmdApply}},
                                       .foot = cmdExit,
                                       .margins = QMargins(8, 8, 8, 8),
                                       .leastWidth = px(2040),
                                       .panel = true}));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(kit::band("Apply Payment From Customer",
                              {.colour = QColor(0, 128, 0),
                               .picture = kit::standardPicture(QStyle::SP_DialogApplyButton, 32),
                               .height = px(735)})
                        .widget);
    root->addLayout(row, 1);

    connect(cmdCustDetail, &QPushButton::clicked, this, &frmARApply::cmdCustDetail_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmARApply::cmdApply_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmARApply::cmdExit_Click);
    // Done after the layouts are complete, as the size hint comes from them. expandedTo takes the
    // larger value for width and height separately.
    resize(sizeHint().expandedTo(QSize(px(10320), px(7320))));
}

void frmARApply::Form_Load() {
    ErrorTail(kPlace, [this] { FillPaymentChoices(cboPaymethods, cboCardType, pvAmount); });
}

void frmARApply::LoadInvoice(qint32 lCustID, const QString& sCompany, const QString& sPhone) {
    ErrorTail(kPlace + " LoadInvoice", [&] {
        // Kept for cmdApply_Click, which stores the shares under this id and reads the invoices
        // again by it.
        customerId_ = lCustID;
        const CustomerInvoices read = ReadCustomerInvoices(lCustID);
        txtCompany->setText(sCompany);
        txtPhone->setText(sPhone);
        showInvoices(read);
    });
}

void frmARApply::showInvoices(const CustomerInvoices& read) {
    lvInvoices->setSorted(false);
    lvInvoices->clear();
    // The loop below appends to the list, invoices_ and balances_ together, so index r stands for
    // the same invoice in all three. showShares and cmdApply_Click rely on that.
    invoices_.clear();
    balances_.clear();
    txtBalance->clear();
    for (const UnpaidInvoice& i : read.invoices) {
        lvInvoices->addRow(i.workOrderId,
                           {i.workOrderId, FormatDateValue(i.received, gDateFormat),
                            FormatDateValue(i.finished, gDateFormat), FormatMoney(i.total, gMoneyFormat),
                            FormatMoney(i.balance, gMoneyFormat), FormatMoney(Currency(), gMoneyFormat)});
        invoices_.append(i.workOrderId);
        balances_.append(i.balance);
    }
    // One zero share for each invoice. This also drops an earlier distribution, which was worked
    // out from balances that may no longer hold.
    shares_ = QVector<Currency>(balances_.size());
    distributed_ = Currency();
    // Thrown after the invoices are listed, so they stay visible with the balance box blank. Past
    // this line a customer's balance has a value, and no customer at all shows as zero.
    if (read.customer && !read.customer->balance) throw BalanceOverflow(*read.customer);
    txtBalance->setText(FormatMoney(read.customer ? *read.customer->balance : Currency(), gMoneyFormat));
}

void frmARApply::showShares() {
    // Zero shares are written too, so a smaller second distribution leaves no figures of the first
    // one standing.
    for (int r = 0; r < shares_.size(); ++r)
        lvInvoices->rows().setText(r, kShareColumn, FormatMoney(shares_[r], gMoneyFormat));
}

void frmARApply::cmdCustDetail_Click() {
    ErrorTail("cmdCustDetail_Click", [this] {
        // An empty box, or text that is no amount, distributes nothing.
        if (!pvAmount->hasAmount()) ThrowBoxMismatch(pvAmount);
        const Currency amount = pvAmount->value();
        // Checked before shares_ is touched: a refused amount leaves the previous distribution as
        // it was. Zero is let through.
        if (amount < Currency()) {
            MsgBox("The payment amount cannot be negative.", mb::Information);
            return;
        }
        shares_ = DistributePayment(amount, balances_);
        // The whole amount, not the sum of the shares, since cmdApply_Click needs both to find
        // what is left over. Applying does not read pvAmount again, so an amount typed after this
        // counts only once it has been distributed.
        distributed_ = amount;
        showShares();
    });
}

void frmARApply::cmdApply_Click() {
    ErrorTail("cmdApply_Click", [this] {
        // A date box holding text that is no date stores nothing rather than dropping it unseen.
        const QDate paid = pvPayDate->date();
        if (!paid.isValid() && !pvPayDate->text().trimmed().isEmpty())
            throw Failure(err::TypeMismatch, "Type mismatch");
        // An empty date box gets this far, and paid goes on just as date() returned it. The CVS
        // code is not among the details handed over and stays in its box.
        PaymentDetails details;
        details.method = cboPaymethods->currentText();
        details.cardType = cboCardType->currentText();
        details.date = paid;
        details.cardNumber = txtCardNumber->text();
        details.cardExpiry = txtExpDate->text();
        details.checkNumber = txtChkNumber->text();
        QList<PaymentShare> shares;
        Currency applying;
        for (int r = 0; r < invoices_.size(); ++r) {
            // Carries the balance as the user saw it, so that a change in the stored one can be
            // noticed. value(r) yields a zero share instead of failing if shares_ has no entry for
            // the row, and zero shares are passed on as well.
            shares.append({invoices_[r], balances_[r], shares_.value(r)});
            applying += shares_.value(r);
        }
        // A payment larger than what the invoices owe is applied only in part, and only when the
        // user agrees to leave the rest unrecorded.
        const Currency unapplied = UnappliedPart(distributed_, shares_);
        // With 500 distributed as shares of 300 and 150, applying is 450 and the question is about
        // the remaining 50. Before any distribution both figures are zero and nothing is asked.
        if (unapplied > Currency()) {
            const QString question =
                QString(
                    "%1 of this payment is more than these invoices owe and will not be recorded. Apply %2?")
                    .arg(FormatMoney(unapplied, gMoneyFormat), FormatMoney(applying, gMoneyFormat));
            // Any answer but Yes returns before anything is stored, with the dialog open and the
            // distribution kept.
            if (MsgBox(question, mb::YesNo | mb::Question) != mb::Yes) return;
        }

        // Declared outside the try because it is examined after it. Empty means that the shares
        // were stored; otherwise it names the invoices whose balances differ from those sent, and
        // nothing was stored.
        QList<ChangedBalance> changed;
        try {
            changed = ApplyPaymentShares(customerId_, shares, details);
        } catch (const Failure& f) {
            // The card key refused: the user can put the right key file in place and apply again.
            if (f.number() != err::KeyNeeded) throw;
            MsgBox(f.description(), mb::OKOnly | mb::Exclamation);
            return;
        }
        if (!changed.isEmpty()) {
            // Paid or changed at another workstation: the list shows what is stored, to be
            // distributed and applied again.
            showInvoices(ReadCustomerInvoices(customerId_));
            // Each entry brings both figures along, as showInvoices has just overwritten the
            // balances the user saw. Invoice 17, shown at 300 and now stored at 100, is reported
            // as owing 100, not 300.
            QStringList lines;
            for (const ChangedBalance& c : changed)
                lines << QString("Invoice %1 owes %2, not %3.")
                             .arg(c.workOrderId, FormatMoney(c.owed, gMoneyFormat),
                                  FormatMoney(c.shown, gMoneyFormat));
            MsgBox("The balances of these invoices were changed at another workstation:\n" +
                       lines.join("\n") +
                       "\n\nNothing has been stored. The list now shows the balances as stored: distribute "
                       "the payment and apply it again.",
                   mb::OKOnly | mb::Exclamation);
            // The dialog stays open with all shares back at zero, so the payment must be
            // distributed again before applying has any effect.
            return;
        }
        MsgBox("All Payments have been applied", mb::Information);
        // Sent before accept(), while the dialog is still open and its fields hold the payment.
        emit paymentsApplied();
        accept();
    });
}

void frmARApply::cmdExit_Click() {
    // Shares that were distributed but not applied exist only in this dialog, so leaving here
    // writes nothing. frmAR reloads its lists after this just as after accept().
    ErrorTail("cmdExit_Click", [this] { reject(); });
}
