/*
 * Searches the work orders by number, billed company or billed last name and lists what it finds.
 * The three boxes share one piece of state, mode_, which follows the box typed in last. The search
 * button, the box watchers and the callback given to the double-click all go through
 * cmdCustSearch_Click, which picks the box by mode_ and hands its text to LoadInvoices. That
 * describes the query and the result columns in a TypedSearch and leaves the reading and filling
 * to TypedTextSearch.
 */
#include "receivables/frmInvoiceSearch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "receivables/listWindowParts.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

using kit::px;

namespace {
const QString kPlace = "frmInvoiceSearch";
// These numbers are stored in mode_, returned by searchMode() and used as the kinds of the
// TypedSearch, so the three uses must stay in step. Nothing has to stay 0, the value mode_ starts
// with.
enum Mode { Nothing = 0, Number = 1, Company = 2, Last = 3 };

}  // namespace

frmInvoiceSearch::frmInvoiceSearch() {
    setObjectName("frmInvoiceSearch");
    setWindowTitle("Invoice Search");
    // Closing deletes the window, so it has to be created with new, and a pointer kept to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    txtInvNumber = kit::textBox("txtInvNumber");
    txtComp = kit::textBox("txtComp");
    txtLast = kit::textBox("txtLast");
    cmdCustSearch = kit::button("cmdCustSearch", "Search Invoice Database");
    cmdCustSearch->setMinimumSize(px(2400), px(1000));
    cmdAddInv = kit::tallButton("cmdAddInv", "Add Invoice");
    cmdCancel = kit::tallButton("cmdCancel", "Close Search");

    lvInvoices = NewListTable("lvInvoices", {{{"Invoice Number", px(2000)},
                                              {"Customer Name", px(2500)},
                                              {"Company Name", px(2500)},
                                              {"Status", px(1440), Qt::AlignRight},
                                              {"Date Recieved", px(1440), Qt::AlignRight},
                                              {"Invoice Total", px(1440), Qt::AlignRight}}});

    const kit::Band band = kit::band("Search Invoice Database",
                                     {.colour = QColor(0, 128, 0),
                                      .picture = kit::standardPicture(QStyle::SP_FileDialogContentsView, 32),
                                      .pointSize = 13.5},
                                     {cmdAddInv, cmdCancel});

    QGroupBox* frame = kit::detailPane(
        {.labels = kit::PaneLabels::Plain},
        {{{{"Invoice Number", {txtInvNumber}}, {"Company Name", {txtComp}}, {"Last Name", {txtLast}}}, 1}},
        {cmdCustSearch});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(band.widget);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(frame);
    body->addWidget(lvInvoices, 1);
    root->addLayout(body, 1);
    resize(px(9375), px(8295));

    // Typing in one box makes it the one searched and empties the other two;
    // emptying them is the window's own doing and changes neither.
    const struct {
        QLineEdit* box;
        int mode;
    } boxes[] = {{txtInvNumber, Number}, {txtComp, Company}, {txtLast, Last}};
    for (const auto& b : boxes) {
        // The watcher gets the address of mode_, a member, which stays valid because the boxes are
        // children of this window and go with it.
        WatchSearchBox(b.box, b.mode, &mode_, [this] { cmdCustSearch_Click(); });
        // textEdited comes from the user's typing, not from clear() or setText(), so emptying the
        // other boxes cannot start this handler again. The box is captured by value because b ends
        // with the loop.
        connect(b.box, &QLineEdit::textEdited, this, [this, typed = b.box] {
            for (QLineEdit* other : {txtInvNumber, txtComp, txtLast}) {
                if (other == typed) continue;
                // clear() does emit textChanged, even when called from code; the blocker holds
                // back that box's signals until the end of this pass.
                const QSignalBlocker quiet(other);
                other->clear();
            }
        });
    }
    connect(cmdCustSearch, &QPushButton::clicked, this, &frmInvoiceSearch::cmdCustSearch_Click);
    connect(cmdAddInv, &QPushButton::clicked, this, &frmInvoiceSearch::cmdAddInv_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvoiceSearch::cmdCancel_Click);
    connect(lvInvoices, &ListView::dblClick, this, &frmInvoiceSearch::lvInvoices_DblClick);
}

