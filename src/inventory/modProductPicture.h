#pragma once
#include <QString>

// Product pictures: files in the folder "products" under the program folder, named without an
// extension (their format is told by their content), one name per product in tblProducts.ImgName.

// The pictures folder.
QString ProductPicturesFolder();

// The name a chosen file is kept under: its file name without folder (a Windows-style path
// "C:\pics\pump.front.jpg" as well as "/home/u/pics/pump.front.jpg"), cut before its first
// full stop: "pump". A file name that begins with a full stop gives an empty name.
QString DerivePictureName(const QString& chosenPath);

// Copies the chosen file into the pictures folder (made when missing) for the product
// `partNumber` (empty for a product not yet saved) and returns the name it was stored under. The
// name is the derived one, or, when a file of that name is the picture of another product, the
// first of "pump-2", "pump-3" ... that is not, so that no other product's picture is replaced.
// Fails (throws) when the name is empty, the folder cannot be made or the file cannot be copied;
// then no file of the folder has changed.
QString StoreProductPicture(const QString& chosenPath, const QString& partNumber);
