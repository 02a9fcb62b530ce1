#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/notices.h"
#include "lists/recordTable.h"
#include "platform/core/currency.h"
#include "workorder_data/totals.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class CurrencyBox;
class DateBox;
class Recordset;
class ListView;
struct InvoiceSheet;

// The work-order window: shows and edits one work order at a time (header, customer copy,
// equipment, lines, charges and totals).
class frmInvoice : public QWidget {
    Q_OBJECT
  public:
    frmInvoice();
    ~frmInvoice() override;

    // Public operations; each reports its own failures and returns.
    // Each shows the work order as stored now (its totals put in step with its rows first): every
    // list of lines, payments and sublet charges with the totals, from one reading.
    void FillItems(const QString& sWOID);
    void FillLabor(const QString& sWOID);
    void FormatFields();
    // Shows a stored work order, once the one shown was left (leaveShownWorkOrder); when the user
    // keeps that one, nothing changes. A work order no longer stored (deleted at another
    // workstation) is said and returns false: the window shows what it showed, or, deleted while
    // the one shown was left, is closed. False too when looking it up failed (reported).
    bool LoadInvoice(const QString& sInv);
    void LoadPayments(const QString& sWOID);
    void LoadSublet(const QString& sWOID);
    void LoadRevisions(const QString& sWOID);
    // Shows a work order just created; its creator has left the one shown first.
    void NewInvoice(const QString& sInvID);

    // Shows the window maximised in the main window and gives it the focus.
    void ShowWindow();

    // A closed window is kept, emptied, for the next use (Forms::keep); this readies it for that
    // use as a new one: the company's tax mode, the money symbol and the date format are read
    // again.
    void reuse();

    // Before the window shows another work order (opened or created): the work order shown, when
    // it holds edits, is saved as the window's close saves it; when that save is refused or fails,
    // the user is asked whether to lose the edits and go on to `next` (empty: a new work order).
    // Then the line and charge dialogs opened on it are finished as the window's close finishes
    // them (closeLineDialogs); the work order shown again (`next` is the one shown) keeps them.
    // False when the work order stays shown with its edits, or with a dialog kept open with its
    // typing: the other is not opened.
    bool leaveShownWorkOrder(const QString& next = {});

    // The work order shown.
    const QString& currentWorkOrder() const { return workOrder_; }
    // The invoice as the boxes stand, which the invoice documents print.
    InvoiceSheet sheet() const;

    // Shows the stored totals of a work order with its lines, payments and sublet charges, read
    // together, and reloads the customer and equipment boxes.
    void ShowInvoiceTotals(const QString& sWOID);
    // Writes what the user changed in the header, customer copy and equipment since they were
    // loaded or last saved, with the recomputed totals, as one unit (asking first when another
    // workstation changed the same columns); true when it was stored. A failure is reported and a
    // declined question reloads the stored work order; both store nothing and return false.
    bool SaveInvoice();

    void LoadInvoiceHeader(const QString& sWOID);
    // Load the customer copy and the equipment into their boxes; with keepTyping (a refill after
    // the lines or charges changed), a box that holds unsaved typing keeps it.
    void LoadInvoiceCustomer(bool keepTyping = false);
    void LoadInvoiceEquipment(bool keepTyping = false);

    // The field map: 54 slots of placeholder texts of printed invoice fields and their values
    // for the work order shown.
    void BuildFieldMap();
    // Stores a placeholder and its value in the first free slot: true, or no value when full.
    QVariant SetFieldValue(const QString& placeholder, const QVariant& value);
    // The value of the first slot with this placeholder (exact text), or no value.
    QVariant GetFieldValue(const QString& placeholder);
    // Blanks every slot with this placeholder.
    void ClearFieldValue(const QString& placeholder);
    static constexpr int FieldMapSlots = 54;

    // Hidden boxes.
    QLineEdit* txtWOID;
    QLineEdit* txtCustomerID;
    QLineEdit* txtEquipID;
    QLineEdit* txtLaborTypeID;

