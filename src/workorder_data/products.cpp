/*
 * Turns a product's typed values into column and value pairs and writes them to its row in
 * tblProducts. One StoreProduct translates the struct and hands the list to the other, which looks
 * the row up by number, settles whether it is a new product and leaves the writing to
 * WriteRecordRow. ProductExists answers from a count of the same lookup.
 */
#include "workorder_data/products.h"

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"

bool ProductExists(const QString& number) {
    return gConnection.scalar("SELECT COUNT(*) FROM tblProducts WHERE PartID = ?", {number}).toLongLong() > 0;
}

void StoreProduct(const ProductValues& values, const std::function<QString()>& newPicture,
                  const std::optional<QStringList>& columns) {
    ColumnValues written;
    if (!values.description.isEmpty()) written.append({"PartDescription", values.description});
    if (!values.sku.isEmpty()) written.append({"SKUNo", values.sku});
    // The optional tells whether the flag is written, the bool inside it what is written: yes is
    // -1, the value IsStockCounted tests for, and no is 0.
    if (values.stockCounted) written.append({"Stock", *values.stockCounted ? -1 : 0});
    if (values.location) written.append({"Location", *values.location});
    const std::pair<const char*, const std::optional<qint32>*> counts[] = {{"OnHand", &values.onHand},
                                                                           {"BestQuan", &values.bestQuantity},
                                                                           {"MinQuan", &values.minQuantity},
                                                                           {"OnOrder", &values.onOrder}};
    // A count of 0 is present and is written; a missing one is skipped.
    for (const auto& [column, count] : counts)
        if (*count) written.append({column, **count});
    written.append({"PartTaxable", values.taxable ? -1 : 0});
    if (values.cost) written.append({"UnitPrice", *values.cost});
    const char* const priceColumns[] = {"RetailPrice", "RetailPriceB", "RetailPriceC", "RetailPriceD"};
    // The index ties price to column, so both arrays must keep the order A to D: prices[1] goes to
    // RetailPriceB.
    for (size_t i = 0; i < values.prices.size(); ++i)
        if (values.prices[i]) written.append({priceColumns[i], *values.prices[i]});
    if (!values.picture.isEmpty()) written.append({"ImgName", values.picture});
    StoreProduct(values.number, written, newPicture, columns);
}

void StoreProduct(const QString& number, const ColumnValues& values,
                  const std::function<QString()>& newPicture, const std::optional<QStringList>& columns) {
    Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {number});
    ColumnValues written = values;
    // With `columns` given, an absent row gets no number and `newPicture` is not called.
    if (!columns && rs.eof()) {
        written.prepend({"PartID", number});
        if (newPicture) {
            const QString picture = newPicture();
            // The answer of `newPicture` replaces an ImgName already in the list, whatever its
            // letter case, so an empty answer leaves the new product without one.
            written.removeIf(
                [](const auto& value) { return value.first.compare("ImgName", Qt::CaseInsensitive) == 0; });
            if (!picture.isEmpty()) written.append({"ImgName", picture});
        }
    }
    WriteRecordRow(rs, written, columns);
}
