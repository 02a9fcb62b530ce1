#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "lists/recordTable.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;
class Recordset;

// The boxes that the company settings window and the set-up wizard share: the company's
// details, the display formats and the tax set-up, each bound to its column of tblMCI.
struct CompanyControls {
    // 0 name, 1 street, 2 city, 3 phone, 4 fax, 5 e-mail, 6 web site, 7 state, 8 postal code,
    // 9 mail server, 10 next work-order number (the company window only; null in the wizard).
    QLineEdit* txtCompany[11] = {};
    QComboBox* cboCurrency = nullptr;
    QComboBox* cboDateFormat = nullptr;

    QGroupBox* Frame2 = nullptr;  // "How Do You Charge Tax?"
    QComboBox* cboHowManyTaxes = nullptr;
    QGroupBox* Frame3 = nullptr;  // "Tax Rate 1 Options"
    QLineEdit* txtTax1 = nullptr;
    QLineEdit* txtTax1Rate = nullptr;
    QGroupBox* Frame4 = nullptr;  // "Tax Rate 2 Options"
    QLineEdit* txtTax2 = nullptr;
    QLineEdit* txtTax2Rate = nullptr;
    QComboBox* cboChargeTaxOpt = nullptr;
};

// The host name shown in the mail-server box while no server is set.
QString ExampleMailServer();

// Builds the frame "Basic Company Information"; with `invoiceNumber` it holds "Start Inv. Number"
// too. `currencies` is the list of the currency box.
QGroupBox* BuildCompanyFrame(CompanyControls& c, const QStringList& currencies, bool invoiceNumber);
// Builds the three tax frames, one below the other, in one panel.
QWidget* BuildTaxFrames(CompanyControls& c);

// Puts a stored choice text into a choice box: its list entry when it has one, otherwise the
// text itself as an extra entry, so that it shows and is saved again. "" leaves the box empty.
void SetChoiceText(QComboBox& box, const QString& text);

// The boxes with their columns of the company row, captioned as their labels: a null shows as an
// empty box; an empty box leaves its column as it is; a rate is stored as a fraction of its
// percentage; a number box whose text is not a number fails with error 13 naming the box.
RecordTable CompanyTable(const CompanyControls& c);

// Fills the boxes from the company row, in column order, a null as an empty box.
void LoadCompanyControls(CompanyControls& c, const Recordset& company);

// Assigns every box that is not empty to its column, in column order. A number box whose text is
// not a number fails with error 13 naming the box; the row is then left for the caller not to
// update, so that nothing is stored.
void SaveCompanyControls(CompanyControls& c, Recordset& company);
