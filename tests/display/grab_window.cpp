// Saves what the X server shows of a window, any program's, and prints the
// colour of the given points of it (window coordinates), one #rrggbb a line:
//   display_grab_window WINDOW_ID FILE.png [X,Y ...]
// The real-display checks read a pixel of the screen, not a widget's own
// rendering, so they see what a user sees, under Wine as well.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WINDOW_ID FILE.png [X,Y ...]\n", argv[0]);
    return 2;
  }
  QGuiApplication application(argc, argv);
  bool ok = false;
  const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!ok || screen == nullptr) {
    std::fprintf(stderr, "no window %s or no screen\n", argv[1]);
    return 2;
  }
  const QImage image = screen->grabWindow(window).toImage();
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot grab window %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const QStringList xy = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(','));
    const int x = xy.value(0).toInt();
    const int y = xy.value(1).toInt();
    if (xy.size() != 2 || !image.valid(x, y)) {
      std::fprintf(stderr, "point %s is outside the %dx%d window\n", argv[i], image.width(),
                   image.height());
      return 2;
    }
    std::printf("%s\n", qPrintable(image.pixelColor(x, y).name()));
  }
  return 0;
}
