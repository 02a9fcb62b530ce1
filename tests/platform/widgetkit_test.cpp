/*
 * Builds a detail pane, a command column and a labelled frame with the kit functions, and checks
 * where their widgets stand, how wide they are and what is drawn. For the panes, cell() reads
 * positions back from the grid, and labelled() finds the labels that the kit made itself. The
 * labelled frame has no label widgets: it paints its captions, so its test shows it in a window,
 * grabs images of it and compares pixels inside the grid's cells.
 */
#include "platform/ui/widgetkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/ui/boxread.h"

namespace {
// Where a widget stands in a pane's grid: row, column, row span, column span.
QList<int> cell(QGroupBox* pane, QWidget* w) {
    // The widget must stand in this grid: for any other, indexOf() gives -1 and the four numbers
    // are never set.
    auto* grid = static_cast<QGridLayout*>(pane->layout());
    int r, c, rs, cs;
    grid->getItemPosition(grid->indexOf(w), &r, &c, &rs, &cs);
    return {r, c, rs, cs};
}
// Gives the first label whose whole text matches, so the labels a test looks up need different
// texts.
QLabel* labelled(QGroupBox* pane, const QString& text) {
    for (QLabel* l : pane->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}
}  // namespace

TEST(WidgetKit, DetailPanePlacesColumnsOfLabelledBoxesAndFramesBesideThem) {
    QLineEdit *name = kit::textBox("txtName"), *zip = kit::textBox("txtZip"),
              *state = kit::textBox("txtState"), *city = kit::textBox("txtCity");
    QPlainTextEdit* address = kit::descriptionBox("txtAddress");
    auto* frame = new QGroupBox("More");
    // The number after a list of boxes is the rows they span, and the one after a column is its
    // stretch. The first column takes grid columns 0 and 1. The second takes 2 to 4, because its
    // widest row has two boxes, and the frame follows in 5.
    std::unique_ptr<QGroupBox> pane(kit::detailPane(
        {.name = "fmPane", .caption = "Information", .labels = kit::PaneLabels::Bold, .readOnlyBoxes = true},
        {{{{"Name", {name}}}, 1},
         {{{"Address", {address}, 2}, {"Postal, State", {zip, state}}, {"", {city}}}, 1}},
        {frame}));
    EXPECT_EQ(pane->objectName(), "fmPane");
    EXPECT_EQ(pane->title(), "Information");
    // Address fills rows 0 and 1, which moves the postal row to 2 and the city to 3. That makes
    // four rows, the span of the frame.
    const struct {
        QWidget* widget;
        QList<int> cell;
    } cases[] = {
        {labelled(pane.get(), "Name"), {0, 0, 1, 1}},
        {name, {0, 1, 1, 1}},
        {labelled(pane.get(), "Address"), {0, 2, 1, 1}},
        {address, {0, 3, 2, 2}},  // a lone box takes the column's two box places, and two rows
        {labelled(pane.get(), "Postal, State"), {2, 2, 1, 1}},
        {zip, {2, 3, 1, 1}},
        {state, {2, 4, 1, 1}},
        {city, {3, 3, 1, 2}},   // no label: the box alone
        {frame, {0, 5, 4, 1}},  // as tall as the tallest column
    };
    for (const auto& c : cases) {
        // A label that was not found is nullptr, which the next line could not use.
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(cell(pane.get(), c.widget), c.cell) << c.widget->metaObject()->className();
    }
    EXPECT_TRUE(labelled(pane.get(), "Name")->font().bold());
    auto* grid = static_cast<QGridLayout*>(pane->layout());
    EXPECT_EQ(grid->columnStretch(1), 1);
    EXPECT_EQ(grid->columnStretch(4), 1);
    // A column's stretch goes to its last box place, so of the postal row's two boxes the state
    // gets the spare width and the zip does not.
    EXPECT_EQ(grid->columnStretch(3), 0);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(address->isReadOnly());
    // Read-only is a matter of the boxes alone; the pane stays enabled, so their text can still be
    // selected.
    EXPECT_TRUE(pane->isEnabled());

    // Labels above their boxes, in columns side by side; a disabled pane.
    QLineEdit *number = kit::textBox("txtNumber"), *desc = kit::textBox("txtDesc");
    std::unique_ptr<QGroupBox> above(kit::detailPane(
        {.labels = kit::PaneLabels::Above, .enabled = false},
        {{{{"Number", {number}}, {"Description", {desc}}}}, {{{"Also", {kit::textBox("x")}}}}}));
    // With labels above, each entry takes two rows of a single grid column: entry 0 has rows 0 and
    // 1, entry 1 has its label in row 2 and its box in row 3. The next pane column is then grid
    // column 1.
    EXPECT_EQ(cell(above.get(), labelled(above.get(), "Description")), (QList<int>{2, 0, 1, 1}));
    EXPECT_EQ(cell(above.get(), desc), (QList<int>{3, 0, 1, 1}));
    EXPECT_EQ(cell(above.get(), labelled(above.get(), "Also")), (QList<int>{0, 1, 1, 1}));
    EXPECT_FALSE(above->isEnabled());
    EXPECT_FALSE(number->isReadOnly());
}

TEST(WidgetKit, CommandColumnIsAsWideAsItsWidestCaptionNeedsAndAtLeastItsWidth) {
    // 102 characters, to need more than the least width of 136.
    const QString longCaption = QString("Export Every Row Of This List To A Spreadsheet File").repeated(2);
    const struct {
        QString caption;
        bool widerThanLeast;
    } cases[] = {{"Close", false}, {longCaption, true}};
    for (const auto& c : cases) {
        QPushButton* upper = kit::button("cmdUpper", c.caption);
        QPushButton* foot = kit::button("cmdExit", "Close");
        std::unique_ptr<QWidget> column(kit::commandColumn({.groups = {{upper}},
                                                            .foot = foot,
                                                            .least = QSize(0, 36),
                                                            .margins = QMargins(8, 8, 8, 8),
                                                            .leastWidth = 136,
                                                            .panel = true}));
        // The 16 is the left and right margins, 8 each. A caption needing 500 would make the
        // column 516 wide, while one needing 60 leaves it at 136.
        const int needed = upper->sizeHint().width() + 16;
        EXPECT_EQ(column->width(), c.widerThanLeast ? needed : 136) << c.caption.toStdString();
        // Equal limits fix the width, so no layout around the column can stretch or squeeze it.
        EXPECT_EQ(column->minimumWidth(), column->maximumWidth());
        EXPECT_EQ(upper->minimumHeight(), 36);
        EXPECT_EQ(column->objectName(), "sidePanel");
    }
}

TEST(WidgetKit, LabelledFrameDrawsEachCaptionBesideItsBoxAndNamesTheBoxByIt) {
    QLineEdit *name = kit::textBox("txtName"), *more = kit::textBox("txtMore"), *zip = kit::textBox("txtZip");
    QGroupBox* frame =
        kit::labelledFrame("Bill To", {{"First Name", name}, {"", more}, {"Postal Code:", zip}}, 40);
    std::unique_ptr<QWidget> window(new QWidget);
    // Put in the window before it is shown, so that it is shown with it, and deleted with it at
    // the end.
    frame->setParent(window.get());
    window->resize(400, 200);
    frame->resize(400, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();

    EXPECT_TRUE(frame->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(BoxCaption(name), "First Name");
    // The colon is drawn with the caption but left out of the box's name.
    EXPECT_EQ(BoxCaption(zip), "Postal Code");
    EXPECT_EQ(BoxCaption(more), "txtMore");  // no caption: the box's name
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    // No label widget asks the layout for this width, so the frame must reserve it for its longest
    // caption.
    EXPECT_GE(grid->cellRect(0, 0).width(), frame->fontMetrics().horizontalAdvance("Postal Code:"));

    // Text stands in the caption cell of a captioned row and not in that of the row without one.
    const QImage drawn = frame->grab().toImage();
    // Row 1 has no caption, so the middle of its cell gives the plain background to compare other
    // pixels with.
    const QRgb ground = drawn.pixel(grid->cellRect(1, 0).center());
    // Counts the pixels that are not background. The checks ask for more than 20, not an exact
    // count, since that depends on the font.
    auto inked = [&](int row) {
        const QRect cell = grid->cellRect(row, 0);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) count += drawn.pixel(x, y) != ground;
        return count;
    };
    // The frame's title stands above the first row, in dark text (the frame's outline is grey).
    int titleInk = 0;
    for (int y = 0; y < grid->cellRect(0, 0).top(); ++y)
        for (int x = 0; x < 100; ++x) titleInk += qGray(drawn.pixel(x, y)) < 100;
    EXPECT_GT(titleInk, 20);
    EXPECT_GT(inked(0), 20);
    EXPECT_EQ(inked(1), 0);
    EXPECT_GT(inked(2), 20);
    // Right-aligned: the caption ends at the right of its cell, not at its left.
    const QRect cell = grid->cellRect(0, 0);
    int rightmost = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (drawn.pixel(x, y) != ground) rightmost = std::max(rightmost, x);
    // Three pixels are allowed for the blank edge that a font may leave after the last letter.
    EXPECT_GE(rightmost, cell.right() - 3);
    EXPECT_GE(grid->cellRect(0, 1).left() - cell.right(), grid->horizontalSpacing());  // clear of the box

    // Captions and title are drawn again in the colour the frame's state gives, not as drawn before.
    const auto darkest = [&](const QImage& image, const QRect& area) {
        // Starts at white, so the result is the gray of the darkest pixel, which in these areas
        // belongs to the text.
        int gray = 255;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) gray = std::min(gray, qGray(image.pixel(x, y)));
        return gray;
    };
    const QRect titleArea(0, 0, 100, cell.top());
    frame->setEnabled(false);
    const QImage disabled = frame->grab().toImage();
    // Disabled text is paler, so its darkest pixel must be lighter by more than 40 of 255 steps; a
    // picture kept from the enabled state would show no difference.
    EXPECT_GT(darkest(disabled, cell), darkest(drawn, cell) + 40);
    EXPECT_GT(darkest(disabled, titleArea), darkest(drawn, titleArea) + 40);
    frame->setEnabled(true);
    const QImage again = frame->grab().toImage();
    // Only the painted texts must match pixel for pixel. The boxes are left out, as a text cursor
    // could make them differ.
    for (const QRect& area : {cell, grid->cellRect(2, 0), titleArea})
        EXPECT_EQ(again.copy(area), drawn.copy(area));
}
