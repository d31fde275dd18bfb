// The board textures and the board frame: seamless tiles drawn from periodic noise.
#pragma once

#include <QImage>

namespace artgen {

enum class Shade { Light, Dark };

// Each texture repeats exactly over its `size` x `size` tile; twice the size draws the same tile at
// twice the density.
QImage Marble(Shade shade, int size);
QImage Stone(Shade shade, int size);
QImage Wood(Shade shade, int size);
// The frame of the test board: 256 x 256 pixels times `factor`, dark wood tiled like the squares'
// textures, laid out so that on the test board the grain runs along each side.
QImage FrameWood(int factor);

} // namespace artgen
