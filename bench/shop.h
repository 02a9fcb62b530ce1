#pragma once
#include <QDate>
#include <QString>
#include <cstdint>

class Connection;

// A shop's worth of made-up data, the same for the same seed and size.
enum class ShopSize { Small, Medium, Large, XLarge };

struct ShopCounts {
    int customers = 0;
    int workOrders = 0;  // each with 6 product and 3 labour lines
    int products = 0;
    int labourCodes = 0;
};

ShopCounts CountsFor(ShopSize size);
// "small", "medium", "large" or "xlarge"; false for any other name.
bool ParseShopSize(const QString& name, ShopSize* size);
QString ShopSizeName(ShopSize size);

// What the measurements need to find in a generated shop.
struct Shop {
    ShopCounts counts;
    QString tenLines;            // a work order with 10 lines (7 product, 3 labour)
    QString twoHundredLines;     // a work order with 200 lines (140 product, 60 labour)
    QString fivePages;           // a work order whose invoice runs to five pages
    qint32 fleetCustomer = 0;    // a customer with many completed, unpaid work orders
    QDate reportFrom, reportTo;  // the last full year of the shop's work orders
};

// Lines of the work order whose invoice fills five pages.
constexpr int kFivePageLines = 100;

// Fills the database that `db` is open on (a copy of the template) with a shop: customers,
// products, labour codes and work orders received over ten years up to the end of 2025, each
// with its customer copy, equipment, lines, stored totals and payments. Most work orders are
// completed; one in five is still open, in work or on hold; one in twenty is voided. The statuses
// are the texts the work-order window writes. Everything is written in one transaction through
// prepared statements; then the tables are analysed for the query planner.
Shop GenerateShop(Connection& db, ShopSize size, uint64_t seed);
// What GenerateShop makes for a size, without making it (for a shop kept from an earlier run).
Shop DescribeShop(const ShopCounts& counts);
