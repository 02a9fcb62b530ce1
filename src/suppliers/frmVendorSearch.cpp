/*
 * Builds the supplier search window and runs its searches over tblVendors. Typing in one of the
 * three boxes leaves that box's number in searchKind_, which cmdPNSearch_Click turns into a
 * keyword and a text box for LoadSuppliers. That method describes the query and its columns in a
 * TypedSearch, and TypedTextSearch fills lvwResults from it. Double-clicking a found supplier
 * opens it and passes the same search along as a callback.
 */
#include "suppliers/frmVendorSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "suppliers/frmVendorDetail.h"

namespace {

const QString kName = "frmVendorSearch";

using kit::px;

}  // namespace

frmVendorSearch::frmVendorSearch() {
    setObjectName(kName);
    setWindowTitle("Supplier Search");
    // Closing the window destroys it, so the reference that ShowVendorSearch returned must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(9360), px(6000));

    txtLast = kit::textBox("txtLast");
    txtComp = kit::textBox("txtComp");
    txtPhone = kit::textBox("txtPhone");
    cmdPNSearch = kit::button("cmdPNSearch", "Search Supplier Database");
    // Despite its name, this is the push button that opens the supplier window.
    cboAddPart = kit::button("cboAddPart", "Add Supplier");
    cmdCancel = kit::button("cmdCancel", "Close Search");

    // Found suppliers stand in company-name order.
    lvwResults = NewListTable("lvwResults", {.columns = {HiddenColumn("VendorID"),
                                                         {"Company Name", px(2500)},
                                                         {"Contact Name", px(1200), Qt::AlignRight},
                                                         {"Phone Number", px(1200), Qt::AlignRight},
                                                         {"Fax Number", px(1200), Qt::AlignRight},
                                                         {"Email Address", px(1440)},
                                                         {"Web Site", px(1440)}},
                                             .sortColumn = 1});

    const kit::Band band = kit::band("Search Supplier Database",
                                     {.colour = QColor(0, 96, 96),
                                      .picture = kit::standardPicture(QStyle::SP_FileDialogContentsView, 32),
                                      .pointSize = 13.5,
                                      .fontFamily = "MS Sans Serif"},
                                     {cboAddPart, cmdCancel});

    QGroupBox* Frame1 = kit::searchFrame(
        {{"Last Name", txtLast}, {"Company Name", txtComp}, {"Phone Number", txtPhone}}, cmdPNSearch);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(band.widget);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    body->addWidget(Frame1);
    body->addWidget(lvwResults, 1);
    page->addLayout(body, 1);

    // Each box is tied to its own number, which must match the cases of cmdPNSearch_Click; `run`
    // starts the search from a box just as the button does.
    auto run = [this] { cmdPNSearch_Click(); };
    WatchSearchBox(txtLast, 1, &searchKind_, run);
    WatchSearchBox(txtComp, 2, &searchKind_, run);
    WatchSearchBox(txtPhone, 3, &searchKind_, run);
    connect(cmdPNSearch, &QPushButton::clicked, this, &frmVendorSearch::cmdPNSearch_Click);
    connect(lvwResults, &ListView::dblClick, this, &frmVendorSearch::lvwResults_DblClick);
    connect(cboAddPart, &QPushButton::clicked, this, &frmVendorSearch::cboAddPart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVendorSearch::cmdCancel_Click);
}

// The box handlers hold `this` and the address of searchKind_, while the boxes themselves are
// destroyed later, by the QWidget destructor; so the handlers are removed first.
frmVendorSearch::~frmVendorSearch() { RemoveBoxHandlers(this); }

// Searches by one box alone, the one typed in last: with a company name entered first and a phone
// number after it, searchKind_ is 3 and the company name is ignored.
void frmVendorSearch::cmdPNSearch_Click() {
    switch (searchKind_) {
        case 1:
            LoadSuppliers("Last", txtLast);
            break;
        case 2:
            LoadSuppliers("Company", txtComp);
            break;
        case 3:
            LoadSuppliers("Number", txtPhone);
            break;
        default:
            break;  // nothing typed yet
    }
}

void frmVendorSearch::LoadSuppliers(const QString& sWhat, const QLineEdit* sData) {
    TypedSearch s;
    s.source = "SELECT * FROM tblVendors";
    // Any other keyword names no column, and the query fails.
    const QString column = sWhat == "Number"    ? "Phone"
                           : sWhat == "Company" ? "CompanyName"
                           : sWhat == "Last"    ? "LastName"
                                                : QString();
    // The 1 here is not searchKind_: the search has a single kind, numbered 1, and the call to
    // TypedTextSearch below asks for that number. A phone search thus arrives as "Number", becomes
    // the column Phone and still runs as kind 1.
    s.kinds = {{1, column, sData->text(), {}}};
    s.otherKinds = s.kinds.first();
    s.orderBySearched = false;
    s.keyField = "VendorID";
    // These six follow the order of the headings set in the constructor after the hidden VendorID,
    // which keyField supplies; a column added or moved here must be added or moved there too.
    s.columns = {ResultColumn::plain("CompanyName"),
                 ResultColumn::custom([](const Recordset& rs) {
                     // Two stored columns share the one "Contact Name" cell.
                     return CustomerNameText(rs.value("LastName"), rs.value("FirstName"));
                 }),
                 ResultColumn::plain("Phone"),
                 ResultColumn::plain("Fax"),
                 ResultColumn::plain("email"),
                 ResultColumn::plain("website")};
    s.mode = ListFailureMode::report(kName);
    TypedTextSearch(s, 1, *lvwResults);
    // The query is not ordered by the searched column, so the order comes from the list's own sort
    // on the company name.
    lvwResults->setSorted(true);
}

void frmVendorSearch::lvwResults_DblClick() {
    // The callback repeats the search by the box typed in last, with the text it holds at that
    // time.
    OpenListedRecord(*lvwResults, OpenSupplier, {}, false, kName, [this] { cmdPNSearch_Click(); });
}

void frmVendorSearch::cboAddPart_Click() {
    ErrorTail(kName, [] { ShowVendorDetail().setFocus(); });
}

void frmVendorSearch::cmdCancel_Click() {
    ErrorTail(kName, [&] { Forms::close(*this); });
}

frmVendorSearch& ShowVendorSearch() {
    frmVendorSearch& w = Forms::get<frmVendorSearch>();
    Forms::show(w);
    w.txtLast->setFocus();
    return w;
}
