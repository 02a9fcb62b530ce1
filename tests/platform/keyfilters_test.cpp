/*
 * Tests the key filter first on bare key codes, then installed on a line edit through OnKeyPress.
 * The filter takes the key by reference and sets it to 0 to drop it.
 */
#include "platform/ui/keyfilters.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

TEST(DecimalKeyFilter, KeepsDigitsPointBackspaceAndTheExtraKey) {
    struct Case {
        int key;
        int extra;
        bool kept;
    } cases[] = {{'0', 0, true},    {'9', 0, true},   {'.', 0, true}, {8, 0, true},    {'-', 0, false},
                 {'a', 0, false},   {',', 0, false},  {13, 0, false}, {' ', 0, false}, {'-', '-', true},
                 {'/', '-', false}, {'/', '/', true}, {22, 0, false}};  // Ctrl+V types code 22
    for (const Case& c : cases) {
        // The filter overwrites its argument, so it gets a copy and the original stays for the
        // comparison.
        int key = c.key;
        DecimalKeyFilter(key, c.extra);
        EXPECT_EQ(key, c.kept ? c.key : 0) << c.key << " extra " << c.extra;
    }
}

TEST(DecimalKeyFilter, DropsTypedKeysBeforeTheBoxSeesThemButNotTextSetByCode) {
    QLineEdit box;
    OnKeyPress(&box, [](int& key) { DecimalKeyFilter(key); });
    QTest::keyClicks(&box, "1a2.,5-");
    EXPECT_EQ(box.text(), "12.5");
    // "12.5" becomes "12.", and Left then puts the cursor before the point, so "0" gives "120.".
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Left);  // keys that type nothing still move the cursor
    QTest::keyClicks(&box, "0");
    EXPECT_EQ(box.text(), "120.");
    box.setText("abc");
    EXPECT_EQ(box.text(), "abc");

    RemoveBoxHandlers(&box);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), "abcx");
}
