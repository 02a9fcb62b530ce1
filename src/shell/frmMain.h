#pragma once
#include <QMainWindow>
#include <QStringList>
#include <initializer_list>

class QGroupBox;
class QMdiArea;
class QPushButton;
class QStackedWidget;

// The main window: hosts the other windows as children, with the side bar of panels and
// category buttons along its left edge.
class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    frmMain();

    // Shows the main window as the start-up sequence does: its load runs first, once.
    static void showAtStart();
    // The main window is open on screen.
    static bool isShown();

    QWidget* Picture1;  // the side bar
    QMdiArea* mdiArea;

    QGroupBox* fmPref;
    QPushButton* cmdHome;
    QPushButton* cmdMyComp;
    QPushButton* cmdEmpList;
    QPushButton* cmdEmpAdd;
    QPushButton* cmdHelp;

    QGroupBox* fmCustomers;
    QPushButton* cmdCustList;
    QPushButton* cmdCustAdd;
    QPushButton* cmdCustSearch;

    QGroupBox* fmInvoices;
    QPushButton* cmdInvOpen;
    QPushButton* cmdInvAdd;
    QPushButton* cmdInvFind;
    QPushButton* cmdAR;

    QGroupBox* fmInventory;
    QPushButton* cmdProdList;
    QPushButton* cmdProdAdd;
    QPushButton* cmdProdSearch;

    QGroupBox* fmSuppliers;
    QPushButton* cmdSupList;
    QPushButton* cmdAddSup;
    QPushButton* cmdSupSearch;

    QGroupBox* fmLaborCodes;
    QPushButton* cmdLaborList;
    QPushButton* cmdAddLabor;
    QPushButton* cmdLaborSearch;

    QGroupBox* fmReports;  // never shown
    QPushButton* cmdDeposit;
    QPushButton* cmdTaxDetail;
    QPushButton* cmdUnpaid;

    QPushButton* cmdMyCompany;
    QPushButton* cmdCustomers;
    QPushButton* cmdInvoices;
    QPushButton* cmdInventory;
    QPushButton* cmdSuppliers;
    QPushButton* cmdLaborCodes;
    QPushButton* cmdReports;
    QPushButton* cmdExit;

    // The panel that the category buttons show, one at a time.
    QGroupBox* shownPanel() const;

  public slots:
    void MDIForm_Load();
    // The closing: sets Cancel to keep the window open.
    void MDIForm_Unload(int& Cancel);

    void cmdMyCompany_Click();
    void cmdCustomers_Click();
    void cmdInvoices_Click();
    void cmdInventory_Click();
    void cmdSuppliers_Click();
    void cmdLaborCodes_Click();
    void cmdReports_Click();
    void cmdExit_Click();

    void cmdHome_Click();
    void cmdMyComp_Click();
    void cmdHelp_Click();
    void cmdEmpAdd_Click();
    void cmdCustList_Click();
    void cmdCustAdd_Click();
    void cmdCustSearch_Click();
    void cmdInvOpen_Click();
    void cmdInvAdd_Click();
    void cmdInvFind_Click();
    void cmdAR_Click();
    void cmdProdList_Click();
    void cmdProdAdd_Click();
    void cmdProdSearch_Click();
    void cmdSupList_Click();
    void cmdAddSup_Click();
    void cmdSupSearch_Click();
    void cmdLaborList_Click();
    void cmdAddLabor_Click();
    void cmdLaborSearch_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct PanelButton {
        QPushButton** button;
        const char* name;
        const char* caption;
    };
    QGroupBox* addPanel(const char* name, const QString& caption, std::initializer_list<PanelButton> buttons);
    void showPanel(QGroupBox* panel);
    void showHomePage();
    // Closes every child window through its own closing, the record windows first; false when one
    // of them stays open.
    bool closeChildWindows();

    // Calls into windows that other parts of the program provide.
    void newWorkOrder();
    void runSetupWizard();
    void showFirstRunFeedback();
    void showHelp();

    QStackedWidget* panels_;
    bool loaded_ = false;
};
