// Writes the programs' icon for the Windows build: the window's drawing at
// the sizes Explorer, the task bar and Alt+Tab pick from.
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "app/icon_writer/ico_file.h"
#include "app/program_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: pellmora-icon-writer FILE.ico\n");
    return 2;
  }
  QList<QImage> images;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) images.append(ProgramIconImage(size));
  QSaveFile file(QFile::decodeName(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(IcoFile(images)) < 0 || !file.commit()) {
    std::fprintf(stderr, "pellmora-icon-writer: cannot write %s: %s\n", argv[1],
                 qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
