/*
 * Runs the main window: a side bar whose category buttons switch between panels of commands,
 * beside an MDI area for the windows those commands open. showAtStart() loads the window once, and
 * that load sets the money and date formats from the company row before the setup wizard or the
 * home page appears. The command handlers mostly fetch a window and show it, with ErrorTail around
 * the work. Closing passes from closeEvent() to MDIForm_Unload() and on to closeChildWindows(),
 * and a refusal by the user or by a child window keeps the program running.
 */
#include "shell/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/artwork.h"
#include "common/formats.h"
#include "common/session.h"
#include "customers/frmCustList.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "help/frmHelp.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmInvList.h"
#include "inventory/frmProductSearch.h"
#include "labour/frmLaborCode.h"
#include "labour/frmLaborList.h"
#include "labour/frmLaborSearch.h"
#include "lists/modRecordSave.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/widgetkit.h"
#include "receivables/frmAR.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/frmInvoiceSearch.h"
#include "reports/frmReporting.h"
#include "shell/frmCompany.h"
#include "shell/frmErr.h"
#include "shell/frmFirstFeed.h"
#include "shell/frmOpen.h"
#include "shell/frmSetupBillara.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorList.h"
#include "suppliers/frmVendorSearch.h"
#include "workorders/modWorkOrder.h"

namespace {
// Sizes of the side bar are set in twips.
using kit::px;
// The place most handlers give to ErrorTail; a few, such as cmdHelp_Click(), give their own name
// instead.
const QString kPlace = "frmMain";
}  // namespace

