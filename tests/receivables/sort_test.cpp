#include <gtest/gtest.h>

#include "platform/ui/listview.h"
#include "receivables/modListSort.h"

namespace {
QString repeat(char c, int n) { return QString(n, QChar(c)); }

QStringList column(const ListView& v, int c) {
    QStringList out;
    for (int i = 0; i < v.count(); ++i) out << v.text(i, c);
    return out;
}
}  // namespace

TEST(TypedSort, KeysOfDatesAndNumbers) {
    struct Case {
        const char* kind;
        QString shown;
        QString key;
    } cases[] = {
        {"DATE", "3/5/2024", "20240305000000"},
        {"DATE", "12/31/2023 4:07:09 PM", "20231231160709"},
        {"DATE", "12/31/2023 4:07 PM", "20231231160700"},
        {"DATE", "", ""},
        {"DATE", "Completed", ""},
        {"DATE", "2/30/2024", ""},
        {"NUMBER", "42", repeat('0', 28) + "42." + repeat('0', 30)},
        {"NUMBER", "0", repeat('0', 30) + "." + repeat('0', 30)},
        {"NUMBER", "-42", "&" + repeat('9', 28) + "57." + repeat('9', 30)},
        {"NUMBER", "-1.5", "&" + repeat('9', 29) + "8.4" + repeat('9', 29)},
        {"NUMBER", "0.1", repeat('0', 30) + ".1" + repeat('0', 29)},
        {"NUMBER", "1,234.5", repeat('0', 26) + "1234.5" + repeat('0', 29)},
        {"NUMBER", "12abc", ""},
        {"NUMBER", "", ""},
    };
    for (const Case& c : cases) {
        const QString key = QString(c.kind) == "DATE" ? DateSortKey(c.shown) : NumberSortKey(c.shown);
        EXPECT_EQ(key, c.key) << c.kind << " " << c.shown.toStdString();
    }
    EXPECT_EQ(ComplementDigits("012.5"), "987.4");
    EXPECT_EQ(ComplementDigits("-3"), " 6");
}

TEST(TypedSort, NumbersAndDatesSortByMeaningAndShowTheirTexts) {
    ListView v;
    v.setColumns({"Number", "Received", "Name"});
    const QStringList numbers = {"7", "-1.5", "42", "", "0", "-42", "x"};
    const QStringList dates = {"3/5/2024",  "12/31/2023", "",        "3/5/2024 9:00:00 AM",
                               "Completed", "1/2/2025",   "3/4/2024"};
    for (int i = 0; i < numbers.size(); ++i)
        v.addRow(numbers[i], {numbers[i], dates[i], QString("n%1").arg(i)});

    // Each call flips the direction, whichever column was sorted before. The list starts ascending.
    SortListByType(v, 1, "number");
    EXPECT_EQ(column(v, 0), (QStringList{"42", "7", "0", "-1.5", "-42", "", "x"}));
    SortListByType(v, 1, "NUMBER");
    EXPECT_EQ(column(v, 0), (QStringList{"", "x", "-42", "-1.5", "0", "7", "42"}));
    EXPECT_EQ(v.key(2), "-42");  // rows move whole

    SortListByType(v, 2, "DATE");  // descending
    EXPECT_EQ(column(v, 1).mid(0, 5),
              (QStringList{"1/2/2025", "3/5/2024 9:00:00 AM", "3/5/2024", "3/4/2024", "12/31/2023"}));
    SortListByType(v, 2, "Date");  // ascending: blanks and non-dates first
    EXPECT_EQ(column(v, 1).mid(2),
              (QStringList{"12/31/2023", "3/4/2024", "3/5/2024", "3/5/2024 9:00:00 AM", "1/2/2025"}));
    EXPECT_EQ(v.rows().sortKey(), 1);
    EXPECT_TRUE(v.rows().isSorted());

    // Any other kind compares the shown texts.
    SortListByType(v, 3, "STRING");
    EXPECT_EQ(v.rows().sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(v, 2).first(), "n6");

    // A typed column keeps its kind: a refill, and a row added while sorting is on, are ordered
    // by meaning in the same direction.
    SortListByType(v, 1, "NUMBER");  // ascending by number
    v.setSorted(false);
    v.clear();
    for (int i = 0; i < numbers.size(); ++i) v.addRow(numbers[i], {numbers[i], dates[i]});
    v.setSorted(true);
    EXPECT_EQ(column(v, 0), (QStringList{"", "x", "-42", "-1.5", "0", "7", "42"}));
    v.addRow("10", {"10"});
    EXPECT_EQ(column(v, 0).mid(5), (QStringList{"7", "10", "42"}));
    // Sorted as text, the same column compares its texts again.
    SortListByType(v, 1, "STRING");  // descending
    v.setSorted(false);
    v.setSorted(true);
    EXPECT_EQ(column(v, 0), (QStringList{"x", "7", "42", "10", "0", "-42", "-1.5", ""}));
}
