// The piece-set picture: 6 x 4 square cells, width * 2 == height * 3. Row 0 holds White's pieces
// pawn, knight, bishop, rook, queen, king (the order of "PNBRQKpnbrqk"), row 1 their masks, row 2
// Black's pieces, row 3 their masks. A mask pixel of exact white is transparent, any other colour
// opaque; the background of the piece cells is never used for transparency.
#pragma once

#include <QImage>
#include <QRect>

#include <string_view>

namespace Zugwerk {

namespace PieceSetLayout {

inline constexpr int Columns = 6;
inline constexpr int Rows = 4;
inline constexpr std::string_view Letters = "PNBRQKpnbrqk";

// Row of a colour's pieces (0 White, 1 Black); its masks lie in the row below.
constexpr int PieceRow(int colour) {
    return 2 * colour;
}
constexpr int MaskRow(int colour) {
    return 2 * colour + 1;
}

// The 3:2 shape with room for cells of at least one pixel.
constexpr bool HasLayoutShape(int width, int height) {
    return width > 0 && height >= Rows && width * 2 == height * 3;
}

constexpr int CellSize(int height) {
    return height / Rows;
}

inline QRect CellRect(int height, int column, int row) {
    const int cell = CellSize(height);
    return QRect(column * cell, row * cell, cell, cell);
}

constexpr bool IsTransparentMask(QRgb maskPixel) {
    return (maskPixel & 0xFFFFFFu) == 0xFFFFFFu;
}

// The piece of one colour (0 White, 1 Black) and kind (0 pawn .. 5 king) with the transparency of its
// mask, at the cell size, never scaled.
inline QImage CutPiece(const QImage& set, int colour, int kind) {
    const int cell = CellSize(set.height());
    const QImage piece =
        set.copy(CellRect(set.height(), kind, PieceRow(colour))).convertToFormat(QImage::Format_RGB32);
    const QImage mask =
        set.copy(CellRect(set.height(), kind, MaskRow(colour))).convertToFormat(QImage::Format_RGB32);
    QImage out(cell, cell, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cell; ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < cell; ++x)
            o[x] = IsTransparentMask(m[x]) ? 0u : (p[x] | 0xFF000000u);
    }
    return out;
}

} // namespace PieceSetLayout

} // namespace Zugwerk
