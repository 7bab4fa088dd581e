/*
 * Builds a Windows .ico file in memory: a 6-byte header (reserved, type 1, count), one 16-byte
 * directory entry per image, then each image's data in the same order. Images of 256 pixels and
 * more are stored as PNG. Smaller ones are stored as a headerless 32-bit BMP whose doubled height
 * covers the AND mask. Every integer is written little-endian by Put16 and Put32.
 */
#include "app/icon_writer/ico_file.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void Put16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

QByteArray Png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// BITMAPINFOHEADER (twice the height: colour rows, then the mask), the BGRA
// rows bottom-up, then the AND mask (1 = transparent) in rows of 32 bits.
QByteArray Bitmap(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int size = image.width();
  // Mask rows are padded to whole 32-bit words: 16 pixels give 4 bytes, and 48 pixels give
  // (48+31)/32*4 = 8 bytes.
  const int mask_row = (size + 31) / 32 * 4;
  QByteArray out;
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  // Image byte count, pixels plus mask: for 32 pixels, 32*32*4 + 4*32 = 4224.
  Put32(out, size * size * 4 + mask_row * size);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // A QRgb is 0xAARRGGBB, so writing it little-endian yields the B, G, R, A byte order that the
    // bitmap expects.
    for (int x = 0; x < size; ++x) Put32(out, row[x]);
  }
  for (int y = size - 1; y >= 0; --y) {
    QByteArray mask(mask_row, '\0');
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < size; ++x)
      if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
    out.append(mask);
  }
  return out;
}

}  // namespace

QByteArray IcoFile(const QList<QImage>& images) {
  QByteArray header;
  Put16(header, 0);
  Put16(header, 1);
  Put16(header, quint16(images.size()));
  QByteArray data;
  // Image data starts after the header and all entries: for the 7 sizes of the icon writer, 6 +
  // 16*7 = 118.
  quint32 offset = 6 + 16 * images.size();
  for (const QImage& image : images) {
    const int size = image.width();
    const QByteArray entry = size >= 256 ? Png(image) : Bitmap(image);
    // 0 in the size bytes stands for 256.
    header.append(char(size >= 256 ? 0 : size));
    header.append(char(size >= 256 ? 0 : size));
    header.append(char(0));
    header.append(char(0));
    Put16(header, 1);
    Put16(header, 32);
    Put32(header, entry.size());
    Put32(header, offset + data.size());
    data.append(entry);
  }
  return header + data;
}
