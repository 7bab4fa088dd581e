/*
 * Joins the lines into one text, each converted to ANSI and ended with CRLF. It then replaces the
 * file atomically with owner-only access, and on failure it throws an Error naming the full path
 * and the reason.
 */
#include "app/local_record.h"

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/qt/ansi.h"

void WriteOptionRecord(const QString& path, const QStringList& lines) {
  std::string content;
  for (const QString& line : lines) content += platform::Ansi(line) + "\r\n";
  std::string reason;
  const std::string file = platform::Ansi(path);
  if (!platform::ReplaceFileAtomically(file, content, platform::FileAccess::kOwnerOnly, &reason))
    throw platform::Error("Cannot create file \"" + platform::FullPath(file) + "\". " + reason);
}
