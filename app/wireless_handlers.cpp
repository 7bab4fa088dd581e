// Connects the wireless page's controls to their handlers and gives its
// buttons their pictures and the page its default button.
#include <QPushButton>

#include "app/KestruneMain.h"
#include "app/wireless_controls.h"
#include "app/wireless_pictures.h"
#include "platform/qt/enter_key.h"

namespace {

// Every button picture is shown at 32 by 32 pixels.
constexpr QSize kPictureSize(32, 32);

void ShowPicture(QPushButton* button, const QPixmap& picture) {
  button->setIcon(QIcon(picture));
  button->setIconSize(kPictureSize);
}

}  // namespace

void TKestrune::ConnectWirelessHandlers() {
  // Each combo box change runs its own handler; these set up the page's state as selections
  // change.
  WirelessModelCob->OnChange = [this] { WirelessModelCobChange(); };
  AuthenticationTypeCob->OnChange = [this] { AuthenticationTypeCobChange(); };
  WepEncryptCob->OnChange = [this] { WepEncryptCobChange(); };
  PasswordModeCob->OnChange = [this] { PasswordModeCobChange(); };

  ActiveRadio->OnClick = [this] { ActiveRadioClick(); };
  DisableRadio->OnClick = [this] { DisableRadioClick(); };
  TC_IPRadio->OnClick = [this] { TC_IPRadioClick(); };
  RS232Radio->OnClick = [this] { RS232RadioClick(); };

  // The typed character is passed by reference, so the handler can replace it before the edit
  // receives it.
  PortEdtWire->OnKeyPress = [this](char16_t& key) { PortEdtWireKeyPress(key); };
  DeviceIdEdt->OnKeyPress = [this](char16_t& key) { DeviceIdEdtKeyPress(key); };
  ComIDEdit->OnKeyPress = [this](char16_t& key) { ComIDEditKeyPress(key); };
  BaudRateEdit->OnKeyPress = [this](char16_t& key) { BaudRateEditKeyPress(key); };

  // Leaving a WEP key edit records its text, and in a password mode its type code and mode, in the
  // shared key arrays; leaving the passphrase edit shows the refusal text when it is shorter than
  // the minimum.
  WepPasswordEdt1->OnExit = [this] { WepPasswordEdt1Exit(); };
  WepPasswordEdt2->OnExit = [this] { WepPasswordEdt2Exit(); };
  WepPasswordEdt3->OnExit = [this] { WepPasswordEdt3Exit(); };
  WepPasswordEdt4->OnExit = [this] { WepPasswordEdt4Exit(); };
  WAPpasswordEdit->OnExit = [this] { WAPpasswordEditExit(); };

  // The pictures are set here rather than in the window definition, together with their fixed icon
  // size.
  ShowPicture(TestConnectBtn, TestConnectPicture());
  ShowPicture(IPoptionsBitB, ConfigMachinePicture());
  ShowPicture(SetBitB, SetPicture());
  // Enter on the wireless page presses SetBitB.
  platform::PressButtonsOnEnter(*TabSheet2, SetBitB);
}
