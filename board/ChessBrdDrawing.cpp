// TChessBrd: the canvas, the full paint and the small drawing operations that moves use.
#include "board/ChessBrd_p.h"
#include "board/TiledFill.h"

#include <QLayout>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <algorithm>

using namespace Zugwerk;

bool TChessBrdPrivate::CanvasReady() const {
    return !m_canvas.isNull() && m_canvas.deviceIndependentSize().toSize() == BoardArea();
}

QSize TChessBrdPrivate::BoardArea() const {
    if (!m_inLayout)
        return q->size();
    const int side = 8 * m_sizeOfSquare + 2 * m_sizeOfBorder;
    return {side, side};
}

namespace {

bool LayoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && LayoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

} // namespace

int TChessBrdPrivate::LargestSide() const {
    // No canvas larger than the screens can show (and no less than a large monitor's worth), whatever
    // size a form or a host gives the control.
    constexpr int AtLeast = 4096;
    const QScreen* screen = q->screen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    const int side = std::max({AtLeast, desktop.width(), desktop.height()});
    return std::min(side, 8 * TChessBrd::MaxSquareSize + 2 * TChessBrd::MaxBorderSize);
}

bool TChessBrdPrivate::InLayout() const {
    const QWidget* parent = q->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), q);
}

void TChessBrd::Paint() {
    // Step 1. Settings being applied: paint once they are all in. A host that paints a board of a hidden
    // window itself has set it up.
    if (d->m_loading)
        return;
    d->m_formLoading = false;
    // Step 2. The host's paint event, before anything is drawn.
    d->FirePaint();
    // Step 3. The piece images, cut before the first paint.
    if (!d->m_firstPaintDone)
        d->BuildPieceImages();
    d->FollowDevicePixelRatio();
    // Step 4. Placed by geometry: square from the mean of width and height. In a layout: the largest
    // board that fits the rectangle the layout gave, centred in it. A board without room keeps squares
    // of one pixel.
    d->m_inLayout = d->InLayout();
    const int largest = std::max(1, (d->LargestSide() - 2 * d->m_sizeOfBorder) / 8);
    if (d->m_inLayout) {
        const int room = std::min(width(), height()) - 2 * d->m_sizeOfBorder;
        d->m_sizeOfSquare = std::clamp(room / 8, 1, largest);
        const int side = 8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder;
        d->m_origin = QPoint(std::max(0, (width() - side) / 2), std::max(0, (height() - side) / 2));
    } else {
        const int a = (width() + height()) / 2 - 2 * d->m_sizeOfBorder;
        d->m_sizeOfSquare = std::clamp(a / 8, 1, largest);
        const int side = std::max(1, 8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder);
        d->m_origin = QPoint();
        resize(side, height());
        resize(width(), width());
    }
    d->ScalePieceImages();
    if (!d->CanvasReady() || d->m_canvas.devicePixelRatio() != d->m_drawingRatio) {
        d->m_canvas = QPixmap(d->BoardArea() * d->m_drawingRatio);
        d->m_canvas.setDevicePixelRatio(d->m_drawingRatio);
    }
    // Steps 5-7. Frame, squares and pieces.
    {
        QPainter p(&d->m_canvas);
        d->PaintBoard(p);
    }
    d->m_needsFullPaint = false;
    d->ReportSizeOfSquare();
    // The whole control: in a layout the margins around the board are shown as well.
    update();
    // Step 8. Once in the board's life: the engine may start, and the poll timer runs from now on.
    if (!d->m_firstPaintDone) {
        d->m_firstPaintDone = true;
        StartThinking();
        d->m_pollTimer.setInterval(500);
        connect(&d->m_pollTimer, &QTimer::timeout, this, [this] { d->PollEngine(); });
        d->m_pollTimer.start();
    }
}

void TChessBrd::paintEvent(QPaintEvent* event) {
    // Every repaint starts with the paint event, also one the platform asks for (expose, show, repaint()):
    // a full paint fires it itself; otherwise it fires here, and the canvas, with whatever the host drew
    // on it, is shown after it.
    d->m_paintEventRegion = &event->region();
    // Showing again what the floating image of a slide or a drag uncovered is no repaint of the board.
    const bool trailOnly = !d->m_floatingTrail.isEmpty() && (event->region() - d->m_floatingTrail).isEmpty();
    d->m_floatingTrail -= event->region();
    if (d->m_needsFullPaint || !d->CanvasReady() || devicePixelRatioF() != d->m_drawingRatio)
        Paint();
    else if (!d->m_loading && !trailOnly)
        d->FirePaint();
    d->m_paintEventRegion = nullptr;
    QPainter p(this);
    if (d->CanvasReady()) {
        // The canvas holds the board alone; around it (in a layout) the window's background shows.
        const QRect board(d->m_origin, d->BoardArea());
        for (const QRect& margin : QRegion(event->rect()) - board)
            p.fillRect(margin, palette().color(QPalette::Window));
        const QRect shown = event->rect() & board;
        const qreal r = d->m_canvas.devicePixelRatio();
        const QPointF from = QPointF(shown.topLeft() - d->m_origin) * r;
        p.drawPixmap(QRectF(shown), d->m_canvas, QRectF(from, QSizeF(shown.size()) * r));
    } else {
        p.fillRect(event->rect(), d->m_borderColor);
    }
    // The keyboard's marks lie over the picture, never in it.
    p.translate(d->m_origin);
    d->PaintKeyboardMarks(p);
}

