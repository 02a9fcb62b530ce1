/*
 * Checks the designer's helpers: saved options, the rectangle used for dragging controls, and the
 * colour picker. The options tests save through clsOptions and then read the settings store
 * directly, so they fix the key names and the stored text. The rectangle tests follow a control's
 * place into clsDragControls, through unit changes, and back to the control. The picker hands its
 * result over in the global gSelectedColor and deletes itself later, so those tests must let
 * pending deletions run before they look for the window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/programfolder.h"
#include "designer/helpers/clsDragControls.h"
#include "designer/helpers/clsOptions.h"
#include "designer/helpers/frmColorPicker.h"
#include "platform/core/failure.h"
#include "support/fixture.h"

// ---------------------------------------------------------------------------------------------
// Options

using Options = ProgramFolderTest;

TEST_F(Options, SaveOptionsWritesTheEightKeysUnderTheProductName) {
    const QString s = "BillaraWorkshop/Options/";
    {
        clsOptions o;
        o.SaveOptions();
        // All eight keys are written even for an object on which nothing was set, with "False" for
        // the switches and empty text for the rest.
        EXPECT_EQ(settings_.values.size(), 8);
        for (const char* k : {"AutoComplete", "EditOnOpen", "ShowWizards", "EnterTab"})
            EXPECT_EQ(settings_.values.value(s + k), "False") << k;
        for (const char* k : {"MoveFieldSize", "DefaultDesign", "DefaultPrinter", "CheckWriterName"})
            EXPECT_EQ(settings_.values.value(s + k, "unset"), "") << k;
    }
    clsOptions o;
    o.setAutoComplete(true);
    o.setEnterTab(true);
    o.setMoveFieldSize("120");
    o.setCheckWriterName("Pat");
    // This path is stored under the key "DefaultDesign", whose name differs from that of the
    // property.
    o.setDefaultCheckPath("check.rpx");
    o.SaveOptions();
    EXPECT_EQ(settings_.values.value(s + "AutoComplete"), "True");
    EXPECT_EQ(settings_.values.value(s + "EnterTab"), "True");
    EXPECT_EQ(settings_.values.value(s + "EditOnOpen"), "False");
    EXPECT_EQ(settings_.values.value(s + "MoveFieldSize"), "120");
    EXPECT_EQ(settings_.values.value(s + "CheckWriterName"), "Pat");
    EXPECT_EQ(settings_.values.value(s + "DefaultDesign"), "check.rpx");  // not completed until read
    // Reading the path also keeps the completed form in the object, so the second save writes the
    // full path where the first wrote the bare name.
    EXPECT_EQ(o.DefaultCheckPath(), folder() + "/check.rpx");
    o.SaveOptions();
    EXPECT_EQ(settings_.values.value(s + "DefaultDesign"), folder() + "/check.rpx");
}

// A store that cannot be written: the settings file would go under a plain file.
TEST_F(Options, SaveOptionsRaisesTheErrorOfAStoreThatCannotBeWritten) {
    // No folder can be made below a plain file, whatever rights the test runs with, so the write
    // is bound to fail. The file only has to exist, and its content does not matter.
    QFile blocker(QDir(temp_.path()).filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(blocker.fileName() + "/settings.ini");
    SettingsStore::install(&store);
    clsOptions o;
    try {
        o.SaveOptions();
        ADD_FAILURE() << "the options were taken as saved";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 75);
    }
}

TEST_F(Options, DefaultCheckPathCompletesABareName) {
    clsOptions o;
    o.setDefaultCheckPath("");
    // An empty name is completed too and gives the folder with a closing slash.
    EXPECT_EQ(o.DefaultCheckPath(), folder() + "/");
    o.setDefaultCheckPath("/elsewhere/a.rpx");
    EXPECT_EQ(o.DefaultCheckPath(), "/elsewhere/a.rpx");
    // The root folder already ends in a slash, and a second one must not be added.
    programfolder::setPath("/");
    o.setDefaultCheckPath("a.rpx");
    EXPECT_EQ(o.DefaultCheckPath(), "/a.rpx");
}

TEST_F(Options, DestroyingTheObjectUnloadsTheWindowItHolds) {
    // QPointer turns null when its widget is deleted, which makes the deletion visible. setForm()
    // hands the widget over: the options object deletes it, so the test must not delete it again.
    QPointer<QWidget> held = new QWidget;
    QPointer<QWidget> other = new QWidget;
    { clsOptions o; }
    {
        clsOptions o;
        o.setForm(held);
    }
    EXPECT_TRUE(held.isNull());
    EXPECT_FALSE(other.isNull());
    // Neither options object was given this widget, so the test still owns it.
    delete other;
}

// ---------------------------------------------------------------------------------------------
// Control rectangles

TEST(DragControls, PointsInsideTheRectangle) {
    clsDragControls r;
    r.setRight(100);
    r.setBottom(50);
    struct Case {
        // The left and top edges belong to the rectangle, the right and bottom ones do not: 99.5
        // is inside a right edge of 100, but 100 is outside. Inside is reported as -1, not 1.
        float x, y;
        int16_t expected;
    } cases[] = {{0, 0, -1}, {99.5f, 49.5f, -1}, {100, 10, 0}, {10, 50, 0}, {-0.5f, 10, 0}};
    for (const Case& c : cases) EXPECT_EQ(r.PtInRect(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(DragControls, NormalisesAndSizes) {
    clsDragControls r;
    r.setLeft(300);
    r.setRight(100);
    r.setTop(80);
    r.setBottom(20);
    EXPECT_EQ(r.Width(), -200);
    EXPECT_EQ(r.Height(), -60);
    // While left is greater than right no point counts as inside, not even one between the two
    // edges; NormalizeRect() has to come first.
    EXPECT_EQ(r.PtInRect(150, 50), 0);
    r.NormalizeRect();
    EXPECT_EQ(r.Left(), 100);
    EXPECT_EQ(r.Right(), 300);
    EXPECT_EQ(r.Top(), 20);
    EXPECT_EQ(r.Bottom(), 80);
    r.setLeft(1000);
    // Setting the width or height moves the right or bottom edge and leaves the other in place:
    // 1000 + 50 = 1050, and below 20 + 10 = 30.
    r.setWidth(50);
    EXPECT_EQ(r.Right(), 1050);
    r.setHeight(10);
    EXPECT_EQ(r.Bottom(), 30);
    // The right edge would be one more than a 32-bit integer holds, so setWidth() raises failure 6
    // instead of wrapping round.
    r.setLeft(INT32_MAX);
    try {
        r.setWidth(1);
        ADD_FAILURE() << "no overflow";
    } catch (const Failure& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(DragControls, ALineKeepsItsDirection) {
    QWidget window;
    LineControl line(&window);
    // The line runs from bottom right to top left. The rectangle holds only sorted edges, so the
    // direction is kept apart; without it the line would come back mirrored. After the move X1
    // therefore takes the right edge, 1500.
    line.setX1(500);
    line.setY1(300);
    line.setX2(100);
    line.setY2(100);
    clsDragControls r;
    r.SetRectToCtrl(line);
    EXPECT_EQ(r.Left(), 100);
    EXPECT_EQ(r.Top(), 100);
    EXPECT_EQ(r.Right(), 500);
    EXPECT_EQ(r.Bottom(), 300);
    EXPECT_EQ(r.lineDirection(), 3);
    r.setLeft(1100);
    r.setRight(1500);
    r.SetCtrlToRect(line);
    EXPECT_EQ(line.X1(), 1500);
    EXPECT_EQ(line.X2(), 1100);
    EXPECT_EQ(line.Y1(), 300);
    EXPECT_EQ(line.Y2(), 100);
}

TEST(DragControls, TakesAndPlacesAControlInTwips) {
    QWidget window;
    window.setGeometry(200, 150, 400, 300);
    QPushButton button(&window);
    button.setGeometry(10, 20, 30, 40);
    // The window is shown before screen positions are compared, as these depend on where it really
    // stands.
    window.show();
    const double tx = clsDragControls::twipsPerPixelX(), ty = clsDragControls::twipsPerPixelY();
    clsDragControls r;
    r.SetRectToCtrl(button);
    EXPECT_EQ(r.Left(), qRound(10 * tx));
    EXPECT_EQ(r.Top(), qRound(20 * ty));
    EXPECT_EQ(r.Width(), qRound(30 * tx));
    EXPECT_EQ(r.Height(), qRound(40 * ty));

    // Screen pixels and back.
    r.TwipsToScreen(button);
    const QPoint corner = window.mapToGlobal(QPoint(10, 20));
    EXPECT_EQ(r.Left(), corner.x());
    EXPECT_EQ(r.Top(), corner.y());
    r.ScreenToTwips(button);
    EXPECT_EQ(r.Left(), qRound(10 * tx));
    EXPECT_EQ(r.Bottom(), qRound(60 * ty));

    // Moved and sized the other way round: written back normalised.
    r.setLeft(qRound(50 * tx));
    r.setRight(qRound(5 * tx));
    r.SetCtrlToRect(button);
    // Left 50 and right 5 are swapped on the way back: the button starts at 5 and is 45 pixels
    // wide.
    EXPECT_EQ(button.geometry(), QRect(5, 20, 45, 40));
}

// ---------------------------------------------------------------------------------------------
// Colour picker

using ColorPicker = ProgramFolderTest;

TEST_F(ColorPicker, ContinueConfirmsTheClickedSwatch) {
    struct Case {
        QList<int> clicks;
        QString expected;
    } cases[] = {{{}, "16777215"}, {{8}, "255"}, {{3, 14}, "16576"}, {{15}, "16576"}, {{47}, "4194368"}};
    for (const Case& c : cases) {
        gSelectedColor = "unchanged";
        QPointer<frmColorPicker> w = new frmColorPicker;
        w->show();
        EXPECT_EQ(w->windowTitle(), "Select Color");
        for (int i : c.clicks) QTest::mouseClick(w->lblColor[i], Qt::LeftButton);
        QTest::mouseClick(w->cmdSelect, Qt::LeftButton);
        EXPECT_EQ(gSelectedColor, c.expected);
        // No event loop runs here, so the window's delayed deletion has to be carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(ColorPicker, CancelLeavesTheColourAndTheNextShowingStartsWhite) {
    gSelectedColor = "255";
    QPointer<frmColorPicker> w = new frmColorPicker;
    w->show();
    QTest::mouseClick(w->lblColor[38], Qt::LeftButton);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(gSelectedColor, "255");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    QPointer<frmColorPicker> again = new frmColorPicker;
    again->show();
    QTest::mouseClick(again->cmdSelect, Qt::LeftButton);
    // A new window starts from white: neither the swatch clicked before the cancel nor the "255"
    // still held in gSelectedColor is taken up.
    EXPECT_EQ(gSelectedColor, "16777215");
}

TEST(ColorPickerGrid, SwatchesRunDownTheColumns) {
    frmColorPicker w;
    EXPECT_EQ(w.lblColor[0]->geometry().topLeft(), QPoint(8, 40));
    // Six swatches make a column, 32 apart down and 40 apart across: number 5 stands at (8, 200)
    // and number 6 starts the next column at (48, 40).
    EXPECT_EQ(w.lblColor[5]->geometry().topLeft(), QPoint(8, 40 + 5 * 32));
    EXPECT_EQ(w.lblColor[6]->geometry().topLeft(), QPoint(48, 40));
    EXPECT_EQ(frmColorPicker::swatchColor(38), 255L * 65536);
    EXPECT_EQ(frmColorPicker::swatchColor(5), 0);
}
