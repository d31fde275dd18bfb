// TChessBrd: what lies under the pieces. The frame with its coordinates, the squares and the lines
// change only with the size, the device pixel ratio or the appearance, so a full paint copies them
// from a layer drawn once for those and draws only the hinted squares and the pieces anew.
#include "board/ChessBrd_p.h"
#include "board/TiledFill.h"

#include <QFontMetrics>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zugwerk;

qreal TChessBrdPrivate::MarkScale() const {
    return m_scalePieces ? qreal(m_sizeOfSquare) / DefaultSquareSize : 1.0;
}

TChessBrdPrivate::CoordLook TChessBrdPrivate::ScaledCoordLook() const {
    CoordLook look{m_coordFont.Font, m_coordFont.Font.pointSize(), m_coordTextHeight};
    const qreal k = MarkScale();
    if (k == 1 || look.nominal <= 0)
        return look;
    const CoordLook plain = look;
    const auto sized = [&](int nominal) {
        const qreal factor = qreal(nominal) / plain.nominal;
        look.font = plain.font;
        if (plain.font.pixelSize() > 0)
            look.font.setPixelSize(std::max(1, int(std::lround(plain.font.pixelSize() * factor))));
        else
            look.font.setPointSizeF(plain.font.pointSizeF() * factor);
        look.nominal = nominal;
    };
    // Larger with the square, but not so small that it cannot be read on a small board, and no taller
    // than half the frame it is written in (the frame keeps its width), unless it was so unscaled.
    constexpr int SmallestReadable = 6;
    sized(std::max(int(std::lround(plain.nominal * k)), std::min(plain.nominal, SmallestReadable)));
    const qreal tallest = m_sizeOfBorder / 2.0, capHeight = QFontMetricsF(look.font).capHeight();
    if (look.nominal > plain.nominal && capHeight > tallest)
        sized(std::max(plain.nominal, int(look.nominal * tallest / capHeight)));
    look.textHeight = QFontMetrics(look.font).height();
    return look;
}