void TChessBrdPrivate::UpdateArea(const QRect& area) {
    const QRect shown = area.translated(m_origin);
    if (m_paintEventRegion && (QRegion(shown) - *m_paintEventRegion).isEmpty())
        return;
    q->update(shown);
}

void TChessBrd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->m_needsFullPaint = true;
    d->ReportSizeOfSquare();
}

void TChessBrd::DrawBorder() {
    if (!d->CanvasReady())
        return;
    QPainter p(&d->m_canvas);
    d->PaintBorder(p);
    d->UpdateArea(QRect(QPoint(), d->BoardArea()));
}

void TChessBrd::DrawSquares() {
    if (!d->CanvasReady())
        return;
    QPainter p(&d->m_canvas);
    d->PaintSquares(p);
    d->UpdateArea(QRect(QPoint(), d->BoardArea()));
}

void TChessBrd::DrawSquare(Square sq) {
    if (!d->CanvasReady() || !IsOnBoard(sq))
        return;
    QPainter p(&d->m_canvas);
    d->PaintSquare(p, sq);
    d->UpdateArea(QRect(SquareToPoint(sq), QSize(d->m_sizeOfSquare, d->m_sizeOfSquare)));
}

void TChessBrdPrivate::PaintSquare(QPainter& p, Square sq) {
    const QRect r(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(r);
    const QRect square[] = {r};
    if (IsLightSquare(sq))
        FillFromWallpaper(p, square, m_lightTile, m_squareColorLight);
    else
        FillFromWallpaper(p, square, m_darkTile, m_squareColorDark);
    PaintSquareHints(p, sq, r);
    p.restore();
}

bool TChessBrdPrivate::IsLightSquare(Square sq) const {
    const int n = ToInt(sq);
    return (n % 2) != (((n - 1) / 8) % 2);
}

void TChessBrdPrivate::SquareToPoint(Square sq, int& x, int& y) const {
    const QPoint pt = SquareToPoint(sq);
    x = pt.x();
    y = pt.y();
}

QPoint TChessBrdPrivate::SquareToPoint(Square sq) const {
    const int column = m_whiteOnTop ? 8 - FileOf(sq) : FileOf(sq) - 1;
    const int row = m_whiteOnTop ? RankOf(sq) - 1 : 8 - RankOf(sq);
    return {m_sizeOfBorder + column * m_sizeOfSquare, m_sizeOfBorder + row * m_sizeOfSquare};
}

QPoint TChessBrd::SquareToPoint(Square sq) const {
    return d->SquareToPoint(sq) + d->m_origin;
}

void TChessBrd::DrawBoardLines() {
    if (!d->CanvasReady() || !d->m_boardLines)
        return;
    QPainter p(&d->m_canvas);
    d->PaintBoardLines(p);
    d->UpdateArea(QRect(d->m_sizeOfBorder, d->m_sizeOfBorder, 8 * d->m_sizeOfSquare, 8 * d->m_sizeOfSquare));
}

void TChessBrd::DrawPieces() {
    if (!d->CanvasReady())
        return;
    QPainter p(&d->m_canvas);
    for (int sq = 1; sq <= 64; ++sq)
        if (d->m_game.PieceAt(ToSquare(sq)) != ' ')
            d->PaintPiece(p, ToSquare(sq), d->m_game.PieceAt(ToSquare(sq)));
    d->UpdateArea(rect());
}

QRect TChessBrdPrivate::PieceRect(Square sq) const {
    if (m_scalePieces && m_scaledSquare == m_sizeOfSquare && m_scaledSquare > 0)
        return QRect(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare));
    const int offset = (m_sizeOfSquare - m_pieceSize) / 2;
    return QRect(SquareToPoint(sq) + QPoint(offset, offset), QSize(m_pieceSize, m_pieceSize));
}

void TChessBrd::DrawPiece(Square sq, char letter) {
    if (!d->CanvasReady() || !IsOnBoard(sq))
        return;
    QPainter p(&d->m_canvas);
    d->PaintPiece(p, sq, letter);
    d->UpdateArea(d->PieceRect(sq));
}

void TChessBrdPrivate::PaintPiece(QPainter& p, Square sq, char letter) {
    const int index = PieceImageIndex(letter);
    if (index < 0 || index >= int(m_pieceImages.size()))
        return;
    p.drawPixmap(PieceRect(sq).topLeft(), m_pieceImages[std::size_t(index)]);
}
