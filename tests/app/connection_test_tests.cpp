// The wireless page's connection test against the recording library.
#include <QIcon>
#include <QImage>

#include "wireless_fixture.h"

namespace app_tests {
namespace {

using platform::BoxKind;
using test_support::Command;

// The colour in the middle of the button's picture: the success picture is
// green there, the failure picture red.
QRgb PictureCentre(const TKestrune& w) {
  // A null icon gives 0, which is neither green nor red, so ShowsSuccess and ShowsFailure are then
  // both false.
  const QImage image = w.TestConnectBtn->icon().pixmap(32, 32).toImage();
  return image.isNull() ? 0 : image.pixel(16, 10);
}
bool ShowsSuccess(const TKestrune& w) { return qGreen(PictureCentre(w)) > qRed(PictureCentre(w)); }
bool ShowsFailure(const TKestrune& w) { return qRed(PictureCentre(w)) > qGreen(PictureCentre(w)); }

// Ready fills the wireless address and port with valid values, so each test changes only what it
// examines.
class ConnectionTest : public WirelessTest {
 protected:
  TKestrune& Ready() {
    TKestrune& w = Window();
    w.AddressIP->SetText("10.0.0.3");
    w.PortEdtWire->setText("4370");
    return w;
  }
};

const test_support::RecordedBox kSucceeded =
    Box(BoxKind::Information, "Information", "connect succeed");
const test_support::RecordedBox kNoConnection =
    Box(BoxKind::Information, "Information", "can not connect with device");

// onCommand runs as each command reaches the fake, so checking the box count at CMD_CONFIG_END
// proves the box was shown first. TCP sends one begin (1003), two 1002 and a final 1014.
TEST_F(ConnectionTest, TcpBeginsThenEndsAndClosesAfterTheBox) {
  TKestrune& w = Ready();
  fake->onCommand = [&](const Command& c) {
    if (c.code == Vandrel::CMD_CONFIG_END) {
      EXPECT_EQ(boxes.Boxes().size(), 1u) << "the box comes before the end commands";
    }
  };
  w.TestConnectBtn->click();
  EXPECT_EQ(fake.preparations, std::vector<std::string>{"arp"});
  EXPECT_EQ(fake->inits.at(0).module, "brisel.dll");
  EXPECT_EQ(fake->Codes(), (std::vector<std::uint16_t>{1003, 1002, 1002, 1014}));
  EXPECT_EQ(fake->closes.size(), 1u);
  EXPECT_EQ(boxes.Boxes(), std::vector{kSucceeded});
  EXPECT_TRUE(ShowsSuccess(w));
  // The test also writes no options.ini beside the executable.
  EXPECT_FALSE(std::filesystem::exists(BesideExecutable("options.ini")));
}

// Serial mode sends no 1003 and prepares by killing a process instead of the ARP flush. The COM
// number becomes the address COM2, and a baud of 0 is passed through unchanged.
TEST_F(ConnectionTest, SerialSendsNoBeginCommand) {
  TKestrune& w = Ready();
  w.RS232Radio->click();
  w.DeviceIdEdt->setText("5");
  w.ComIDEdit->setText("2");
  w.BaudRateEdit->setText("0");
  w.TestConnectBtn->click();
  EXPECT_EQ(fake.preparations, std::vector<std::string>{"kill:dulvane.dll"});
  ASSERT_EQ(fake->inits.size(), 1u);
  EXPECT_EQ(fake->inits[0].address, "COM2");
  EXPECT_EQ(fake->inits[0].number, 5);
  EXPECT_EQ(fake->inits[0].baud, 0);
  EXPECT_EQ(fake->Codes(), (std::vector<std::uint16_t>{1002, 1002, 1014}));
  EXPECT_EQ(fake->closes.size(), 1u);
  EXPECT_TRUE(ShowsSuccess(w));
}

TEST_F(ConnectionTest, FailedTestReplacesTheSuccessPicture) {
  TKestrune& w = Ready();
  w.TestConnectBtn->click();
  ASSERT_TRUE(ShowsSuccess(w));
  // A zero handle makes the next init fail. Clearing commands lets the test prove that nothing was
  // sent on the failed attempt, and closes stays at the one from the first click.
  fake->handleToReturn = 0;
  fake->commands.clear();
  w.TestConnectBtn->click();
  EXPECT_TRUE(ShowsFailure(w));
  EXPECT_TRUE(fake->commands.empty());
  EXPECT_EQ(fake->closes.size(), 1u) << "nothing to close after the failed attempt";
  EXPECT_EQ(boxes.Boxes().back(), kNoConnection);
}

// A port that fails conversion shows an error box and stops before init. Preparation still runs on
// both clicks, and the picture keeps its earlier colour.
TEST_F(ConnectionTest, ConversionErrorsLeaveThePicture) {
  TKestrune& w = Ready();
  const QRgb before = PictureCentre(w);
  // The empty text is not an integer, and 65536 is out of a port's range.
  for (const char* port : {"", "65536"}) {
    w.PortEdtWire->setText(port);
    w.TestConnectBtn->click();
  }
  EXPECT_EQ(boxes.Boxes(),
            (std::vector{Box(BoxKind::Error, "Pellmora", "'' is not a valid integer value."),
                         Box(BoxKind::Error, "Pellmora", "Range check error.")}));
  EXPECT_EQ(fake.preparations.size(), 2u);
  EXPECT_TRUE(fake->inits.empty());
  EXPECT_EQ(PictureCentre(w), before);
}

// Moves the pictures' folder away for one test. It is the test programs'
// own folder (the build fills it again), never the program's.
struct PicturesMissing {
  std::filesystem::path folder = BesideExecutable("bmp");
  std::filesystem::path aside = BesideExecutable("bmp-moved-by-test");
  // First restores a folder left aside by a run that crashed, then removes any stale copy, then
  // moves the folder aside. The destructor moves it back at the end of the scope.
  PicturesMissing() {
    if (std::filesystem::exists(aside) && !std::filesystem::exists(folder))
      std::filesystem::rename(aside, folder);  // left by a test that crashed
    std::filesystem::remove_all(aside);
    std::filesystem::rename(folder, aside);
  }
  ~PicturesMissing() { std::filesystem::rename(aside, folder); }
};

// With the picture missing, the success box still comes first and an error box naming the file
// follows. The end commands and the close still run.
TEST_F(ConnectionTest, MissingPictureStillEndsTheExchangeAndCloses) {
  TKestrune& w = Ready();
  {
    PicturesMissing missing;
    w.TestConnectBtn->click();
  }
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0], kSucceeded);
  EXPECT_EQ(boxes.Boxes()[1].kind, BoxKind::Error);
  // The folder ends in a separator and the program adds one: the system's own.
  const QString separator{QChar(std::filesystem::path::preferred_separator)};
  // Only the start of the text is compared, so whatever the message adds after the path does not
  // matter.
  const QString expected = "Cannot open file \"" +
                           QString::fromStdString(platform::ExecutableDirectory()) + separator +
                           "bmp" + separator + "textconnetOK.bmp\". ";
  EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(expected)) << boxes.Boxes()[1].text.toStdString();
  EXPECT_EQ(fake->Codes(), (std::vector<std::uint16_t>{1003, 1002, 1002, 1014}));
  EXPECT_EQ(fake->closes.size(), 1u);
}

}  // namespace
}  // namespace app_tests