void frmInvoiceSearch::LoadInvoices(const QString& sWhat, const QString& sData) {
    TypedSearch search;
    search.source =
        "SELECT tblInvoices.WorkorderID, tblInvoices.Status, "
        "tblInvoices.DateReceived, tblInvoices.WOTotal, "
        "tblInvoices.Inprogress, tblInvCustomers.FirstBill, "
        "tblInvCustomers.LastBill, tblInvCustomers.CompBill "
        "FROM tblInvoices INNER JOIN tblInvCustomers ON "
        "+tblInvoices.WorkorderID = tblInvCustomers.WorkorderID";
    search.kinds = {{Number, "tblInvoices.WorkorderID", sData, {}},
                    {Company, "tblInvCustomers.CompBill", sData, {}},
                    {Last, "tblInvCustomers.LastBill", sData, {}}};
    search.otherKinds = search.kinds.first();
    // Read in the list's own order, the number compared by character codes, through an index:
    // the first screen shows at once, however many work orders there are ("+" keeps the work
    // orders the outer table of the join, read in that order).
    search.orderBySearched = false;
    // Compared by character codes, "1000" comes before "999": the order is that of text, not of
    // size.
    search.orderBy = "tblInvoices.WorkorderID COLLATE BINARY";
    search.keyField = "WorkorderID";
    search.rowName = "Invoice";
    // Five entries for six headings: they start at "Customer Name" and must keep the order of the
    // headings given to NewListTable in the constructor.
    search.columns = {ResultColumn::custom([](const Recordset& rs) {
                          return CustomerNameText(rs.value("LastBill"), rs.value("FirstBill"));
                      }),
                      ResultColumn::plain("CompBill"), ResultColumn::plain("Status"),
                      ResultColumn::custom([](const Recordset& rs) {
                          return listwindow::plainDateText(rs.value("DateReceived"));
                      }),
                      ResultColumn::money("WOTotal")};
    search.mode = ListFailureMode::report(kPlace);
    search.inSlices = true;
    ListView* list = lvInvoices;
    // The list is captured as a plain pointer by value, since the filling in slices may outlast
    // this call and its locals.
    search.done = [list] { list->setSorted(true); };  // the rows show in the list's own order
    // A sWhat other than "Company" or "Last" searches by number, so a misspelt name raises no
    // error.
    const int kind = sWhat == "Company" ? Company : sWhat == "Last" ? Last : Number;
    TypedTextSearch(search, kind, *lvInvoices);
}

// The box is chosen by mode_, not by which one holds text: after typing "12" in the number box
// this calls LoadInvoices("Number", "12"). Before any typing mode_ is 0 and the click leaves the
// list as it stands.
void frmInvoiceSearch::cmdCustSearch_Click() {
    ErrorTail(kPlace, [this] {
        switch (mode_) {
            case Number:
                LoadInvoices("Number", txtInvNumber->text());
                break;
            case Company:
                LoadInvoices("Company", txtComp->text());
                break;
            case Last:
                LoadInvoices("Last", txtLast->text());
                break;
            default:
                break;
        }
    });
}

void frmInvoiceSearch::cmdAddInv_Click() { CreateWorkOrder(kPlace, false); }

void frmInvoiceSearch::cmdCancel_Click() {
    ErrorTail(kPlace, [this] { Forms::close(*this); });
}

// The callback repeats the search with mode_ and the box texts as they are when it runs, which may
// differ from those that filled the list.
void frmInvoiceSearch::lvInvoices_DblClick() {
    OpenSelectedWorkOrder(*lvInvoices, true, kPlace, [this] { cmdCustSearch_Click(); });
}
