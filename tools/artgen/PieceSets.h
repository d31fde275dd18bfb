// Piece sets drawn from the chess glyphs of installed fonts, in the layout the board reads: 6 x 4 square
// cells, columns pawn, knight, bishop, rook, queen, king; rows White's pieces, their masks, Black's
// pieces, their masks. A mask pixel is exact white where the square shows through and black on the
// piece; image pixels outside the piece are white, so a preview without the mask shows the piece on white.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace artgen {

struct PieceStyle {
    QString fontFile;  // the font whose glyphs U+2654..U+265F give the shapes
    int cell = 40;     // side of one cell in pixels
    double margin = 2; // free pixels around the tallest piece
    // All widths are in pixels of the finished cell.
    double lineBoost = 0; // thickens the drawn lines of White's glyphs
    double outline = 0;   // an extra outline around the whole silhouette
    double rim = 0;       // a light rim around Black's pieces, so they stand out on dark squares
    QColor whiteTop, whiteBottom, whiteLine;
    QColor blackTop, blackBottom, blackDetail, blackLine, blackRim;
    double highlight = 0; // strength of a soft light spot on the upper left of each body
    // Draws Black's pieces from White's glyphs (dark body, light inner lines) where a font's solid
    // glyphs are too sketchy; contourWidth is how far in from the outside the dark contour reaches.
    bool blackFromWhiteGlyphs = false;
    double contourWidth = 1.5;
};

// Renders the whole set as an RGB picture of 6 x cell by 4 x cell pixels. Throws when the font lacks
// a chess glyph, so no fallback font slips in.
QImage RenderPieceSet(const PieceStyle& style);

} // namespace artgen
