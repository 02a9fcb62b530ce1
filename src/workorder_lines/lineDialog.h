#pragma once
#include <QString>
#include <QStringList>

#include "workorder_data/modRefresh.h"
#include "workorder_lines/workOrderDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class CurrencyBox;
class ListView;

// The price levels of products (and the rate levels of labour codes), in their order A to D.
const QStringList& PriceLevelChoices();

// What sets one line dialog apart from the other in its frame.
struct LineDialogLook {
    const char* name;                        // the window's object name, which also begins its error places
    QString windowTitle;                     // followed by the work order
    QString band, bandColour;                // the title band across the top
    QString search, numberLabel, descLabel;  // the search frame and its two boxes
    QString findNumberTip, findDescTip;      // the two find buttons
    QString numberColumn, descColumn;        // the columns the two finds look in
    WorkOrderList refreshed;                 // the work-order list a saved line changes
    int height;                              // the window's first height
};

// The frame that the product-line and labour-line dialogs share: the title band, the pricing
// levels, the options, and the search with its list; each dialog adds its own details box, its
// list and its line. Not modal: the work-order window stays usable while one is open, and each
// keeps its own work-order number, which its title names. The line is what its details box holds.
class LineDialog : public WorkOrderDialog {
    Q_OBJECT
  public:
    ~LineDialog() override;

    // The work order that saved lines go to, named in the title.
    void GetInvoice(const QString& sInvID);
    const QString& workOrder() const { return workOrder_; }

    QComboBox* cboPricing;
    QLineEdit *txtA, *txtB, *txtC, *txtD;
    QPushButton *cmdSaveCont, *cmdSaveClose, *cmdCancel;
    QLineEdit *txtPNum, *txtDescSearch;
    QPushButton *cmdFindNumber, *cmdFindDesc, *cmdClear;
    ListView* lvItems;

  public slots:
    void cboPricing_Change();
    void cmdCancel_Click();
    void cmdClear_Click();
    void cmdFindDesc_Click();
    void cmdFindNumber_Click();
    void cmdSaveClose_Click();
    void cmdSaveCont_Click();
    void lvItems_ColumnClick(int column);

  public:
    void txtPNum_KeyDown(int keyCode);

  protected:
    explicit LineDialog(const LineDialogLook& look);

    // Lays the window out around the dialog's `details` box; a chosen pricing level goes into
    // `levelPrice`.
    void layOut(QGroupBox* details, CurrencyBox* levelPrice);
    // Lists the rows whose column matches "%" + text + "%", or every row when `column` is empty.
    virtual void fillList(const QString& column, const QString& text) = 0;
    // Stores one line from the boxes, inside the save's error tail; true when it was stored.
    virtual bool storeLine() = 0;
    SaveOutcome saveTyped() override;

    QString workOrder_;

  private:
    // Saves one line and refreshes the work order; true when it was stored.
    bool saveLine(const QString& place);

    const LineDialogLook look_;
    CurrencyBox* levelPrice_ = nullptr;
};
