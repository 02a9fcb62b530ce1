#pragma once
#include <QString>

class QLabel;

// Product pictures: files in the folder "products" under the program folder, named without an
// extension (their format is told by their content), one name per product in tblProducts.ImgName.

// The pictures folder.
QString ProductPicturesFolder();

// The name a chosen file is kept under: its file name without folder (a Windows-style path
// "C:\pics\pump.front.jpg" as well as "/home/u/pics/pump.front.jpg"), cut before its first
// full stop: "pump". A file name that begins with a full stop gives an empty name.
QString DerivePictureName(const QString& chosenPath);

// Copies the chosen file into the pictures folder (made when missing) for the stored product
// `partNumber` (empty when the picture goes to a product that is not stored yet, or to one saved
// under a new number) and returns the name it was stored under. The name is the derived one, or,
// when another product names it, the first of "pump-2", "pump-3" ... that none names, so that no
// other product's picture is replaced; a link of that name is replaced by the picture itself. Fails
// (throws) when the name is empty, PictureSourceRefusal refuses the chosen file (with its words),
// the folder cannot be made or the file cannot be copied; then no file of the folder has changed.
QString StoreProductPicture(const QString& chosenPath, const QString& partNumber);

// The picture name a product stored as a new row under `partNumber` keeps when it takes the
// picture `name` over from another product (the product the window showed, saved under a new
// number): a copy of its own under a name no other product names, so that changing one product's
// picture never changes the other's. `name` itself when no other product names it; empty when the
// file cannot be copied.
QString PictureForNewProduct(const QString& name, const QString& partNumber);

// Draws the picture `name` of the pictures folder in the box at the box's size, scaled with its
// proportions kept and centred on white; an unreadable file gives a white box.
void DrawProductPicture(QLabel& box, const QString& name);