// The order of the steps matters. panels_ must exist before the first addPanel(), which adds its
// page there, and the button members get their values only inside addPanel(). Hiding buttons and
// listing them for connection must therefore come after the panels are built.
frmMain::frmMain() {
    setObjectName("frmMain");
    setWindowTitle("Billara Workshop Edition");
    setWindowIcon(ProgramIcon());

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Picture1 = kit::named<QWidget>("Picture1");
    kit::fillBackground(Picture1, Qt::white);
    auto* bar = new QVBoxLayout(Picture1);
    // The right margin is what a 2175-twip bar has left after a 45-twip left margin and a
    // 2055-twip column: 75 twips, or 5 pixels at the 15 twips per pixel that make the bar 145
    // pixels wide.
    bar->setContentsMargins(px(45), 6, px(2175 - 45 - 2055), 6);
    bar->setSpacing(4);

    // A stacked widget asks for the size of its largest page, so the category buttons below it
    // keep their place when the panel changes.
    panels_ = new QStackedWidget;
    bar->addWidget(panels_);
    // Each entry passes the address of a button member, through which addPanel() stores the button
    // it creates.
    fmPref = addPanel("fmPref", "My Company",
                      {{&cmdHome, "cmdHome", "My Home Page"},
                       {&cmdMyComp, "cmdMyComp", "Company Setup"},
                       {&cmdEmpList, "cmdEmpList", "View Employee List"},
                       {&cmdEmpAdd, "cmdEmpAdd", "Add New Employee"},
                       {&cmdHelp, "cmdHelp", "Billara Help"}});
    cmdEmpList->hide();
    cmdEmpAdd->hide();
    fmCustomers = addPanel("fmCustomers", "Customers",
                           {{&cmdCustList, "cmdCustList", "Complete Customer List"},
                            {&cmdCustAdd, "cmdCustAdd", "Add New Customer"},
                            {&cmdCustSearch, "cmdCustSearch", "Customer Search"}});
    fmInvoices = addPanel("fmInvoices", "Invoices ",
                          {{&cmdInvOpen, "cmdInvOpen", "View Invoice List"},
                           {&cmdInvAdd, "cmdInvAdd", "Add New Invoice"},
                           {&cmdInvFind, "cmdInvFind", "Find Invoice"},
                           {&cmdAR, "cmdAR", "Accounts Recievable"}});
    fmInventory = addPanel("fmInventory", "Inventory",
                           {{&cmdProdList, "cmdProdList", "View Product List"},
                            {&cmdProdAdd, "cmdProdAdd", "Add New Product"},
                            {&cmdProdSearch, "cmdProdSearch", "Product Search"}});
    fmSuppliers = addPanel("fmSuppliers", "Suppliers",
                           {{&cmdSupList, "cmdSupList", "View Supplier List"},
                            {&cmdAddSup, "cmdAddSup", "Add New Supplier"},
                            {&cmdSupSearch, "cmdSupSearch", "Supplier Search"}});
    fmLaborCodes = addPanel("fmLaborCodes", "Labor Codes",
                            {{&cmdLaborList, "cmdLaborList", "View Labor Codes"},
                             {&cmdAddLabor, "cmdAddLabor", "Add New Labor Code"},
                             {&cmdLaborSearch, "cmdLaborSearch", "Search Labor Codes"}});
    fmReports = addPanel("fmReports", "Reporting",
                         {{&cmdDeposit, "cmdDeposit", "Sales Totals"},
                          {&cmdTaxDetail, "cmdTaxDetail", "Tax Detail"},
                          {&cmdUnpaid, "cmdUnpaid", "Unpaid Invoices"}});
    showPanel(fmPref);

    bar->addSpacing(8);
    // These buttons name their click handlers right here, so they do not appear in the table of
    // actions further down.
    kit::addCommands<frmMain>(
        this, bar,
        {{&cmdMyCompany, "cmdMyCompany", "My Company", &frmMain::cmdMyCompany_Click},
         {&cmdCustomers, "cmdCustomers", "Customers", &frmMain::cmdCustomers_Click},
         {&cmdInvoices, "cmdInvoices", "Invoices", &frmMain::cmdInvoices_Click},
         {&cmdInventory, "cmdInventory", "Inventory", &frmMain::cmdInventory_Click},
         {&cmdSuppliers, "cmdSuppliers", "Suppliers", &frmMain::cmdSuppliers_Click},
         {&cmdLaborCodes, "cmdLaborCodes", "Labor Codes", &frmMain::cmdLaborCodes_Click},
         {&cmdReports, "cmdReports", "Reporting", &frmMain::cmdReports_Click},
         {&cmdExit, "cmdExit", "Exit Billara", &frmMain::cmdExit_Click}},
        QSize(0, 30));
    bar->addStretch(1);

    // The bar is 145 pixels wide, or as wide as its widest caption needs with this font.
    Picture1->setFixedWidth(qMax(px(2175), Picture1->sizeHint().width()));

    mdiArea = new QMdiArea;
    mdiArea->setObjectName("mdiArea");
    row->addWidget(Picture1);
    // The stretch of 1 gives the MDI area all the width that the fixed side bar leaves.
    row->addWidget(mdiArea, 1);
    setCentralWidget(central);
    // Done in the constructor so that Forms knows the area before MDIForm_Load() shows the home
    // page.
    Forms::setMdiArea(mdiArea);

    // The table copies the button pointers, so it must stay below the addPanel() calls that set
    // them. All the handlers share one signature without arguments, which lets a single loop
    // connect them; Qt drops the checked flag that clicked carries.
    const struct {
        QPushButton* button;
        void (frmMain::*click)();
    } actions[] = {
        {cmdHome, &frmMain::cmdHome_Click},
        {cmdMyComp, &frmMain::cmdMyComp_Click},
        {cmdHelp, &frmMain::cmdHelp_Click},
        {cmdEmpAdd, &frmMain::cmdEmpAdd_Click},
        {cmdCustList, &frmMain::cmdCustList_Click},
        {cmdCustAdd, &frmMain::cmdCustAdd_Click},
        {cmdCustSearch, &frmMain::cmdCustSearch_Click},
        {cmdInvOpen, &frmMain::cmdInvOpen_Click},
        {cmdInvAdd, &frmMain::cmdInvAdd_Click},
        {cmdInvFind, &frmMain::cmdInvFind_Click},
        {cmdAR, &frmMain::cmdAR_Click},
        {cmdProdList, &frmMain::cmdProdList_Click},
        {cmdProdAdd, &frmMain::cmdProdAdd_Click},
        {cmdProdSearch, &frmMain::cmdProdSearch_Click},
        {cmdSupList, &frmMain::cmdSupList_Click},
        {cmdAddSup, &frmMain::cmdAddSup_Click},
        {cmdSupSearch, &frmMain::cmdSupSearch_Click},
        {cmdLaborList, &frmMain::cmdLaborList_Click},
        {cmdAddLabor, &frmMain::cmdAddLabor_Click},
        {cmdLaborSearch, &frmMain::cmdLaborSearch_Click},
    };
    for (const auto& a : actions) connect(a.button, &QPushButton::clicked, this, a.click);
}

// Builds one titled page of buttons, adds it to the stack and writes each new button back through
// the address in its entry, so that &cmdHome, for example, leaves cmdHome pointing at its button.
// The stack takes ownership of the page, and the page's layout makes the buttons its children. The
// returned pointer is what showPanel() later needs.
QGroupBox* frmMain::addPanel(const char* name, const QString& caption,
                             std::initializer_list<PanelButton> buttons) {
    auto* panel = new QGroupBox(caption);
    panel->setObjectName(name);
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    panel->setFont(f);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(4, 6, 4, 6);
    box->setSpacing(4);
    for (const PanelButton& b : buttons) {
        *b.button = kit::button(b.name, b.caption);
        (*b.button)->setFont(QApplication::font());  // the panel's own font is for its caption
        (*b.button)->setMinimumHeight(28);
        box->addWidget(*b.button);
    }
    // Takes up the spare height, so that the three buttons of Customers stay together at the top
    // of a stack tall enough for the four of Invoices.
    box->addStretch(1);
    panels_->addWidget(panel);
    return panel;
}

