// The board textures and the board frame: seamless tiles drawn from periodic noise.
#pragma once

#include <QImage>

namespace artgen {

enum class Shade { Light, Dark };

QImage Marble(Shade shade, int size);
QImage Stone(Shade shade, int size);
QImage Wood(Shade shade, int size);
// The frame of the test board: dark wood, tiled like the squares' textures.
QImage BorderWood(int size);

} // namespace artgen
