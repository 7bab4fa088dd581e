// The window: what its definition cannot express, the handlers it connects,
// its start states and its close rule.
#include "app/KestruneMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/program_icon.h"
#include "app/stored_settings.h"
#include "app/wireless_pictures.h"
#include "platform/qt/enter_key.h"
#include "platform/qt/fixed_frame.h"
#include "platform/qt/fonts.h"
#include "platform/qt/guard.h"

// Global pointer to the one main window, set first in the constructor; the destructor clears it
// only while it still points at this window, so it never wipes a pointer to another instance.
TKestrune* Kestrune = nullptr;

namespace {

// Client size handed to SetFixedFrame below; with the height on the next line it fixes the window
// at 259 by 339.
constexpr int kClientWidth = 259;
constexpr int kClientHeight = 339;
// Tab index of the wireless page in PageControl1; ApplyDefinitionValues hides this tab and turns
// any switch to it back to tab 0.
constexpr int kWirelessPage = 1;
constexpr QSize kPictureSize(32, 32);

void ShowPicture(QPushButton* button, const QPixmap& picture) {
  button->setIcon(QIcon(picture));
  button->setIconSize(kPictureSize);
}

}  // namespace

TKestrune::TKestrune(QWidget* parent) : QWidget(parent) {
  // Set before setupUi, so any handler reaching the window through the global during construction
  // already finds it.
  Kestrune = this;
  setupUi(this);
  ApplyDefinitionValues();
  ConnectHandlers();
  // When an exchange ends with a close pending, the close is queued through a zero-delay timer
  // instead of called directly, so it runs from the event loop after the exchange's handler has
  // unwound.
  exchange_.OnEndedWithPendingClose = [this] { QTimer::singleShot(0, this, &QWidget::close); };
  // Runs last, once every control, handler and the close callback are in place.
  platform::RunGuarded([this] { FormCreate(); });
}

TKestrune::~TKestrune() {
  if (Kestrune == this) Kestrune = nullptr;
}

// winId() gives the window a native handle if it has none, so this always yields a system handle
// usable as the ARP flush owner.
void* TKestrune::SystemHandle() { return reinterpret_cast<void*>(winId()); }

// What the window's definition holds but a Designer file cannot express.
void TKestrune::ApplyDefinitionValues() {
  // A normal top-level window, so it keeps its task-bar entry.
  platform::SetFixedFrame(*this, Qt::Window, QSize(kClientWidth, kClientHeight));
  // The Button role plus autofill paints the whole client area in the palette's button colour.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setFont(platform::WindowFont());
  TabSheet2->setFont(platform::SongFont());
  // Runs after both fonts are set, so label sizes follow the final fonts.
  platform::GrowLabelsToCaptions(*this);
  setWindowIcon(ProgramIcon());

  // The wireless page is built in full but never reachable.
  PageControl1->setCurrentIndex(0);
  PageControl1->setTabVisible(kWirelessPage, false);
  // A hidden tab can still become current, for example by code; this bounces any arrival on the
  // wireless index straight back to tab 0.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == kWirelessPage) PageControl1->setCurrentIndex(0);
  });

  // Start values only: FormCreate later replaces AddressIP with the stored address.
  Edit4->SetText("0.0.0.0");
  DNSIPEdit->SetText("0.0.0.0");
  AddressIP->SetText("192.168.1.201");
  // Upper limits on the typed length of the network name (31) and the passphrase (64).
  WirelessNetEdt->SetMaxLength(31);
  WAPpasswordEdit->SetMaxLength(64);
}

void TKestrune::ConnectHandlers() {
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this] { Button1Click(); }));
  // Enter on the modem page presses its buttons; the wireless page gets the same behaviour in
  // ConnectWirelessHandlers, with SetBitB as its button.
  platform::PressButtonsOnEnter(*TabSheet1);
  RadioButton1->OnClick = [this] { RadioButton1Click(); };
  RadioButton2->OnClick = [this] { RadioButton2Click(); };
  CMBModem->OnChange = [this] { CMBModemChange(); };
  RadioButton3->OnClick = [this] { RadioButton3Click(); };
  RadioButton4->OnClick = [this] { RadioButton4Click(); };
  // The hidden page is wired in full, so its handlers stay live even though the tab cannot be
  // reached.
  ConnectWirelessHandlers();
  connect(IPoptionsBitB, &QPushButton::clicked, this, [this] { IPoptionsBitBClick(); });
  connect(SetBitB, &QPushButton::clicked, this, platform::Guarded([this] { SetBitBClick(); }));
  connect(TestConnectBtn, &QPushButton::clicked, this,
          platform::Guarded([this] { TestConnectBtnClick(); }));
}

