/*
 * Every way text enters this edit is held to a byte limit counted in the local 8-bit encoding.
 * Typed keys, input-method commits, Ctrl+V, Shift+Insert, the context menu and the X11 middle
 * click all end in InsertLimited or a trimmed commit string. Typed characters first pass
 * FilterTyped, which runs OnKeyPress, and only characters left unchanged that fit go through
 * QLineEdit's own handling. max_length_ 0 means no limit, and the Qt-named accessors map 32767 to
 * and from 0. Focus moving to another control runs OnExit, and a frameless edit gets a one-pixel
 * border.
 */
#include "platform/qt/TEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <limits>

#include "platform/qt/ansi.h"
#include "platform/qt/guard.h"
#include "platform/qt/key_chars.h"
#include "platform/qt/system_colours.h"

namespace platform {

namespace {

// Qt's default maxLength: setMaxLength turns it, or anything larger, into 0 (no limit), and
// maxLength reports it back for 0, so a form that keeps the default stays unlimited.
constexpr int kQtDefaultMaxLength = 32767;
// The characters Ctrl+C, Ctrl+V and Ctrl+X produce (letter position in the alphabet: C 3, V 22, X
// 24).
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

// Cuts at the first CR or LF, so "a\r\nb" pastes as "a" and a paste never brings a line break into
// the single-line edit.
QString FirstLine(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}

// Drops every character below 32, so control characters that the handler left or produced are
// never inserted as text.
QString Printable(const QString& chars) {
  QString out;
  for (QChar c : chars) {
    if (c.unicode() >= 32) out += c;
  }
  return out;
}

// Matches by object name or by the translated label's start, since the label may carry a shortcut
// suffix; null leaves Qt's own paste in the menu.
QAction* PasteAction(QMenu& menu) {
  const QString label = QLineEdit::tr("&Paste");
  for (QAction* action : menu.actions()) {
    if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(label))
      return action;
  }
  return nullptr;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // The edit takes no dropped text: a drop would bypass the limit.
  setAcceptDrops(false);
}

// A negative length is stored as 0, which means no limit.
void TEdit::SetMaxLength(int length) { max_length_ = length > 0 ? length : 0; }

int TEdit::MaxLength() const { return max_length_; }

void TEdit::setMaxLength(int length) { SetMaxLength(length >= kQtDefaultMaxLength ? 0 : length); }

int TEdit::maxLength() const { return max_length_ == 0 ? kQtDefaultMaxLength : max_length_; }

// Bytes still free once the selection is replaced. Example: limit 10, 8 bytes of text with 3
// selected gives kept 5 and room 5; a text already over the limit gives 0.
int TEdit::Room() const {
  if (max_length_ == 0) return std::numeric_limits<int>::max();
  const int kept = AnsiLength(text()) - AnsiLength(selectedText());
  return kept >= max_length_ ? 0 : max_length_ - kept;
}

// Skipping an empty part keeps the selection when there is no room, instead of deleting it.
void TEdit::InsertLimited(const QString& text) {
  const QString part = AnsiLeft(text, Room());
  if (!part.isEmpty()) insert(part);
}

void TEdit::Paste() {
  if (isReadOnly()) return;
  InsertLimited(FirstLine(QGuiApplication::clipboard()->text()));
}

QString TEdit::FilterTyped(const QString& chars) {
  QString kept;
  for (QChar c : chars) {
    char16_t key = c.unicode();
    if (OnKeyPress) {
      // A handler that fails swallows its character.
      if (!RunGuarded([&] { OnKeyPress(key); })) key = 0;
    }
    if (key != 0) kept += QChar(key);
  }
  return kept;
}

// Keys that type nothing go to Qt, except the paste sequence, which is routed to the limited
// Paste, and accelerator keys, which are accepted without editing.
void TEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = TypedChars(*event);
  if (typed.isEmpty()) {
    if (event->matches(QKeySequence::Paste))
      Paste();  // Shift+Insert
    else if (IsAcceleratorKey(*event))
      event->accept();
    else
      QLineEdit::keyPressEvent(event);
    return;
  }
  const QString kept = FilterTyped(typed);
  // Only when the handler changed no character may Qt handle the key itself.
  if (kept == typed) {
    // The clipboard characters act whatever the shift state, as in the
    // original edit.
    switch (typed.size() == 1 ? typed.at(0).unicode() : 0) {
      case kCtrlC:
        copy();
        event->accept();
        return;
      case kCtrlV:
        Paste();
        event->accept();
        return;
      case kCtrlX:
        if (!isReadOnly()) cut();
        event->accept();
        return;
      default:
        break;
    }
    // Control keys, read-only edits and text that fits take Qt's own path.
    if (typed.at(0).unicode() < 32 || isReadOnly() || Room() >= AnsiLength(typed)) {
      QLineEdit::keyPressEvent(event);
      return;
    }
  }
  // Swallowed, replaced by the handler, or longer than the room left.
  if (!isReadOnly()) InsertLimited(Printable(kept));
  // Accepting stops the key from reaching the parent widget even when nothing was inserted.
  event->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Preedit-only updates and read-only edits need no limiting.
  if (event->commitString().isEmpty() || isReadOnly()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Composed text is typed text: it passes the key filter and the limit.
  QString kept = Printable(FilterTyped(event->commitString()));
  kept = AnsiLeft(kept, Room());
  // Preedit, attributes and replacement range are kept, so only the committed text differs from
  // what the input method sent.
  QInputMethodEvent limited(event->preeditString(), event->attributes());
  limited.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&limited);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  // Qt's focus-out handling runs before OnExit; the two skipped reasons are window deactivation
  // and an opening popup or context menu.
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  RunGuarded(OnExit);
}

// The standard menu's paste would bypass the limit, so its action is rewired to Paste.
// WA_DeleteOnClose frees the menu, because popup() returns at once.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* paste = PasteAction(*menu)) {
    disconnect(paste, &QAction::triggered, this, nullptr);
    connect(paste, &QAction::triggered, this, Guarded([this] { Paste(); }));
  }
  menu->popup(event->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    // The selection paste of X11, limited like any other paste.
    if (!isReadOnly()) {
      // Deselecting first makes the text go in at the cursor, and Room then counts the whole text
      // as kept.
      deselect();
      InsertLimited(FirstLine(clipboard->text(QClipboard::Selection)));
    }
    // Accepted even when read-only, so Qt's own selection paste never runs.
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (hasFrame()) return;
  // Qt's frameless edit keeps its text two pixels from the sides, so the
  // border covers only background.
  QPainter painter(this);
  painter.setPen(WindowFrameColour());
  painter.setBrush(Qt::NoBrush);
  // Shrinking by one pixel puts the one-pixel pen on the widget's outermost pixels.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
