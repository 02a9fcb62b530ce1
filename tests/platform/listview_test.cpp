#include "platform/ui/listview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <functional>
#include <random>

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

// A fill tells the view of its rows once; whatever comes before that (a removal, a clear, a
// sorted insert, a selection, a cell change) still finds the view and the rows in step.
TEST(ListView, RowsAddedInAFillReachTheViewWhateverComesNext) {
    struct Case {
        const char* name;
        std::function<void(ListView&)> next;
        QStringList rows;
    } cases[] = {
        {"nothing", [](ListView&) {}, {"c", "a", "b"}},
        {"remove the last", [](ListView& v) { v.rows().removeRow(2); }, {"c", "a"}},
        {"clear", [](ListView& v) { v.clear(); }, {}},
        {"clear and add",
         [](ListView& v) {
             v.clear();
             v.addRow("d", {"d"});
         },
         {"d"}},
        {"sort", [](ListView& v) { v.setSorted(true); }, {"a", "b", "c"}},
        {"a sorted insert",
         [](ListView& v) {
             v.setSorted(true);
             v.addRow("0", {"0"});
         },
         {"0", "a", "b", "c"}},
        {"change a cell", [](ListView& v) { v.rows().setText(2, 0, "z"); }, {"c", "a", "z"}},
    };
    for (const Case& c : cases) {
        ListView v;
        v.setColumns({"Shown"});
        v.resize(300, 200);
        v.show();
        for (const char* t : {"c", "a", "b"}) v.addRow(t, {t});
        c.next(v);
        QCoreApplication::processEvents();
        EXPECT_EQ(firstColumn(v), c.rows) << c.name;
        ASSERT_EQ(v.model()->rowCount(), c.rows.size()) << c.name;
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(v.model()->index(i, 0).data().toString(), c.rows[i]) << c.name;
    }
    // The last row added can be selected at once, before the view has been told of it.
    ListView v;
    v.setColumns({"Shown"});
    for (const char* t : {"a", "b"}) v.addRow(t, {t});
    v.selectRow(1);
    EXPECT_EQ(v.selectedKey(), "b");
    EXPECT_EQ(v.model()->rowCount(), 2);
}

namespace {
// A fill of `n` rows "r0000" ... in their sorted order, which sorts the list once it is complete
// (as the list windows do); `ends` counts those ends.
void fillRows(ListView& v, int n, int* ends) {
    v.setColumns({"Shown"});
    auto next = std::make_shared<int>(0);
    v.rows().fill([&v, n, ends, next](int rows) {
        for (; rows > 0 && *next < n; --rows, ++*next) {
            // The last row alone begins with "z", for a typed search.
            const QString t = QString(*next == n - 1 ? "z%1" : "r%1").arg(*next, 4, 10, QChar('0'));
            v.addRow(t, {t});
        }
        if (*next < n) return true;
        ++*ends;
        v.setSorted(true);
        return false;
    });
}
}  // namespace

