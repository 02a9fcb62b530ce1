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
    Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {values.number});
    QString picture = values.picture;
    if (columns) {
        if (rs.eof()) throw Failure(err::NoCurrentRecord, "No current record.");
        rs.writeOnly(*columns);
    } else if (rs.eof()) {
        rs.addNew();
        rs.setValue("PartID", values.number);
        if (newPicture) picture = newPicture();
    }
    if (!values.description.isEmpty()) rs.setValue("PartDescription", values.description);
    if (!values.sku.isEmpty()) rs.setValue("SKUNo", values.sku);
    if (values.stockCounted) rs.setValue("Stock", *values.stockCounted ? -1 : 0);
    if (values.location) rs.setValue("Location", *values.location);
    const std::pair<const char*, const std::optional<qint32>*> counts[] = {{"OnHand", &values.onHand},
                                                                           {"BestQuan", &values.bestQuantity},
                                                                           {"MinQuan", &values.minQuantity},
                                                                           {"OnOrder", &values.onOrder}};
    for (const auto& [column, count] : counts)
        if (*count) rs.setValue(column, **count);
    rs.setValue("PartTaxable", values.taxable ? -1 : 0);
    if (values.cost) rs.setValue("UnitPrice", *values.cost);
    const char* const priceColumns[] = {"RetailPrice", "RetailPriceB", "RetailPriceC", "RetailPriceD"};
    for (size_t i = 0; i < values.prices.size(); ++i)
        if (values.prices[i]) rs.setValue(priceColumns[i], *values.prices[i]);
    if (!picture.isEmpty()) rs.setValue("ImgName", picture);
    rs.update();
}
