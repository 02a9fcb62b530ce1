#pragma once
#include <QWidget>

class ListView;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The home page: the work orders not yet finished, and the most common starting points.
class frmOpen : public QWidget {
    Q_OBJECT
  public:
    frmOpen();

    QWidget* picBanner;
    QLabel* Image1;
    QLabel* lblBanner;
    QToolButton* cmdHelp;
    QLabel* lblRecNames;
    ListView* lvInvoices;
    QGroupBox* Frame1;
    QPushButton* cmdInvAdd;
    QPushButton* cmdCustAdd;
    QPushButton* cmdProdAdd;
    QPushButton* SSCommand1;

    // Refills the list of open work orders.
    void LoadInvoices();
    // Reads the rows of these work orders again: each one updated, moved to its place, added, or
    // taken out when the work order is no longer open.
    void UpdateInvoices(const QStringList& woids);

  public slots:
    void Form_Load();
    // A click anywhere on the page: refills the list. A press on a row selects that row's work
    // order, which the refill keeps selected wherever its row moves; a double-click opens the work
    // order of the row under its first press.
    void Form_Click();
    void lvInvoices_DblClick();
    void cmdInvAdd_Click();
    void cmdCustAdd_Click();
    void cmdProdAdd_Click();
    void SSCommand1_Click();
    void cmdHelp_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Calls into windows that other parts of the program provide.
    void newWorkOrder();
    void openWorkOrder(const QString& workorderId);
    void showHelp();

    quint64 lastClick_ = ~quint64(0);  // the time of the last press that refilled the list
    QString pressedKey_;               // the work order of the row under the last press on the list's rows
    quint64 pressedAt_ = 0;            // the time of that press
};
