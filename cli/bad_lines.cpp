/*
 * Collects an input file's bad-line messages, keeping the first kMaxBadLines and counting the
 * rest, so one InputError reports them all.
 */
#include "cli/bad_lines.h"

namespace cli {

void BadLines::Add(std::string message) {
  if (++count_ <= kMaxBadLines) messages_.push_back(std::move(message));
}

void BadLines::RaiseIfAny() const {
  if (count_ == 0) return;
  std::string text;
  for (const auto& message : messages_) text += (text.empty() ? "" : "\n") + message;
  if (count_ > kMaxBadLines)
    text += "\n" + file_ + ": and " + std::to_string(count_ - kMaxBadLines) + " more bad lines";
  throw InputError(text);
}

}  // namespace cli
