// The WEP key state recorded while the user edits the keys, and the checks
// run before a wireless upload.
#include <cstring>
#include <vector>

#include "platform/qt/widgets.h"
#include "tests/support/device_text.h"
#include "wireless_fixture.h"

namespace app_tests {
namespace {

using platform::BoxKind;

// Box text for a WPA passphrase under 8 bytes, whether it is raised on leaving the passphrase edit
// or by CheckWirelessKeys; the trailing space belongs to the text.
const char* const kPassphraseText =
    "please input 8 and 64 characters long for ASCII or 8 and 64 characters(0-9,a-f,A-F) for hex ";

using ExitHandler = void (TKestrune::*)();
// Exit handlers indexed by key minus one, so Leave(k, ...) calls key k's handler directly without
// any focus change.
const ExitHandler kExits[] = {&TKestrune::WepPasswordEdt1Exit, &TKestrune::WepPasswordEdt2Exit,
                              &TKestrune::WepPasswordEdt3Exit, &TKestrune::WepPasswordEdt4Exit};

class WirelessKeys : public WirelessTest {
 protected:
  // The WEP layout in password mode `mode` (-1: no mode selected).
  TKestrune& Wep(int mode) {
    TKestrune& w = Window();
    // WirelessModelCob index 0 gives the WEP layout; with mode -1 the index is set directly, so no
    // password mode is selected and a leaving records only the text.
    Choose(w.WirelessModelCob, 0);
    if (mode >= 0)
      Choose(w.PasswordModeCob, mode);
    else
      w.PasswordModeCob->SetItemIndex(-1);
    return w;
  }
  platform::TEdit* Edit(int key) {
    TKestrune& w = Window();
    // Keys run 1 to 4; the vector is rebuilt from the current window on each call, so the pointer
    // belongs to whichever window Window() holds.
    return std::vector<platform::TEdit*>{w.WepPasswordEdt1, w.WepPasswordEdt2, w.WepPasswordEdt3,
                                         w.WepPasswordEdt4}[key - 1];
  }
  platform::TRadioButton* Radio(int key) {
    TKestrune& w = Window();
    return std::vector<platform::TRadioButton*>{w.WepPasswordRadio1, w.WepPasswordRadio2,
                                                w.WepPasswordRadio3, w.WepPasswordRadio4}[key - 1];
  }
  // The user leaves key edit `key` holding `text`.
  void Leave(int key, const QString& text) {
    Edit(key)->setText(text);
    (Window().*kExits[key - 1])();
  }
  // What the Set click does after its checks, whatever their outcome.
  void EndOfSetClick() {
    // Dropping the marks list and setting every mode to kNoRecordedMode means a following Set
    // sequence sees only modes recorded after this point.
    Window().ShortKeyMarks.reset();
    WepKeyModes.fill(kNoRecordedMode);
  }
  QStringList Marks() {
    Window().CollectShortKeyMarks();
    // A null marks list is reported as "<absent>", so a test can tell it apart from an empty list.
    return Window().ShortKeyMarks ? *Window().ShortKeyMarks : QStringList{"<absent>"};
  }
};

// The named values and the table are one state.
TEST_F(WirelessKeys, NamedValuesStartAsDefined) {
  // Each named value is the same object as its table entry, so writing WepKeyMode2 and writing
  // WepKeyModes[1] are one change.
  EXPECT_EQ(&WepKeyText3, &WepKeyTexts[2]);
  EXPECT_EQ(&WepKeyMode4, &WepKeyModes[3]);
  EXPECT_EQ(&WepKeyType1, &WepKeyTypes[0]);
  for (int k = 0; k < kWepKeyCount; ++k) {
    EXPECT_EQ(WepKeyTexts[k], "");
    // Every mode starts at 4, the value for no recorded mode, and every type code starts at "0".
    EXPECT_EQ(WepKeyModes[k], 4);
    EXPECT_EQ(WepKeyTypes[k], "0");
  }
  EXPECT_EQ(Window().ShortKeyMarks, nullptr);
}

// One leaving: the selected password mode (-1 for none), the text left in the edit, the key's mode
// and type code before, and both as expected after.
struct LeaveCase {
  int mode;
  QString text;
  int modeBefore;
  const char* typeBefore;
  int modeAfter;
  const char* typeAfter;
};

TEST_F(WirelessKeys, LeavingAKeyRecordsTextModeAndType) {
  // Rules the rows trace: blank text (spaces or control characters) records no mode; non-blank
  // text with a mode selected records that mode whatever its length. Text at least the mode's
  // length (10, 26, 5 or 13 for modes 0 to 3) sets the type to "0" in modes 0 and 1 and to "1" in
  // modes 2 and 3, even when blank; shorter text keeps the type. Example: " ab " in mode 0 records
  // mode 0 and keeps type "1".
  const LeaveCase cases[] = {
      {0, "", 4, "1", 4, "1"},                // empty: mode and type kept
      {0, "   ", 2, "1", 2, "1"},             // blank
      {0, " \t\x01 ", 4, "0", 4, "0"},        // control characters count as blank
      {0, QString(10, ' '), 4, "1", 4, "0"},  // full length sets the type, blank sets no mode
      {0, QString(10, 'f'), 4, "1", 0, "0"},
      {0, " ab ", 4, "1", 0, "1"},  // short: mode recorded, type kept
      {1, QString(25, 'a'), 3, "1", 1, "1"},
      {1, QString(26, 'a'), 4, "1", 1, "0"},
      {2, "abcde", 4, "0", 2, "1"},
      {2, "abcd", 4, "0", 2, "0"},
      {3, QString(20, 'x'), 0, "0", 3, "1"},  // longer than the mode's length
      {-1, "abc", 1, "1", 1, "1"},            // no mode selected: only the text
  };
  for (const LeaveCase& c : cases) {
    // Every row runs once for each key, to show that only the left key's entries change.
    for (int key = 1; key <= kWepKeyCount; ++key) {
      SCOPED_TRACE(testing::Message()
                   << "mode " << c.mode << " text '" << c.text.toStdString() << "' key " << key);
      // A fresh window and key state for every run, so no earlier run leaves recorded values
      // behind.
      window.reset();
      ResetWepKeyState();
      Wep(c.mode);
      // The before values are seeded after the layout is chosen, just before the leaving.
      WepKeyModes[key - 1] = c.modeBefore;
      WepKeyTypes[key - 1] = c.typeBefore;
      Leave(key, c.text);
      EXPECT_EQ(WepKeyTexts[key - 1], c.text) << "untrimmed";
      EXPECT_EQ(WepKeyModes[key - 1], c.modeAfter);
      EXPECT_EQ(WepKeyTypes[key - 1], c.typeAfter);
      EXPECT_EQ(Edit(key)->text(), c.text);
      for (int other = 0; other < kWepKeyCount; ++other) {
        if (other == key - 1) continue;
        EXPECT_EQ(WepKeyTexts[other], "");
        EXPECT_EQ(WepKeyModes[other], 4);
      }
    }
  }
  // None of these leavings raises a box, the short texts included.
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The type code stays with the last full-length leaving.
TEST_F(WirelessKeys, TypeCodeOutlivesModeChangesAndErasing) {
  Wep(2);
  Leave(2, "abcde");
  Choose(Window().PasswordModeCob, 0);
  // Leaving "abcde" in mode 2 set mode 2 and type "1"; leaving the key empty in mode 0 keeps both,
  // so only the text is cleared.
  Leave(2, "");
  EXPECT_EQ(WepKeyType2, "1");
  EXPECT_EQ(WepKeyMode2, 2);
  EXPECT_EQ(WepKeyText2, "");
}

// A real focus change runs the exit handlers.
TEST_F(WirelessKeys, FocusLeavingTheEditsRunsTheirHandlers) {
  // The page is shown so that setFocus moves the real focus and so fires the edits' exit handlers.
  ShowWirelessPage();
  TKestrune& w = Wep(0);
  w.WepPasswordEdt3->setFocus();
  QTest::keyClicks(w.WepPasswordEdt3, "12345");
  w.WepPasswordEdt4->setFocus();
  EXPECT_EQ(WepKeyText3, "12345");
  // Five characters against mode 0's ten are short but not blank, so mode 0 is recorded.
  EXPECT_EQ(WepKeyMode3, 0);
  QTest::keyClicks(w.WepPasswordEdt4, "1234567890");
  w.WepPasswordEdt1->setFocus();
  EXPECT_EQ(WepKeyText4, "1234567890");

  Choose(w.AuthenticationTypeCob, 3);
  w.WAPpasswordEdit->setFocus();
  QTest::keyClicks(w.WAPpasswordEdit, "short");
  w.WirelessNetEdt->setFocus();
  // Authentication index 3 shows the passphrase edit; leaving it with 5 characters raises the
  // information box exactly once.
  EXPECT_EQ(boxes.Boxes(), std::vector{Box(BoxKind::Information, "Information", kPassphraseText)});
  EXPECT_TRUE(w.WirelessNetEdt->hasFocus()) << "the focus goes where the user sent it";
  EXPECT_EQ(w.WAPpasswordEdit->text(), "short");
}

TEST_F(WirelessKeys, LeavingThePassphrase) {
  TKestrune& w = Window();
  Choose(w.AuthenticationTypeCob, 3);
  // strlen decides: under 8 bytes is short, so the empty text, 7 digits and "x" get the box while
  // 8 spaces and 8 digits pass.
  for (const char* text : {"", "1234567", "        ", "12345678", "x"}) {
    SCOPED_TRACE(text);
    boxes.Clear();
    w.WAPpasswordEdit->setText(text);
    w.WAPpasswordEditExit();
    const bool shortText = strlen(text) < 8;
    EXPECT_EQ(boxes.Boxes().size(), shortText ? 1u : 0u);
    if (shortText) {
      EXPECT_EQ(boxes.Boxes()[0], Box(BoxKind::Information, "Information", kPassphraseText));
    }
    // A refused passphrase is left as typed.
    EXPECT_EQ(w.WAPpasswordEdit->text(), text);
  }
}

// --------------------------------------------------------------- marks

TEST_F(WirelessKeys, MarksUseTheRecordedTextAndMode) {
  TKestrune& w = Wep(3);
  Leave(3, "1234567");
  // Key 3 was left with 7 characters in mode 3; after the switch to mode 2 its mark still names
  // mode 3, because marks use the recorded mode and text, not the current ones.
  Choose(w.PasswordModeCob, 2);  // 7 would pass in mode 2
  EXPECT_EQ(Marks(), QStringList{"p3=3"});

  Leave(1, "123");                           // mode 2 recorded
  // The edit now holds 20 characters but the recorded text is still "123", so key 1 keeps its
  // mark.
  Edit(1)->setText("12345678901234567890");  // not left again
  Wep(0);
  Leave(4, QString(9, 'a'));
  // Ten characters is exactly mode 0's length, so key 2 gets no mark.
  Leave(2, QString(10, 'a'));
  EXPECT_EQ(Marks(), (QStringList{"p1=2", "p3=3", "p4=0"})) << "in key order";

  // A blank key adds no mode and so no mark; a fresh list each time.
  WepKeyModes.fill(kNoRecordedMode);
  Leave(1, "  ");
  EXPECT_EQ(Marks(), QStringList{});
}

TEST_F(WirelessKeys, NoMarksWithoutTheWepGroup) {
  TKestrune& w = Wep(0);
  Leave(1, "12");
  // No marks while the encryption combo has no key, while WPA is chosen or while the adapter is
  // disabled; going back to WEP brings back the same p1=0 because the recorded state survived the
  // switches.
  Choose(w.WepEncryptCob, 0);  // no key
  EXPECT_EQ(Marks(), QStringList{});
  Choose(w.AuthenticationTypeCob, 3);  // WPA
  EXPECT_EQ(Marks(), QStringList{});
  Choose(w.AuthenticationTypeCob, 0);  // WEP again
  EXPECT_EQ(Marks(), QStringList{"p1=0"});
  w.DisableRadio->click();
  EXPECT_EQ(Marks(), QStringList{});
  // With the adapter disabled CheckWirelessKeys reports nothing refused and shows no box.
  EXPECT_FALSE(w.CheckWirelessKeys());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// ----------------------------------------------------- trim and lengths

TEST_F(WirelessKeys, TrimCutsToTheRecordedModeOnly) {
  TKestrune& w = Wep(0);
  Leave(1, "123");  // recorded 0, grows later without leaving
  Edit(1)->setText(QString(15, '1'));
  Choose(w.PasswordModeCob, 3);
  Leave(2, QString(20, '2'));          // recorded 3
  Edit(3)->setText(QString(30, '3'));  // never left: no mode
  Leave(4, "4444");                    // recorded 3, shorter than 13
  // Each edit is cut to the length of that key's recorded mode only: key 1 (mode 0) from 15 to 10,
  // key 2 (mode 3) from 20 to 13; key 3 has no recorded mode and key 4 is already shorter, so both
  // stay.
  w.TrimWepKeysToMode();
  EXPECT_EQ(Edit(1)->text(), QString(10, '1'));
  EXPECT_EQ(Edit(2)->text(), QString(13, '2'));
  EXPECT_EQ(Edit(3)->text(), QString(30, '3'));
  EXPECT_EQ(Edit(4)->text(), "4444");
  EXPECT_EQ(WepKeyText2, QString(20, '2')) << "the key state is not updated";
}

TEST_F(WirelessKeys, SwitchingToWepAppliesTheModeLength) {
  TKestrune& w = Window();
  Choose(w.WirelessModelCob, 0);
  Choose(w.PasswordModeCob, 3);
  Edit(4)->setText(QString(13, 'k'));
  Edit(1)->setText(QString(20, 'k'));
  // Maximum lengths are zeroed so that the change made by switching encryption from no key to a
  // key can be seen.
  for (int key = 1; key <= 4; ++key) Edit(key)->SetMaxLength(0);
  Choose(w.WepEncryptCob, 0);
  Choose(w.WepEncryptCob, 1);
  // Key 4 holds exactly 13 characters, so the switch records mode 3 for it and leaves its maximum
  // alone; the other keys get 13 as maximum, keep no mode, and key 1's 20 characters are not cut.
  EXPECT_EQ(WepKeyMode4, 3);
  EXPECT_EQ(Edit(4)->MaxLength(), 0) << "exact length: not touched";
  for (int key = 1; key <= 3; ++key) {
    EXPECT_EQ(Edit(key)->MaxLength(), 13);
    EXPECT_EQ(WepKeyModes[key - 1], 4);
  }
  EXPECT_EQ(Edit(1)->text(), QString(20, 'k'));

  w.PasswordModeCob->SetItemIndex(-1);
  Edit(2)->SetMaxLength(0);
  w.ApplyWepKeyLengths();
  EXPECT_EQ(Edit(2)->MaxLength(), 0) << "no mode: nothing happens";
}

// -------------------------------------------------------------- checks

TEST_F(WirelessKeys, SixteenRefusalTexts) {
  // Rows are modes 0 to 3, columns keys 1 to 4; only the mode 0 texts have no space after the
  // comma.
  const char* const texts[4][4] = {
      {"Password 1,please input 64-bit(104+24)-10 hexadecimal digits ",
       "Password 2,please input 64-bit(104+24)-10 hexadecimal digits ",
       "Password 3,please input 64-bit(104+24)-10 hexadecimal digits ",
       "Password 4,please input 64-bit(104+24)-10 hexadecimal digits "},
      {"Password 1, please input 128-bit(104+24)-26 hexadecimal digits ",
       "Password 2, please input 128-bit(104+24)-26 hexadecimal digits ",
       "Password 3, please input 128-bit(104+24)-26 hexadecimal digits ",
       "Password 4, please input 128-bit(104+24)-26 hexadecimal digits "},
      {"Password 1, please input 64-bit(40+24)-5 ASCII characters ",
       "Password 2, please input 64-bit(40+24)-5 ASCII characters ",
       "Password 3, please input 64-bit(40+24)-5 ASCII characters ",
       "Password 4, please input 64-bit(40+24)-5 ASCII characters "},
      {"Password 1, please input 128-bit(104+24)-13 ASCII characters ",
       "Password 2, please input 128-bit(104+24)-13 ASCII characters ",
       "Password 3, please input 128-bit(104+24)-13 ASCII characters ",
       "Password 4, please input 128-bit(104+24)-13 ASCII characters "},
  };
  TKestrune& w = Wep(0);
  for (int mode = 0; mode < 4; ++mode) {
    Choose(w.PasswordModeCob, mode);
    for (int key = 1; key <= 4; ++key) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " key " << key);
      boxes.Clear();
      // Clicking a key's radio makes it the default key; all keys are empty, so each check refuses
      // with that mode's and key's text.
      Radio(key)->click();
      EXPECT_TRUE(w.CheckWirelessKeys());
      EXPECT_EQ(boxes.Boxes(),
                std::vector{Box(BoxKind::Information, "Information", texts[mode][key - 1])});
    }
  }
}

// One default-key check: the selected mode, the default key, its text length in 'a's, the mode
// recorded for it (4 for none) and whether it is refused.
struct CheckCase {
  int mode;
  int key;  // the default key
  int length;
  int recorded;
  bool refused;
};

TEST_F(WirelessKeys, DefaultKeyCheck) {
  // The check goes by the recorded mode: 26 characters with mode 1 recorded pass while mode 0 is
  // selected. With no recorded mode, 10 characters in mode 0 and 26 in mode 1 are refused, while 5
  // or 13 characters pass in modes 2 and 3.
  const CheckCase cases[] = {
      {0, 2, 9, 4, true},   {0, 1, 10, 4, true}, {0, 1, 10, 0, false}, {0, 3, 26, 1, false},
      {1, 3, 26, 1, false}, {1, 3, 26, 4, true}, {1, 4, 25, 1, true},  {2, 1, 13, 4, false},
      {2, 4, 4, 2, true},   {2, 2, 5, 4, false}, {3, 2, 13, 4, false}, {3, 2, 12, 3, true},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << c.key << " length "
                                    << c.length << " recorded " << c.recorded);
    window.reset();
    ResetWepKeyState();
    boxes.Clear();
    ShowWirelessPage();
    TKestrune& w = Wep(c.mode);
    Radio(c.key)->click();
    Edit(c.key)->setText(QString(c.length, 'a'));
    WepKeyModes[c.key - 1] = c.recorded;
    // Focus is moved elsewhere first, so a refusal's move of the focus to the key edit can be
    // seen.
    w.WirelessNetEdt->setFocus();
    EXPECT_EQ(w.CheckWirelessKeys(), c.refused);
    EXPECT_EQ(boxes.Boxes().size(), c.refused ? 1u : 0u);
    EXPECT_EQ(Edit(c.key)->hasFocus(), c.refused);
    EXPECT_EQ(Edit(c.key)->text(), QString(c.length, 'a')) << "nothing corrected";
  }
}

// Only the default key is examined, and without one nothing is.
TEST_F(WirelessKeys, KeysWithoutTheRadioAreNotChecked) {
  TKestrune& w = Wep(0);
  Radio(2)->click();
  Edit(2)->setText(QString(10, '2'));
  // Key 2 has mode 0's exact length and mode 0 recorded, so it passes; once its radio is unchecked
  // there is no default key and nothing is checked.
  WepKeyMode2 = 0;
  EXPECT_FALSE(w.CheckWirelessKeys());
  Radio(2)->SetChecked(false);
  EXPECT_FALSE(w.CheckWirelessKeys());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WirelessKeys, WepIsCheckedBeforeThePassphrase) {
  ShowWirelessPage();
  TKestrune& w = Wep(0);  // key 1 is the default key, empty
  // Enabling the WPA group brings the 7-byte passphrase into the check too, yet the first check
  // reports only the empty WEP key.
  w.WPAGroup->setEnabled(true);
  w.WAPpasswordEdit->setText("1234567");
  w.WirelessNetEdt->setFocus();
  EXPECT_TRUE(w.CheckWirelessKeys());
  EXPECT_EQ(boxes.Boxes(),
            std::vector{Box(BoxKind::Information, "Information",
                            "Password 1,please input 64-bit(104+24)-10 hexadecimal digits ")});
  EXPECT_TRUE(w.WepPasswordEdt1->hasFocus());

  boxes.Clear();
  // With key 1 full and mode 0 recorded the check reaches the passphrase, whose refusal leaves the
  // focus where it was.
  Leave(1, QString(10, 'a'));
  w.WirelessNetEdt->setFocus();
  EXPECT_TRUE(w.CheckWirelessKeys());
  EXPECT_EQ(boxes.Boxes(), std::vector{Box(BoxKind::Information, "Information", kPassphraseText)});
  EXPECT_TRUE(w.WirelessNetEdt->hasFocus()) << "the passphrase refusal keeps the focus";
}

TEST_F(WirelessKeys, PassphraseCheck) {
  // The byte counts below hold only when device text is UTF-8, so the test is skipped otherwise.
  SKIP_UNLESS_DEVICE_TEXT_IS_UTF8();
  TKestrune& w = Window();
  // Authentication index 4 checks the passphrase as well.
  Choose(w.AuthenticationTypeCob, 4);
  // The length counts bytes of device text: "é" takes two.
  for (const char* text : {"", "abcdefg",
                           "\xc3\xa9\xc3\xa9\xc3\xa9"
                           "a"}) {
    boxes.Clear();
    w.WAPpasswordEdit->setText(text);
    EXPECT_TRUE(w.CheckWirelessKeys()) << text;
    EXPECT_EQ(boxes.Boxes(),
              std::vector{Box(BoxKind::Information, "Information", kPassphraseText)});
  }
  // Eight spaces and four two-byte characters both reach 8 bytes and pass, as does "abcdefgh".
  for (const char* text :
       {"abcdefgh", "        ", "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad!!!!",
        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}) {
    boxes.Clear();
    w.WAPpasswordEdit->setText(QString::fromUtf8(text));
    EXPECT_FALSE(w.CheckWirelessKeys()) << text;
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}

// ------------------------------------------------- Set-like sequences

// The order of a Set click with the adapter active: marks, trim, lengths, check.
bool SetSequence(TKestrune& w) {
  w.CollectShortKeyMarks();
  // A non-empty marks list ends the sequence as refused before anything is trimmed; otherwise the
  // keys are trimmed, given their maximum lengths, and the default-key check decides the result.
  if (!w.ShortKeyMarks->isEmpty()) return true;
  w.TrimWepKeysToMode();
  w.ApplyWepKeyLengths();
  return w.CheckWirelessKeys();
}

TEST_F(WirelessKeys, FullKeyOfALongerModeThenASecondSet) {
  ShowWirelessPage();
  TKestrune& w = Wep(1);
  const QString key(26, 'c');
  w.WepPasswordEdt1->setFocus();
  QTest::keyClicks(w.WepPasswordEdt1, key);
  w.WirelessNetEdt->setFocus();  // leaves key 1: mode 1 recorded
  Choose(w.PasswordModeCob, 0);

  // First Set: 26 characters fill mode 1 so there is no mark, trimming by recorded mode 1 cuts
  // nothing, the maximum becomes mode 0's 10 without cutting the text, and the check passes on
  // recorded mode 1.
  EXPECT_FALSE(SetSequence(w));
  EXPECT_EQ(*w.ShortKeyMarks, QStringList{});
  EXPECT_EQ(w.WepPasswordEdt1->text(), key) << "recorded mode 1: nothing cut";
  EXPECT_EQ(w.WepPasswordEdt1->MaxLength(), 10);
  EXPECT_TRUE(boxes.Boxes().empty());
  EndOfSetClick();

  // Without leaving the edit again no mode is recorded any more.
  EXPECT_TRUE(SetSequence(w));
  EXPECT_EQ(*w.ShortKeyMarks, QStringList{});
  // ApplyWepKeyLengths records no mode because 26 is not mode 0's length, so the check refuses key
  // 1 with the mode 0 text and focuses its edit.
  EXPECT_EQ(WepKeyMode1, 4);
  EXPECT_EQ(w.WepPasswordEdt1->text(), key);
  EXPECT_EQ(boxes.Boxes(),
            std::vector{Box(BoxKind::Information, "Information",
                            "Password 1,please input 64-bit(104+24)-10 hexadecimal digits ")});
  EXPECT_TRUE(w.WepPasswordEdt1->hasFocus());
}

// Key lengths count the bytes that reach the device ("é" takes two): a long
// key is cut to whole characters, and one cut short of its length is refused.
TEST_F(WirelessKeys, KeyLengthsCountDeviceBytes) {
  SKIP_UNLESS_DEVICE_TEXT_IS_UTF8();
  struct Case {
    // Each case gives the text key 1 is left with, the text expected after trimming, and whether
    // the check refuses it.
    const char* left;  // key 1, left in mode 2 (5 ASCII characters)
    const char* after;
    bool refused;
  };
  // Five two-byte characters are 10 bytes and are cut to two (4 bytes), since a third would make
  // 6; 4 bytes are short of 5 and refused. "abcd" plus one two-byte character is 6 bytes and is
  // cut to "abcd", also refused. One ASCII and two two-byte characters are exactly 5 bytes and
  // pass.
  const Case cases[] = {
      {"abcde", "abcde", false},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", true},
      {"abcd\xc3\xa9", "abcd", true},
      {"a\xc3\xa9\xc3\xa9", "a\xc3\xa9\xc3\xa9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    window.reset();
    ResetWepKeyState();
    boxes.Clear();
    TKestrune& w = Wep(2);
    // Key 1 is made the default key so the check examines the trimmed text.
    Radio(1)->click();
    Leave(1, QString::fromUtf8(c.left));
    EXPECT_EQ(SetSequence(w), c.refused);
    EXPECT_EQ(Edit(1)->text(), QString::fromUtf8(c.after));
    EXPECT_EQ(boxes.Boxes().size(), c.refused ? 1u : 0u);
  }
}

TEST_F(WirelessKeys, SecondSetRecordsOnlyExactLengths) {
  TKestrune& w = Wep(0);
  Leave(1, QString(10, '1'));
  Leave(2, QString(4, '2'));
  Leave(3, QString(15, '3'));
  // Only key 2 is marked (4 < 10); key 1 is exact and key 3 at 15 is over the length.
  EXPECT_EQ(Marks(), QStringList{"p2=0"});
  EndOfSetClick();

  EXPECT_FALSE(SetSequence(w)) << "no marks, key 1 of exact length passes";
  EXPECT_EQ(*w.ShortKeyMarks, QStringList{});
  EXPECT_EQ(Edit(3)->text(), QString(15, '3')) << "no recorded mode: not cut";
  // The second sequence records mode 0 only for key 1, whose text is exactly 10 characters; the
  // other keys keep no mode.
  EXPECT_EQ(std::vector<int>(WepKeyModes.begin(), WepKeyModes.end()),
            (std::vector<int>{0, 4, 4, 4}));
}

}  // namespace
}  // namespace app_tests
