#pragma once
// What start-up does before the main window exists, shared by the program
// and the programs that show its windows for pictures and tests.
class QWidget;

// The application name and the program icon. There is no display name: Qt
// would append it to the caption of every window and message box.
void SetUpApplication();

// Shows the window centred on the screen.
void ShowCentred(QWidget& window);
