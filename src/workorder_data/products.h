#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "lists/recordTable.h"
#include "platform/core/currency.h"

// The products (tblProducts). The product window and the work-order window, which adds a product
// that a line names, both store a product through StoreProduct.

// True when a product has the number `number` (letter case ignored).
bool ProductExists(const QString& number);

// What a save of a product writes. A value left out, an empty text and an empty picture name
// leave the column as it is (of a new product: unset).
struct ProductValues {
    QString number = {};
    QString description = {};
    QString sku = {};
    std::optional<bool> stockCounted = {};
    std::optional<QString> location = {};
    std::optional<qint32> onHand = {}, bestQuantity = {}, minQuantity = {}, onOrder = {};
    bool taxable = false;
    // The cost, then the retail prices A to D.
    std::optional<Currency> cost = {};
    std::array<std::optional<Currency>, 4> prices = {};
    QString picture = {};
};

// Stores `values` into the product numbered values.number, or into a new product when none has
// that number; for a new product `newPicture`, when given, tells the picture name it keeps
// instead of values.picture. A product saved under another number than the one it was loaded
// under is thus a new product; the caller first makes sure that the number is not taken
// (ProductExists). With `columns`, the stored product is written and only those of its columns
// (the product window's changed boxes); a product no longer stored fails with 3021 and nothing is
// added. Shows nothing; failures throw.
void StoreProduct(const ProductValues& values, const std::function<QString()>& newPicture = {},
                  const std::optional<QStringList>& columns = std::nullopt);
// The same with the values as columns of tblProducts (the product window's boxes), for the product
// numbered `number`; a new product's picture name is the value of ImgName, or what `newPicture`
// gives.
void StoreProduct(const QString& number, const ColumnValues& values,
                  const std::function<QString()>& newPicture = {},
                  const std::optional<QStringList>& columns = std::nullopt);
