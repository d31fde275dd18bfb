// The vector source of a piece set: the same shapes and colours as the bitmaps, as an SVG document the
// board renders at any size. The document is 6 x 2 cells of 1000 units, columns pawn to king, row 0
// White's pieces and row 1 Black's, on a transparent ground; each cell holds its piece where the
// bitmap's cell holds it.
#pragma once

#include "PieceSets.h"

#include <QByteArray>

namespace artgen {

QByteArray RenderPieceSetSvg(const PieceStyle& style);

} // namespace artgen
