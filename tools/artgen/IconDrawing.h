// Drawing helpers shared by the icons and the info background.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace artgen {

// The outline of the chess glyph `code` (U+2654..U+265F) of `fontFile`, scaled to stand in `box`
// (centred across, resting on the box's bottom edge).
QPainterPath ChessGlyph(const QString& fontFile, char32_t code, const QRectF& box);

// Draws a piece: its silhouette filled with `body`, then the glyph's lines in `line`. A `stroke` above 0
// thickens the lines by that many pixels, so they survive at icon size.
void DrawChessPiece(QPainter& p, const QString& fontFile, bool white, int kind, const QRectF& box,
                    const QBrush& body, const QColor& line, double stroke = 0);

} // namespace artgen
