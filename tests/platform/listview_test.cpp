#include "platform/ui/listview.h"

#include <gtest/gtest.h>

#include "platform/core/failure.h"

namespace {
QStringList firstColumn(const ListView& v) {
    QStringList out;
    for (int i = 0; i < v.count(); ++i) out << v.text(i, 0);
    return out;
}
}  // namespace

TEST(ListView, SortsByCharacterCodesOnlyWhileSortingIsOn) {
    ListView v;
    v.setColumns({"Number", "Name"});
    for (const char* t : {"999", "b", "1000", "B", "", "a"}) v.addRow(QString("k") + t, {t, "x"});
    EXPECT_EQ(firstColumn(v), (QStringList{"999", "b", "1000", "B", "", "a"}));
    v.setSorted(true);
    EXPECT_EQ(firstColumn(v), (QStringList{"", "1000", "999", "B", "a", "b"}));
    EXPECT_EQ(v.addRow("k10", {"10"}), 1);  // a row added while sorting is on takes its place
    EXPECT_EQ(v.text(1, 1), "");
    v.rows().setSortKey(0, Qt::DescendingOrder);
    EXPECT_EQ(firstColumn(v), (QStringList{"b", "a", "B", "999", "1000", "10", ""}));
    v.rows().setSortKey(0);
    v.rows().setCompare(0, [](const QString& a, const QString& b) {
        return a.toInt() < b.toInt() ? -1 : a.toInt() > b.toInt() ? 1 : 0;
    });
    EXPECT_EQ(firstColumn(v).mid(4), (QStringList{"10", "999", "1000"}));
}

TEST(ListView, SelectedKeyFollowsItsRowAndFailsWithoutOne) {
    ListView v;
    v.setColumns({"Shown"});
    EXPECT_TRUE(v.isColumnHidden(v.rows().keyColumn()));
    v.addRow("key-b", {"b"});
    v.addRow("key-a", {"a"});
    try {
        v.selectedKey();
        FAIL() << "no failure without a selected row";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 91);
    }
    v.selectRow(0);
    EXPECT_EQ(v.selectedKey(), "key-b");
    v.setSorted(true);
    EXPECT_EQ(v.selectedRow(), 1);
    EXPECT_EQ(v.selectedKey(), "key-b");
    v.clear();
    EXPECT_EQ(v.selectedRow(), -1);
    EXPECT_TRUE(v.isColumnHidden(v.rows().keyColumn()));
}

TEST(ListView, ColumnClickFlipsTheDirectionAndMayKeepSorting) {
    ListView v;
    v.setColumns({"Number", "Stock"});
    for (const char* t : {"b", "a", "c"}) v.addRow(t, {t, "1"});
    // Ascending is the starting direction, so a first click sorts descending.
    ToggleColumnSort(v, 0, true);
    EXPECT_EQ(firstColumn(v), (QStringList{"c", "b", "a"}));
    ToggleColumnSort(v, 0, true);
    EXPECT_EQ(firstColumn(v), (QStringList{"a", "b", "c"}));
    ToggleColumnSort(v, 1, true);  // another column flips too
    EXPECT_EQ(v.rows().sortKey(), 1);
    EXPECT_EQ(v.rows().sortOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(v.rows().isSorted());

    ToggleColumnSort(v, 0, false);
    EXPECT_EQ(firstColumn(v), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(v.rows().isSorted());
    v.addRow("0", {"0"});
    EXPECT_EQ(v.text(3, 0), "0");
}

TEST(ListView, SortsByTheHiddenKeyAsText) {
    ListView v;
    v.setColumns({"Shown"});
    for (const char* k : {"9", "10", "100", "2"}) v.addRow(k, {QString("row ") + k});
    v.sortByKey();
    EXPECT_EQ(firstColumn(v), (QStringList{"row 10", "row 100", "row 2", "row 9"}));
    EXPECT_EQ(v.addRow("1", {"row 1"}), 0);
}
