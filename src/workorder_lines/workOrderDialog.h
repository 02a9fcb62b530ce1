#pragma once
#include <QDialog>
#include <QStringList>

#include "lists/modRecordSave.h"

// The title of a dialog that stores rows of one work order, naming it:
// "Add Item to Invoice - Work Order 1052" (the caption alone while it has none).
QString WorkOrderDialogTitle(const QString& caption, const QString& workOrder);

// A dialog that stores rows of one work order (a product or labour line, a sublet charge, a
// revision), opened without being modal from the work-order window, which closes it when it
// closes itself or goes on to another work order.
class WorkOrderDialog : public QDialog {
    Q_OBJECT
  public:
    // Closes the dialog with its work order. A typed line is stored to the dialog's own work order
    // as its save stores it (declined at the question whether to save over another workstation's
    // values, the rest of it is stored); when that is refused or fails, the user is asked whether
    // to close and lose it. Returns false when the dialog stays open with what was typed.
    bool closeWithWorkOrder();

  protected:
    // The boxes whose texts make the line or row; what they hold now counts as nothing typed.
    void watchBoxes(QWidget* boxes);
    void markUnchanged();
    bool holdsTypedLine() const;
    // The dialog's own save of what was typed. Declined at the question whether to save over another
    // workstation's values: the dialog shows the row as stored and stays open.
    virtual SaveOutcome saveTyped() = 0;

  private:
    QWidget* boxes_ = nullptr;
    QStringList unchanged_;
};