void TChessBrdPrivate::PaintBorder(QPainter& p) {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = BoardArea().width(), H = BoardArea().height();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Steps 1-2. Only the frame: the square area is cut out of the clip.
    p.setClipRegion(QRegion(0, 0, W, H) - QRegion(B, B, W - 2 * B, H - 2 * B));
    const QRect bands[] = {QRect(0, 0, W, B), QRect(0, H - B, W, B), QRect(0, B, B, H - 2 * B),
                           QRect(W - B, B, B, H - 2 * B)};
    FillFromWallpaper(p, bands, m_borderTile, m_borderColor);

    // Steps 3-4. Coordinates, placed by the font's nominal size taken as pixels.
    if (!m_displayCoords.IsEmpty()) {
        const CoordLook look = ScaledCoordLook();
        p.setFont(look.font);
        p.setPen(m_coordFont.Color);
        const char* letters = m_whiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
        for (int i = 0; i < 8; ++i) {
            const QString digit = QString::number(m_whiteOnTop ? i + 1 : 8 - i);
            const QString letter = QString(QChar(letters[i]));
            const auto text = [&](::DisplayCoords side, const QString& t) {
                if (m_displayCoords.Contains(side))
                    p.drawText(QRect(CoordTextOrigin(side, i, look), QSize(S + B, S + B)),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
            };
            text(::DisplayCoords::West, digit);
            text(::DisplayCoords::East, digit);
            text(::DisplayCoords::North, letter);
            text(::DisplayCoords::South, letter);
        }
    }

    // Step 5. The outer and inner frame; the inner one lies just outside the square area and survives the
    // clip.
    QPen pen = m_lineStyle;
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPoint outer[] = {{0, 0}, {W - 1, 0}, {W - 1, W - 1}, {0, W - 1}, {0, 0}};
    const QPoint inner[] = {{B - 1, B - 1}, {W - B, B - 1}, {W - B, W - B}, {B - 1, W - B}, {B - 1, B - 1}};
    p.drawPolyline(outer, 5);
    p.drawPolyline(inner, 5);
    p.restore();
}

QPoint TChessBrdPrivate::CoordTextOrigin(::DisplayCoords side, int i) const {
    return CoordTextOrigin(side, i, ScaledCoordLook());
}

QPoint TChessBrdPrivate::CoordTextOrigin(::DisplayCoords side, int i, const CoordLook& look) const {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = BoardArea().width(), H = BoardArea().height();
    const int fs = look.nominal;
    const int a = (S - fs) / 2, b = (B - fs) / 2 + 1, c = look.textHeight / 4;
    switch (side) {
    case ::DisplayCoords::West:
        return {b, B + i * S + a};
    case ::DisplayCoords::East:
        return {W - B + b, B + i * S + a};
    case ::DisplayCoords::North:
        return {B + i * S + a, b - c};
    case ::DisplayCoords::South:
        return {B + i * S + a, H - B + b - c};
    }
    return {};
}

void TChessBrdPrivate::PaintSquareFills(QPainter& p) {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare;
    // Each colour is one fill from the wallpaper of that colour laid from the board's corner, so a
    // texture runs on across all squares of that colour; light where column + row is even.
    std::vector<QRect> squares[2];
    for (auto& colour : squares)
        colour.reserve(32);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            squares[(col + row) % 2].emplace_back(B + col * S, B + row * S, S, S);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(QRect(B, B, 8 * S, 8 * S));
    FillFromWallpaper(p, squares[0], m_lightTile, m_squareColorLight);
    FillFromWallpaper(p, squares[1], m_darkTile, m_squareColorDark);
    p.restore();
}

std::vector<TChessBrdPrivate::Square> TChessBrdPrivate::HintedSquares() const {
    std::vector<Square> out;
    for (int n = 1; n <= 64; ++n) {
        const Square sq = ToSquare(n);
        if ((m_highlightLastMove && (sq == m_lastMoveFrom || sq == m_lastMoveTo)) ||
            (m_showLegalTargets && m_targets[std::size_t(n - 1)]))
            out.push_back(sq);
    }
    return out;
}

void TChessBrdPrivate::PaintBoardLines(QPainter& p) {
    if (!m_boardLines)
        return;
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = BoardArea().width(), H = BoardArea().height();
    p.save();
    QPen pen = m_lineStyle;
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // On the first pixel column and row of screen columns and rows 1..7; the far end is not drawn.
    for (int i = 1; i <= 7; ++i) {
        p.drawLine(QPointF(B + i * S + 0.5, B), QPointF(B + i * S + 0.5, H - B));
        p.drawLine(QPointF(B, B + i * S + 0.5), QPointF(W - B, B + i * S + 0.5));
    }
    p.restore();
}

TChessBrdPrivate::BackgroundKey TChessBrdPrivate::CurrentBackgroundKey() const {
    return {BoardArea(),
            m_drawingRatio,
            m_sizeOfBorder,
            m_sizeOfSquare,
            m_borderTile.cacheKey(),
            m_darkTile.cacheKey(),
            m_lightTile.cacheKey(),
            m_borderColor,
            m_squareColorDark,
            m_squareColorLight,
            m_coordFont.Font,
            m_coordFont.Color,
            m_displayCoords,
            m_lineStyle,
            m_boardLines,
            m_whiteOnTop,
            MarkScale()};
}

const QPixmap& TChessBrdPrivate::Background() {
    const BackgroundKey key = CurrentBackgroundKey();
    if (m_background.isNull() || !(key == m_backgroundKey)) {
        // Cleared first, also at the same size and ratio: translucent colours would otherwise blend
        // with the old picture.
        if (m_background.isNull() || m_backgroundKey.area != key.area || m_backgroundKey.ratio != key.ratio) {
            m_background = QPixmap(BoardArea() * m_drawingRatio);
            m_background.setDevicePixelRatio(m_drawingRatio);
        }
        m_background.fill(Qt::black);
        QPainter p(&m_background);
        PaintBorder(p);
        PaintSquareFills(p);
        PaintBoardLines(p);
        m_backgroundKey = key;
    }
    return m_background;
}

void TChessBrdPrivate::PaintBoard(QPainter& p) {
    m_shownPieces = m_game.Board();
    PaintArea(p, QRect(QPoint(), BoardArea()));
}

void TChessBrdPrivate::PaintArea(QPainter& p, const QRegion& area) {
    // The layer as it is, pixel for pixel; then what differs from it: the hinted squares, with the lines
    // over them drawn again, and the pieces over the lines.
    const QPixmap& layer = Background();
    const qreal ratio = layer.devicePixelRatio();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : area)
        p.drawPixmap(QRectF(r), layer, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRegion(area);
    QRegion hinted;
    for (Square sq : HintedSquares()) {
        const QRect r(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare));
        if (!area.intersects(r))
            continue;
        PaintSquare(p, sq);
        hinted += r;
    }
    if (!hinted.isEmpty()) {
        p.save();
        p.setClipRegion(hinted, Qt::IntersectClip);
        PaintBoardLines(p);
        p.restore();
    }
    for (int n = 1; n <= 64; ++n) {
        const char letter = m_shownPieces[std::size_t(n - 1)];
        if (letter != ' ' && letter != '\0' && area.intersects(PieceRect(ToSquare(n))))
            PaintPiece(p, ToSquare(n), letter);
    }
    p.restore();
}
