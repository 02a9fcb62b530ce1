#pragma once
#include <QWidget>

#include "inventory/modPartGroup.h"
#include "lists/recordEdits.h"

class QLabel;
class QPushButton;
class ListView;

// The product category list: lists the categories, shows the one picked in its boxes and writes
// it back; new categories are added through the category dialog. Closing it while the shown
// category holds edits saves them first.
class frmPGroupList : public QWidget, public PartGroupBoxes {
    Q_OBJECT
  public:
    frmPGroupList();
    ~frmPGroupList() override;

    QPushButton *cmdAddGroup, *cmdClose, *cmdSave;
    ListView* lstPGroupList;
    QLabel* lblSave;

  public slots:
    void cmdAddGroup_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void lstPGroupList_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void LoadGroupList();
    // Shows the stored category; false, with the boxes left as they are, when there is none.
    bool ShowGroup(const QString& groupId);
    // Writes the boxes of the shown category that the user changed. Failed when the write failed
    // or the category is no longer stored (either has been reported), Declined when the user
    // chose not to save over another workstation's values (the boxes show the category stored).
    SaveOutcome saveGroup();

    RecordEdits edits_;
};
