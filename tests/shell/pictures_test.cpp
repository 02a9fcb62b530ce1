/*
 * Checks how LoadPictureGDIPlus scales a picture into a box, what it gives for files it cannot
 * read, and how it reports a box without height. The tests save plain red images in the fixture's
 * folder, load them back and scan the result for pixels that differ from the background, which
 * yields the place and size of the drawn part.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "common/modPics.h"
#include "shell/frmErr.h"
#include "support/fixture.h"

// Rectangles in failure messages.
void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}

namespace {
class Pictures : public ProgramFolderTest {
  protected:
    // A file holding a red image of the given size.
    QString redImage(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The size is part of the name, so images of different sizes do not overwrite each other.
        // PNG is lossless, which keeps the red exact for the colour check.
        const QString path = QDir(folder()).filePath(QString("red%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

// The smallest rectangle that holds every pixel not of the background colour.
QRect drawnArea(const QImage& image, QColor background = Qt::white) {
    // Starts as a null rectangle, which a union ignores; an image of background alone therefore
    // returns QRect().
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) area |= QRect(x, y, 1, 1);
    return area;
}
}  // namespace

TEST_F(Pictures, StretchedOrFittedIntoTheBox) {
    // With the aspect kept, the longer side fills the box and the rest is split evenly: 400x200
    // becomes 100x50, and the 50 rows left over put it at y = 25.
    struct Case {
        int imageWidth, imageHeight;
        bool keepAspect;
        QRect drawn;
    } cases[] = {
        {400, 200, true, {0, 25, 100, 50}},  {200, 400, true, {25, 0, 50, 100}},
        {300, 200, true, {0, 16, 100, 67}},  // 33 / 2 = 16.5 rounds to even
        {50, 50, true, {0, 0, 100, 100}},    // same ratio as the box: all of it
        {400, 200, false, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("%1x%2 keep %3").arg(c.imageWidth).arg(c.imageHeight).arg(c.keepAspect).toStdString());
        // Set anew for each case because the loader can write to both, as the own-size test shows.
        int width = 100, height = 100;
        const int token = InitGDIPlus();
        const QPixmap picture =
            LoadPictureGDIPlus(redImage(c.imageWidth, c.imageHeight), width, height, 0xFFFFFF, c.keepAspect);
        FreeGDIPlus(token);
        const QImage image = picture.toImage();  // still whole after FreeGDIPlus
        ASSERT_EQ(image.size(), QSize(100, 100));
        EXPECT_EQ(drawnArea(image), c.drawn);
        // The drawn area tells only that pixels differ from white; the centre pixel shows that
        // they are the picture.
        EXPECT_EQ(image.pixelColor(c.drawn.center()), QColor(Qt::red));
    }
}

TEST_F(Pictures, UnreadableFilesGiveThePictureInTheBackgroundColour) {
    // This file exists but holds plain text, so it fails at decoding, while missing.jpg fails at
    // opening.
    const QString notAnImage = QDir(folder()).filePath("notes.jpg");
    QFile f(notAnImage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no picture");
    f.close();
    for (const QString& file : {QDir(folder()).filePath("missing.jpg"), notAnImage}) {
        for (bool keep : {false, true}) {
            int width = 80, height = 60;
            // 0x0000FF holds red in its low byte.
            const QImage image = LoadPictureGDIPlus(file, width, height, 0x0000FF, keep).toImage();
            ASSERT_EQ(image.size(), QSize(80, 60));
            EXPECT_EQ(drawnArea(image, QColor(255, 0, 0)), QRect()) << file.toStdString();
        }
    }
}

TEST_F(Pictures, OwnSizeWhenAskedAndZeroHeightBoxReported) {
    const QString file = redImage(37, 21);
    // A width of -1 asks for the picture's own size; the height of 100 is then ignored and both
    // variables receive the real size.
    int width = -1, height = 100;
    EXPECT_EQ(LoadPictureGDIPlus(file, width, height).size(), QSize(37, 21));
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 21);

    dialogs_.expectModal("frmErr", [](QDialog& d) {
        auto& e = static_cast<frmErr&>(d);
        EXPECT_EQ(e.txtError0->text(), "gdipResize");
        EXPECT_EQ(e.txtError1->text(), "11");
        e.cmdContinue->click();
        return 1;
    });
    // Both are set again, since the load above left 37 and 21 in them.
    width = 100;
    height = 0;
    EXPECT_TRUE(LoadPictureGDIPlus(file, width, height, 0xFFFFFF, true).isNull());
}