    QTabWidget* ssInvTabs;

    // Customer tab.
    QLineEdit *txtFirstBill, *txtLastBill, *txtCompBill, *txtAddr1Bill, *txtAddr2Bill, *txtCityBill,
        *txtStBill, *txtPostalBill, *txtPhoneBill, *txtFaxBill;
    QLineEdit *txtFirstShip, *txtLastShip, *txtCompShip, *txtAddr1Ship, *txtAddr2Ship, *txtCityShip,
        *txtStShip, *txtPostalShip, *txtPhoneShip, *txtFaxShip;
    QLineEdit *txtEmail, *txtWeb, *txtOffice, *txtResale, *txtCell, *txtPager;
    QPlainTextEdit* txtNotes;
    QLineEdit *txtMake, *txtModel, *txtYear, *txtEngine, *txtTrans, *txtColor, *txtStateID, *txtOdo,
        *txtSerial;
    QPushButton *cmdFindCustomer, *cmdCustDetails, *cmdUpdateCustomerDatabase, *cmdCopyOver, *cmdFindEquip;

    // Item and labour tab.
    ListView* lstItems;
    ListView* lstLaborItems;
    QPushButton *cmdAddPart, *cmdDeletePart, *cmdEditPart, *cmdAddLabor, *cmdDeleteLabor, *cmdEditLabor;
    QGroupBox* fmItemDetails;
    QGroupBox* fmLabor;
    // Product panel.
    QLineEdit *txtPartID, *txtQuan;
    QPlainTextEdit* txtPartDescription;
    QCheckBox* PartTaxable;
    CurrencyBox *txtRetailPrice, *txtUnitPrice;
    QPushButton *cmdSaveItmCh, *cmdViewInvDet;
    // Labour panel.
    QLineEdit *txtLaborCode, *txtLaborTitle, *txtLaborBilled;
    QPlainTextEdit* txtLaborDesc;
    QCheckBox* chkLaborTaxable;
    CurrencyBox *txtLaborRate, *txtLaborTotal;
    QPushButton *cmdSaveLabor, *cmdLaborDetails;
    CurrencyBox *txtTaxTot, *txtTaxTot2, *txtDiscount, *txtShipping, *txtItemTotal, *txtWOLaborTotal,
        *txtSubletTotal, *txtSubTot, *txtInvTot, *txtTotPayments, *txtTotDue, *txtShopTotal;
    QLabel *lblTaxTot, *lblTaxTot2, *lblShopTotal;

    // Invoice and payment tab.
    QLabel* lblInvoiceType;
    QLabel* lblInvNumber;
    QComboBox *cboStatus, *cboInvType, *cboExempt, *cboShipVia;
    DateBox *pvOpen, *pvComplete;
    QLineEdit *txtTax1, *txtTax2, *txtDisc, *txtTracking;
    QLabel *lblTax1, *lblTax2, *lblTax1Per, *lblTax2Per, *lblDiscPer;
    CurrencyBox* txtShipCharge;
    QPushButton *cmdTrack, *cmdCalcShipping, *cmdEditLabels;
    QTabWidget* ssRevSublet;
    ListView* lstRevisions;
    ListView* lstSublet;
    QPushButton *cmdAddRev, *cmdDeleteRevision, *cmdNewSublet, *cmdDeleteSublet;
    ListView* lvPayments;
    QPushButton *cmdAddPayment, *cmdDeletePayment, *cmdEditPayment, *cmdPrintPacking, *cmdPrintInvoice,
        *cmdEmailInvoice;
    CurrencyBox *pvPayments, *pvBalance;

    // Side bar.
    QPushButton *cmdSidePrintInv, *cmdSidePrintPack, *cmdSideEmail, *SSCommand2, *SSCommand3, *SSCommand1,
        *cmdHelp, *cmdClose;

