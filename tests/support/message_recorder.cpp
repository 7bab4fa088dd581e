/*
 * Stands in for the platform message boxes during a test. The constructor routes every box through
 * the seam to Record, which logs it in Boxes() and returns its answer, and the destructor clears
 * the seam. Confirmations take the queued answers in order, then the default answer. Every other
 * kind of box returns true. OnShow runs once the box is logged.
 */
#include "tests/support/message_recorder.h"

namespace test_support {

const char* BoxKindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Information:
      return "Information";
    case BoxKind::Plain:
      return "Plain";
    case BoxKind::Warning:
      return "Warning";
    case BoxKind::Confirmation:
      return "Confirmation";
    case BoxKind::Error:
      return "Error";
  }
  // Reached only for a value outside the listed kinds.
  return "?";
}

void PrintTo(const RecordedBox& box, std::ostream* out) {
  *out << "{" << BoxKindName(box.kind) << ", \"" << box.caption.toStdString() << "\", \""
       << box.text.toStdString() << "\", " << (box.answer ? "OK" : "Cancel") << "}";
}

MessageRecorder::MessageRecorder() {
  // The lambda captures this, so it must not outlive the recorder; the destructor clears the seam
  // for that reason.
  platform::SetMessageBoxSeam([this](BoxKind kind, const QString& caption, const QString& text) {
    return Record(kind, caption, text);
  });
}

MessageRecorder::~MessageRecorder() { platform::SetMessageBoxSeam(nullptr); }

void MessageRecorder::Answer(std::initializer_list<bool> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

bool MessageRecorder::Record(BoxKind kind, const QString& caption, const QString& text) {
  // Only confirmations use up scripted answers; other kinds never touch the queue.
  bool answer = true;
  if (kind == BoxKind::Confirmation) {
    answer = default_answer_;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
  }
  boxes_.push_back({kind, caption, text, answer});
  // The box is already in Boxes() when OnShow runs, so the callback can inspect it.
  if (OnShow) OnShow(boxes_.back());
  return answer;
}

}  // namespace test_support
