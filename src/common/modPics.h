#pragma once
#include <QPixmap>
#include <QString>

class QLabel;

// Pictures for picture boxes: an image file drawn at the box's size over a background colour.
// Nothing is cached: each load reads the file again.

// Takes a token for one load; hand it back to FreeGDIPlus when the picture has been assigned.
int InitGDIPlus();
void FreeGDIPlus(int token);

// Draws the image in `file` on a `width` x `height` picture first filled with `backColor`
// (0xBBGGRR: red in the low byte; white is 0xFFFFFF). Stretched over the whole picture, or with
// `keepAspect` scaled to fit, centred, the margins left in the background colour. A width or
// height of -1 takes the image's own size, which both variables then receive. A file that is
// missing or cannot be decoded gives the filled picture and no message.
QPixmap LoadPictureGDIPlus(const QString& file, int& width, int& height, unsigned backColor = 0xFFFFFF,
                           bool keepAspect = false);

// Draws `file` stretched over the whole inside of a picture box, on white; an unreadable file
// gives a white box.
void DrawPictureFile(QLabel& box, const QString& file);

// Why the file `chosen` cannot be taken as a picture, said to the user; empty when it can. One of
// the program's own files (the database and card key in use, the files and folders the program
// keeps in its folder), or a file that leads to one through links however many, or another name of
// one, is never copied as a picture; nor is a file the system cannot follow to its end (a loop of
// links, a chain too long).
// A missing file is left to the copy, which says so.
QString PictureSourceRefusal(const QString& chosen);

// Copies the file `from` to `to` through SaveFile: written whole beside `to`, which it then
// replaces by name (a link of that name is replaced, and the file it leads to never written).
// Empty when copied, else why not ("cannot read FILE: REASON", or the system's reason).
QString CopyPictureFile(const QString& from, const QString& to);

// Lets the user pick a picture file, copies it into `folder` under its own name and draws it in
// `box`; `name` receives the file name without folder. Another file or link of that name is
// replaced only when the user agrees, a link by the picture itself; one of the program's own files
// is never replaced, nor a link the system resolves to one, and the user is told why; a chosen file
// that PictureSourceRefusal refuses is not copied, and the user is told why. Returns false, changing
// nothing, when the user cancels, declines, or the picture is not copied (the user was told why).
bool SelectPictureFile(const QString& title, const QString& folder, QLabel& box, QString& name);

// Draws the picture `name` in `folder` again at the box's present size; an empty name leaves the
// box as it is.
void RedrawPictureOnResize(const QString& name, const QString& folder, QLabel& box);
