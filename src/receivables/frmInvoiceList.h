#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class ListView;
class QComboBox;
class QLabel;
class QPushButton;

// The work orders of one status group, as the invoice list selects them for a
// status box text: the statuses listed, whether an empty status counts, and the
// order by date received.
struct StatusFilter {
    QStringList statuses;
    bool withoutStatus = false;
    bool oldestFirst = false;
};
// "All Open" and any text that names no group give the open, in-work and
// on-hold work orders.
StatusFilter StatusFilterFor(const QString& statusText);

// The work-order list: the work orders of one status group, from which one is
// opened, a new one started, the list sorted by a column or exported.
class frmInvoiceList : public QWidget {
    Q_OBJECT
  public:
    frmInvoiceList();

    // Refills the list for the status box's text.
    void LoadInvoices();
    // Reads the rows of these work orders again: each one updated, moved to its place in the
    // list's order, added, or taken out when it no longer belongs to the status group.
    void UpdateInvoices(const QStringList& woids);

    QLabel* Label1;
    QComboBox* cboStatus;
    ListView* lvInvoices;
    QPushButton* cmdAdd;
    QPushButton* cmdCustDetail;
    QPushButton* cmdExcel;
    QPushButton* cmdExit;

  public slots:
    void Form_Load();
    void Form_GotFocus();
    void cboStatus_Click();
    void cmdAdd_Click();
    void cmdCustDetail_Click();
    void cmdExcel_Click();
    void cmdExit_Click();
    // `column` counted from 0.
    void lvInvoices_ColumnClick(int column);
    void lvInvoices_DblClick();

  protected:
    // Only the window itself taking the focus from a click, not one of its
    // controls and not its activation, refills the list.
    void focusInEvent(QFocusEvent* event) override;
};
