#pragma once
#include <QString>
#include <QWidget>

#include "lists/recordTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class CurrencyBox;
class ListView;

// The product record window: one product of tblProducts with its prices, stock counts, picture
// and alternate suppliers. Every way of closing it saves the product first, and a save that is
// refused or fails keeps it open.
class frmInvItem : public QWidget {
    Q_OBJECT
  public:
    frmInvItem();
    ~frmInvItem() override;

    // What a save did.
    enum class SaveResult {
        Nothing,   // no product number: nothing to save
        Saved,     // the product row is stored
        Refused,   // the number belongs to another product; its message was shown
        Failed,    // the save failed and its error was shown; nothing was stored
        Declined,  // the user chose not to save over another workstation's values; the window
                   // shows the product as stored
    };

    // Sets the money symbol of the price and supplier cost boxes.
    void FormatFields();
    // Shows the window, gives it the focus and loads the product `PartNum`; a number that is not
    // stored is told to the user and the window closes.
    void LoadPart(const QString& PartNum);
    // Fills the supplier list with the suppliers linked to product `sPartID`.
    void LoadVendors(const QString& sPartID);
    // Saves the product shown: writes the boxes the user changed into the row of the window's
    // product number, or inserts a product under a new number; then shows the product as stored.
    SaveResult SavePart();

    // The product number the window's saves write to (empty for a new product), and the name of
    // its picture file in the pictures folder (empty when there is none).
    const QString& partNumber() const { return sPartNum; }
    const QString& pictureName() const { return sImgName; }

    QPushButton *cmdSaveInv, *cmdClose;
    QTabWidget* ssInvTabs;

    // Product Information page.
    QLineEdit* txtProdID;
    QPlainTextEdit* txtProdDesc;
    QLineEdit* txtProdSKU;
    QComboBox* cboTaxable;
    QComboBox* cboProdCat;      // hidden
    QPushButton* cmdCatDetail;  // hidden
    QLineEdit* txtLocation;
    QLabel* imgProduct;
    QPushButton* cmdSelectImage;
    CurrencyBox *txtUnitPrice, *txtRetailPrice, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;
    QComboBox* cboStock;
    QLineEdit *txtOnHand, *txtOnOrder, *txtBestQuan, *txtMinQuan;

    // Product Suppliers page.
    QComboBox* cboSuppliers;
    CurrencyBox* pvSupplierCost;
    QPushButton *cmdAddSupplier, *cmdDeleteSupplier;
    ListView* lstSuppliers;
    QLineEdit *txtCompanyName, *txtFirstName, *txtAddress, *txtCity, *txtState, *txtZip, *txtPhone, *txtFax,
        *txtEmail, *txtWebsite;

  public slots:
    void cmdSaveInv_Click();
    void cmdClose_Click();
    void ssInvTabs_Click(int index);
    void cmdAddSupplier_Click();
    void cmdDeleteSupplier_Click();
    void lstSuppliers_Click();
    void cmdSelectImage_Click();
    void SSResizer1_Resize();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The boxes beside the supplier list and the list columns they show.
    QList<QPair<QWidget*, int>> supplierPairs() const;
    QWidget* buildProductPage();
    QWidget* buildSuppliersPage();
    QWidget* buildProductionPage();
    void Form_Load();
    // Puts the boxes back as the set-up leaves them, so that nothing of a product shown before
    // stays in the window.
    void clearProduct();
    // Shows the stored product `number`; false, with the window left as it is, when there is none.
    bool showProduct(const QString& number);
    void drawPicture();
    // Closes the window, through its frame when it has one (the closing saves).
    void closeWindow();

    QString sPartNum;
    QString sImgName;
    bool discard_ = false;  // closing without a save (a number that is not stored)
    RecordTable table_;     // the boxes with their columns
    RecordEdits edits_;
};

// Shows the product window and gives it the focus; a window that was not open comes up empty,
// for a new product, one that was open comes to the front with what it shows.
frmInvItem& ShowProductWindow();

// Opens the product with this number in the product window (frmInvItem::LoadPart). A product no
// longer stored (deleted at another workstation) is said, no window is shown, and false is
// returned; a failure of the look-up is thrown.
bool OpenProduct(const QString& number);
