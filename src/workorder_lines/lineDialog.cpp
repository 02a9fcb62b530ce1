/*
 * Runs the window frame around a work order's line: searches that fill a list, price levels that
 * feed one price box, and the save buttons. A derived dialog builds its details box and then calls
 * layOut, which places and connects the parts; GetInvoice has to name the work order before a
 * save. Both save buttons meet in saveLine, which calls the derived storeLine and, when a line was
 * stored, marks the boxes unchanged and tells the windows that show the work order. The searches
 * go through the derived fillList.
 */
#include "workorder_lines/lineDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "platform/core/errors.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_lines/lineDialogParts.h"
#include "workorder_lines/storedRow.h"

// cboPricing_Change uses a level's position here to pick one of txtA to txtD, so reordering these
// texts would fetch the wrong price.
const QStringList& PriceLevelChoices() {
    static const QStringList levels = {"A - Retail", "B - Pricing Level B", "C - Pricing Level C",
                                       "D - Pricing Level D"};
    return levels;
}

LineDialog::LineDialog(const LineDialogLook& look) : look_(look) {
    using namespace linedialog;
    setObjectName(look_.name);
    setWindowTitle(look_.windowTitle);
    // Closing the dialog deletes it, so it has to be created with new, and a pointer kept by a
    // caller dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    cboPricing = kit::choiceBox("cboPricing", PriceLevelChoices(), false);
    txtA = levelBox("txtA");
    txtB = levelBox("txtB");
    txtC = levelBox("txtC");
    txtD = levelBox("txtD");
    cmdSaveCont = kit::button("cmdSaveCont", "Save and Add Another");
    cmdSaveClose = kit::button("cmdSaveClose", "Save and Close");
    cmdCancel = kit::button("cmdCancel", "Cancel");
    txtPNum = kit::textBox("txtPNum");
    txtDescSearch = kit::textBox("txtDescSearch");
    cmdFindNumber =
        kit::pictureButton("cmdFindNumber", QStyle::SP_FileDialogContentsView, look_.findNumberTip);
    cmdFindDesc = kit::pictureButton("cmdFindDesc", QStyle::SP_FileDialogContentsView, look_.findDescTip);
    cmdClear = kit::button("cmdClear", "Clear Search");
    lvItems = kit::named<ListView>("lvItems");
    lvItems->setMinimumHeight(200);
}

// Runs while the boxes still exist, since QWidget's destructor deletes the children only later;
// the handler that layOut sets on txtPNum holds a pointer to this dialog.
LineDialog::~LineDialog() { RemoveBoxHandlers(this); }

