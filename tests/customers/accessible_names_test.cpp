#include <QAccessible>
#include <QLineEdit>

#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"

namespace {

class AccessibleNames : public CustomerTest {
  protected:
    // The name a screen reader announces for `box`.
    static std::string nameOf(QWidget* box) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        return face ? face->text(QAccessible::Name).toStdString() : "(no interface)";
    }
};

// A screen reader (or a test tool driving the windows) finds each box by the caption a user reads
// beside it, not by the title of the frame around it.
TEST_F(AccessibleNames, BoxesAreNamedByTheirCaptions) {
    addWorkOrder("1001");
    frmInvoice& invoice = Forms::get<frmInvoice>();
    invoice.LoadInvoice("1001");
    frmCustomer& customer = Forms::get<frmCustomer>();
    customer.ShowWindow();
    const struct {
        QWidget* box;
        std::string name;
    } cases[] = {
        {invoice.txtCityBill, "City"},
        {invoice.txtCityShip, "City"},
        {invoice.txtPhoneBill, "Phone Number"},
        {invoice.txtMake, "Make"},
        {invoice.txtColor, "Color"},
        {invoice.txtTracking, "Tracking Number"},
        {customer.txtLastName, "Last Name"},
        {customer.txtCity, "City"},
        {customer.txtCreditLimit, "Credit Limit"},
        {customer.txtCustomerSince, "Customer Since"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(nameOf(c.box), c.name);
    }
}

}  // namespace
