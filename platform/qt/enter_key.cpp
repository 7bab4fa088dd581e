/*
 * Installs an event filter that turns a plain Return or keypad Enter on a page into a click on the
 * page's focused push button, or else on the given default button.
 */
#include "platform/qt/enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {
namespace {

class EnterKey : public QObject {
 public:
  EnterKey(QWidget& page, QPushButton* defaultButton)
      : QObject(&page), page_(page), default_(defaultButton) {
    page.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &page_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so only that bit is allowed; Ctrl+Enter or Shift+Enter
    // pass on untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
      return false;
    auto* focused = qobject_cast<QPushButton*>(page_.focusWidget());
    // A focused button outside this page is not pressed; the default is used instead.
    QPushButton* target = focused && page_.isAncestorOf(focused) ? focused : default_;
    if (!target || !target->isEnabled() || !target->isVisible()) return false;
    target->click();
    // Consumed, so no focused widget also handles the key.
    return true;
  }

 private:
  QWidget& page_;
  QPushButton* default_;
};

}  // namespace

void PressButtonsOnEnter(QWidget& page, QPushButton* defaultButton) {
  // Parented to the page, so the filter is deleted with it.
  new EnterKey(page, defaultButton);
}

}  // namespace platform
