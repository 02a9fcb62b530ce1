#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/programfolder.h"
#include "inventory/frmInvItem.h"
#include "inventory/modProductPicture.h"
#include "inventory_fixture.h"

class ProductPicture : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        source_ = QDir(temp_.path()).filePath("pics");
        QDir().mkpath(source_);
    }
    // A picture file of one colour, written as PNG whatever its name says.
    QString picture(const QString& name, Qt::GlobalColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(source_).filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString kept(const QString& name) { return QDir(ProductPicturesFolder()).filePath(name); }
    static QColor shown(frmInvItem& w) {
        const QImage image = w.imgProduct->pixmap().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
    }
    frmInvItem& window(const QString& id) {
        frmInvItem& w = ShowProductWindow();
        if (hasProduct(id)) {
            w.LoadPart(id);
        } else {
            w.txtProdID->setText(id);
            w.txtProdDesc->setPlainText("Product " + id);
        }
        return w;
    }
    void choose(frmInvItem& w, const QString& path) {
        dialogs_.expectOpenFile(path);
        w.cmdSelectImage->click();
    }
    QString source_;
};

TEST(PictureName, IsTheFileNameCutBeforeItsFirstFullStop) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/u/pics/pump.front.jpg", "pump"},
        {"C:\\pics\\pump.front.jpg", "pump"},
        {"C:pump.jpg", "pump"},
        {"label", "label"},
        {"/home/u/pics/label", "label"},
        {"/home/u/pics/.hidden.jpg", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DerivePictureName(c.path), c.name) << c.path;
}

TEST_F(ProductPicture, IsCopiedIntoANewFolderShownByContentAndStoredAtTheSave) {
    ASSERT_FALSE(QDir(ProductPicturesFolder()).exists());
    const QString chosen = picture("pump.front.jpg", Qt::red);
    frmInvItem& w = window("P1");
    choose(w, chosen);
    EXPECT_EQ(w.pictureName(), "pump");
    EXPECT_EQ(bytes(kept("pump")), bytes(chosen));
    EXPECT_EQ(shown(w), QColor(Qt::red));  // a file without extension, read by its content
    EXPECT_FALSE(hasProduct("P1"));        // the name reaches the table with the next save
    w.cmdClose->click();
    settle();
    EXPECT_EQ(product("P1", "ImgName").toString(), "pump");

    // Loaded again, the picture is drawn from the folder.
    frmInvItem& again = window("P1");
    EXPECT_EQ(again.pictureName(), "pump");
    EXPECT_EQ(shown(again), QColor(Qt::red));
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductPicture, AnotherProductsPictureIsNeverReplaced) {
    const QString first = picture("pump.front.jpg", Qt::red);
    frmInvItem& a = window("A");
    choose(a, first);
    a.cmdClose->click();
    settle();
    const QByteArray firstBytes = bytes(kept("pump"));

    // Product B chooses another "pump": it gets a name of its own.
    const QString second = picture("pump.png", Qt::blue);
    frmInvItem& b = window("B");
    choose(b, second);
    EXPECT_EQ(b.pictureName(), "pump-2");
    EXPECT_EQ(shown(b), QColor(Qt::blue));
    b.cmdClose->click();
    settle();
    EXPECT_EQ(product("B", "ImgName").toString(), "pump-2");
    EXPECT_EQ(bytes(kept("pump")), firstBytes);
    EXPECT_EQ(bytes(kept("pump-2")), bytes(second));

    // Product A may replace its own picture under its own name.
    const QString third = picture("pump.gif", Qt::green);
    frmInvItem& again = window("A");
    choose(again, third);
    EXPECT_EQ(again.pictureName(), "pump");
    EXPECT_EQ(bytes(kept("pump")), bytes(third));
    EXPECT_EQ(bytes(kept("pump-2")), bytes(second));
}

TEST_F(ProductPicture, AWindowsStylePathIsCutAtItsBackslashes) {
    // On this system the backslashes are part of the file's name, in the working folder.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(source_));
    const QString windowsPath = "C:\\pics\\pump.front.jpg";
    picture(windowsPath, Qt::red);
    frmInvItem& w = window("W");
    choose(w, windowsPath);
    QDir::setCurrent(old);
    EXPECT_EQ(w.pictureName(), "pump");
    EXPECT_TRUE(QFile::exists(kept("pump")));
    w.cmdClose->click();
    settle();
    EXPECT_EQ(product("W", "ImgName").toString(), "pump");
}

