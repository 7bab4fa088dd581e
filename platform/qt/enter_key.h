#pragma once
// Enter as the window's own toolkit reads it: a focused push button is
// pressed; otherwise the page's default button, if it has one. A QWidget
// window has no default button of its own, and a QPushButton outside a
// QDialog answers only Space. Edits and combo boxes leave Enter to their
// parent, so it reaches the page.
class QPushButton;
class QWidget;

namespace platform {

void PressButtonsOnEnter(QWidget& page, QPushButton* defaultButton = nullptr);

}  // namespace platform
