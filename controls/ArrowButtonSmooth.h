// The arrow button on a screen whose device pixel ratio is not 1: the same triangle, frame and raised
// or pressed edges as the pixel drawing, as antialiased shapes in logical pixels, so the slanted edges
// are smooth instead of doubled stair steps. At a ratio of 1 the button keeps its pixel drawing.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>

#include <array>

namespace Zugwerk {

// Draws the whole button: the black triangle of `outer` (its two-pixel frame), the inner triangle
// filled with `fill`, and the inner triangle's three edges in the raised look (the edge P0-P2 white,
// the others black) or the pressed look (P0-P2 black, the others in the fill colour). Points are the
// pixel coordinates of the pixel drawing; shapes pass through the centres of those pixels.
void PaintSmoothArrow(QPainter& painter, const std::array<QPoint, 3>& outer,
                      const std::array<QPoint, 3>& inner, const QColor& fill, bool pressed);

} // namespace Zugwerk