// May be called again: the load runs only the first time, and later calls just size the window and
// bring it to the front. The load comes before showMaximized(), so on a first run the wizard is
// finished before this method shows the main window.
void frmMain::showAtStart() {
    frmMain& w = Forms::get<frmMain>();
    if (!w.loaded_) {
        // Set before the load, not after it: the load can run a modal wizard, and a call arriving
        // meanwhile must not start a second load.
        w.loaded_ = true;
        w.MDIForm_Load();
    }
    // The whole screen also where no window manager acts on the maximised state.
    if (const QScreen* screen = w.screen()) w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    w.raise();
    w.activateWindow();
}

// Looks the window up with find(), which can give null; having no main window counts as not shown.
bool frmMain::isShown() {
    const frmMain* w = Forms::find<frmMain>();
    return w && w->isVisible();
}

// The cast holds because addPanel() puts nothing but QGroupBox pages into the stack. Code that
// adds another kind of page must change this too.
QGroupBox* frmMain::shownPanel() const { return static_cast<QGroupBox*>(panels_->currentWidget()); }

// The panel must already be a page of the stack, as those returned by addPanel() are.
void frmMain::showPanel(QGroupBox* panel) { panels_->setCurrentWidget(panel); }

void frmMain::showHomePage() { Forms::show(Forms::get<frmOpen>()); }

// The formats are set first, so they are in place for the wizard and the home page. A failure
// while reading the company row leaves the lambda at once, and neither of the two is then shown.
void frmMain::MDIForm_Load() {
    ErrorTail(kPlace, [this] {
        Recordset company = OpenCompanyRow();
        gMoneyFormat = MoneyFormatFor(company.value("CurrencyFormat"));
        // The date format is stored in the column DefInvoice, whatever its name suggests.
        gDateFormat = DateFormatFor(company.value("DefInvoice"));
        // Closed by hand because the recordset would otherwise stay open until the lambda ends,
        // through the whole run of the wizard.
        company.close();
        if (gFirstRun) runSetupWizard();
        showHomePage();
    });
}

// Returns false at the first window that refuses to close. Those closed before it stay closed:
// with record windows A and B and a list C, a refusal by B leaves A gone and C untouched.
bool frmMain::closeChildWindows() {
    // The record windows first: one that its user keeps open stops the exit before the home page
    // and the lists are touched.
    QList<QPointer<QWidget>> records, others;
    // The windows are gathered before any is closed, since closing changes the list of subwindows.
    // QPointer turns null when its window is destroyed, which the loop below relies on.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (QWidget* w = sub->widget()) (IsRecordWindow(*w) ? records : others).append(w);
    }
    for (const QList<QPointer<QWidget>>& windows : {records, others}) {
        for (const QPointer<QWidget>& w : windows) {
            if (!w) continue;  // gone with a window closed before it
            // QWidget::close() returns false when the window's closeEvent ignores the event, which
            // is how a child keeps itself open.
            if (!w->close()) return false;
            Forms::discard(w);
        }
    }
    return true;
}

// The question comes first: a No leaves every child window as it was, edits unsaved included. A
// Yes closes the children, each through its own closing; one that stays open (its edits could not
// be stored and the user keeps them) keeps the program running.
void frmMain::MDIForm_Unload(int& Cancel) {
    ErrorTail(kPlace, [&] {
        gMsgAnswer = MsgBox("Are you sure you want to close Billara?", mb::YesNo | mb::Question);
        if (gMsgAnswer != mb::Yes) {
            // A nonzero Cancel makes closeEvent() ignore the event, so the main window stays.
            Cancel = 1;
            showHomePage();
            return;
        }
        if (!closeChildWindows()) {
            Cancel = 1;
            return;
        }
        if (gFirstRun) {
            // Hidden first, so that the feedback dialog, which has no parent, stands alone on the
            // screen.
            hide();
            showFirstRunFeedback();
        }
        // Reached only after a Yes, with the child windows closed and, on a first run, the
        // feedback dialog finished.
        Desktop::current().terminate(0);
    });
}

// Turns the Cancel flag into Qt's terms: 0 lets the window close, anything else ignores the event.
// The Exit button and the window's own close box both arrive here, so both ask the same question.
void frmMain::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    MDIForm_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop if control comes back here after MDIForm_Unload().
    QApplication::quit();
}

