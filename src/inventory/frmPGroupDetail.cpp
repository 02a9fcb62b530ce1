/*
 * Runs the category dialog on the boxes and column table inherited from PartGroupBoxes. A category
 * is loaded by LoadGroup or typed into the boxes, and saveGroup hands it to saveShown under the
 * code in txtGrpID. Whether edits_ counts as new decides if it is written whole or by its changed
 * boxes, and the save button closes the dialog only on the outcome Stored.
 */
#include "inventory/frmPGroupDetail.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"

namespace {
const QString kPlace = "frmPGroupDetail";

}  // namespace

frmPGroupDetail::frmPGroupDetail() {
    setObjectName("frmPGroupDetail");
    setWindowTitle("Part Group Detail");
    setAttribute(Qt::WA_DeleteOnClose);
    // With CustomizeWindowHint only the hints named here apply, so the frame has a title and a
    // close button but none to minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmdSave = CategoryButton("cmdSave", QStyle::SP_DialogSaveButton);
    cmdCancel = CategoryButton("cmdCancel", QStyle::SP_DialogCancelButton);
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(cmdSave);
    top->addWidget(cmdCancel);
    page->addLayout(top);
    auto* grid = new QGridLayout;
    build(grid);
    page->addLayout(grid);
    page->addStretch(1);

    connect(cmdSave, &QPushButton::clicked, this, &frmPGroupDetail::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPGroupDetail::cmdCancel_Click);
    connectLeaving(kPlace);
    edits_.setFields(table().fields());
    setFixedSize(368, 270);
}

// The boxes still exist here: Qt deletes child widgets in the QWidget destructor, which runs after
// this body.
frmPGroupDetail::~frmPGroupDetail() { RemoveBoxHandlers(this); }

void frmPGroupDetail::LoadGroup(const QString& sGrpID) {
    ErrorTail(kPlace, [&] {
        Forms::show(*this);
        setFocus();
        // saveGroup writes under the code in this box, so editing the code of a loaded category
        // would aim the save at another row.
        if (showGroup(sGrpID)) txtGrpID->setReadOnly(true);
    });
}

bool frmPGroupDetail::showGroup(const QString& id) { return showStored(edits_, id); }

SaveOutcome frmPGroupDetail::saveGroup() {
    if (txtGrpID->text().isEmpty()) {
        // What was typed stays, so that a code can still be given to it.
        MsgBox("You must first enter the group ID.", mb::OKOnly | mb::Information);
        // Anything but Stored makes cmdSave_Click leave the dialog open.
        return SaveOutcome::Failed;
    }
    // A new category, or the one of a code in use written over whole; else the boxes changed.
    return saveShown(edits_, txtGrpID->text(), kPlace, edits_.isNew());
}

void frmPGroupDetail::cmdSave_Click() {
    if (saveGroup() == SaveOutcome::Stored) closeWindow();
}

void frmPGroupDetail::cmdCancel_Click() { closeWindow(); }

void frmPGroupDetail::closeWindow() { Forms::close(*this); }
