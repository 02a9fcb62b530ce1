// The product panel's details button: opens the product that the line names in the product
// window, or offers to add it to the products when no product has that number.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/errorreport.h"
#include "common/session.h"
#include "inventory/frmInvItem.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "workorder_data/cents.h"
#include "workorder_data/products.h"
#include "workorders/frmInvoice.h"

void frmInvoice::cmdViewInvDet_Click() {
    const QString number = txtPartID->text();
    // A line without a number names no product: there is nothing to open and nothing to add.
    if (number.isEmpty()) return;
    bool stored = false;
    if (!ErrorTail("frmInvoice", [&] { stored = ProductExists(number); })) return;
    if (!stored) {
        gMsgAnswer = MsgBox("This item is not currently in the system would you like to add it?",
                            mb::YesNo | mb::Question);
        if (gMsgAnswer != mb::Yes) return;
        const bool added = ErrorTail("frmInvoice", [&] {
            // The amounts are read before anything is written: one that is not an amount adds
            // nothing. They are stored rounded to cents.
            ProductValues values{.number = number,
                                 .description = txtPartDescription->toPlainText(),
                                 .taxable = PartTaxable->isChecked()};
            if (txtUnitPrice->hasAmount())
                values.cost = RoundToCents(QVariant::fromValue(txtUnitPrice->value()));
            if (txtRetailPrice->hasAmount())
                values.prices[0] = RoundToCents(QVariant::fromValue(txtRetailPrice->value()));
            StoreProduct(values);
        });
        if (!added) return;
    }
    Forms::get<frmInvItem>().LoadPart(number);
}
