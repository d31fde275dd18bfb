// TChessBrd: resizing with the mouse by the bottom-right corner. Only the width follows the
// pointer; the next paint makes the board square from the mean of width and height.
#include "board/ChessBrd_p.h"

#include <algorithm>

using namespace Zugwerk;

namespace {

// The corner zone reaches this many pixels in from the right and the bottom edge.
constexpr int CornerZone = 10;

bool IsResizeCursor(Qt::CursorShape shape) {
    return shape == Qt::SizeVerCursor || shape == Qt::SizeFDiagCursor || shape == Qt::SizeHorCursor;
}

} // namespace

void TChessBrdPrivate::ResizeMouseMove(int x, int y, Qt::MouseButtons buttons) {
    const int W = q->width(), H = q->height();
    // Step 1. The control's own cursor, whatever the host set, is what comes back after the corner.
    if (!IsResizeCursor(q->cursor().shape()))
        m_savedCursor = q->cursor();
    // Steps 2-3. In the corner zone the resize cursor shows and a held left button starts a resize;
    // elsewhere the control's own cursor comes back.
    if (m_resizable && x >= W - CornerZone && x <= W && y >= H - CornerZone && y <= H) {
        q->setCursor(Qt::SizeFDiagCursor);
        if (buttons & Qt::LeftButton)
            m_resizing = true;
    } else if (m_resizable && !m_resizing) {
        q->setCursor(m_savedCursor);
    }
    // Step 4. Once under way the resize follows the pointer wherever it goes, within the limits.
    if (m_resizable && m_resizing) {
        const int size = std::min(std::max(std::max(x, y), m_resizeMinSize), m_resizeMaxSize);
        if (size != W)
            q->resize(size, q->height());
    }
}

QSize TChessBrd::sizeHint() const {
    // The board as created: squares of 40 pixels in the current border.
    const int side = 8 * 40 + 2 * d->m_sizeOfBorder;
    return {side, side};
}

QSize TChessBrd::minimumSizeHint() const {
    // Squares of 8 pixels still show a piece's outline; the border stays whole.
    const int side = 8 * 8 + 2 * d->m_sizeOfBorder;
    return {side, side};
}

bool TChessBrd::hasHeightForWidth() const {
    return true;
}

int TChessBrd::heightForWidth(int width) const {
    return width;
}