// A fill adds the first screen at once and the rest from the event loop; anything that reads or
// changes the rows before then finds every row, and the fill ends once.
TEST(ListView, AFillCompletesBeforeAnythingActsOnTheRows) {
    const int n = ListModel::kFirstSlice * 3 + 7;
    const QString last = QString("z%1").arg(n - 1, 4, 10, QChar('0'));
    const struct {
        const char* name;
        std::function<void(ListView&)> act;
    } cases[] = {
        {"the event loop",
         [](ListView& v) {
             while (v.rows().isFilling()) QCoreApplication::processEvents();
         }},
        {"count", [](ListView& v) { v.count(); }},
        {"a header click", [](ListView& v) { ToggleColumnSort(v, 0, true); }},
        {"a removal", [](ListView& v) { v.rows().removeRow(0); }},
        {"a search for a key", [&](ListView& v) { EXPECT_EQ(v.rows().findKey(last), n - 1); }},
        {"the End key", [](ListView& v) { QTest::keyClick(&v, Qt::Key_End); }},
        {"a selection", [](ListView& v) { v.selectRow(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListView v;
        v.resize(300, 200);
        v.show();
        int ends = 0;
        fillRows(v, n, &ends);
        ASSERT_TRUE(v.rows().isFilling());
        c.act(v);
        EXPECT_FALSE(v.rows().isFilling());
        EXPECT_EQ(ends, 1);
        EXPECT_GE(v.rows().rowCount(), n - 1);  // the views know every row
        EXPECT_TRUE(v.rows().findKey(last) >= 0);
    }
}

// The view hears of the first screen as the fill adds it, and of every row as a key completes
// the fill, before the key is handled: a key pressed while the list still fills (the list having
// taken the focus while empty) lands where it lands once the fill is complete.
TEST(ListView, AKeyWhileAFillIsPendingActsOnEveryRow) {
    const int n = ListModel::kFirstSlice * 4 + 3;
    const int lastRead = ListModel::kFirstSlice - 1;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;   // the current row before the key, or -1
        int lands;  // where the key lands, or -1 where that depends on the view's height
    } cases[] = {
        {"End", Qt::Key_End, {}, -1, n - 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, -1, n - 1},
        {"Home", Qt::Key_Home, {}, lastRead, 0},
        {"Down from the last row read", Qt::Key_Down, {}, lastRead, lastRead + 1},
        {"Page Down from the last row read", Qt::Key_PageDown, {}, lastRead, -1},
        {"a typed letter", Qt::Key_Z, {}, -1, n - 1},
    };
    const auto press = [&](const auto& c, bool pending) {
        ListView v;
        v.resize(300, 200);
        v.show();
        QApplication::setActiveWindow(&v);
        v.setFocus();
        int ends = 0;
        fillRows(v, n, &ends);
        EXPECT_EQ(v.model()->rowCount(), ListModel::kFirstSlice);  // the first screen, at once
        if (!pending)
            while (v.rows().isFilling()) QCoreApplication::processEvents();
        EXPECT_EQ(v.rows().isFilling(), pending);
        if (c.from >= 0)
            v.selectionModel()->setCurrentIndex(v.model()->index(c.from, 0), QItemSelectionModel::NoUpdate);
        QTest::keyClick(&v, c.key, c.modifiers);
        EXPECT_FALSE(v.rows().isFilling());
        return v.selectedRow();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int pending = press(c, true);
        EXPECT_EQ(pending, press(c, false));
        if (c.lands >= 0) {
            EXPECT_EQ(pending, c.lands);
        } else {
            EXPECT_GT(pending, lastRead + 1);
        }
    }
}

TEST(ListView, ClearEndsAPendingFillAndAFailureEndsIt) {
    ListView v;
    int ends = 0;
    fillRows(v, ListModel::kFirstSlice * 2, &ends);
    v.clear();
    v.addRow("new", {"new"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(v.rows().isFilling());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(firstColumn(v), QStringList{"new"});

    // A step that fails: the failure reaches whatever completed the fill, and the fill is over.
    auto calls = std::make_shared<int>(0);
    v.rows().fill([&v, calls](int) {
        if ((*calls)++ > 0) throw Failure(3021, "no current row");
        v.addRow("a", {"a"});
        return true;
    });
    EXPECT_THROW(v.rows().finishFill(), Failure);
    EXPECT_FALSE(v.rows().isFilling());
    EXPECT_EQ(v.count(), 2);
}

// A row put again by its key: updated where it stands while its place still fits, moved to its
// place in the order when it does not, added at its place when new; taken out by its key. The
// views hear of each change (the selection follows a row that stays).
TEST(ListView, APutRowTakesItsPlaceInTheOrder) {
    const auto make = [](ListView& v, bool sorted) {
        v.setColumns({"Name", "Date"});
        const QStringList names = {"a", "b", "c", "d"};
        for (int i = 0; i < names.size(); ++i) v.addRow("k" + names[i], {names[i], "t"}, {0, double(10 * i)});
        if (sorted) v.rows().sortByValues(1, Qt::DescendingOrder);  // d c b a
    };
    struct Case {
        const char* name;
        bool sorted;
        std::function<void(ListModel&)> change;
        QStringList rows;
    } cases[] = {
        {"same value, new text",
         true,
         [](ListModel& m) {
             m.putRow("kb", {"B", "t"}, {0, 10});
         },
         {"d", "c", "B", "a"}},
        {"a value moved to the top",
         true,
         [](ListModel& m) {
             m.putRow("ka", {"a", "t"}, {0, 99});
         },
         {"a", "d", "c", "b"}},
        {"a value moved down",
         true,
         [](ListModel& m) {
             m.putRow("kd", {"d", "t"}, {0, 15});
         },
         {"c", "d", "b", "a"}},
        {"a value equal to a neighbour's",
         true,
         [](ListModel& m) {
             m.putRow("kc", {"c", "t"}, {0, 30});
         },
         {"d", "c", "b", "a"}},
        {"a new key",
         true,
         [](ListModel& m) {
             m.putRow("ke", {"e", "t"}, {0, 5});
         },
         {"d", "c", "b", "e", "a"}},
        {"taken out", true, [](ListModel& m) { m.removeKey("kc"); }, {"d", "b", "a"}},
        {"a key not listed, taken out", true, [](ListModel& m) { m.removeKey("kz"); }, {"d", "c", "b", "a"}},
        {"unsorted: where it stands",
         false,
         [](ListModel& m) {
             m.putRow("ka", {"A", "t"}, {0, 99});
         },
         {"A", "b", "c", "d"}},
        {"unsorted: a new key at the end",
         false,
         [](ListModel& m) {
             m.putRow("ke", {"e", "t"});
         },
         {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        ListView v;
        v.resize(300, 200);
        v.show();
        make(v, c.sorted);
        QCoreApplication::processEvents();
        c.change(v.rows());
        EXPECT_EQ(firstColumn(v), c.rows) << c.name;
        // The view shows what the rows hold.
        QStringList shown;
        for (int r = 0; r < v.model()->rowCount(); ++r) shown << v.model()->index(r, 0).data().toString();
        EXPECT_EQ(shown, c.rows) << c.name;
    }

    // The selection follows its row, updated where it stands or moved (and so do the rows the
    // move passes over).
    ListView v;
    make(v, true);
    v.selectRow(2);
    v.rows().putRow("kb", {"B", "t"}, {0, 10});
    EXPECT_EQ(v.selectedKey(), "kb");
    v.rows().putRow("kb", {"B", "t"}, {0, 99});
    EXPECT_EQ(v.selectedRow(), 0);
    EXPECT_EQ(v.selectedKey(), "kb");
    v.selectRow(1);  // d
    v.rows().putRow("ka", {"a", "t"}, {0, 100});
    EXPECT_EQ(firstColumn(v), (QStringList{"a", "B", "d", "c"}));
    EXPECT_EQ(v.selectedKey(), "kd");
}

// A key is found where its row stands after any mix of changes: rows added, put, moved far,
// taken out, a sort, a clear, repeated keys; many changes in a row outgrow what is replayed.
TEST(ListView, AKeyIsFoundWhereItsRowStandsAfterAnyChange) {
    ListModel m;
    m.setHeaders({"Name", "Date"});
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const auto check = [&m](int step) {
        QHash<QString, int> first;
        for (int i = 0; i < m.count(); ++i)
            if (!first.contains(m.key(i))) first.insert(m.key(i), i);
        for (int k = 0; k < 60; ++k) {
            const QString key = "k" + QString::number(k);
            ASSERT_EQ(m.findKey(key), first.value(key, -1)) << key.toStdString() << " at step " << step;
        }
    };
    for (int i = 0; i < 40; ++i) m.addRow("k" + QString::number(i), {"r", "t"}, {0, double(pick(100))});
    m.sortByValues(1, Qt::AscendingOrder);
    for (int step = 0; step < 4000; ++step) {
        const QString key = "k" + QString::number(pick(60));
        const int what = pick(100);
        if (what < 50) {
            m.putRow(key, {"r", "t"}, {0, double(pick(100))});
        } else if (what < 65) {
            m.removeKey(key);
        } else if (what < 80) {
            m.findKey(key);  // a lookup between changes
        } else if (what < 92) {
            m.setSortKey(1, pick(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
        } else if (what < 97) {
            // Added at the end while sorting is off, then sorted again.
            m.setSorted(false);
            if (m.findKey(key) < 0) m.addRow(key, {"r", "t"}, {0, double(pick(100))});
            if (pick(2)) m.setSorted(true);
        } else if (what < 99) {
            m.clear();
            m.setSorted(true);
        } else {
            m.addRow(m.count() ? m.key(0) : key, {"r", "t"}, {0, 1});  // a key that repeats
        }
        if (pick(25) == 0) check(step);  // between checks the changes pile up to be replayed
    }
    // A long run of moves without a sort between two lookups.
    m.clear();
    m.sortByValues(1, Qt::AscendingOrder);
    for (int i = 0; i < 40; ++i) m.putRow("k" + QString::number(i), {"r", "t"}, {0, double(pick(100))});
    m.findKey("k0");
    for (int step = 0; step < 1500; ++step)
        m.putRow("k" + QString::number(pick(40)), {"r", "t"}, {0, double(pick(100))});
    check(-1);
}
