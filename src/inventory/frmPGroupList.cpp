/*
 * Lists the categories of tblPartGroup beside the boxes of the selected one and writes its edits
 * back. A click passes the row's key to ShowGroup, which loads the boxes with edits_ keeping track
 * of them; the save button and the closing both use saveGroup, which stores the edits and then
 * reads the list again. New categories are typed in the separate frmPGroupDetail dialog.
 */
#include "inventory/frmPGroupList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/session.h"
#include "inventory/frmPGroupDetail.h"
#include "lists/listTable.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {
const QString kPlace = "frmPGroupList";

}  // namespace

frmPGroupList::frmPGroupList() {
    setObjectName("frmPGroupList");
    setWindowTitle("Product Catagories");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);

    cmdAddGroup = CategoryButton("cmdAddGroup", QStyle::SP_FileDialogNewFolder);
    cmdClose = CategoryButton("cmdClose", QStyle::SP_DialogCloseButton);
    cmdSave = CategoryButton("cmdSave", QStyle::SP_DialogSaveButton);
    lstPGroupList = NewListTable("lstPGroupList", {{{"GroupID", 80}, {"Description", 160}}});
    lblSave = new QLabel;
    lblSave->setObjectName("lblSave");
    QFont saveFont("MS Sans Serif");
    // Lets Qt pick another sans serif font where the named family is not installed.
    saveFont.setStyleHint(QFont::SansSerif);
    saveFont.setPointSizeF(13.5);
    saveFont.setBold(true);
    lblSave->setFont(saveFont);

    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(cmdAddGroup);
    top->addStretch(1);
    top->addWidget(cmdClose);
    page->addLayout(top);
    auto* body = new QHBoxLayout;
    body->addWidget(lstPGroupList, 2);
    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    build(grid);
    // The code is the key that saveGroup writes under, so here it can be read but not changed.
    txtGrpID->setReadOnly(true);
    right->addLayout(grid);
    right->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSave, 1);
    bottom->addWidget(cmdSave);
    right->addLayout(bottom);
    body->addLayout(right, 3);
    page->addLayout(body, 1);

    connect(cmdAddGroup, &QPushButton::clicked, this, &frmPGroupList::cmdAddGroup_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPGroupList::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPGroupList::cmdSave_Click);
    connect(lstPGroupList, &QAbstractItemView::clicked, this, &frmPGroupList::lstPGroupList_Click);
    connectLeaving(kPlace);
    edits_.setFields(table().fields());

    resize(632, 337);
    Form_Load();
}

frmPGroupList::~frmPGroupList() { RemoveBoxHandlers(this); }

void frmPGroupList::Form_Load() { LoadGroupList(); }

// Reads the whole table again in order of description. The query is opened before the list is
// cleared, so an exception from it leaves the old rows standing.
void frmPGroupList::LoadGroupList() {
    ErrorTail(kPlace, [this] {
        Recordset rs(gConnection,
                     "SELECT tblPartGroup.GroupID, tblPartGroup.Description From tblPartGroup ORDER BY "
                     "tblPartGroup.Description;",
                     {}, OpenMode::Forward);
        lstPGroupList->clear();
        for (; !rs.eof(); rs.moveNext()) {
            // A row without a code would have no key to be shown or saved by.
            if (rs.isNull("GroupID")) continue;
            // The code goes in twice: as the row key, which lstPGroupList_Click gets back from
            // selectedKey, and as the text of the first column.
            lstPGroupList->addRow(rs.text("GroupID"), {rs.text("GroupID"), rs.text("Description")});
        }
    });
}

bool frmPGroupList::ShowGroup(const QString& groupId) { return showStored(edits_, groupId); }

void frmPGroupList::lstPGroupList_Click() {
    ErrorTail(kPlace, [this] {
        ShowGroup(lstPGroupList->selectedKey());
        // Takes away "Part Group Saved", which would otherwise seem to speak of the category just
        // clicked.
        lblSave->clear();
    });
}

// An empty code box counts as Stored, so a caller asking for a save with no category shown is not
// told of a failure.
SaveOutcome frmPGroupList::saveGroup() {
    const QString id = txtGrpID->text();
    // Nothing shown: nothing to write.
    const SaveOutcome outcome = id.isEmpty() ? SaveOutcome::Stored : saveShown(edits_, id, kPlace, false);
    // Runs after the save and whatever its outcome, so a changed description appears at its new
    // place in the order.
    LoadGroupList();
    // Both tests are needed: with no category shown the outcome is Stored as well, though nothing
    // was written.
    if (!id.isEmpty() && outcome == SaveOutcome::Stored) lblSave->setText("Part Group Saved");
    return outcome;
}

void frmPGroupList::cmdSave_Click() { saveGroup(); }

void frmPGroupList::cmdAddGroup_Click() {
    ErrorTail(kPlace, [] {
        frmPGroupDetail& dialog = Forms::get<frmPGroupDetail>();
        Forms::show(dialog);
        dialog.setFocus();
    });
}

void frmPGroupList::cmdClose_Click() {
    ErrorTail(kPlace, [this] { Forms::close(*this); });
}

// The save goes in as a callback, so CloseRecordWindow can run it when needed and weigh its
// outcome along with the close event.
void frmPGroupList::closeEvent(QCloseEvent* event) {
    // Edits of the shown category are written as the save button writes them.
    CloseRecordWindow(*event, edits_.holdsEdits(), [this] { return saveGroup(); });
}
