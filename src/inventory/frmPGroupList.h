#pragma once
#include <QWidget>

#include "inventory/modPartGroup.h"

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
    void ShowGroup(const QString& groupId);
    // Writes the shown category; false when the write failed (it has been reported).
    bool saveGroup();

    bool edited_ = false;
};
