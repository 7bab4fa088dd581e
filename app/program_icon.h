#pragma once
#include <QIcon>
#include <QImage>

// The program's icon: a terminal with its antenna, drawn at any size. The
// window uses 16, 32 and 48 pixels; the Windows build writes the same drawing
// into the programs' .ico (app/icon_writer).
QImage ProgramIconImage(int size);
QIcon ProgramIcon();
