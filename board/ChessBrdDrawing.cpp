// TChessBrd: the canvas, the full paint and the small drawing operations that moves use.
#include "board/ChessBrd_p.h"
#include "board/TiledFill.h"

#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cmath>

using namespace Zugwerk;

bool TChessBrdPrivate::CanvasReady() const {
    return !m_canvas.isNull() && m_canvas.deviceIndependentSize().toSize() == BoardArea();
}

int TChessBrdPrivate::LargestSide() const {
    // No canvas larger than the screens can show (and no less than a large monitor's worth), whatever
    // size a form or a host gives the control.
    constexpr int AtLeast = 4096;
    const QScreen* screen = q->screen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    const int side = std::max({AtLeast, desktop.width(), desktop.height()});
    return std::min(side, 8 * TChessBrd::MaxSquareSize + 2 * TChessBrd::MaxBorderSize);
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
    // Step 4. The squares from the control's size (ChessBrdResize.cpp); the board never sets its own
    // geometry here unless it changed its own width since someone else last set it.
    d->Place();
    d->ScalePieceImages();
    d->FitPieceImages();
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
    // The whole control: the margins around the board are shown as well.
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
    const bool fullPaintDue =
        d->m_needsFullPaint || !d->CanvasReady() || devicePixelRatioF() != d->m_drawingRatio;
    if (d->m_animating) {
        // A slide's frame shows the canvas as the move has drawn it so far; the host hears of the paint
        // once the move is made (its paint event comes last), and a full paint that is due waits until then.
        if (fullPaintDue)
            update();
    } else if (fullPaintDue) {
        Paint();
    } else if (!d->m_loading && !trailOnly) {
        d->FirePaint();
    }
    d->m_paintEventRegion = nullptr;
    QPainter p(this);
    if (d->CanvasReady()) {
        // The canvas holds the board alone; around it the window's background shows.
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

// Each operation paints its area as a full paint would, from the layer, with the hints and the pieces
// the canvas shows over it: a redraw never blends with the picture it replaces, and a piece that goes
// back on its square is not drawn over itself.
void TChessBrd::DrawBorder() {
    if (!d->CanvasReady())
        return;
    const int B = d->m_sizeOfBorder, S = d->m_sizeOfSquare;
    const QRect whole(QPoint(), d->BoardArea());
    QPainter p(&d->m_canvas);
    d->PaintArea(p, QRegion(whole) - QRegion(B, B, 8 * S, 8 * S));
    d->UpdateArea(whole);
}

void TChessBrd::DrawSquares() {
    if (!d->CanvasReady())
        return;
    // The squares without pieces, until DrawPieces.
    d->m_shownPieces.fill(' ');
    const QRect squares(d->m_sizeOfBorder, d->m_sizeOfBorder, 8 * d->m_sizeOfSquare, 8 * d->m_sizeOfSquare);
    QPainter p(&d->m_canvas);
    d->PaintArea(p, squares);
    d->UpdateArea(squares);
}

void TChessBrd::DrawSquare(Square sq) {
    if (!d->CanvasReady() || !IsOnBoard(sq))
        return;
    const QRect area =
        QRect(d->SquareToPoint(sq), QSize(d->m_sizeOfSquare, d->m_sizeOfSquare)) | d->PieceRect(sq);
    d->m_shownPieces[std::size_t(ToInt(sq) - 1)] = ' ';
    QPainter p(&d->m_canvas);
    d->PaintArea(p, area);
    d->UpdateArea(area);
}

void TChessBrdPrivate::PaintSquare(QPainter& p, Square sq) {
    const QRect r(SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(r, Qt::IntersectClip);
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
    // The bands the lines cover, drawn again as a full paint draws them: under the pieces.
    const int B = d->m_sizeOfBorder, S = d->m_sizeOfSquare;
    const int reach = int(std::ceil(std::max(1.0, d->m_lineStyle.widthF()) / 2)) + 1;
    QRegion bands;
    for (int i = 1; i <= 7; ++i) {
        bands += QRect(B + i * S - reach, B, 2 * reach + 1, 8 * S);
        bands += QRect(B, B + i * S - reach, 8 * S, 2 * reach + 1);
    }
    bands &= QRect(B, B, 8 * S, 8 * S);
    QPainter p(&d->m_canvas);
    d->PaintArea(p, bands);
    d->UpdateArea(bands.boundingRect());
}

void TChessBrd::DrawPieces() {
    if (!d->CanvasReady())
        return;
    d->m_shownPieces = d->m_game.Board();
    const QRect squares(d->m_sizeOfBorder, d->m_sizeOfBorder, 8 * d->m_sizeOfSquare, 8 * d->m_sizeOfSquare);
    QPainter p(&d->m_canvas);
    d->PaintArea(p, squares);
    d->UpdateArea(squares);
}

int TChessBrdPrivate::DrawnPieceSize() const {
    if (m_scalePieces && m_scaledSquare == m_sizeOfSquare && m_scaledSquare > 0)
        return m_sizeOfSquare;
    return std::max(1, std::min(m_pieceSize, m_sizeOfSquare));
}

QRect TChessBrdPrivate::PieceRect(Square sq) const {
    const int size = DrawnPieceSize(), offset = (m_sizeOfSquare - size) / 2;
    return QRect(SquareToPoint(sq) + QPoint(offset, offset), QSize(size, size));
}

void TChessBrd::DrawPiece(Square sq, char letter) {
    // A letter without an image draws nothing and leaves what the square shows.
    if (!d->CanvasReady() || !IsOnBoard(sq) || d->PieceImageIndex(letter) < 0)
        return;
    // The piece takes the square's place in the picture: drawn once, over the square as it lies
    // under the pieces.
    const QRect area =
        QRect(d->SquareToPoint(sq), QSize(d->m_sizeOfSquare, d->m_sizeOfSquare)) | d->PieceRect(sq);
    d->m_shownPieces[std::size_t(ToInt(sq) - 1)] = letter;
    QPainter p(&d->m_canvas);
    d->PaintArea(p, area);
    d->UpdateArea(area);
}

void TChessBrdPrivate::PaintPiece(QPainter& p, Square sq, char letter) {
    const int index = PieceImageIndex(letter);
    if (index < 0 || index >= int(m_pieceImages.size()))
        return;
    const QPixmap& image = DrawnPieceImage(index);
    const QRect r = PieceRect(sq);
    if (image.deviceIndependentSize().toSize() == r.size()) {
        p.drawPixmap(r.topLeft(), image);
        return;
    }
    // Between a change of the square size and the paint that fits the images to it.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(r, image);
    p.restore();
}