// To be called once, after the details box is filled: the window takes one layout, and its size is
// fixed from the content at the end. cboPricing is connected but not placed here, which leaves its
// place to the derived dialog.
void LineDialog::layOut(QGroupBox* details, CurrencyBox* levelPrice) {
    using namespace linedialog;
    levelPrice_ = levelPrice;
    watchBoxes(details);
    auto* root = new QVBoxLayout(this);
    // No outer margin, so that the title band reaches the window's edges; the rows below bring
    // their own 8 pixels at the sides.
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(
        kit::band(look_.band, {.colour = QColor(look_.bandColour), .centred = true, .margin = 8}).widget);

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(8, 0, 8, 0);
    upper->addWidget(details, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(levelFrame(txtA, txtB, txtC, txtD));
    side->addWidget(kit::commandFrame("Options", {cmdSaveCont, cmdSaveClose}, cmdCancel));
    upper->addLayout(side);
    root->addLayout(upper);

    auto* search = new QGroupBox(look_.search);
    auto* sg = new QGridLayout(search);
    sg->addWidget(new QLabel(look_.numberLabel), 0, 0, 1, 2);
    sg->addWidget(new QLabel(look_.descLabel), 0, 2, 1, 2);
    sg->addWidget(txtPNum, 1, 0);
    sg->addWidget(cmdFindNumber, 1, 1);
    sg->addWidget(txtDescSearch, 1, 2);
    sg->addWidget(cmdFindDesc, 1, 3);
    sg->addWidget(cmdClear, 1, 4);
    sg->addWidget(lvItems, 2, 0, 1, 5);
    sg->setColumnStretch(0, 1);
    sg->setColumnStretch(2, 2);
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(8, 0, 8, 0);
    lower->addWidget(search);
    root->addLayout(lower, 1);
    // A fixed dialog: a window manager adds no resize border to it.
    setFixedSize(sizeHint().expandedTo(QSize(600, look_.height)));

    // Connected last: cboPricing_Change writes through levelPrice_, which is null until this
    // method sets it.
    connect(cboPricing, &QComboBox::currentTextChanged, this, &LineDialog::cboPricing_Change);
    connect(cmdCancel, &QPushButton::clicked, this, &LineDialog::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &LineDialog::cmdClear_Click);
    connect(cmdFindDesc, &QPushButton::clicked, this, &LineDialog::cmdFindDesc_Click);
    connect(cmdFindNumber, &QPushButton::clicked, this, &LineDialog::cmdFindNumber_Click);
    connect(cmdSaveClose, &QPushButton::clicked, this, &LineDialog::cmdSaveClose_Click);
    connect(cmdSaveCont, &QPushButton::clicked, this, &LineDialog::cmdSaveCont_Click);
    connect(lvItems, &ListView::columnClick, this, &LineDialog::lvItems_ColumnClick);
    OnKeyDown(txtPNum, [this](int key) { txtPNum_KeyDown(key); });
}

void LineDialog::GetInvoice(const QString& sInvID) {
    ErrorTail(QString(look_.name) + "Get Invoice", [&] {
        workOrder_ = sInvID;
        // Built from the look's title and not the current one, so that a second call replaces the
        // work order named there instead of adding another.
        setWindowTitle(WorkOrderDialogTitle(look_.windowTitle, workOrder_));
    });
}

void LineDialog::cmdFindNumber_Click() {
    ErrorTail(QString(look_.name) + " Find Number", [&] { fillList(look_.numberColumn, txtPNum->text()); });
}

void LineDialog::cmdFindDesc_Click() {
    ErrorTail(QString(look_.name) + " Find Desc", [&] { fillList(look_.descColumn, txtDescSearch->text()); });
}

// Lists every row again; the search boxes keep their texts.
void LineDialog::cmdClear_Click() {
    ErrorTail(QString(look_.name) + " Clear Search", [&] { fillList({}, {}); });
}

void LineDialog::txtPNum_KeyDown(int keyCode) {
    if (keyCode == 13) cmdFindNumber_Click();
}

void LineDialog::lvItems_ColumnClick(int column) {
    ErrorTail(QString(look_.name) + " list Click", [&] { ToggleColumnSort(*lvItems, column, true); });
}

void LineDialog::cboPricing_Change() {
    ErrorTail("cboPricing_Change",
              [&] {
                  const int level = PriceLevelChoices().indexOf(cboPricing->currentText());
                  // A text that is none of the four levels, such as an empty one, leaves the price
                  // as it was. "C - Pricing Level C" is at position 2, which picks txtC.
                  if (level < 0) return;
                  const QLineEdit* box = QList<QLineEdit*>{txtA, txtB, txtC, txtD}[level];
                  levelPrice_->setValue(Currency::fromText(box->text()));
              },
              {err::TypeMismatch});
}

bool LineDialog::saveLine(const QString& place) {
    bool stored = false;
    // A work order deleted at another workstation is said, and the line stays typed.
    const bool ran = RowSaveTail(place, [&] { stored = storeLine(); });
    // Two ways to fail: the body threw, or storeLine ended normally with false, having stored
    // nothing. Both skip markUnchanged, so the typed line isn't taken for a saved one.
    if (!ran || !stored) return false;
    markUnchanged();
    WorkOrderRowsChanged(workOrder_, look_.refreshed);
    return true;
}

SaveOutcome LineDialog::saveTyped() {
    return saveLine(QString(look_.name) + " Save Close") ? SaveOutcome::Stored : SaveOutcome::Failed;
}

void LineDialog::cmdSaveClose_Click() {
    if (saveTyped() == SaveOutcome::Stored) close();
}

void LineDialog::cmdSaveCont_Click() { saveLine(QString(look_.name) + " Save More"); }

void LineDialog::cmdCancel_Click() {
    ErrorTail(look_.name, [&] { close(); });
}
