/*
 * Finds labour codes by the text of one of three boxes and lists them above a panel that repeats
 * the clicked row. The box watchers note in searchKind_ which box counts, and LaborSearch hands
 * that number, together with all three texts, to TypedTextSearch, which fills the list. The search
 * button and the boxes both start a search through cmdPNSearch_Click. A double click opens the
 * code in the frmLaborCode window and repeats the search if the code is gone.
 */
#include "labour/frmLaborSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "labour/frmLaborCode.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

const QString kName = "frmLaborSearch";

using kit::px;

}  // namespace

frmLaborSearch::frmLaborSearch() {
    setObjectName(kName);
    setWindowTitle("Labor Code Search");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(9975), px(9225));
    setWindowState(Qt::WindowMaximized);

    txtPNum = kit::textBox("txtPNum");
    txtDesc = kit::textBox("txtDesc");
    txtSKU = kit::textBox("txtSKU");
    cmdPNSearch = kit::button("cmdPNSearch", "Search Labor Code Database");
    cboAddPart = kit::button("cboAddPart", "Add Labor Code");
    cmdCancel = kit::button("cmdCancel", "Close Search");
    lstItems = NewListTable("lstItems", labourui::listColumns());

    // The public members below point at the same widgets as panel_, so the boxes that pairs()
    // names for a click are the ones other code reaches through the window.
    panel_ = labourui::detailPanel("Lobor Code Information ");
    Frame2 = panel_.frame;
    txtLaborCode = panel_.txtLaborCode;
    txtLaborTitle = panel_.txtLaborTitle;
    txtLaborDesc = panel_.txtLaborDesc;
    txtRetailPrice = panel_.txtRetailPrice;
    txtHrs = panel_.txtHrs;
    txtRetailPriceB = panel_.txtRetailPriceB;
    txtRetailPriceC = panel_.txtRetailPriceC;
    txtRetailPriceD = panel_.txtRetailPriceD;

    // The two buttons go into the band by pointer, so they must have been created before this
    // point.
    const kit::Band band = kit::band("Search Labor Code Database",
                                     {.colour = QColor(0, 0, 255),
                                      .picture = kit::standardPicture(QStyle::SP_FileDialogContentsView, 32),
                                      .pointSize = 13.5,
                                      .fontFamily = "MS Sans Serif"},
                                     {cboAddPart, cmdCancel});

    QGroupBox* Frame1 = kit::searchFrame(
        {{"Labor Code", txtPNum}, {"Labor Code Title", txtDesc}, {"Labor Code Description", txtSKU}},
        cmdPNSearch);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(band.widget);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    body->addWidget(Frame1);
    body->addWidget(lstItems, 1);
    body->addWidget(Frame2);
    page->addLayout(body, 1);

    // Goes through the click handler rather than straight to LaborSearch, so a search started from
    // a box gets the same ErrorTail.
    auto run = [this] { cmdPNSearch_Click(); };
    // The numbers 1, 2 and 4 must be the ones LaborSearch lists in its kinds. A change in txtDesc,
    // for example, sets searchKind_ to 2, and the next search then looks in Title.
    WatchSearchBox(txtPNum, 1, &searchKind_, run);
    WatchSearchBox(txtDesc, 2, &searchKind_, run);
    WatchSearchBox(txtSKU, 4, &searchKind_, run);
    connect(cmdPNSearch, &QPushButton::clicked, this, &frmLaborSearch::cmdPNSearch_Click);
    connect(lstItems, &ListView::clicked, this, &frmLaborSearch::lstItems_Click);
    connect(lstItems, &ListView::columnClick, this, &frmLaborSearch::lstItems_ColumnClick);
    connect(lstItems, &ListView::dblClick, this, &frmLaborSearch::lstItems_DblClick);
    connect(cboAddPart, &QPushButton::clicked, this, &frmLaborSearch::cboAddPart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLaborSearch::cmdCancel_Click);
    Form_Load();
}

