// TChessBrd: the canvas, the full paint and the small drawing operations that moves use.
#include "board/ChessBrd.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QRegion>

#include <algorithm>

bool TChessBrd::CanvasReady() const {
    return !m_canvas.isNull() && m_canvas.deviceIndependentSize().toSize() == size();
}

void TChessBrd::Paint() {
    // Step 1. Settings being applied: paint once they are all in. A host that paints a board of a hidden
    // window itself has set it up.
    if (m_loading)
        return;
    m_formLoading = false;
    // Step 2. The host's paint event, before anything is drawn.
    if (auto h = OnPaint)
        h(this);
    // Step 3. The piece images, cut before the first paint.
    if (!m_firstPaintDone)
        BuildPieceImages();
    FollowDevicePixelRatio();
    // Step 4. Square from the mean of width and height; a board without room keeps squares of one pixel.
    const int a = (width() + height()) / 2 - 2 * m_sizeOfBorder;
    m_sizeOfSquare = std::max(1, a / 8);
    const int side = std::max(1, 8 * m_sizeOfSquare + 2 * m_sizeOfBorder);
    resize(side, height());
    resize(width(), width());
    if (!CanvasReady() || m_canvas.devicePixelRatio() != m_drawingRatio) {
        m_canvas = QPixmap(size() * m_drawingRatio);
        m_canvas.setDevicePixelRatio(m_drawingRatio);
    }
    // Steps 5-7. Frame, squares and pieces.
    {
        QPainter p(&m_canvas);
        PaintBorder(p);
        PaintSquares(p);
        for (int sq = 1; sq <= 64; ++sq)
            if (m_game.PieceAt(ToSquare(sq)) != ' ')
                PaintPiece(p, ToSquare(sq), m_game.PieceAt(ToSquare(sq)));
    }
    m_needsFullPaint = false;
    UpdateArea(rect());
    // Step 8. Once in the board's life: the engine may start, and the poll timer runs from now on.
    if (!m_firstPaintDone) {
        m_firstPaintDone = true;
        StartThinking();
        m_pollTimer.setInterval(500);
        connect(&m_pollTimer, &QTimer::timeout, this, &TChessBrd::PollEngine);
        m_pollTimer.start();
    }
}

void TChessBrd::paintEvent(QPaintEvent* event) {
    // Every repaint starts with the paint event, also one the platform asks for (expose, show, repaint()):
    // a full paint fires it itself; otherwise it fires here, and the canvas, with whatever the host drew
    // on it, is shown after it.
    m_paintEventRegion = &event->region();
    if (m_needsFullPaint || !CanvasReady() || devicePixelRatioF() != m_drawingRatio)
        Paint();
    else if (!m_loading)
        if (auto h = OnPaint)
            h(this);
    m_paintEventRegion = nullptr;
    QPainter p(this);
    if (CanvasReady()) {
        const qreal r = m_canvas.devicePixelRatio();
        const QRectF source(QPointF(event->rect().topLeft()) * r, QSizeF(event->rect().size()) * r);
        p.drawPixmap(QRectF(event->rect()), m_canvas, source);
    } else {
        p.fillRect(event->rect(), m_borderColor);
    }
    // The keyboard's marks lie over the picture, never in it.
    PaintKeyboardMarks(p);
}

void TChessBrd::UpdateArea(const QRect& area) {
    if (m_paintEventRegion && (QRegion(area) - *m_paintEventRegion).isEmpty())
        return;
    update(area);
}

void TChessBrd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_needsFullPaint = true;
}

void TChessBrd::FillTiled(QPainter& p, const QRect& area, const QPixmap& tile, const QColor& color) const {
    if (tile.isNull()) {
        p.fillRect(area, color);
        return;
    }
    // One wallpaper laid from the control's top-left corner: the offset into the picture continues it.
    const QPoint offset(area.x() % tile.width(), area.y() % tile.height());
    p.drawTiledPixmap(area, tile, offset);
}

void TChessBrd::DrawBorder() {
    if (!CanvasReady())
        return;
    QPainter p(&m_canvas);
    PaintBorder(p);
    UpdateArea(rect());
}