  public slots:
    void ssInvTabs_TabClick(int index);
    void cmdClose_Click();
    void cmdSidePrintInv_Click();
    void cmdSidePrintPack_Click();
    void cmdSideEmail_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void cmdAddPart_Click();
    void cmdAddLabor_Click();
    void cmdAddPayment_Click();
    void cmdPrintInvoice_Click();
    void cmdEmailInvoice_Click();
    void cmdPrintPacking_Click();
    void cmdHelp_Click();
    void cboInvType_Change(const QString& text);

    // The customer of the work order.
    void cmdFindCustomer_Click();
    void cmdCustDetails_Click();
    void cmdUpdateCustomerDatabase_Click();
    void cmdCopyOver_Click();

    // Payments, estimate revisions and sublet charges.
    void cmdEditPayment_Click();
    void lvPayments_DblClick();
    void cmdDeletePayment_Click();
    void cmdAddRev_Click();
    void lstRevisions_DblClick();
    void cmdDeleteRevision_Click();
    void cmdNewSublet_Click();
    void lstSublet_DblClick();
    void cmdDeleteSublet_Click();

    // Line lists and their panels.
    void lstItems_DblClick();
    void cmdEditPart_Click();
    void lstLaborItems_DblClick();
    void cmdEditLabor_Click();
    void cmdSaveItmCh_Click();
    void cmdViewInvDet_Click();
    void cmdSaveLabor_Click();
    void cmdDeletePart_Click();
    void cmdDeleteLabor_Click();
    void txtLaborBilled_LostFocus();
    void txtLaborRate_LostFocus();
    // Opens the labour code of the line in the labour panel, offering first to add it from the
    // panel when the line has none.
    void cmdLaborDetails_Click();
    // Empties the boxes of both line panels (the quantity reads "1", the amounts 0).
    void ClearFields();

