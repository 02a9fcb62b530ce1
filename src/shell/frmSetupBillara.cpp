#include "shell/frmSetupBillara.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/artwork.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "shell/frmErr.h"

namespace {
const QString kPlace = "frmSetupBillara";
}  // namespace

frmSetupBillara::frmSetupBillara(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSetupBillara");
    setWindowTitle("Setup Billara Defaults");
    setWindowIcon(ProgramIcon());

    auto* page = new QVBoxLayout(this);
    Label1 =
        new QLabel("Thank You for Downloading Billara please take a minute and setup your company defaults.");
    Label1->setObjectName("Label1(0)");
    Label1->setWordWrap(true);
    QFont heading("MS Sans Serif");
    heading.setStyleHint(QFont::SansSerif);
    heading.setPointSize(12);
    heading.setBold(true);
    Label1->setFont(heading);
    page->addWidget(Label1);

    // The wizard offers the first five currencies only.
    fmCompany = BuildCompanyFrame(*this, CurrencyFormatChoices().mid(0, 5), false);
    fmCompany->setObjectName("fmCompany");
    page->addWidget(fmCompany, 1);
    taxPage = BuildTaxFrames(*this);
    taxPage->hide();
    page->addWidget(taxPage, 1);

    cmdNext = new QPushButton("NEXT");
    cmdNext->setObjectName("cmdNext");
    cmdNext->setMinimumSize(110, 32);
    cmdNext->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdNext);
    page->addLayout(row);
    connect(cmdNext, &QPushButton::clicked, this, &frmSetupBillara::cmdNext_Click);

    // A fixed dialog: a window manager adds no resize border to it.
    setFixedSize(sizeHint().expandedTo(QSize(600, 520)));
    Form_Load();
}

bool frmSetupBillara::onFirstPage() const { return !fmCompany->isHidden(); }

void frmSetupBillara::Form_Load() {
    ErrorTail(kPlace, [this] {
        Recordset company = OpenCompanyRow();
        unsetCursor();
        LoadCompanyControls(*this, company);
        company.close();
    });
}

void frmSetupBillara::cmdNext_Click() {
    if (onFirstPage()) {
        // On to the tax page; nothing is written yet, and there is no way back.
        fmCompany->hide();
        taxPage->show();
        cmdNext->setText("DONE");
        return;
    }
    save();
}

void frmSetupBillara::save() {
    ErrorTail(kPlace, [this] {
        Recordset company = OpenCompanyRow();
        // The assignments reach the file only with update(): a box whose text does not convert
        // (a rate typed with "%") is reported, naming it, and nothing is stored.
        SaveCompanyControls(*this, company);
        company.update();
        company.close();
        gMoneyFormat = MoneyFormatFor(cboCurrency->currentText());
        gDateFormat = DateFormatFor(cboDateFormat->currentText());
        MsgBox("Update Complete", mb::OKOnly);
        accept();
    });
}