void TChessBrd::PaintBorder(QPainter& p) {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = width(), H = height();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Steps 1-2. Only the frame: the square area is cut out of the clip.
    p.setClipRegion(QRegion(0, 0, W, H) - QRegion(B, B, W - 2 * B, H - 2 * B));
    for (const QRect& band :
         {QRect(0, 0, W, B), QRect(0, H - B, W, B), QRect(0, B, B, H - 2 * B), QRect(W - B, B, B, H - 2 * B)})
        FillTiled(p, band, m_borderTile, m_borderColor);

    // Steps 3-4. Coordinates, placed by the font's nominal size taken as pixels.
    if (!m_displayCoords.IsEmpty()) {
        p.setFont(m_coordFont.Font);
        p.setPen(m_coordFont.Color);
        const char* letters = m_whiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
        for (int i = 0; i < 8; ++i) {
            const QString digit = QString::number(m_whiteOnTop ? i + 1 : 8 - i);
            const QString letter = QString(QChar(letters[i]));
            const auto text = [&](::DisplayCoords side, const QString& t) {
                if (m_displayCoords.Contains(side))
                    p.drawText(QRect(CoordTextOrigin(side, i), QSize(S + B, S + B)),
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

QPoint TChessBrd::CoordTextOrigin(::DisplayCoords side, int i) const {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = width(), H = height();
    const int fs = m_coordFont.Font.pointSize();
    const int th = m_coordTextHeight;
    const int a = (S - fs) / 2, b = (B - fs) / 2 + 1, c = th / 4;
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

void TChessBrd::DrawSquares() {
    if (!CanvasReady())
        return;
    QPainter p(&m_canvas);
    PaintSquares(p);
    UpdateArea(rect());
}

void TChessBrd::PaintSquares(QPainter& p) {
    const int B = m_sizeOfBorder, S = m_sizeOfSquare;
    // Each square is filled from the one wallpaper of its colour laid from the control's corner, so
    // a texture runs on across all squares of that colour; light where column + row is even.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(QRect(B, B, 8 * S, 8 * S));
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRect r(B + col * S, B + row * S, S, S);
            if ((col + row) % 2 == 0)
                FillTiled(p, r, m_lightTile, m_squareColorLight);
            else
                FillTiled(p, r, m_darkTile, m_squareColorDark);
            PaintSquareHints(p, SquareAtScreen(col, row), r);
        }
    p.restore();
    PaintBoardLines(p);
}

void TChessBrd::DrawSquare(Square sq) {
    if (!CanvasReady() || !IsOnBoard(sq))
        return;
    QPainter p(&m_canvas);
    PaintSquare(p, sq);
    UpdateArea(QRect(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare)));
}

void TChessBrd::PaintSquare(QPainter& p, Square sq) {
    const QRect r(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(r);
    if (IsLightSquare(sq))
        FillTiled(p, r, m_lightTile, m_squareColorLight);
    else
        FillTiled(p, r, m_darkTile, m_squareColorDark);
    PaintSquareHints(p, sq, r);
    p.restore();
}

bool TChessBrd::IsLightSquare(Square sq) const {
    const int n = ToInt(sq);
    return (n % 2) != (((n - 1) / 8) % 2);
}

void TChessBrd::SquareToPoint(Square sq, int& x, int& y) const {
    const QPoint pt = SquareToPoint(sq);
    x = pt.x();
    y = pt.y();
}

QPoint TChessBrd::SquareToPoint(Square sq) const {
    const int column = m_whiteOnTop ? 8 - FileOf(sq) : FileOf(sq) - 1;
    const int row = m_whiteOnTop ? RankOf(sq) - 1 : 8 - RankOf(sq);
    return {m_sizeOfBorder + column * m_sizeOfSquare, m_sizeOfBorder + row * m_sizeOfSquare};
}

void TChessBrd::DrawBoardLines() {
    if (!CanvasReady() || !m_boardLines)
        return;
    QPainter p(&m_canvas);
    PaintBoardLines(p);
    UpdateArea(QRect(m_sizeOfBorder, m_sizeOfBorder, 8 * m_sizeOfSquare, 8 * m_sizeOfSquare));
}

void TChessBrd::PaintBoardLines(QPainter& p) {
    if (!m_boardLines)
        return;
    const int B = m_sizeOfBorder, S = m_sizeOfSquare, W = width(), H = height();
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

void TChessBrd::DrawPieces() {
    if (!CanvasReady())
        return;
    QPainter p(&m_canvas);
    for (int sq = 1; sq <= 64; ++sq)
        if (m_game.PieceAt(ToSquare(sq)) != ' ')
            PaintPiece(p, ToSquare(sq), m_game.PieceAt(ToSquare(sq)));
    UpdateArea(rect());
}

QRect TChessBrd::PieceRect(Square sq) const {
    const int offset = (m_sizeOfSquare - m_pieceSize) / 2;
    return QRect(SquareToPoint(sq) + QPoint(offset, offset), QSize(m_pieceSize, m_pieceSize));
}

void TChessBrd::DrawPiece(Square sq, char letter) {
    if (!CanvasReady() || !IsOnBoard(sq))
        return;
    QPainter p(&m_canvas);
    PaintPiece(p, sq, letter);
    UpdateArea(PieceRect(sq));
}

void TChessBrd::PaintPiece(QPainter& p, Square sq, char letter) {
    const int index = PieceImageIndex(letter);
    if (index < 0 || index >= int(m_pieceImages.size()))
        return;
    p.drawPixmap(PieceRect(sq).topLeft(), m_pieceImages[std::size_t(index)]);
}
