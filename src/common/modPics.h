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

// Lets the user pick a picture file, copies it into `folder` under its own name and draws it in
// `box`; `name` receives the file name without folder. Another file of that name is replaced only
// when the user agrees; one of the program's own files is never replaced, nor written through a
// link of the picture's name, and the user is told why. Returns false, changing nothing, when the user
// cancels, declines, or the picture is not copied (the user was told why).
bool SelectPictureFile(const QString& title, const QString& folder, QLabel& box, QString& name);

// Draws the picture `name` in `folder` again at the box's present size; an empty name leaves the
// box as it is.
void RedrawPictureOnResize(const QString& name, const QString& folder, QLabel& box);
