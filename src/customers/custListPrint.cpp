/*
 * Prints the customers as rows of five columns, placed by hand at fixed distances from the left
 * edge. Printing a cell moves the current Y, so each row and the heading line save their Y and set
 * it again before the next cell. PrintCustomerList passes DrawCustomerList to PrintWithPreview as
 * a callback; the drawing goes to gPrintPreview, which must exist by then.
 */
#include "customers/custListPrint.h"

#include <QRegularExpression>

#include "common/formats.h"
#include "common/session.h"
#include "customers/modCustomers.h"
#include "platform/db/recordset.h"
#include "printing/printing.h"

namespace {

const char* kByLastName =
    "SELECT tblCustomers.CustomerID, tblCustomers.CompanyName, tblCustomers.ContactLastName, "
    "tblCustomers.ContactFirstName, tblCustomers.Address, tblCustomers.PhoneNumber, tblCustomers.FaxNumber "
    "From "
    "tblCustomers ORDER BY tblCustomers.ContactLastName";
const char* kByCompany =
    "SELECT tblCustomers.CustomerID, tblCustomers.CompanyName, tblCustomers.ContactLastName, "
    "tblCustomers.ContactFirstName, tblCustomers.Address, tblCustomers.PhoneNumber, tblCustomers.FaxNumber "
    "From "
    "tblCustomers ORDER BY tblCustomers.CompanyName";

// Leaves the font at size 10 and bold, so whoever draws rows afterwards has to switch bold off.
void DrawCustomerListHeader() {
    clsMultiPgPreview& doc = *gPrintPreview;
    doc.setFontSize(20);
    doc.setFontBold(true);
    doc.setCurrentY(0.5f);
    doc.pPrint("Complete Customer List", 0.5f);
    doc.setFontSize(10);
    const float y = doc.CurrentY() + 0.1f;
    doc.setCurrentY(y);
    doc.pPrint("Customer Name", 0.5f);
    doc.setCurrentY(y);
    doc.pPrint("Company Name", 2.25f);
    doc.setCurrentY(y);
    doc.pPrint("Address", 4.0f);
    doc.setCurrentY(y);
    doc.pRightJust("Phone Number", 6.5f);
    doc.setCurrentY(y);
    doc.pRightJust("Fax Number", 7.5f);
    doc.setCurrentY(doc.CurrentY() + 0.05f);
    doc.pLine(0.5f, doc.GetPaperWidth() - 0.5f, 20);
    doc.setCurrentY(doc.CurrentY() + 0.15f);
}

// One line of text: line breaks read ", ", and a text too long for the rest of the page is cut,
// so that it never wraps into the next customer's line.
QString oneLine(const QVariant& value, float left) {
    if (value.isNull()) return " ";
    // "\r\n" stands first in the pattern so that such a break becomes one ", " and not two: "12
    // Elm\r\nTown" reads "12 Elm, Town".
    QString text = value.toString().replace(QRegularExpression("\\r\\n|\\r|\\n"), ", ");
    if (text.isEmpty()) return " ";
    // Drops one character at a time until the text ends within the paper's width, keeping at least
    // one. At left 4.0 on paper 8.5 wide, a text may take up 4.5.
    clsMultiPgPreview& doc = *gPrintPreview;
    while (text.size() > 1 && doc.GetTextWidth(text) + left > doc.GetPaperWidth()) text.chop(1);
    return text;
}

}  // namespace

void DrawCustomerList(bool byLastName) {
    clsMultiPgPreview& doc = *gPrintPreview;
    Recordset rs(gConnection, byLastName ? kByLastName : kByCompany, {}, OpenMode::Forward);
    DrawCustomerListHeader();
    for (; !rs.eof(); rs.moveNext()) {
        // Set for every row, because the header drawn on a new page leaves bold on.
        doc.setFontSize(10);
        doc.setFontBold(false);
        const float y = doc.CurrentY();
        const QVariant last = rs.value("ContactLastName");
        // A null last name prints as a blank, even when a first name is stored.
        const QString name =
            last.isNull() ? QString(" ") : CustomerNameText(last, rs.value("ContactFirstName"));
        doc.pPrint(oneLine(name, 0.5f), 0.5f);
        doc.setCurrentY(y);
        doc.pPrint(oneLine(rs.value("CompanyName"), 2.25f), 2.25f);
        doc.setCurrentY(y);
        doc.pPrint(oneLine(rs.value("Address"), 4.0f), 4.0f);
        doc.setCurrentY(y);
        // Right-aligned text has no left start, so 0 lets it use the whole paper width before it
        // is cut.
        doc.pRightJust(oneLine(rs.value("PhoneNumber"), 0), 6.5f);
        doc.setCurrentY(y);
        doc.pRightJust(oneLine(rs.value("FaxNumber"), 0), 7.5f);
        // Tests the top of the row just printed: one at 7.9 stays, one at 8.0 turns the page. This
        // happens after the last customer too, and the closing rule then falls on the new page.
        if (y >= 8.0f) ContinueOnNextPage(8.25f, DrawCustomerListHeader);
    }
    doc.setCurrentY(doc.CurrentY() + 0.05f);
    doc.pLine(0.5f, doc.GetPaperWidth() - 0.5f, 20);
    doc.pFooter(QString());
}

void PrintCustomerList(QWidget* caller, bool byLastName) {
    PrintWithPreview(caller, 1, true, false, [&] { DrawCustomerList(byLastName); });
}
