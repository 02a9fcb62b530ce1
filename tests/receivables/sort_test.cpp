#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/ui/listview.h"
#include "receivables/listWindowParts.h"
#include "receivables/modListSort.h"

namespace {
QStringList column(const ListView& v, int c) {
    QStringList out;
    for (int i = 0; i < v.count(); ++i) out << v.text(i, c);
    return out;
}
constexpr double none = ListModel::kNoValue;
}  // namespace

TEST(TypedSort, ValuesOfStoredDatesAndNumbers) {
    const double day = double(QDate(2024, 3, 5).toJulianDay());
    EXPECT_EQ(listwindow::dateValue(QDate(2024, 3, 5)), day);
    EXPECT_EQ(listwindow::dateValue(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), day + 0.75);
    EXPECT_EQ(listwindow::dateValue(QVariant()), none);
    EXPECT_EQ(listwindow::dateValue(QDate()), none);
    EXPECT_EQ(listwindow::numberValue("1000"), 1000);
    EXPECT_EQ(listwindow::numberValue("-1.5"), -1.5);
    EXPECT_EQ(listwindow::numberValue("12abc"), none);
    EXPECT_EQ(listwindow::numberValue(""), none);
}

TEST(TypedSort, NumbersAndDatesSortByTheValuesTheRowsCarry) {
    ListView v;
    v.setColumns({"Number", "Received", "Name"});
    // The texts say nothing of the order (no reader of them would give it): only the values do.
    const QStringList numbers = {"7", "-1.5", "42", "", "0", "-42", "x"};
    const QList<double> numberValues = {7, -1.5, 42, none, 0, -42, none};
    const QStringList dates = {"c", "a", "", "e", "Completed", "g", "b"};
    const QList<double> dateValues = {3.5, 1, none, 4, none, 9, 3};
    for (int i = 0; i < numbers.size(); ++i)
        v.addRow(numbers[i], {numbers[i], dates[i], QString("n%1").arg(i)}, {numberValues[i], dateValues[i]});

    // Each call flips the direction, whichever column was sorted before. The list starts ascending.
    SortListByType(v, 1, "number");
    EXPECT_EQ(column(v, 0), (QStringList{"42", "7", "0", "-1.5", "-42", "", "x"}));
    SortListByType(v, 1, "NUMBER");
    EXPECT_EQ(column(v, 0), (QStringList{"", "x", "-42", "-1.5", "0", "7", "42"}));
    EXPECT_EQ(v.key(2), "-42");  // rows move whole

    SortListByType(v, 2, "DATE");  // descending
    EXPECT_EQ(column(v, 1).mid(0, 5), (QStringList{"g", "e", "c", "b", "a"}));
    SortListByType(v, 2, "Date");  // ascending: rows without a date first
    EXPECT_EQ(column(v, 1).mid(2), (QStringList{"a", "b", "c", "e", "g"}));
    EXPECT_EQ(v.rows().sortKey(), 1);
    EXPECT_TRUE(v.rows().isSorted());

    // Any other kind compares the shown texts.
    SortListByType(v, 3, "STRING");
    EXPECT_EQ(v.rows().sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(v, 2).first(), "n6");

    // A typed column keeps its kind: a refill, and a row added while sorting is on, are ordered
    // by value in the same direction.
    SortListByType(v, 1, "NUMBER");  // ascending by number
    v.setSorted(false);
    v.clear();
    for (int i = 0; i < numbers.size(); ++i) v.addRow(numbers[i], {numbers[i], dates[i]}, {numberValues[i]});
    v.setSorted(true);
    EXPECT_EQ(column(v, 0), (QStringList{"", "x", "-42", "-1.5", "0", "7", "42"}));
    v.addRow("10", {"10"}, {10});
    EXPECT_EQ(column(v, 0).mid(5), (QStringList{"7", "10", "42"}));
    // Sorted as text, the same column compares its texts again.
    SortListByType(v, 1, "STRING");  // descending
    v.setSorted(false);
    v.setSorted(true);
    EXPECT_EQ(column(v, 0), (QStringList{"x", "7", "42", "10", "0", "-42", "-1.5", ""}));
}
