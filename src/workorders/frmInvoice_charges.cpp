// The work-order window's payments, estimate revisions and sublet charges: their buttons and
// the double-clicks of their lists.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "common/errorreport.h"
#include "common/session.h"
#include "lists/modListActions.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/payments.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/frmInvoice.h"

namespace {

const QString kDeleteTitle = "Delete invoice item";

// The key of the selected row as a number; empty when no row is selected or its key is empty.
std::optional<qlonglong> selectedId(const ListView* list) {
    if (list->selectedRow() < 0) return std::nullopt;
    const QString key = list->selectedKey();
    if (key.isEmpty()) return std::nullopt;
    return qlonglong(num::parse(key));
}

// Shows a modeless dialog over the window that holds the work-order window.
void showOver(QWidget* owner, QDialog& dialog) {
    if (dialog.parentWidget() != owner->window()) dialog.setParent(owner->window(), dialog.windowFlags());
    Forms::show(dialog);
}

// Shows a stored row in its modeless dialog over the window, once `load` has loaded it. A row no
// longer stored (deleted at another workstation since the list was read; `load` says so) shows no
// dialog, leaves one already open as it was, and `readAgain` reads the list again.
template <class T>
void showStoredCharge(QWidget* owner, const std::function<bool(T&)>& load,
                      const std::function<void()>& readAgain) {
    const bool wasOpen = Forms::find<T>() != nullptr;
    T& dialog = Forms::get<T>();
    if (load(dialog)) {
        showOver(owner, dialog);
        return;
    }
    if (!wasOpen) Forms::unload<T>();
    readAgain();
}

}  // namespace

void frmInvoice::connectChargeControls() {
    connect(cmdEditPayment, &QPushButton::clicked, this, &frmInvoice::cmdEditPayment_Click);
    connect(cmdDeletePayment, &QPushButton::clicked, this, &frmInvoice::cmdDeletePayment_Click);
    connect(lvPayments, &ListView::dblClick, this, &frmInvoice::lvPayments_DblClick);
    connect(cmdAddRev, &QPushButton::clicked, this, &frmInvoice::cmdAddRev_Click);
    connect(cmdDeleteRevision, &QPushButton::clicked, this, &frmInvoice::cmdDeleteRevision_Click);
    connect(lstRevisions, &ListView::dblClick, this, &frmInvoice::lstRevisions_DblClick);
    connect(cmdNewSublet, &QPushButton::clicked, this, &frmInvoice::cmdNewSublet_Click);
    connect(cmdDeleteSublet, &QPushButton::clicked, this, &frmInvoice::cmdDeleteSublet_Click);
    connect(lstSublet, &ListView::dblClick, this, &frmInvoice::lstSublet_DblClick);
}

// Payments: the modal dialog, then the list, the paid total and the totals again, however the
// dialog closed. The amount offered is the balance as stored: the window shows the work order as
// stored now, and the dialog offers the balance it shows.
void frmInvoice::cmdAddPayment_Click() {
    ErrorTail("frmInvoice cmdAddPayment", [&] {
        if (!showTotals(workOrder_, true)) return;
        frmInvPayment& dialog = Forms::get<frmInvPayment>();
        dialog.LoadPayment(txtWOID->text(), txtTotDue->value().toPlainText());
        Dialogs::current().runModal(dialog);
        Forms::unload<frmInvPayment>();
        LoadPayments(txtWOID->text());
    });
}

// A payment deleted at another workstation since the list was read is said (EditPayment), no
// dialog is shown and the list is read again.
void frmInvoice::editSelectedPayment(const QString& place) {
    ErrorTail(place,
              [&] {
                  const QString key = lvPayments->selectedKey();
                  if (key.isEmpty()) return;
                  const auto id = qint64(num::parse(key));
                  frmInvPayment& dialog = Forms::get<frmInvPayment>();
                  if (dialog.EditPayment(id)) Dialogs::current().runModal(dialog);
                  Forms::unload<frmInvPayment>();
                  LoadPayments(txtWOID->text());
              },
              {err::ObjectNotSet});
}

void frmInvoice::cmdEditPayment_Click() { editSelectedPayment("frmInvoice Edit Payment"); }

void frmInvoice::lvPayments_DblClick() { editSelectedPayment("frmInvoice"); }

void frmInvoice::cmdDeletePayment_Click() {
    const QString workOrder = txtWOID->text();
    DeleteSelectedRow(
        *lvPayments,
        {"Are you sure that you want to delete this payment?", kDeleteTitle, "tblInvPayments", "PaymentID",
         "frmInvoice Delete Payment"},
        [&] { LoadPayments(workOrder); }, [&] { StorePaymentTotal(workOrder); });
}

// Estimate revisions: a modeless dialog that refills the list itself after a save. A new one offers
// the invoice total as stored, shown first.
void frmInvoice::cmdAddRev_Click() {
    ErrorTail("frmInvoice cmdAddRev", [&] {
        if (!showTotals(workOrder_, true)) return;
        frmEstRevisions& dialog = Forms::get<frmEstRevisions>();
        dialog.NewRevision(txtWOID->text(), txtInvTot->value(), txtPhoneBill->text(),
                           txtLastBill->text() + ", " + txtFirstBill->text());
        showOver(this, dialog);
    });
}

void frmInvoice::lstRevisions_DblClick() {
    ErrorTail("frmInvoice lstRevisions", [&] {
        const auto id = selectedId(lstRevisions);
        if (!id) return;
        const qint32 revision = num::toInt32(double(*id));
        showStoredCharge<frmEstRevisions>(
            this, [&](frmEstRevisions& d) { return d.LoadRevision(revision); },
            [&] { LoadRevisions(txtWOID->text()); });
    });
}

void frmInvoice::cmdDeleteRevision_Click() {
    const QString workOrder = txtWOID->text();
    DeleteSelectedRow(*lstRevisions,
                      {"Are you sure that you want to delete this revision?", kDeleteTitle, "tblInvRevisions",
                       "RevID", "frmInvoice Delete Part"},
                      [&] { LoadRevisions(workOrder); });
}

// Sublet charges: as revisions, and every change counts in the work order's totals.
void frmInvoice::cmdNewSublet_Click() {
    ErrorTail("frmInvoice cmdNewSublet", [&] {
        frmInvSublet& dialog = Forms::get<frmInvSublet>();
        dialog.NewRevision(txtWOID->text());
        showOver(this, dialog);
    });
}

void frmInvoice::lstSublet_DblClick() {
    ErrorTail("frmInvoice lstSublet", [&] {
        const auto id = selectedId(lstSublet);
        if (!id) return;
        const qint32 charge = num::toInt32(double(*id));
        showStoredCharge<frmInvSublet>(
            this, [&](frmInvSublet& d) { return d.LoadRevision(charge); },
            [&] { LoadSublet(txtWOID->text()); });
    });
}

void frmInvoice::cmdDeleteSublet_Click() {
    const QString workOrder = txtWOID->text();
    DeleteSelectedRow(
        *lstSublet,
        {"Are you sure that you want to delete this sublet charge?", kDeleteTitle, "tblInvSublet", "SubID",
         "frmInvoice Delete Part"},
        [&] { LoadSublet(workOrder); }, [&] { StoreInvoiceTotals(workOrder); });
}
