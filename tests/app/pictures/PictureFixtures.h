// Small picture files for the loader tests, made in memory: Qt writes the bitmap formats, the metafiles
// and the GIF are put together byte by byte.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace fixtures {

// A w × h picture in the given Qt format ("png", "bmp", "jpeg", "ico"), filled with colour.
QByteArray QtPicture(const char* format, QSize size, QColor color);

// A 2 × 1 GIF: red, then blue.
QByteArray TinyGif();

// An enhanced metafile: a w × h device-unit frame filled by one rectangle in colour (bounds given in
// pixels; boundsRight/boundsBottom override the header's size, for hostile headers).
QByteArray Emf(int w, int h, QColor color, int boundsRight = -1, int boundsBottom = -1);

// The same rectangle drawn through a clipping rectangle (EMR_INTERSECTCLIPRECT), in device units.
QByteArray EmfClipped(int w, int h, QColor color, QRect clip);

// A placeable Windows metafile, w × h units at unitsPerInch (96: one unit per pixel), one rectangle.
QByteArray Wmf(int w, int h, QColor color, int unitsPerInch = 96);

// A placeable Windows metafile, w × h units at 96 per inch, holding one bitmap of colour (META_STRETCHDIB).
QByteArray WmfWithBitmap(int w, int h, QColor color);

// The PNG's IHDR width and height replaced (with a correct checksum), for hostile headers.
QByteArray PngWithSize(const QByteArray& png, quint32 width, quint32 height);

} // namespace fixtures
