#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include "lists/recordEdits.h"
#include "lists/recordTable.h"
#include "workorder_data/modRefresh.h"
#include "workorder_lines/workOrderDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// What sets the revision and sublet dialogs apart in the frame they share.
struct ChargeDialogLook {
    const char* name;  // the window's object name and the place of its errors
    QString title;     // the band's title, and the window's with its work order
    QColor bandColour;
    const char* keyBox;  // the name of the hidden box that carries the row's key
    const char* table;
    const char* keyColumn;
    WorkOrderList refreshed;  // the work-order list a saved row changes
    QString record;           // a stored row as the question names it: "This sublet charge"
    QString gone;             // "This sublet charge no longer exists in the database."
};

// The frame of the dialogs that add or change one row of a work order's charges: a title band,
// the dialog's details, "Save and Close" and "Cancel". It is shown without being modal and keeps
// its own work order, which its title names. A failed save keeps the dialog open with what was
// typed; Cancel or the title bar discards it, and the work-order window's close, or its going on
// to another work order, stores it (WorkOrderDialog). The row is what its details frame holds, as
// loaded or cleared for a new row (`markUnchanged`).
class ChargeDialog : public WorkOrderDialog {
    Q_OBJECT
  public:
    QPushButton* cmdSaveClose;
    QPushButton* cmdCancel;
    // Hidden: the work order of the row.
    QLineEdit* txtWOID;

  public slots:
    void cmdSaveClose_Click();
    void cmdCancel_Click();

  protected:
    ChargeDialog(const ChargeDialogLook& look, Qt::WindowFlags flags);

    // Lays the window out around the dialog's `details` frame.
    void layOut(QGroupBox* details);
    // Shows the stored row `id` again (after "No" to the question whether to save over another
    // workstation's values).
    virtual void reloadRow(qint32 id) = 0;
    // Shows the stored row `id` in the boxes, cleared first. A row deleted at another workstation
    // is said and leaves what the dialog shows as it was; false when the row is not shown.
    bool loadRow(qint32 id);
    // The boxes as the dialog opens, so that nothing of the row shown before stays.
    virtual void clearBoxes() = 0;
    // A new row of a work order that no longer exists, a stored row or its work order deleted at
    // another workstation: the message, and nothing is stored. A stored row saves only the boxes its
    // user changed (`edits_`), asking before it saves over another workstation's change.
    SaveOutcome saveTyped() override;

    // Hidden: the key of the row being changed; empty for a new one.
    QLineEdit* keyBox_;
    // The details' boxes, said once (setBoxes): the loads show a row through them, a save writes
    // their values (an emptied box that keeps its column writes nothing), and `edits_` compares
    // them with the row as loaded. A row that would take the work order's totals beyond money is
    // refused at `totalsBox` (the charge's amount), when given, with nothing stored.
    void setBoxes(const RecordTable& boxes, QWidget* totalsBox = nullptr);
    RecordTable boxes_;
    QWidget* totalsBox_ = nullptr;
    // What the loads remember of the row.
    RecordEdits edits_;

  private:
    const ChargeDialogLook look_;
};
