/*
 * Tests TRadioButton. A user click, the keyboard, or SetChecked(true) from code runs OnClick once
 * per change to checked, with the button already checked when the handler runs. SetChecked(false)
 * clears a button without running the handler and leaves the group exclusive again. An exception
 * from a handler becomes an error box while the button stays checked.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/TRadioButton.h"
#include "test_window.h"
#include "tests/support/message_recorder.h"

namespace platform {
namespace {

using test_support::MessageRecorder;

// Two radio groups: three buttons in one parent, one in another.
class RadioButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    auto* group = new QWidget(&window_);
    auto* group_layout = new QVBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
      radios_[i] = new TRadioButton(group);
      radios_[i]->setText(QStringLiteral("Radio %1 with a long caption").arg(i));
      group_layout->addWidget(radios_[i]);
    }
    // other_ has a different parent, so checking the three grouped buttons never unchecks it,
    // shown as "+1" in every state.
    other_ = new TRadioButton(&window_);
    layout->addWidget(group);
    layout->addWidget(other_);
    other_->setChecked(true);
    for (int i = 0; i < 3; ++i) {
      // Each handler logs its index and asserts that its button is already checked, so OnClick
      // runs after the state changes.
      radios_[i]->OnClick = [this, i] {
        clicks_.push_back(i);
        EXPECT_TRUE(radios_[i]->Checked()) << "the handler sees its button checked";
      };
    }
    // 9 in clicks_ marks other_, which is never clicked here.
    other_->OnClick = [this] { clicks_.push_back(9); };
    ShowActive(window_);
  }

  // Clicks beside the indicator, not in the middle of the wide caption.
  void Click(TRadioButton* radio) {
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
  }

  // One digit per grouped button, then other_: "010+1" means only radios_[1] and other_ are
  // checked.
  std::string Checked() const {
    std::string state;
    for (auto* r : radios_) state += r->Checked() ? '1' : '0';
    return state + (other_->Checked() ? "+1" : "+0");
  }

  MessageRecorder recorder_;
  QWidget window_;
  TRadioButton* radios_[3] = {};
  TRadioButton* other_ = nullptr;
  std::vector<int> clicks_;
};

TEST_F(RadioButtonTest, AUserClickChecksTheButtonAndRunsItsHandlerOnce) {
  Click(radios_[1]);
  EXPECT_EQ(Checked(), "010+1");
  Click(radios_[2]);
  EXPECT_EQ(Checked(), "001+1");
  Click(radios_[2]);  // already checked: nothing changes
  EXPECT_EQ(clicks_, (std::vector<int>{1, 2}));
}

TEST_F(RadioButtonTest, TheKeyboardChecksAndRunsTheHandlerToo) {
  radios_[0]->setFocus();
  QTest::keyClick(radios_[0], Qt::Key_Space);
  EXPECT_EQ(Checked(), "100+1");
  EXPECT_EQ(clicks_, std::vector<int>{0});
}

TEST_F(RadioButtonTest, CheckingFromCodeRunsTheHandlerWhenTheStateChanges) {
  // From code the handler runs only on a change, so the repeated call adds no entry.
  radios_[0]->SetChecked(true);
  EXPECT_EQ(Checked(), "100+1");
  radios_[2]->SetChecked(true);
  EXPECT_EQ(Checked(), "001+1");
  radios_[2]->SetChecked(true);  // no change, no handler
  EXPECT_EQ(clicks_, (std::vector<int>{0, 2}));
}

TEST_F(RadioButtonTest, ClearingFromCodeClearsTheCheckedButtonSilently) {
  radios_[1]->SetChecked(true);
  clicks_.clear();
  // The checked button is cleared with no handler; clicking afterwards shows the group is
  // exclusive again.
  radios_[1]->SetChecked(false);
  EXPECT_EQ(Checked(), "000+1");
  radios_[0]->SetChecked(false);  // not checked: nothing happens
  EXPECT_TRUE(clicks_.empty());
  // The group is exclusive again afterwards.
  Click(radios_[0]);
  Click(radios_[1]);
  EXPECT_EQ(Checked(), "010+1");
  EXPECT_TRUE(radios_[1]->autoExclusive());
}

TEST_F(RadioButtonTest, AFailingHandlerShowsTheErrorAndTheButtonStaysChecked) {
  // The click and SetChecked each show one error box, two in all, and radios_[1] ends checked.
  radios_[0]->OnClick = [] { throw std::runtime_error("Range check error"); };
  Click(radios_[0]);
  // Copying the handler makes SetChecked throw the same way.
  radios_[1]->OnClick = radios_[0]->OnClick;
  radios_[1]->SetChecked(true);
  EXPECT_EQ(Checked(), "010+1");
  EXPECT_EQ(recorder_.Boxes().size(), 2u);
}

}  // namespace
}  // namespace platform
