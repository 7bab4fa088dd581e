#include "app/icon_writer/ico_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <string>

namespace {

// No two rows or columns alike, opaque, half-transparent and fully
// transparent pixels: a flipped, mirrored or channel-swapped entry shows.
QImage Pattern(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int alpha = (x + 2 * y) % 5 == 0 ? 0 : (x % 3 == 0 ? 128 : 255);
      image.setPixel(x, y, alpha == 0 ? 0 : qRgba(x * 7 % 256, y * 11 % 256, (x ^ y) % 256, alpha));
    }
  return image;
}

// Within 2 per channel: the reader premultiplies, which rounds the
// half-transparent pixels.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2 && qAlpha(a) == qAlpha(b);
}

// "" when alike, else the first pixel that differs.
std::string FirstDifference(const QImage& read, const QImage& written) {
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x)
      if (!Near(read.pixel(x, y), written.pixel(x, y)))
        return QString("(%1,%2): read %3, written %4")
            .arg(x)
            .arg(y)
            .arg(read.pixel(x, y), 8, 16, QChar('0'))
            .arg(written.pixel(x, y), 8, 16, QChar('0'))
            .toStdString();
  return "";
}

TEST(IcoFile, EveryImageReadsBackAsWritten) {
  // 24 pads the mask rows; 256 is written as PNG with 0 as its size byte.
  const QList<int> sizes{16, 24, 48, 256};
  QList<QImage> images;
  for (int size : sizes) images.append(Pattern(size));
  QByteArray data = IcoFile(images);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), sizes.size()) << reader.errorString().toStdString();
  for (int i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), images[i].size()) << reader.errorString().toStdString();
    EXPECT_EQ(FirstDifference(read, images[i]), "");
  }
}

}  // namespace