// The category buttons: each shows its panel in place of the one shown before.
void frmMain::cmdMyCompany_Click() { showPanel(fmPref); }
void frmMain::cmdCustomers_Click() { showPanel(fmCustomers); }
void frmMain::cmdInvoices_Click() { showPanel(fmInvoices); }
void frmMain::cmdInventory_Click() { showPanel(fmInventory); }
void frmMain::cmdSuppliers_Click() { showPanel(fmSuppliers); }
void frmMain::cmdLaborCodes_Click() { showPanel(fmLaborCodes); }
// Goes through closeEvent() instead of quitting directly, so the question and the closing of the
// child windows are not bypassed.
void frmMain::cmdExit_Click() { close(); }

// "My Home Page" shows the page with the work orders as they stand now.
void frmMain::cmdHome_Click() {
    ErrorTail(kPlace, [] {
        // Must be read before get(), which creates the page if there is none. Asked afterwards, it
        // would be true for a new page as well, and the work orders would be loaded twice.
        const bool open = Forms::isLoaded<frmOpen>();
        frmOpen& page = Forms::get<frmOpen>();  // a new page fills itself
        if (open) page.LoadInvoices();
        Forms::show(page);
        page.setFocus();
    });
}

void frmMain::cmdInvAdd_Click() {
    ErrorTail(kPlace, [this] { newWorkOrder(); });
}

void frmMain::cmdHelp_Click() {
    ErrorTail("cmdHelp_Click", [this] { showHelp(); });
}

void frmMain::cmdMyComp_Click() {
    ErrorTail(kPlace, [] {
        frmCompany& w = Forms::get<frmCompany>();
        Forms::show(w);
        w.setFocus();
    });
}

void frmMain::cmdEmpAdd_Click() {}

void frmMain::cmdInvOpen_Click() {
    ErrorTail(kPlace, [] {
        frmInvoiceList& w = Forms::get<frmInvoiceList>();
        Forms::show(w);
        w.setFocus();
    });
}

void frmMain::cmdInvFind_Click() {
    ErrorTail(kPlace, [] {
        frmInvoiceSearch& w = Forms::get<frmInvoiceSearch>();
        Forms::show(w);
        w.setFocus();
    });
}

void frmMain::cmdAR_Click() {
    ErrorTail("cmdAR_Click", [] {
        frmAR& w = Forms::get<frmAR>();
        Forms::show(w);
        w.setFocus();
    });
}

void frmMain::cmdProdList_Click() {
    ErrorTail(kPlace, [] { ShowProductList(); });
}

void frmMain::cmdProdAdd_Click() {
    ErrorTail(kPlace, [] { ShowProductWindow(); });
}

void frmMain::cmdProdSearch_Click() {
    ErrorTail(kPlace, [] { ShowProductSearch(); });
}

void frmMain::cmdCustList_Click() {
    ErrorTail(kPlace, [] { Forms::get<frmCustList>().ShowWindow(); });
}
void frmMain::cmdCustAdd_Click() {
    ErrorTail(kPlace, [] { Forms::get<frmCustomer>().ShowWindow(); });
}
void frmMain::cmdCustSearch_Click() {
    ErrorTail(kPlace, [] { Forms::get<frmCustSearch>().ShowWindow(); });
}
void frmMain::cmdSupList_Click() {
    ErrorTail(kPlace, [] { ShowVendorList(); });
}
void frmMain::cmdAddSup_Click() {
    ErrorTail(kPlace, [] { ShowVendorDetail(); });
}
void frmMain::cmdSupSearch_Click() {
    ErrorTail(kPlace, [] { ShowVendorSearch(); });
}
void frmMain::cmdLaborList_Click() {
    ErrorTail(kPlace, [] { ShowLaborList(); });
}
void frmMain::cmdAddLabor_Click() {
    ErrorTail(kPlace, [] { ShowLaborCode(); });
}
void frmMain::cmdLaborSearch_Click() {
    ErrorTail(kPlace, [] { ShowLaborSearch(); });
}
// Unlike the category buttons above, this one opens a window and leaves the panel on show as it
// is.
void frmMain::cmdReports_Click() { Forms::show(Forms::get<frmReporting>()); }

// A new work order under the company's next number, as it stands.
void frmMain::newWorkOrder() { CreateWorkOrder(kPlace, false); }
// Runs the wizard to its end before returning, so MDIForm_Load() shows the home page only
// afterwards.
void frmMain::runSetupWizard() {
    const ModalChild wizard(new frmSetupBillara(this));
    Dialogs::current().runModal(*wizard);
}

// The dialog's result is not looked at: whether comments were sent or not, MDIForm_Unload() goes
// on to end the program. The dialog lives on the stack and is destroyed on return.
void frmMain::showFirstRunFeedback() {
    frmFirstFeed feedback;
    Dialogs::current().runModal(feedback);
}

void frmMain::showHelp() { ShowHelp(this); }
