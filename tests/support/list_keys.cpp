/*
 * Presses one key on a freshly opened list twice, with the fill pending and with it finished, and
 * compares the rows selected. Each press calls `open` again, so no selection carries over.
 */
#include "support/list_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ui/listview.h"

QList<ListKey> MovingKeys(Qt::Key letter) {
    return {{"End", Qt::Key_End, {}},
            {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
            {"Page Down", Qt::Key_PageDown, {}},
            {"Down", Qt::Key_Down, {}},
            {"Home", Qt::Key_Home, {}},
            {"a typed letter", letter, {}}};
}

int RowAfterKey(const OpenList& open, const ListKey& key, bool pending) {
    ListView* list = open();
    QApplication::setActiveWindow(list->window());
    list->setFocus();
    // The window stays as it opened, so that only the fill differs between the two.
    if (pending) {
        EXPECT_TRUE(list->rows().isFilling()) << "the fill is complete before the key";
    } else {
        list->rows().finishFill();
    }
    QTest::keyClick(list, key.key, key.modifiers);
    // Holds on both paths: a key pressed during the fill must itself have completed it.
    EXPECT_FALSE(list->rows().isFilling());
    return list->selectedRow();
}

void ExpectKeysActOnEveryRow(const OpenList& open, Qt::Key letter, int rows) {
    for (const ListKey& key : MovingKeys(letter)) {
        SCOPED_TRACE(key.name);
        const int pending = RowAfterKey(open, key, true);
        EXPECT_EQ(pending, RowAfterKey(open, key, false));
        // Ctrl+End passes this test too, as its key is also Key_End; the other keys need only
        // agree between the two runs.
        if (key.key == Qt::Key_End || key.key == letter) {
            EXPECT_EQ(pending, rows - 1);
        }
    }
}
