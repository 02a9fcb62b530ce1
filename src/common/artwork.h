#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped as files.

// The program's icon: a green tile with a white "B".
QIcon ProgramIcon();
QPixmap ProgramIconPixmap(int size);
// The picture of the start-up window.
QPixmap StartupPicture();
// The picture of a button that removes something: a red disc with a white cross.
QPixmap RemovePicture(int size);
