// Filling many rectangles from one wallpaper: a texture laid from the control's top-left corner, so it
// runs on across every rectangle it fills. One fill with a texture brush replaces a tiled copy per
// rectangle: the board's 32 light and 32 dark squares take two fills.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <span>

namespace Zugwerk {

// Fills `areas` with `tile` repeated from the painter's origin (0, 0), or with `colour` when the tile is
// null. The tile may carry a device pixel ratio; it is laid in logical pixels.
void FillFromWallpaper(QPainter& p, std::span<const QRect> areas, const QPixmap& tile, const QColor& colour);

// A picture resampled once for drawing at `ratio`: `twice` (its rendition at twice the size, or null)
// where the ratio is above 1 and it exists, else the picture; scaled smoothly to the picture's size
// times the ratio, so it is laid without resampling at every paint. A ratio of 1 or 2 with its own
// rendition gives the pixels unchanged.
QPixmap SampleAtRatio(const QImage& picture, const QImage& twice, qreal ratio);

} // namespace Zugwerk
