// TChessBrd: where the board lies in the control, and resizing with the mouse by the bottom-right
// corner. Only the width follows the pointer; the next paint makes the board square from the mean of
// width and height.
#include "board/ChessBrd_p.h"

#include <QLayout>

#include <algorithm>

using namespace Zugwerk;

namespace {

// The corner zone reaches this many pixels in from the right and the bottom edge.
constexpr int CornerZone = 10;

bool IsResizeCursor(Qt::CursorShape shape) {
    return shape == Qt::SizeVerCursor || shape == Qt::SizeFDiagCursor || shape == Qt::SizeHorCursor;
}

bool LayoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && LayoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

} // namespace

bool TChessBrdPrivate::InLayout() const {
    const QWidget* parent = q->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), q);
}

QSize TChessBrdPrivate::BoardArea() const {
    const int side = 8 * m_sizeOfSquare + 2 * m_sizeOfBorder;
    return {side, side};
}

void TChessBrdPrivate::ResizeItself(int width) {
    q->resize(width, q->height());
    m_ownSize = q->size();
}

void TChessBrdPrivate::Place() {
    const int B = m_sizeOfBorder;
    const int largest = std::max(1, (LargestSide() - 2 * B) / 8);
    // The board changed its own width (by the corner or a size setter) and nobody has set its geometry
    // since: square the control from the mean of width and height, so it follows by halves. A container
    // or a host that sets the geometry keeps it.
    if (!m_ownSize.isEmpty() && q->size() == m_ownSize && !InLayout()) {
        const int a = (q->width() + q->height()) / 2 - 2 * B;
        const int side = 8 * std::clamp(a / 8, 1, largest) + 2 * B;
        q->resize(side, q->height());
        q->resize(q->width(), q->width());
        m_ownSize = q->size();
    }
    // The largest board that fits the rectangle, centred in it. A board without room keeps squares of
    // one pixel.
    const int room = std::min(q->width(), q->height()) - 2 * B;
    m_sizeOfSquare = std::clamp(room / 8, 1, largest);
    const int side = 8 * m_sizeOfSquare + 2 * B;
    m_origin = QPoint(std::max(0, (q->width() - side) / 2), std::max(0, (q->height() - side) / 2));
}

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
            ResizeItself(size);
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
