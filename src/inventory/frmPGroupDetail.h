#pragma once
#include <QWidget>

#include "inventory/modPartGroup.h"
#include "lists/recordEdits.h"

class QPushButton;

// The product category dialog: a category typed and saved, added under a new code or written
// over the category of a code in use. Closing it through its frame while it holds edits saves
// like its save button; its cancel button leaves without saving.
class frmPGroupDetail : public QWidget, public PartGroupBoxes {
    Q_OBJECT
  public:
    frmPGroupDetail();
    ~frmPGroupDetail() override;

    // Shows the dialog with the category `sGrpID`; when it is stored, its code can no longer be
    // changed while the dialog stays open.
    void LoadGroup(const QString& sGrpID);

    QPushButton *cmdSave, *cmdCancel;

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Shows the stored category `id`; false, with the dialog left as it is, when there is none.
    bool showGroup(const QString& id);
    // Stores the category: a new one whole, a loaded one's changed boxes. Failed when nothing was
    // stored (no code, the category no longer stored, or a failure, each reported), Declined when
    // the user chose not to save over another workstation's values (the dialog shows it stored).
    SaveOutcome saveGroup();
    void closeWindow();

    RecordEdits edits_;
    bool leaving_ = false;  // closing without a save
};
