// Figures the artwork is judged by: how much of its cell a piece set fills, and how well its pieces
// stand out on the squares of every texture pair.
//
// Contrast is the WCAG contrast ratio (L1 + 0.05) / (L2 + 0.05) of relative luminances. A square's
// luminance is the mean relative luminance of its texture's pixels (or of its plain colour). A piece
// has two luminances, each the median over its pixels at cell size as the board cuts them by the mask
// (the dominant tone, which thin lines inside a piece do not shift): its edge (the opaque pixels next to
// a transparent one: outline or rim) and its body (every other opaque pixel). A piece stands out on a square
// by the better of the two; a set's figure on a square colour is the worst piece.
#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// Relative luminance (0 black .. 1 white) of an sRGB colour.
double RelativeLuminance(QRgb colour);
double ContrastRatio(double luminanceA, double luminanceB);

// Mean relative luminance of a texture's pixels.
double MeanLuminance(const QImage& texture);

struct SetFill {
    double height = 0; // tallest piece over the cell side
    double width = 0;  // widest piece over the cell side
};
SetFill MeasureFill(const QImage& set);

// The worst piece's contrast (the better of edge and body) against a square of this luminance, for
// White's (colour 0) or Black's (colour 1) pieces.
double WorstContrast(const QImage& set, int colour, double squareLuminance);

} // namespace artgen
