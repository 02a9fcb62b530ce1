#pragma once
#include <QWidget>

#include "inventory/modPartGroup.h"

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
    // Stores the category; false when nothing was stored (no code, or a failure, both reported).
    bool saveGroup();
    void closeWindow();

    bool edited_ = false;
    bool leaving_ = false;  // closing without a save
};
