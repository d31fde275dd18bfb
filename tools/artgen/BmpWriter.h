// Writing Windows bitmaps with the exact colour depth the dialogs expect. Qt writes BMP only with 24 or
// 32 bits per pixel, so the paletted files (4 and 8 bits) are written here.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace artgen {

// Reduces an RGB picture to at most `colours` palette entries (median cut, refined by a few rounds of
// k-means). Every colour in `forced` keeps an entry of its own and pixels of exactly that colour map to
// it, so pure white and black survive for masks. The result is Format_Indexed8 with exactly `colours`
// entries in its colour table.
QImage Quantize(const QImage& rgb, int colours, const QList<QRgb>& forced = {});

// Writes an indexed picture as a BMP of 4 bits per pixel (16-entry palette) or 8 bits per pixel
// (256-entry palette); `bitsPerPixel` must be 4 or 8 and the colour table must fit. Throws on failure.
void WritePalettedBmp(const QImage& indexed, int bitsPerPixel, const QString& path);

// Writes a 24-bit BMP (no palette). Throws on failure.
void WriteTrueColourBmp(const QImage& rgb, const QString& path);

} // namespace artgen
