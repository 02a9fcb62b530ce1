/*
 * Checks that a column table sets a list's headers, widths, alignment, hiding and sorting.
 * NewListTable builds a new list from such a table, and SetColumnTable applies one to a list that
 * already exists; rows are then added and read back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lists/listTable.h"

namespace {
QStringList firstColumn(const ListView& v) {
    QStringList out;
    for (int i = 0; i < v.count(); ++i) out << v.text(i, 0);
    return out;
}
int byNumber(const QString& a, const QString& b) { return a.toInt() - b.toInt(); }
}  // namespace

TEST(ColumnTable, GivesEachColumnItsHeaderWidthAlignmentAndVisibility) {
    ListView* v = NewListTable("lstThings", {{HiddenColumn("ID"),
                                              {"Name", 150},
                                              {"Amount", 80, Qt::AlignRight},
                                              {"Carried", 0},
                                              HiddenColumn("Also carried")}});
    // With no parent given, the list belongs to the test, and the unique_ptr deletes it.
    std::unique_ptr<ListView> owner(v);
    EXPECT_EQ(v->objectName(), "lstThings");
    v->addRow("k", {"1", "a", "2.00", "c", "d"});
    const struct {
        QString header;
        int width;
        bool hidden;
        Qt::Alignment alignment;
    } cases[] = {{"ID", 0, true, Qt::AlignLeft},
                 {"Name", 150, false, Qt::AlignLeft},
                 {"Amount", 80, false, Qt::AlignRight},
                 {"Carried", 0, false, Qt::AlignLeft},
                 {"Also carried", 0, true, Qt::AlignLeft}};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(cases[c].header.toStdString());
        EXPECT_EQ(v->rows().headerData(c, Qt::Horizontal).toString(), cases[c].header);
        EXPECT_EQ(v->isColumnHidden(c), cases[c].hidden);
        // Qt reports width 0 for a hidden column, so the comparison would prove nothing there.
        if (!cases[c].hidden) {
            EXPECT_EQ(v->columnWidth(c), cases[c].width);
        }
        const QVariant align = v->rows().data(v->rows().index(0, c), Qt::TextAlignmentRole);
        // No stored alignment counts as left; the mask below drops the vertical flags.
        const Qt::Alignment shown = align.isNull() ? Qt::AlignLeft : Qt::Alignment(align.toInt());
        EXPECT_EQ(shown & Qt::AlignHorizontal_Mask, cases[c].alignment);
    }
    EXPECT_TRUE(v->isColumnHidden(v->rows().keyColumn()));  // the key stays hidden
}

TEST(ColumnTable, SortColumnAndComparatorsTakeEffectWhenSortingIsOn) {
    ListView v;
    SetColumnTable(v, {.columns = {{"Number", 60, Qt::AlignRight, false, byNumber}, {"Name", 100}},
                       .sortColumn = 0,
                       .order = Qt::DescendingOrder});
    // These values sort differently as text: highest first, numbers give 100, 25, 9, while text
    // gives 9, 25, 100.
    for (const char* n : {"9", "100", "25"}) v.addRow(n, {n, "x"});
    EXPECT_EQ(firstColumn(v), (QStringList{"9", "100", "25"}));  // sorting stays off until the fill asks
    v.setSorted(true);
    EXPECT_EQ(firstColumn(v), (QStringList{"100", "25", "9"}));  // by the number, highest first

    // Without a sort column the list keeps its own; a column without a comparator compares codes.
    ListView plain;
    // Set before the table is applied, to show that it survives a table without a sort column.
    plain.rows().setSortKey(1);
    SetColumnTable(plain, {{{"Number", 60}, {"Name", 100}}});
    for (const char* n : {"9", "100", "25"}) plain.addRow(n, {n, n});
    plain.setSorted(true);
    EXPECT_EQ(plain.rows().sortKey(), 1);
    // Character codes put "1" before "2" before "9", so ascending text gives this order.
    EXPECT_EQ(firstColumn(plain), (QStringList{"100", "25", "9"}));
}
