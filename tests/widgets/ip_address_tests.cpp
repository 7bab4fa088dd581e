/*
 * Exercises TJvIPAddress, a control of four text fields read and written as one dotted address.
 * The tests cover parsing in SetText and Text, typing that moves from field to field, the
 * OnFieldChange report that may replace a value, handler exceptions turned into error boxes,
 * OnExit when focus leaves the whole control, and disabling. The fixture puts the control between
 * two line edits so focus can leave it and come back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/qt/TJvIPAddress.h"
#include "test_window.h"
#include "tests/support/message_recorder.h"

namespace platform {
namespace {

using test_support::MessageRecorder;

// recorder_ is declared before window_, so it is destroyed after the window and its widgets.
class IPAddressTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    before_ = new QLineEdit(&window_);
    ip_ = new TJvIPAddress(&window_);
    after_ = new QLineEdit(&window_);
    layout->addWidget(before_);
    layout->addWidget(ip_);
    layout->addWidget(after_);
    ip_->resize(161, 21);
    // Focus checks and key clicks need the window shown and active.
    ShowActive(window_);
  }

  // Types each key into the widget that has the focus at that moment.
  static void TypeAtFocus(const QString& keys) {
    // The focus widget is looked up for every key because typing can move focus to another field
    // partway through the string.
    for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }

  // Returns each field's raw text, which may be blank where Text() reports 0.
  std::array<QString, 4> Fields() const {
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = ip_->Field(i)->text();
    return texts;
  }

  MessageRecorder recorder_;
  QWidget window_;
  QLineEdit* before_ = nullptr;
  TJvIPAddress* ip_ = nullptr;
  QLineEdit* after_ = nullptr;
};

struct TextCase {
  QString set;
  QString text;
  std::array<QString, 4> fields;
};

TEST_F(IPAddressTest, TextIsReadAndWrittenAsFourOctets) {
  // Out-of-range octets clamp to 255, leading zeros and spaces are dropped, parts past the fourth
  // are ignored, and a part with any non-digit is blank. For example "1.2" leaves fields 2 and 3
  // blank, and Text() gives 1.2.0.0.
  const TextCase cases[] = {
      {"192.168.1.201", "192.168.1.201", {"192", "168", "1", "201"}},
      {"", "0.0.0.0", {"", "", "", ""}},
      {"0.0.0.0", "0.0.0.0", {"0", "0", "0", "0"}},
      {"010.001.000.009", "10.1.0.9", {"10", "1", "0", "9"}},
      {" 10 . 0 .0. 1 ", "10.0.0.1", {"10", "0", "0", "1"}},
      {"1.2", "1.2.0.0", {"1", "2", "", ""}},
      {"1.2.3.4.5", "1.2.3.4", {"1", "2", "3", "4"}},
      {"300.256.99999999999.255", "255.255.255.255", {"255", "255", "255", "255"}},
      {"a.-1.+2.3x", "0.0.0.0", {"", "", "", ""}},
      {"1..3.", "1.0.3.0", {"1", "", "3", ""}},
      {"hello", "0.0.0.0", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set.toStdString());
    // Setting a full address first shows that each case overwrites all four fields instead of
    // keeping old values.
    ip_->SetText("9.9.9.9");
    ip_->SetText(c.set);
    EXPECT_EQ(ip_->Text(), c.text);
    EXPECT_EQ(Fields(), c.fields);
  }
  // The text property reaches the same value through the meta-object system.
  ip_->setProperty("text", "10.1.2.3");  // as a form definition sets it
  EXPECT_EQ(ip_->property("text").toString(), "10.1.2.3");
}

struct TypeCase {
  QString keys;
  QString text;
};

TEST_F(IPAddressTest, TypingFillsTheFieldsInTurn) {
  // "999" clamps to 255 on the third digit. Letters, spaces and minus signs are ignored. A dot
  // typed in a blank field does nothing, and in the last field the dot is dropped, so 4 then 5
  // gives 45. In "1.2\b\b3" the first Backspace deletes 2, the second moves back to field 0 with 1
  // intact, and 3 makes 13.
  const TypeCase cases[] = {
      {"192.168.1.201", "192.168.1.201"},  // three digits advance; the dot after them is ignored
      {"10.0.0.1", "10.0.0.1"},
      {"1..2", "1.2.0.0"},
      {"999", "255.0.0.0"},
      {"1a2 -3", "123.0.0.0"},
      {"1.2\b\b3", "13.0.0.0"},  // Backspace in a blank field goes back to the previous one
      {"1.2.3.4.5", "1.2.3.45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    ip_->SetText("");
    ip_->setFocus();
    TypeAtFocus(c.keys);
    EXPECT_EQ(ip_->Text(), c.text);
  }
}

TEST_F(IPAddressTest, AltWithADigitTypesNothing) {
  ip_->SetText("");
  ip_->setFocus();
  // Alt+2 must insert nothing, so the next plain digit is the first character.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
  TypeAtFocus("1");
  EXPECT_EQ(ip_->Text(), "1.0.0.0");
}

TEST_F(IPAddressTest, FieldChangeReportsEachEditAndTakesAReplacement) {
  std::vector<std::pair<int, int>> changes;
  // Trace of "12\b.5.7": 1, 12, and Backspace back to 1 report on field 0, then 5 on field 1 and 7
  // on field 2; 7 is replaced by 300, which lands as 255.
  ip_->OnFieldChange = [&](int index, int& value) {
    changes.emplace_back(index, value);
    if (index == 0 && value == 255) value = 1;
    if (index == 2 && value == 7) value = 300;  // out of range: clamped
  };
  ip_->SetText("9.9.9.9");  // code: no report
  ip_->SetText("");
  ip_->setFocus();
  TypeAtFocus("12\b.5.7");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {0, 12}, {0, 1}, {1, 5}, {2, 7}}));
  EXPECT_EQ(ip_->Text(), "1.5.255.0");

  changes.clear();
  ip_->SetText("");
  ip_->setFocus();
  // On the third digit 255 is reported and replaced by 1, and focus stays in field 0 instead of
  // moving on.
  TypeAtFocus("255");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}, {0, 25}, {0, 255}}));
  EXPECT_EQ(ip_->Field(0)->text(), "1");
  EXPECT_TRUE(ip_->Field(0)->hasFocus()) << "a replaced value does not advance";
}

TEST_F(IPAddressTest, AHandlerMayWarnAndRefocusTheControl) {
  // The handler replaces 127, shows a warning and refocuses the control; focus ends on field 0
  // with a single warning box.
  ip_->OnFieldChange = [&](int index, int& value) {
    if (index != 0 || value != 127) return;
    value = 1;
    ShowWarning("Do not set first octet of address to 127!");
    ip_->setFocus();
  };
  ip_->setFocus();
  TypeAtFocus("127");
  EXPECT_EQ(ip_->Text(), "1.0.0.0");
  EXPECT_TRUE(ip_->Field(0)->hasFocus());
  ASSERT_EQ(recorder_.Boxes().size(), 1u);
  EXPECT_EQ(recorder_.Boxes()[0].kind, BoxKind::Warning);
}

TEST_F(IPAddressTest, AFailingFieldHandlerKeepsTheTypedValue) {
  // The value set before the throw is discarded: each keystroke keeps its typed digit and shows
  // one error box, two in all.
  ip_->OnFieldChange = [](int, int& value) {
    value = 0;
    throw Error("bad octet");
  };
  ip_->setFocus();
  TypeAtFocus("42");
  EXPECT_EQ(ip_->Text(), "42.0.0.0");
  EXPECT_EQ(recorder_.Boxes().size(), 2u);
}

TEST_F(IPAddressTest, ExitRunsWhenTheFocusLeavesTheWholeControl) {
  int exits = 0;
  ip_->OnExit = [&] { ++exits; };
  ip_->setFocus();
  EXPECT_TRUE(ip_->Field(0)->hasFocus());
  TypeAtFocus("1.");
  // Field 3 is blank, so Left at its start moves to field 2.
  QTest::mouseClick(ip_->Field(3), Qt::LeftButton);
  QTest::keyClick(ip_->Field(3), Qt::Key_Left);
  EXPECT_TRUE(ip_->Field(2)->hasFocus());
  EXPECT_EQ(exits, 0) << "moving between its own fields";

  QTest::keyClick(ip_->Field(2), Qt::Key_Tab);
  EXPECT_TRUE(after_->hasFocus()) << "Tab leaves the control as a whole";
  EXPECT_EQ(exits, 1);

  // Backtab enters at field 0, not the last field; moving focus to before_ then counts the second
  // exit.
  QTest::keyClick(after_, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(ip_->Field(0)->hasFocus()) << "and enters it at the first field";
  before_->setFocus();
  EXPECT_EQ(exits, 2);
  QTest::keyClick(before_, Qt::Key_Tab);
  EXPECT_TRUE(ip_->Field(0)->hasFocus());
}

// While disabled, all four fields are disabled and Tab skips the control; when enabled again,
// setFocus lands on field 0.
TEST_F(IPAddressTest, DisablingDisablesEveryFieldAndKeepsTheText) {
  ip_->SetText("10.1.2.3");
  ip_->setEnabled(false);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ip_->Field(i)->isEnabled());
  EXPECT_EQ(ip_->Text(), "10.1.2.3");
  before_->setFocus();
  QTest::keyClick(before_, Qt::Key_Tab);
  EXPECT_TRUE(after_->hasFocus()) << "a disabled control is skipped";
  ip_->setEnabled(true);
  ip_->setFocus();
  EXPECT_TRUE(ip_->Field(0)->hasFocus());
}

TEST_F(IPAddressTest, FieldOutsideZeroToThreeIsNull) {
  // Any index outside 0 to 3 gives nullptr.
  EXPECT_EQ(ip_->Field(-1), nullptr);
  EXPECT_EQ(ip_->Field(4), nullptr);
  EXPECT_NE(ip_->Field(3), nullptr);
}

}  // namespace
}  // namespace platform