  public:
    // Key filters of the numeric boxes; a key set to 0 is dropped.
    void txtDisc_KeyPress(int& KeyAscii);
    void txtTax1_KeyPress(int& KeyAscii);
    void txtTax2_KeyPress(int& KeyAscii);
    void txtQuan_KeyPress(int& KeyAscii);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Adds the work order's customer as a new customer record, links the work order to it and
    // opens it in the customer window.
    void AddCustomerFromInvoice();
    // Writes the work order's customer into the linked customer record.
    void UpdateCustomerFromInvoice();
    // A dialog stored rows of a work order: refill them and show the stored totals when this
    // window shows it.
    void workOrderChanged(const QString& woid, WorkOrderList what);
    // The line and charge dialogs opened from this window close with it, or when it goes on to
    // another work order, each storing what was typed in it to its own work order; false when one
    // stays open.
    bool closeLineDialogs();
    void connectChargeControls();
    void editSelectedPayment(const QString& place);
    void buildWindow();
    QWidget* buildCustomerTab();
    QWidget* buildLinesTab();
    QWidget* buildInvoiceTab();
    QWidget* buildSideBar();
    // Fills the two line panels and connects the line lists, panels and key filters.
    void buildLinePanels();
    // Opens the line selected in its list into its panel, once the panels were left
    // (leaveLinePanels).
    void loadItemLine(const QString& place);
    void loadLaborLine(const QString& place);
    // "Save Changes" of a panel, telling how it went; a line deleted at another workstation is said
    // and its panel hidden, which leaves nothing to keep and counts as stored.
    SaveOutcome saveItemPanel();
    SaveOutcome saveLaborPanel();
    // Before the panels show another line, or none: the panel that shows a line, when it holds
    // typing, is saved as its "Save Changes" saves it; when that save is refused or fails the user
    // is asked whether to lose the typing and `instead`. True when the panels are hidden; false
    // when the user keeps the panel on its line with its typing.
    bool leaveLinePanels(const QString& instead);
    // The current row of a line list moved: off the line its panel shows, the panel is left, and
    // when it stays the highlight goes back to its line.
    void lineRowSelected(ListView* list, QGroupBox* panel);
    // After the lists were read again: a panel's line stays highlighted, and a panel whose line
    // is no longer listed is left.
    void keepPanelsOnTheirLines();
    // Shows the stored line `key` in its panel and remembers it as loaded; false when it is gone.
    bool showItemLine(const QString& key);
    bool showLaborLine(const QString& key);
    // After a line was deleted (here or at another workstation): the panels hidden, its list refilled.
    void afterLineGone(bool product);
    // A line opened from its list that another workstation deleted: said, then as afterLineGone.
    void openedLineGone(bool product);
    // Hides both panels and forgets the lines loaded into them.
    void hideLinePanels();
    void Form_Load();
    // What a new window shows, taken before the load step; putting it back empties the window.
    void captureFreshState();
    void restoreFreshState();
    // Puts the stored totals of a work order in step with its rows, then shows its header, lines,
    // payments, sublet charges, revisions and totals from one reading; false when it has no
    // header row (deleted at another workstation), which leaves the window as it was.
    bool loadWorkOrder(const QString& sWOID);
    // Fill one list from the stored rows; failures are thrown.
    void readItemList(const QString& sWOID);
    void readLaborList(const QString& sWOID);
    void readPaymentList(const QString& sWOID);
    void readSubletList(const QString& sWOID);
    void readRevisions(const QString& sWOID);
    // Load the customer copy and the equipment (as LoadInvoiceCustomer); failures are thrown.
    void readCustomer(bool keepTyping);
    void readEquipment(bool keepTyping);
    // Shows the work order's row of `table` in `boxes` (its key through `showKey`), boxes that hold
    // typing kept as typed when `keepTyping`, and remembers it in `edits`.
    void readRow(const QString& table, RecordEdits& edits, const RecordTable& boxes, bool keepTyping,
                 const std::function<void(const Recordset&)>& showKey);
    // Puts the stored totals in step with the rows, then shows them as showTotals does.
    void refreshTotals(const QString& sWOID);
    // Shows the lines, payments and sublet charges, the stored totals and the customer and
    // equipment boxes, all from one reading, so that the lists and the totals shown agree
    // (keepTyping: as LoadInvoiceCustomer). False when that failed, which has been reported.
    bool showTotals(const QString& sWOID, bool keepTyping);
    // The same inside the caller's reading, the totals from the stored header row read; failures
    // are thrown.
    void showFiguresOf(const QString& sWOID, const Recordset& header, bool keepTyping);
    // The header boxes show, and remember, the stored header row read.
    void showHeader(const QString& sWOID, const Recordset& header);
    // The header, lines, payments, sublet charges, totals, customer copy and equipment as stored
    // now, from one reading.
    void showStored();
    // Whether the header, customer copy or equipment holds what a save would write.
    bool holdsEdits() const;
    // The boxes of the header, customer copy and equipment, with the stored columns they show.
    void setUpRecordEdits();
    // The save, telling how it went.
    SaveOutcome saveEdits();
    // The rows of one save; thrown failures leave nothing written.
    SaveOutcome writeInvoice();
    // Stores an entry whose value is read after its placeholder is in place.
    QVariant setField(const QString& placeholder, const std::function<QVariant()>& value);

    QString workOrder_;
    // Keys of the lines loaded into the panels; empty when none is.
    QString loadedItemKey_;
    QString loadedLaborKey_;
    // While a panel is left, or the line lists are read, a change of their rows' selection leaves
    // no panel.
    bool leavingPanel_ = false;
    bool readingLines_ = false;
    // What the lines loaded into the panels held, for their "Save Changes".
    RecordEdits itemEdits_, laborEdits_;
    std::optional<QList<QPair<QString, QVariant>>> fieldMap_;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> freshState_;
    // The boxes of each row of the work order, and what the row held when it was loaded or last
    // saved.
    RecordTable headerTable_, customerTable_, equipmentTable_;
    RecordEdits headerEdits_, customerEdits_, equipmentEdits_;
    // The company's tax mode, read at each save: the rates it fixes come from no box.
    TaxMode savingTaxMode_ = TaxMode::Unset;
};