// The wireless page's controls, the pictures of its buttons and its
// default button.
void TKestrune::ConnectWirelessHandlers() {
  WirelessModelCob->OnChange = [this] { WirelessModelCobChange(); };
  AuthenticationTypeCob->OnChange = [this] { AuthenticationTypeCobChange(); };
  WepEncryptCob->OnChange = [this] { WepEncryptCobChange(); };
  PasswordModeCob->OnChange = [this] { PasswordModeCobChange(); };

  ActiveRadio->OnClick = [this] { ActiveRadioClick(); };
  DisableRadio->OnClick = [this] { DisableRadioClick(); };
  TC_IPRadio->OnClick = [this] { TC_IPRadioClick(); };
  RS232Radio->OnClick = [this] { RS232RadioClick(); };

  PortEdtWire->OnKeyPress = [this](char16_t& key) { PortEdtWireKeyPress(key); };
  DeviceIdEdt->OnKeyPress = [this](char16_t& key) { DeviceIdEdtKeyPress(key); };
  ComIDEdit->OnKeyPress = [this](char16_t& key) { ComIDEditKeyPress(key); };
  BaudRateEdit->OnKeyPress = [this](char16_t& key) { BaudRateEditKeyPress(key); };

  WepPasswordEdt1->OnExit = [this] { WepPasswordEdt1Exit(); };
  WepPasswordEdt2->OnExit = [this] { WepPasswordEdt2Exit(); };
  WepPasswordEdt3->OnExit = [this] { WepPasswordEdt3Exit(); };
  WepPasswordEdt4->OnExit = [this] { WepPasswordEdt4Exit(); };
  WAPpasswordEdit->OnExit = [this] { WAPpasswordEditExit(); };

  ShowPicture(TestConnectBtn, TestConnectPicture());
  ShowPicture(IPoptionsBitB, ConfigMachinePicture());
  ShowPicture(SetBitB, SetPicture());
  platform::PressButtonsOnEnter(*TabSheet2, SetBitB);
}

// Start states of the window and the stored connection settings.
void TKestrune::FormCreate() {
  // The start states follow whichever buttons the window definition leaves checked; when neither
  // button of a pair is checked, the definition's enabled and visible states stay as they are.
  if (RadioButton3->Checked()) {
    Edit4->setEnabled(true);
    DNSIPEdit->hide();
    Label23->hide();
    URLEdit->hide();
    Label22->hide();
  }
  if (RadioButton1->Checked()) {
    EDTIP->setEnabled(true);
    EDTPort->setEnabled(true);
    Edit1->setEnabled(false);
    EDTCOMNum->setEnabled(false);
    EDTBaudRate->setEnabled(false);
  }

  // An empty result, whether the key is missing or its entry is blank, falls back to the default,
  // so a blank value is never kept across starts.
  auto stored = [](const char* key, const char* fallback) {
    const QString value = ReadStoredSetting(key);
    return value.isEmpty() ? QString(fallback) : value;
  };
  AddressIP->SetText(stored("locatIP", "192.168.1.201"));
  PortEdtWire->setText(stored("Port", "4370"));
  DeviceIdEdt->setText(stored("DeviceID", "1"));
  ComIDEdit->setText(stored("COMPort", "1"));
  BaudRateEdit->setText(stored("BaudRate", "57600"));

  // The dial number is reset on every start and is not read from the stored settings.
  EDTNum->setText("*99***1#");
}

void TKestrune::closeEvent(QCloseEvent* event) {
  // Closing during an exchange would destroy the window under the running
  // handler: the close waits until the exchange has ended.
  if (exchange_.Running()) {
    // The exchange remembers the request; when it ends, the callback set in the constructor queues
    // the close again, and this time it goes through.
    exchange_.RequestClose();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
