/*
 * Draws the program icon on a 32-unit grid scaled to the requested size, so every size comes from
 * one drawing: an antenna line, a rounded body, a screen and two rows of three keys on a
 * transparent image. ProgramIcon bundles the 16, 32 and 48 pixel renderings into one QIcon.
 */
#include "app/program_icon.h"

#include <QPainter>
#include <QPixmap>

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // For example, a 48-pixel image is scaled by 1.5, so the 22-unit body spans 33 pixels.
  p.scale(size / 32.0, size / 32.0);
  // Antenna.
  p.setPen(QPen(QColor(50, 50, 60), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(23, 10), QPointF(26, 2));
  // Body with its screen and keys.
  p.setPen(QPen(QColor(40, 40, 50), 1.5));
  p.setBrush(QColor(70, 110, 170));
  p.drawRoundedRect(QRectF(5, 9, 22, 21), 3, 3);
  p.setBrush(QColor(200, 235, 200));
  p.drawRect(QRectF(8.5, 12.5, 15, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 240));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9 + col * 5, 22 + row * 3.5, 3.5, 2.5));
  p.end();
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}
