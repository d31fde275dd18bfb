// Piece sets drawn from the chess glyphs of installed fonts, in the layout the board reads: 6 x 4 square
// cells, columns pawn, knight, bishop, rook, queen, king; rows White's pieces, their masks, Black's
// pieces, their masks. A mask pixel is exact white where the square shows through and black on the
// piece; image pixels outside the piece are white, so a preview without the mask shows the piece on white.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <array>

namespace artgen {

struct PieceStyle {
    QString fontFile;  // the font whose glyphs U+2654..U+265F give the shapes
    int cell = 40;     // side of one cell in pixels
    double margin = 2; // free pixels around the tallest piece
    // The pawn stands at most this share of the king's height, as in a Staunton set, however tall
    // the font draws it.
    double pawnShare = 0.76;
    // All widths are in pixels of the finished cell.
    double lineBoost = 0; // thickens the drawn lines of White's glyphs
    double outline = 0;   // an extra outline around the whole silhouette
    double rim = 0;       // a light rim around Black's pieces, so they stand out on dark squares
    // Areas of White's glyphs filled solid and wider than twice this are hollowed to a line of this
    // width, so no white piece reads as half black (0: keep the glyph's fills).
    double hollow = 0;
    QColor whiteTop, whiteBottom, whiteLine;
    QColor blackTop, blackBottom, blackDetail, blackLine, blackRim;
    // White's lines inside the piece (not its contour) lean this far from whiteLine towards the body,
    // so a piece drawn with many lines (a queen) still reads as white.
    double innerTone = 0.45;
    double highlight = 0; // strength of a soft light spot on the upper left of each body
    // Draws Black's pieces from White's glyphs (dark body, light inner lines) where a font's solid
    // glyphs are too sketchy; contourWidth is how far in from the outside the dark contour reaches.
    bool blackFromWhiteGlyphs = false;
    double contourWidth = 1.5;
};

// Every glyph of a set where it stands in its cell ([colour][kind], colour 0 White), in pixels of the
// cell at real size, before any outline, rim or line widening.
using Placement = std::array<std::array<QPainterPath, 6>, 2>;
Placement PlacePieces(const PieceStyle& style);

// The set as the board reads it: RGB, 6 x cell by 4 x cell pixels, pieces cut by their masks.
// Throws when the font lacks a chess glyph, so no fallback font slips in.
QImage RenderPieceSet(const PieceStyle& style);

// The same drawing at twice the size: the piece rows carry each pixel's true coverage as alpha
// (transparent white outside), the mask rows are black wherever the piece covers anything.
QImage RenderPieceSetTwice(const PieceStyle& style);

} // namespace artgen
