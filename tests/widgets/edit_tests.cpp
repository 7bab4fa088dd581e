/*
 * Tests TEdit's key filter (OnKeyPress), its limit in device-text bytes, the paths a paste can
 * take, OnExit, and how it draws its border. The fixture shows a focused edit and a plain
 * QLineEdit that can take the focus. Helpers type, paste with Ctrl+V and paste from the context
 * menu. Errors thrown from handlers are checked through the boxes MessageRecorder records. A
 * filter that sets the character to 0 swallows it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "platform/error.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/system_colours.h"
#include "test_window.h"
#include "tests/support/device_text.h"
#include "tests/support/message_recorder.h"

namespace platform {
namespace {

using test_support::MessageRecorder;
using test_support::RecordedBox;

// The number fields' rule: digits and control characters only.
void DigitsOnly(char16_t& key) {
  // Keeps digits and control codes below 32, so Backspace (8) and Ctrl+V (22) still work; anything
  // else becomes 0 and is not typed.
  if (!((key >= '0' && key <= '9') || key < 32)) key = 0;
}

class EditTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    edit_ = new TEdit(&window_);
    other_ = new QLineEdit(&window_);
    layout->addWidget(edit_);
    layout->addWidget(other_);
    ShowActive(window_);
    edit_->setFocus();
  }

  // Goes through Ctrl+V, so the key filter sees 22 before the paste.
  void Paste(const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  }

  // Types each character; QTest::keyClicks takes ASCII only.
  void TypeKeys(const QString& keys) {
    for (QChar c : keys) {
      // Non-ASCII characters are sent as Key_unknown events that carry the character as text.
      if (c.unicode() < 128)
        QTest::keyClicks(edit_, QString(c));
      else
        QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  // Pastes through the edit's own context menu.
  void ContextPaste(const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit_->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit_, &event);
    // Expects the menu to be the active popup once sendEvent returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      // Matches by prefix, since the action text may carry more after the name, such as a
      // shortcut.
      if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    // Closes the menu so it is not left as the active popup for the next case.
    menu->close();
  }

  // Declared first, so it outlives the window and catches boxes raised while the window is torn
  // down.
  MessageRecorder recorder_;
  QWidget window_;
  TEdit* edit_ = nullptr;
  QLineEdit* other_ = nullptr;
};

enum class Input { Type, Paste, ContextPaste };

struct LimitCase {
  const char* name;
  QString initial;  // set by code, after the limit
  int limit;
  // When -1, no selection is set and typing or pasting happens at the end.
  int selection_start;  // -1: cursor at the end, nothing selected
  int selection_length;
  Input input;
  QString keys;
  QString expected;
};

TEST_F(EditTest, MaximumLengthLimitsTypingAndPastingOnly) {
  const LimitCase cases[] = {
      {"typing stops at the limit", "", 3, -1, 0, Input::Type, "abcd", "abc"},
      {"a paste is cut to the room left", "ab", 5, -1, 0, Input::Paste, "cdefg", "abcde"},
      {"a menu paste is cut as well", "ab", 5, -1, 0, Input::ContextPaste, "cdefg", "abcde"},
      {"a paste replaces the selection", "abcde", 5, 1, 2, Input::Paste, "XYZ", "aXYde"},
      {"typing replaces the selection", "abc", 3, 0, 1, Input::Type, "x", "xbc"},
      {"a longer text set by code stays", "abcdefgh", 5, -1, 0, Input::Type, "x", "abcdefgh"},
      {"and takes no paste", "abcdefgh", 5, -1, 0, Input::Paste, "x", "abcdefgh"},
      {"nor a replaced selection", "abcdefgh", 5, 0, 2, Input::Type, "x", "abcdefgh"},
      {"Backspace still deletes", "abcdefgh", 5, -1, 0, Input::Type, "\b", "abcdefg"},
      {"no limit", "", 0, -1, 0, Input::Paste, QString(40, 'z'), QString(40, 'z')},
      {"a paste takes the first line", "", 0, -1, 0, Input::Paste, "12\r\n34", "12"},
      // The limit counts bytes of device text, where "é" takes two.
      {"typing counts bytes", "", 5, -1, 0, Input::Type, "ééé", "éé"},
      {"a paste stops before a character that does not fit", "a", 4, -1, 0, Input::Paste, "ééé",
       "aé"},
      {"a selection frees its bytes", "éé", 4, 0, 1, Input::Type, "xy", "xyé"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases with non-ASCII text are skipped unless device text is UTF-8, because their byte counts
    // assume "é" takes two bytes.
    const bool multiByte = !test_support::IsAscii(c.initial) || !test_support::IsAscii(c.keys) ||
                           !test_support::IsAscii(c.expected);
    if (multiByte && !test_support::DeviceTextIsUtf8()) continue;
    // The limit is set before the text, since text set by code is never cut.
    edit_->SetMaxLength(c.limit);
    edit_->setText(c.initial);
    if (c.selection_start >= 0) edit_->setSelection(c.selection_start, c.selection_length);
    switch (c.input) {
      case Input::Type:
        TypeKeys(c.keys);
        break;
      case Input::Paste:
        Paste(c.keys);
        break;
      case Input::ContextPaste:
        ContextPaste(c.keys);
        break;
    }
    // Trace for "typing counts bytes": limit 5, each "é" is 2 bytes; two make 4 and a third would
    // make 6, so "éé" is left. For "a selection frees its bytes": replacing the first "é" of "éé"
    // leaves 2 bytes, "x" and "y" bring it to 4, which gives "xyé".
    EXPECT_EQ(edit_->text(), c.expected);
  }
}

// Lowering the limit to 10 leaves the 26-character text as it is but refuses more typing; after
// the text is cleared, typing stops at 10 characters.
TEST_F(EditTest, LoweringTheLimitKeepsTheTextAndLimitsFurtherTyping) {
  const QString key26 = "0123456789abcdef0123456789";
  edit_->SetMaxLength(26);
  QTest::keyClicks(edit_, key26);
  edit_->SetMaxLength(10);
  EXPECT_EQ(edit_->text(), key26);
  EXPECT_EQ(edit_->MaxLength(), 10);
  QTest::keyClicks(edit_, "x");
  EXPECT_EQ(edit_->text(), key26);
  edit_->setText("");
  QTest::keyClicks(edit_, key26);
  EXPECT_EQ(edit_->text(), "0123456789");
}

// The window has no accelerators: Alt with a letter or digit does nothing,
// while Ctrl+Alt (AltGr on some layouts) still types.
TEST_F(EditTest, AltWithALetterOrDigitTypesNothing) {
  edit_->setText("internet");
  for (Qt::Key key : {Qt::Key_S, Qt::Key_T, Qt::Key_2})
    QTest::keyClick(edit_, key, Qt::AltModifier);
  EXPECT_EQ(edit_->text(), "internet");
  // Ctrl+Alt with the text "@" stands for AltGr, which must still type.
  QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@");
  QCoreApplication::sendEvent(edit_, &altGr);
  EXPECT_EQ(edit_->text(), "internet@");
}

// Qt's spellings setMaxLength and the "maxLength" property set TEdit's own limit and never cut
// existing text. 32767 reads back as MaxLength() 0, that is no limit, while the QLineEdit base
// keeps 32767, so Qt itself never cuts.
TEST_F(EditTest, TheQtNamesUsedByFormCodeNeverCutEither) {
  edit_->setText("abcdef");
  edit_->setMaxLength(3);
  EXPECT_EQ(edit_->text(), "abcdef");
  EXPECT_EQ(edit_->MaxLength(), 3);
  EXPECT_EQ(edit_->maxLength(), 3);
  edit_->setProperty("maxLength", 31);
  EXPECT_EQ(edit_->MaxLength(), 31);
  edit_->setMaxLength(32767);
  EXPECT_EQ(edit_->MaxLength(), 0);
  EXPECT_EQ(edit_->maxLength(), 32767);
  // Qt's own limit stays out of the way.
  EXPECT_EQ(static_cast<QLineEdit*>(edit_)->maxLength(), 32767);
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<char16_t> chars;
};

// The filter sees the character a key types: 13 for either Enter, and control codes for
// Ctrl+letter (V 22, C 3, X 24), with or without Shift. Keys that type no character, Alt+letter
// and Shift+Insert reach the filter with nothing.
TEST_F(EditTest, KeyPressSeesEachTypedCharacter) {
  const KeyCase cases[] = {
      {"digit", Qt::Key_5, Qt::NoModifier, {u'5'}},
      {"space", Qt::Key_Space, Qt::NoModifier, {u' '}},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, {8}},
      {"Enter", Qt::Key_Return, Qt::NoModifier, {13}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, {13}},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, {27}},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, {22}},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {3}},
      {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, {24}},
      {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, {22}},
      {"Delete types nothing", Qt::Key_Delete, Qt::NoModifier, {}},
      {"arrows type nothing", Qt::Key_Left, Qt::NoModifier, {}},
      {"Alt+letter types nothing", Qt::Key_A, Qt::AltModifier, {}},
      {"Shift+Insert pastes without a character", Qt::Key_Insert, Qt::ShiftModifier, {}},
  };
  std::vector<char16_t> seen;
  edit_->OnKeyPress = [&](char16_t& key) { seen.push_back(key); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    QTest::keyClick(edit_, c.key, c.modifiers);
    EXPECT_EQ(seen, c.chars);
  }
  seen.clear();
  QTest::keyClicks(edit_, "aB");
  EXPECT_EQ(seen, (std::vector<char16_t>{u'a', u'B'}));
}

TEST_F(EditTest, ASwallowedCharacterIsNotTyped) {
  edit_->OnKeyPress = DigitsOnly;
  // Only the digits survive: "1a-2 3+" leaves "123".
  QTest::keyClicks(edit_, "1a-2 3+");
  EXPECT_EQ(edit_->text(), "123");
  QTest::keyClick(edit_, Qt::Key_Backspace);
  EXPECT_EQ(edit_->text(), "12");

  edit_->OnKeyPress = [](char16_t& key) {
    // Swallowing 8 and 22 leaves Backspace and Ctrl+V with no effect at all.
    if (key == 8 || key == 22) key = 0;
  };
  QTest::keyClick(edit_, Qt::Key_Backspace);
  Paste("99");
  EXPECT_EQ(edit_->text(), "12") << "swallowed Backspace and Ctrl+V do nothing";
}

TEST_F(EditTest, APasteBypassesTheKeyFilterButNotTheLimit) {
  std::vector<char16_t> seen;
  edit_->OnKeyPress = [&](char16_t& key) {
    seen.push_back(key);
    DigitsOnly(key);
  };
  edit_->SetMaxLength(6);
  Paste("ab-1");
  // The filter sees only Ctrl+V's 22; the pasted text itself is not filtered, so "ab-1" goes in
  // whole.
  EXPECT_EQ(seen, std::vector<char16_t>{22});
  EXPECT_EQ(edit_->text(), "ab-1");
  ContextPaste("x y z");
  // With limit 6 and 4 characters present, only "x " of "x y z" fits.
  EXPECT_EQ(edit_->text(), "ab-1x ");
  EXPECT_EQ(seen, std::vector<char16_t>{22}) << "a menu paste types no character";
}

TEST_F(EditTest, AReplacedCharacterIsTypedInstead) {
  edit_->OnKeyPress = [](char16_t& key) {
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  };
  edit_->SetMaxLength(2);
  // Characters are raised to capitals before the limit applies, so "c" falls outside 2 and "AB"
  // remains.
  QTest::keyClicks(edit_, "abc");
  EXPECT_EQ(edit_->text(), "AB");
}

TEST_F(EditTest, AFailingKeyHandlerShowsTheErrorAndSwallowsItsCharacter) {
  edit_->OnKeyPress = [](char16_t& key) {
    if (key == 'x') throw Error("bad key");
  };
  QTest::keyClicks(edit_, "axb");
  EXPECT_EQ(edit_->text(), "ab");
  // One error box per throw, with a full stop added to the message; its answer is true because it
  // is not a confirmation.
  EXPECT_EQ(recorder_.Boxes(),
            (std::vector<RecordedBox>{{BoxKind::Error, "Pellmora", "bad key.", true}}));
}

TEST_F(EditTest, ComposedTextPassesTheFilterAndTheLimit) {
  edit_->OnKeyPress = DigitsOnly;
  edit_->SetMaxLength(3);
  QInputMethodEvent event;
  // The committed text is filtered character by character, then cut to the limit: "1x2é3456" gives
  // "123".
  event.setCommitString(QString::fromUtf8("1x2\u00e93456"));
  QCoreApplication::sendEvent(edit_, &event);
  EXPECT_EQ(edit_->text(), "123");
}

TEST_F(EditTest, AReadOnlyEditSeesKeysButTakesNoText) {
  std::vector<char16_t> seen;
  edit_->OnKeyPress = [&](char16_t& key) { seen.push_back(key); };
  edit_->setText("COM");
  edit_->setReadOnly(true);
  QTest::keyClicks(edit_, "1");
  Paste("2");
  EXPECT_EQ(edit_->text(), "COM");
  // A read-only edit still passes '1' and 22 to the filter but changes no text.
  EXPECT_EQ(seen, (std::vector<char16_t>{u'1', 22}));
}

TEST_F(EditTest, ExitRunsWhenTheFocusMovesToAnotherControlOnly) {
  int exits = 0;
  edit_->OnExit = [&] { ++exits; };
  // An empty clipboard means the menu only opens and closes; focus moving to the popup is not an
  // exit.
  ContextPaste("");  // a context menu takes the focus for a moment
  EXPECT_EQ(exits, 0);

  QWidget second;
  // Another window taking the activation is not an exit either.
  ShowActive(second);  // another window takes the activation
  EXPECT_EQ(exits, 0);
  ShowActive(window_);
  EXPECT_TRUE(edit_->hasFocus());

  other_->setFocus();
  EXPECT_EQ(exits, 1);
  edit_->setFocus();
  // Tab moves the focus to the other edit, the second real exit.
  QTest::keyClick(edit_, Qt::Key_Tab);
  EXPECT_TRUE(other_->hasFocus());
  EXPECT_EQ(exits, 2);
}

TEST_F(EditTest, AFailingExitHandlerShowsTheError) {
  edit_->OnExit = [] { throw Error("Range check error"); };
  // The handler throws as the focus leaves; the focus still moves and one box is recorded.
  other_->setFocus();
  EXPECT_TRUE(other_->hasFocus());
  ASSERT_EQ(recorder_.Boxes().size(), 1u);
  EXPECT_EQ(recorder_.Boxes()[0].text, "Range check error.");
}

// The edit's picture against Qt's own edit of the same size, frame, state and
// text: a flat edit differs only in its outermost pixels, which take the
// window-frame colour; an edit with a frame is Qt's.
struct LookCase {
  const char* name;
  bool frame;
  bool enabled;
  const char* text;
};
// Names each case in gtest output.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class EditLookTest : public testing::TestWithParam<LookCase> {
 protected:
  // Both edits are resized to this, so their pictures compare pixel for pixel.
  static constexpr QSize kSize{167, 19};  // the modem page's IP edit

  static QImage Picture(QLineEdit& edit) {
    const LookCase& c = GetParam();
    edit.setFrame(c.frame);
    edit.setEnabled(c.enabled);
    edit.setText(QString::fromUtf8(c.text));
    edit.resize(kSize);
    // Converting to one format makes the pixel values of the two pictures comparable.
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_P(EditLookTest, DrawsTheBorderOfItsKindOnly) {
  TEdit edit;
  QLineEdit qt_edit;
  const QImage ours = Picture(edit);
  const QImage qts = Picture(qt_edit);
  // TEdit must keep the size it was given.
  EXPECT_EQ(edit.size(), kSize);
  ASSERT_EQ(ours.size(), kSize);
  ASSERT_EQ(qts.size(), kSize);
  if (GetParam().frame) {
    // A framed edit must match Qt's picture exactly.
    EXPECT_TRUE(ours == qts);
    return;
  }
  const QRgb frame = WindowFrameColour().rgb();
  // Everything but the one-pixel ring: at 167 by 19, the 165 by 17 pixels starting at (1, 1).
  const QRect inside = QRect(QPoint(0, 0), kSize).adjusted(1, 1, -1, -1);
  int outer_wrong = 0;
  int inner_wrong = 0;
  for (int y = 0; y < kSize.height(); ++y) {
    for (int x = 0; x < kSize.width(); ++x) {
      // Ring pixels are checked against the window-frame colour, inner pixels against Qt's
      // frameless edit.
      if (!inside.contains(x, y))
        outer_wrong += ours.pixel(x, y) != frame;
      else
        inner_wrong += ours.pixel(x, y) != qts.pixel(x, y);
    }
  }
  EXPECT_EQ(outer_wrong, 0) << "outermost pixels not in the window-frame colour";
  EXPECT_EQ(inner_wrong, 0) << "pixels inside the border differ from Qt's frameless edit";
}

INSTANTIATE_TEST_SUITE_P(Frames, EditLookTest,
                         testing::Values(LookCase{"Flat", false, true, "192.168.1.201"},
                                         LookCase{"FlatEmpty", false, true, ""},
                                         LookCase{"FlatDisabled", false, false, "COM"},
                                         LookCase{"Framed", true, true, "4370"}),
                         [](const testing::TestParamInfo<LookCase>& info) {
                           // The case names become the test names.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace platform