TEST_F(ProductPicture, AFailedChoiceKeepsTheNameTheProductHad) {
    const QString good = picture("pump.jpg", Qt::red);
    frmInvItem& w = window("P");
    choose(w, good);
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    ASSERT_EQ(w.pictureName(), "pump");

    const struct {
        QString path;
        const char* number;
    } failures[] = {
        {picture(".hidden.jpg", Qt::blue), "75"},  // no name is left
        {QDir(source_).filePath("missing.jpg"), "53"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path.toStdString());
        dialogs_.expectOpenFile(f.path);
        QStringList* seen = expectError();
        w.cmdSelectImage->click();
        EXPECT_EQ(seen->value(0), "frmInvItem");
        EXPECT_EQ(seen->value(1), f.number);
        EXPECT_EQ(w.pictureName(), "pump");
    }
    dialogs_.expectOpenFile("");  // cancelled: nothing changes
    w.cmdSelectImage->click();
    EXPECT_EQ(w.pictureName(), "pump");
    w.cmdClose->click();
    settle();
    EXPECT_EQ(product("P", "ImgName").toString(), "pump");
    EXPECT_EQ(QDir(ProductPicturesFolder()).entryList(QDir::Files), QStringList({"pump"}));
}

TEST_F(ProductPicture, AStoredNameWithoutItsFileLoadsWithoutPictureAndStaysStored) {
    addProduct("M", {{"PartDescription", "Missing"}, {"ImgName", "gone"}});
    frmInvItem& w = window("M");
    EXPECT_EQ(w.pictureName(), "");
    EXPECT_TRUE(w.imgProduct->pixmap().isNull());
    w.cmdClose->click();
    settle();
    EXPECT_EQ(product("M", "ImgName").toString(), "gone");
}

TEST_F(ProductPicture, AProductSavedUnderANewNumberNeverChangesThePictureOfTheOneShownBefore) {
    const QString red = picture("pump.jpg", Qt::red);
    frmInvItem& a = window("A");
    choose(a, red);
    a.cmdClose->click();
    settle();
    ASSERT_EQ(product("A", "ImgName").toString(), "pump");

    // A new number, then a picture of the same name: the new product gets a name of its own.
    const QString blue = picture("pump.png", Qt::blue);
    frmInvItem& b = window("A");
    b.txtProdID->setText("B");
    choose(b, blue);
    EXPECT_EQ(b.pictureName(), "pump-2");
    b.cmdClose->click();
    settle();
    EXPECT_EQ(product("A", "ImgName").toString(), "pump");
    EXPECT_EQ(product("B", "ImgName").toString(), "pump-2");
    EXPECT_EQ(bytes(kept("pump")), bytes(red));
    EXPECT_EQ(bytes(kept("pump-2")), bytes(blue));

    // A new number without a new picture: the new product keeps a copy under its own name, so a
    // picture chosen for it later leaves the first product's picture alone.
    frmInvItem& c = window("A");
    c.txtProdID->setText("C");
    dialogs_.expectMsgBox("Update Complete");
    c.cmdSaveInv->click();
    EXPECT_EQ(product("C", "ImgName").toString(), "pump-3");
    EXPECT_EQ(bytes(kept("pump-3")), bytes(red));
    const QString green = picture("pump.gif", Qt::green);
    choose(c, green);
    EXPECT_EQ(c.pictureName(), "pump-3");  // its own picture, replaced under its own name
    EXPECT_EQ(bytes(kept("pump-3")), bytes(green));
    EXPECT_EQ(bytes(kept("pump")), bytes(red));
    EXPECT_EQ(bytes(kept("pump-2")), bytes(blue));
    EXPECT_EQ(product("A", "ImgName").toString(), "pump");
}

TEST_F(ProductPicture, IsShownWithItsProportionsKept) {
    // Four times as wide as high: a band across the middle of the box, white above and below.
    QImage wide(80, 20, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString path = QDir(source_).filePath("wide.png");
    ASSERT_TRUE(wide.save(path, "PNG"));
    frmInvItem& w = window("W");
    choose(w, path);
    const QImage shownImage = w.imgProduct->pixmap().toImage();
    ASSERT_FALSE(shownImage.isNull());
    EXPECT_EQ(shownImage.size(), w.imgProduct->contentsRect().size());
    ASSERT_LT(shownImage.width(), 2 * shownImage.height());  // the box is not as wide as the picture
    const int x = shownImage.width() / 2;
    EXPECT_EQ(shownImage.pixelColor(x, shownImage.height() / 2), QColor(Qt::red));
    EXPECT_EQ(shownImage.pixelColor(x, 1), QColor(Qt::white));
    EXPECT_EQ(shownImage.pixelColor(x, shownImage.height() - 2), QColor(Qt::white));
    const int band = shownImage.width() / 4;  // the drawn height
    EXPECT_EQ(shownImage.pixelColor(x, (shownImage.height() - band) / 2 + 2), QColor(Qt::red));
}
