#include "app/result_picture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <filesystem>

#include "platform/error.h"
#include "platform/exedir.h"
#include "platform/qt/ansi.h"

namespace {

// The system's own: '\\' on Windows, '/' elsewhere.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// The result picture beside the program: its folder ends in a separator and
// the name starts with one, which the file system takes as one.
QString ResultPicturePath(bool connected) {
  const std::string name = connected ? "textconnetOK.bmp" : "textconncet.bmp";
  return platform::FromAnsi(platform::ExecutableDirectory() + kSeparator + "bmp" + kSeparator +
                            name);
}

QPixmap LoadPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw platform::Error(
        platform::Ansi("Cannot open file \"" + path + "\". " + file.errorString()));
  QImageReader reader(&file);
  const QImage image = reader.read();
  if (image.isNull())
    throw platform::Error(
        platform::Ansi("Cannot open file \"" + path + "\". " + reader.errorString()));
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap ResultPicture(bool connected) { return LoadPicture(ResultPicturePath(connected)); }