// The watchers hold a pointer to searchKind_ and a function that uses this window. The boxes are
// child widgets, which Qt destroys only in the base class destructor, when the members here are
// already gone, so the handlers have to be removed first.
frmLaborSearch::~frmLaborSearch() { RemoveBoxHandlers(this); }

void frmLaborSearch::Form_Load() {
    ErrorTail(kName, [&] { searchKind_ = 1; });
}

void frmLaborSearch::cmdPNSearch_Click() {
    ErrorTail(kName, [&] { LaborSearch(); });
}

void frmLaborSearch::LaborSearch() {
    TypedSearch s;
    s.source = "SELECT * FROM tblLaborTypes";
    // Every box's text is passed along, and the search kind decides which entry applies. With kind
    // 4, the text of txtSKU is looked for in the description column.
    s.kinds = {{1, "LaborCode", txtPNum->text(), {}},
               {2, "Title", txtDesc->text(), {}},
               {4, "Desciption", txtSKU->text(), {}}};
    // Must follow the filling of kinds, because first() needs a list that is not empty.
    s.otherKinds = s.kinds.first();
    s.keyField = "LaborTypeID";
    s.rowName = "Labor code";
    // The key is given separately as keyField, so these eight entries correspond to list columns 1
    // to 8 of labourui::listColumns. LaborRateA, the fourth entry, belongs in column 4, where
    // DetailPanel::pairs reads it; a change of order here must be made there too.
    s.columns = {
        ResultColumn::plain("LaborCode"),
        ResultColumn::plain("Title"),
        ResultColumn::plain("Desciption"),
        ResultColumn::money("LaborRateA"),
        ResultColumn::custom([](const Recordset& rs) { return labourui::hoursText(rs.value("Hours")); }),
        ResultColumn::money("LaborRateB"),
        ResultColumn::money("LaborRateC"),
        ResultColumn::money("LaborRateD")};
    s.mode = ListFailureMode::silent();
    // Paints the window at once, since an ordinary update would wait for the event loop while the
    // search keeps this thread busy.
    repaint();
    TypedTextSearch(s, searchKind_, *lstItems);
}

void frmLaborSearch::lstItems_Click() {
    ShowListDetail(*lstItems, panel_.pairs(), false, ListFailureMode::silent());
}

void frmLaborSearch::lstItems_ColumnClick(int column) {
    ErrorTail(kName, [&] { ToggleColumnSort(*lstItems, column, false); });
}

// Failures show in a plain box here; with no row selected nothing happens.
void frmLaborSearch::lstItems_DblClick() {
    try {
        const QString key = lstItems->selectedKey();
        // Leaving here also keeps Forms::get from creating a labour-code window when there is
        // nothing to show.
        if (key.isEmpty()) return;
        // A code deleted at another workstation is said, and the search is run again.
        if (!Forms::get<frmLaborCode>().LoanLabor(num::toInt32(num::parse(key))))
            RefillWithoutGoneRecord(
                *lstItems, [this] { LaborSearch(); }, panel_.pairs(), ListFailureMode::silent());
    } catch (const Failure& f) {
        // ObjectNotSet is passed over in silence; any other Failure shows its number, a space and
        // its description.
        if (f.number() != err::ObjectNotSet)
            MsgBox(QString::number(f.number()) + " " + f.description(), mb::OKOnly);
    }
}

void frmLaborSearch::cboAddPart_Click() {
    // A labour-code window that is already open keeps its contents, so a new code is started only
    // when none was open.
    ErrorTail(kName, [] { ShowLaborCode().setFocus(); });
}

void frmLaborSearch::cmdCancel_Click() {
    ErrorTail(kName, [&] { Forms::close(*this); });
}

frmLaborSearch& ShowLaborSearch() {
    frmLaborSearch& w = Forms::get<frmLaborSearch>();
    Forms::show(w);
    w.txtPNum->setFocus();
    return w;
}
