// TChessBrd: the pointer and the keyboard, turned into the host's mouse events, a piece drag and a
// mouse resize. A press on a piece begins a drag that stays pending until the pointer has moved far
// enough; from the press on the drag owns the pointer, so the host sees no mouse move, release or
// click until it ends.
#include "board/ChessBrd.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// How far the pointer must move, in either direction, before a pending drag gets under way.
constexpr int DragThreshold = 5;

QPoint PointOf(const QMouseEvent* e) {
    return e->position().toPoint();
}

} // namespace

Square TChessBrd::SquareFromPoint(int x, int y) const {
    const int S = m_sizeOfSquare;
    const int xs = x - m_sizeOfBorder, ys = y - m_sizeOfBorder;
    if (S <= 0 || xs < 0 || ys < 0 || xs >= 8 * S || ys >= 8 * S)
        return Square::None;
    int column = std::min(xs / S, 7), row = std::min(ys / S, 7);
    if (m_whiteOnTop) {
        column = 7 - column;
        row = 7 - row;
    }
    return ToSquare(row * 8 + column + 1);
}

void TChessBrd::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Another button pressed during a drag belongs to the drag.
    if (m_dragPhase == DragPhase::Idle)
        Press(event);
}

void TChessBrd::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (m_dragPhase != DragPhase::Idle)
        return;
    // The second press of a double click is a press as well, after the double-click event.
    if (event->button() == Qt::LeftButton)
        if (auto h = OnDblClick)
            h(this);
    Press(event);
}

void TChessBrd::Press(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    if (auto h = OnMouseDown)
        h(this, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    // Pieces of either colour can be picked up; whose turn it is decides only where they may go.
    const Square sq = SquareFromPoint(pos.x(), pos.y());
    MouseTookOver(sq);
    if (m_dragPhase != DragPhase::Idle || !IsOnBoard(sq) || m_game.PieceAt(sq) == ' ')
        return;
    SetDragSquare(sq);
    m_dragPhase = DragPhase::Pending;
    m_pressPos = pos;
    m_pointerOver = false;
    // Escape ends the drag wherever the keyboard focus is.
    qApp->installEventFilter(this);
    if (auto h = OnStartDrag)
        h(this);
    if (m_dragMode == dmAutomatic && m_dragPhase == DragPhase::Pending) {
        m_dragPhase = DragPhase::Active;
        DragOverAt(pos);
    }
}

void TChessBrd::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_dragPhase != DragPhase::Idle) {
        DragMoved(event);
        return;
    }
    const QPoint pos = PointOf(event);
    if (auto h = OnMouseMove)
        h(this, event->buttons(), event->modifiers(), pos.x(), pos.y());
    ResizeMouseMove(pos.x(), pos.y(), event->buttons());
}

void TChessBrd::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_dragPhase != DragPhase::Idle) {
        DragReleased(event);
        return;
    }
    const QPoint pos = PointOf(event);
    if (auto h = OnMouseUp)
        h(this, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    // A click: the left button let go over the control it was pressed on.
    if (event->button() == Qt::LeftButton && rect().contains(pos))
        if (auto h = OnClick)
            h(this);
    m_resizing = false;
}

bool TChessBrd::eventFilter(QObject* watched, QEvent* event) {
    if (m_dragPhase != DragPhase::Idle && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelDrag();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TChessBrd::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another window took over: the release would never come here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        CancelDrag();
}

void TChessBrd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    CancelDrag();
}

void TChessBrd::CancelDrag() {
    if (m_dragPhase == DragPhase::Idle)
        return;
    m_dragPhase = DragPhase::Idle;
    m_pointerOver = false;
    qApp->removeEventFilter(this);
    EndDragCursor();
    DragCanceled();
    EndDrag(nullptr, mapFromGlobal(QCursor::pos()));
}

void TChessBrd::DragMoved(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    if (m_dragPhase == DragPhase::Pending) {
        const QPoint moved = pos - m_pressPos;
        if (std::abs(moved.x()) < DragThreshold && std::abs(moved.y()) < DragThreshold)
            return;
        m_dragPhase = DragPhase::Active;
    }
    DragOverAt(pos);
}

void TChessBrd::DragOverAt(QPoint pos) {
    // Only the control under the pointer is asked; the board it leaves gets one last call. No other
    // control takes part in this drag, so away from the board nothing accepts a drop.
    bool accept = false;
    if (rect().contains(pos)) {
        const TDragState state = m_pointerOver ? TDragState::dsDragMove : TDragState::dsDragEnter;
        m_pointerOver = true;
        DragOver(this, pos.x(), pos.y(), state, accept);
    } else if (m_pointerOver) {
        m_pointerOver = false;
        DragOver(this, pos.x(), pos.y(), TDragState::dsDragLeave, accept);
    }
    ShowDragCursor(accept);
}

void TChessBrd::DragReleased(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    // The release asks the control under the pointer once more; a pending drag has asked nobody.
    bool accept = false;
    if (m_dragPhase == DragPhase::Active && rect().contains(pos))
        DragOver(this, pos.x(), pos.y(), m_pointerOver ? TDragState::dsDragMove : TDragState::dsDragEnter,
                 accept);
    const bool drop = accept && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    // Ended before anything below can re-enter (a handler may open a dialog and run the event loop).
    m_dragPhase = DragPhase::Idle;
    m_pointerOver = false;
    qApp->removeEventFilter(this);
    EndDragCursor();
    if (drop) {
        DragDrop(this, pos.x(), pos.y());
        EndDrag(this, pos);
    } else {
        DragCanceled();
        EndDrag(nullptr, pos);
    }
}

void TChessBrd::EndDrag(QObject* target, QPoint pos) {
    if (auto h = OnEndDrag)
        h(this, target, pos.x(), pos.y());
}
