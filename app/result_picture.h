#pragma once
// The connection test's result pictures, read from the "bmp" folder beside
// the program.
#include <QPixmap>

// The success or the failure picture; a file that cannot be read raises
// "Cannot open file "<path>". <reason>".
QPixmap ResultPicture(bool connected);
