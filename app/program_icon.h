#pragma once
#include <QIcon>

// The program's icon: a terminal with its antenna, drawn at 16, 32 and 48
// pixels.
QIcon ProgramIcon();
