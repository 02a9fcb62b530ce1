// The field map of the work-order window: placeholder texts of printed invoice fields with their
// values for the work order shown.
#include <QMetaType>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "workorders/frmInvoice.h"

namespace {

// Raised by the set, get and clear functions when the field map has not been built yet;
// BuildFieldMap has to run first.
[[noreturn]] void outOfRange() { throw Failure(err::SubscriptOutOfRange, "Subscript out of range"); }

QString dateForm(const QVariant& v) { return FormatDateValue(v, gDateFormat); }

QString moneyForm(const QVariant& v) { return FormatMoneyValue(v, gMoneyFormat); }

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The 5 x 5 grid of the "array" entry: cell (r, c) holds "r+10:c+10".
QList<QStringList> grid() {
    // The first cell is "10:10", and the cell in row 4, column 3 is "14:13".
    QList<QStringList> rows;
    for (int r = 0; r < 5; ++r) {
        QStringList row;
        for (int c = 0; c < 5; ++c) row << QString::number(r + 10) + ":" + QString::number(c + 10);
        rows << row;
    }
    return rows;
}

}  // namespace

// Puts the placeholder into the first free slot and returns true. The result stays a null variant
// when no slot is free or when the value cannot be read. A name already in the map is not looked
// for, so setting it twice fills two slots.
QVariant frmInvoice::setField(const QString& placeholder, const std::function<QVariant()>& value) {
    QVariant result;
    ErrorTail("frmInvoice", [&] {
        if (!fieldMap_) outOfRange();
        for (auto& slot : *fieldMap_) {
            // An empty placeholder marks a free slot, which is why ClearFieldValue resets the name
            // as well as the value.
            if (!slot.first.isEmpty()) continue;
            slot.first = placeholder;
            slot.second = QVariant();
            // The value is fetched only after the slot has its name. If the fetch fails, the
            // placeholder remains with an empty value and the slot counts as used.
            slot.second = value();
            result = true;
            return;
        }
    });
    return result;
}

QVariant frmInvoice::SetFieldValue(const QString& placeholder, const QVariant& value) {
    return setField(placeholder, [&] { return value; });
}

// Returns the first match. An unknown placeholder and one with a null value both come back as a
// null variant, so a caller cannot tell them apart by the result.
QVariant frmInvoice::GetFieldValue(const QString& placeholder) {
    QVariant result;
    ErrorTail("frmInvoice", [&] {
        if (!fieldMap_) outOfRange();
        for (const auto& slot : *fieldMap_) {
            if (slot.first == placeholder) {
                result = slot.second;
                return;
            }
        }
    });
    return result;
}

void frmInvoice::ClearFieldValue(const QString& placeholder) {
    ErrorTail("frmInvoice", [&] {
        if (!fieldMap_) outOfRange();
        // Goes on through the whole map, so every slot with this name is freed, while
        // GetFieldValue stops at the first.
        for (auto& slot : *fieldMap_)
            if (slot.first == placeholder) slot = {QString(), QVariant()};
    });
}

void frmInvoice::BuildFieldMap() {
    ErrorTail("frmInvoice", [&] {
        Recordset company = OpenCompanyRow(OpenMode::Forward);
        Recordset customer(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrder_},
                           OpenMode::Forward);
        Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {workOrder_},
                         OpenMode::Forward);
        // Replaces the whole map, so values of an earlier build do not remain. It happens after
        // the three recordsets are open: if one cannot be opened, the old map stays. The number of
        // slots is fixed here and setField adds none, so a new entry below needs a free one.
        fieldMap_ = QList<QPair<QString, QVariant>>(FieldMapSlots);
        const QVariant array = QVariant::fromValue(grid());

        // Values kept as stored are read once their placeholder is in its slot; the others are
        // read here, and a failure to read them ends the building.
        auto stored = [&](const QString& placeholder, Recordset& rs, const char* column) {
            // The column is read inside setField and its ErrorTail, so a failure costs this one
            // entry and the building goes on.
            setField(placeholder, [&] { return rs.value(column); });
        };
        auto put = [&](const QString& placeholder, const QVariant& value) {
            SetFieldValue(placeholder, value);
        };
        auto joined = [](Recordset& rs, const char* a, const char* sep1, const char* b,
                         const char* sep2 = nullptr, const char* c = nullptr) {
            // Null parts become empty text but the separators stay: "Salem", "OR" and "97301" give
            // "Salem OR, 97301", and three nulls give " , ".
            QString out = textOf(rs.value(a)) + sep1 + textOf(rs.value(b));
            if (c) out += sep2 + textOf(rs.value(c));
            return out;
        };

        // The slots are filled in the order of these calls, since the map starts out empty.
        stored("-- Your Company Name --", company, "CompanyName");
        stored("-- Your Address --", company, "Address");
        put("-- Your City State Postal --",
            joined(company, "City", " ", "StateOrProvince", ", ", "PostalCode"));
        put("-- Your Phone --", FormatPhone(company.value("PhoneNumber")));
        put("-- Your Fax --", FormatPhone(company.value("FaxNumber")));
        put("-- Date Recieved --", dateForm(header.value("DateReceived")));
        stored("-- Invoice Number --", header, "WorkorderID");
        put("-- Ship Date --", dateForm(header.value("ShipDate")));
        stored("-- Ship Via --", header, "ShipVia");
        stored("-- Your Email Address --", company, "EmailAddr");
        stored("-- Your Web Site --", company, "website");
        // Reads the customer row before its slot is taken. Without such a row the building ends
        // here, and the entries made above remain.
        put("-- Customer Name --", joined(customer, "FirstBill", " ", "LastBill"));
        stored("-- Shipping Company Name --", customer, "CompShip");
        stored("-- Company Name --", customer, "CompBill");
        stored("-- Address --", customer, "Addr1Bill");
        put("-- Shipping City, State, Postal Code --",
            joined(customer, "CityShip", " ", "StShip", ", ", "PostalShip"));
        put("-- City, State, Postal Code --",
            joined(customer, "CityBill", " ", "StBill", ", ", "PostalBill"));
        put("-- Customer Phone Number --", FormatPhone(customer.value("PhoneBill")));
        put("-- Shipping Customer Fax Number --", FormatPhone(customer.value("FaxShip")));
        stored("-- PO Number --", header, "PurchaseOrderNumber");
        stored("-- Shipping Address --", customer, "Addr1Ship");
        // The amounts come from the stored header row and are not worked out again, so changes
        // typed in the window but not yet saved do not appear in them.
        put("-- Total Payments --", moneyForm(header.value("WOPayTotal")));
        put("-- Discount Amount --", moneyForm(header.value("WODisc")));
        put("-- Shipping Total --", moneyForm(header.value("WOShippingTotal")));
        put("-- Products Total --", moneyForm(header.value("WOPartsTotal")));
        stored("-- Ship Tracking Number --", header, "ShipTracking");
        put("-- Shipping Customer Name --", joined(customer, "FirstShip", " ", "LastShip"));
        put("-- Date Finished --", dateForm(header.value("datefinished")));
        stored("-- Invoice Status --", header, "Status");
        put("-- Customer Fax Number --", FormatPhone(customer.value("FaxBill")));
        put("-- Tax 2 Total --", moneyForm(header.value("WOTax2")));
        put("-- Invoice Sub Total --", moneyForm(header.value("WOSubTotal")));
        put("-- Invoice Total --", moneyForm(header.value("WOTotal")));
        put("-- Tax 1 Total --", moneyForm(header.value("WOTax")));
        // The only entry whose value is a list of lists and does not come from a database row.
        put("array", array);
    });
}
