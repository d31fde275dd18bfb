// TChessBrd: the floating piece image and the slide of a moved piece.
#include "board/ChessBrd_p.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>

using namespace Zugwerk;

QWidget* TChessBrdPrivate::FloatingHost() {
    return q->parentWidget() ? q->parentWidget() : q;
}

void TChessBrdPrivate::ShowFloatingImage(int imageIndex, QPoint boardPos) {
    HideFloatingImage();
    if (imageIndex < 0 || imageIndex >= int(m_pieceImages.size()))
        return;
    QWidget* host = FloatingHost();
    m_floatingImage = new QLabel(host);
    m_floatingImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_floatingImage->setAttribute(Qt::WA_TranslucentBackground);
    // The piece as the board draws it (scaled down where its cell is larger than the square).
    const QPixmap& image = DrawnPieceImage(imageIndex);
    m_floatingImage->setPixmap(image);
    m_floatingImage->resize(image.deviceIndependentSize().toSize());
    m_floatingImage->move(host == q ? boardPos : q->mapTo(host, boardPos));
    m_floatingImage->raise();
    m_floatingImage->show();
}

void TChessBrdPrivate::MoveFloatingImage(QPoint boardPos) {
    if (!m_floatingImage)
        return;
    QWidget* host = m_floatingImage->parentWidget();
    const QRect old = m_floatingImage->geometry();
    m_floatingImage->move(host == q ? boardPos : q->mapTo(host, boardPos));
    NoteFloatingTrail(host, old);
}

void TChessBrdPrivate::NoteFloatingTrail(QWidget* host, const QRect& uncovered) {
    // What the image leaves and covers is shown again from the canvas as it is; that is no repaint of
    // the board, so the board's paint event does not fire for it (paintEvent).
    const QRect trail = uncovered | (m_floatingImage ? m_floatingImage->geometry() : QRect());
    m_floatingTrail += host == q ? trail : QRect(q->mapFrom(host, trail.topLeft()), trail.size());
}

void TChessBrdPrivate::HideFloatingImage() {
    if (!m_floatingImage)
        return;
    QWidget* host = m_floatingImage->parentWidget();
    const QRect old = m_floatingImage->geometry();
    delete m_floatingImage.data();
    NoteFloatingTrail(host, old);
}

void TChessBrdPrivate::AnimateMove(Square from, Square to, int delayMs) {
    // Step 1. A drag in progress owns the floating image: no slide, and the image comes down (step 6). A
    // board that is not on screen has nothing to show.
    if (!m_floatingImage && q->isVisible() && IsOnBoard(from) && IsOnBoard(to)) {
        // Steps 2-4. The image travels from where the piece is drawn on its square to where it will be
        // drawn on the target (the squares' top-left corners when the piece fills its square).
        const char letter = m_game.PieceAt(from);
        const QPoint a = PieceRect(from).topLeft(), b = PieceRect(to).topLeft();
        ShowFloatingImage(PieceImageIndex(letter), a);
        if (m_floatingImage) {
            // Step 5. A knight goes along its row first, then along its column.
            if (letter == 'n' || letter == 'N') {
                AnimateHorizontal(a.x(), b.x(), a.y(), delayMs);
                AnimateVertical(a.y(), b.y(), b.x(), delayMs);
            } else {
                AnimateLine(a.x(), a.y(), b.x(), b.y(), delayMs);
            }
        }
    }
    // Step 6. The floating image comes down; move making draws the piece on its new square.
    HideFloatingImage();
}

void TChessBrdPrivate::AnimateHorizontal(int xa, int xb, int y, int delayMs) {
    const int step = xb >= xa ? 1 : -1;
    for (int x = xa;; x += step) {
        AnimationFrame(x, y, delayMs);
        if (x == xb)
            break;
    }
}

void TChessBrdPrivate::AnimateVertical(int ya, int yb, int x, int delayMs) {
    const int step = yb >= ya ? 1 : -1;
    for (int y = ya;; y += step) {
        AnimationFrame(x, y, delayMs);
        if (y == yb)
            break;
    }
}

void TChessBrdPrivate::AnimateLine(int x1, int y1, int x2, int y2, int delayMs) {
    const int dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return;
    // One pixel per frame along the longer axis; the other coordinate follows as a fraction.
    if (std::abs(dy) > std::abs(dx)) {
        double x = x1;
        const double stepX = double(dx) / std::abs(dy);
        const int step = dy > 0 ? 1 : -1;
        for (int y = y1;; y += step) {
            AnimationFrame(int(std::trunc(x)), y, delayMs);
            x += stepX;
            if (y == y2)
                break;
        }
    } else {
        double y = y1;
        const double stepY = double(dy) / std::abs(dx);
        const int step = dx > 0 ? 1 : -1;
        for (int x = x1;; x += step) {
            AnimationFrame(x, int(std::trunc(y)), delayMs);
            y += stepY;
            if (x == x2)
                break;
        }
    }
}

void TChessBrdPrivate::AnimationFrame(int x, int y, int delayMs) {
    const auto start = std::chrono::steady_clock::now();
    MoveFloatingImage(QPoint(x, y));
    ++m_animationFrames;
    // The frame is painted and flushed to the screen now, and the wait handles no events: a move is
    // one step for the host. Its timers, queued calls, deletions and the engine's hand-over run after
    // the move (an event loop here would run them in the middle of it; Qt's glib dispatcher ignores
    // the flags that would keep some of them out).
    const bool animating = std::exchange(m_animating, true);
    ShowFloatingFrame();
    m_animating = animating;
    // Each frame lasts longer than the delay.
    if (delayMs > 0)
        std::this_thread::sleep_until(start + std::chrono::milliseconds(delayMs) +
                                      std::chrono::microseconds(1));
}

void TChessBrdPrivate::ShowFloatingFrame() {
    if (!m_floatingImage)
        return;
    QWidget* host = m_floatingImage->parentWidget();
    // The trail is in the board's coordinates; the host shows the image and what it uncovered.
    const QRegion trail = host == q ? m_floatingTrail : m_floatingTrail.translated(q->mapTo(host, QPoint()));
    host->repaint(trail | m_floatingImage->geometry());
}
