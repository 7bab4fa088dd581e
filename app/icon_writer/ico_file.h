#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// An .ico file holding the given square images: 256 pixels and up as PNG,
// smaller ones as 32-bit bitmaps with their transparency mask, which every
// Windows version reads.
QByteArray IcoFile(const QList<QImage>& images);
