// TChessBrd: the pointer and the keyboard, turned into the host's mouse events, a piece drag and a
// mouse resize. A press on a piece begins a drag that stays pending until the pointer has moved far
// enough; from the press on the drag owns the pointer, so the host sees no mouse move, release or
// click until it ends.
#include "board/ChessBrd_p.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

using namespace Zugwerk;

namespace {

// How far the pointer must move, in either direction, before a pending drag gets under way.
constexpr int DragThreshold = 5;

QPoint PointOf(const QMouseEvent* e) {
    return e->position().toPoint();
}

} // namespace

Square TChessBrd::SquareFromPoint(int x, int y) const {
    const int S = d->m_sizeOfSquare;
    const int xs = x - d->m_origin.x() - d->m_sizeOfBorder, ys = y - d->m_origin.y() - d->m_sizeOfBorder;
    if (S <= 0 || xs < 0 || ys < 0 || xs >= 8 * S || ys >= 8 * S)
        return Square::None;
    int column = std::min(xs / S, 7), row = std::min(ys / S, 7);
    if (d->m_whiteOnTop) {
        column = 7 - column;
        row = 7 - row;
    }
    return ToSquare(row * 8 + column + 1);
}

void TChessBrd::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Another button pressed during a drag belongs to the drag.
    if (d->m_dragPhase == TChessBrdPrivate::DragPhase::Idle)
        d->Press(event);
}

void TChessBrd::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (d->m_dragPhase != TChessBrdPrivate::DragPhase::Idle)
        return;
    // The second press of a double click is a press as well, after the double-click event.
    if (event->button() == Qt::LeftButton) {
        if (auto h = OnDblClick)
            h(this);
        Q_EMIT doubleClicked();
    }
    d->Press(event);
}

void TChessBrdPrivate::Press(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    if (auto h = q->OnMouseDown)
        h(q, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    Q_EMIT q->mouseDown(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    // Pieces of either colour can be picked up; whose turn it is decides only where they may go.
    const Square sq = q->SquareFromPoint(pos.x(), pos.y());
    MouseTookOver(sq);
    if (m_dragPhase != DragPhase::Idle || !IsOnBoard(sq) || m_game.PieceAt(sq) == ' ')
        return;
    SetDragSquare(sq);
    m_dragPhase = DragPhase::Pending;
    m_pressPos = pos;
    m_pointerOver = false;
    // Escape ends the drag wherever the keyboard focus is.
    qApp->installEventFilter(q);
    if (auto h = q->OnStartDrag)
        h(q);
    Q_EMIT q->startDrag();
    if (m_dragMode == TChessBrd::dmAutomatic && m_dragPhase == DragPhase::Pending) {
        m_dragPhase = DragPhase::Active;
        DragOverAt(pos);
    }
}

void TChessBrd::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (d->m_dragPhase != TChessBrdPrivate::DragPhase::Idle) {
        d->DragMoved(event);
        return;
    }
    const QPoint pos = PointOf(event);
    if (auto h = OnMouseMove)
        h(this, event->buttons(), event->modifiers(), pos.x(), pos.y());
    Q_EMIT mouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
    d->ResizeMouseMove(pos.x(), pos.y(), event->buttons());
}

void TChessBrd::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (d->m_dragPhase != TChessBrdPrivate::DragPhase::Idle) {
        d->DragReleased(event);
        return;
    }
    const QPoint pos = PointOf(event);
    if (auto h = OnMouseUp)
        h(this, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    Q_EMIT mouseUp(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    // A click: the left button let go over the control it was pressed on.
    if (event->button() == Qt::LeftButton && rect().contains(pos)) {
        if (auto h = OnClick)
            h(this);
        Q_EMIT clicked();
    }
    d->m_resizing = false;
}

bool TChessBrd::eventFilter(QObject* watched, QEvent* event) {
    if (d->m_dragPhase != TChessBrdPrivate::DragPhase::Idle && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        d->CancelDrag();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TChessBrd::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another window took over: the release would never come here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        d->CancelDrag();
}

void TChessBrd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    d->CancelDrag();
}

void TChessBrdPrivate::CancelDrag() {
    if (m_dragPhase == DragPhase::Idle)
        return;
    m_dragPhase = DragPhase::Idle;
    m_pointerOver = false;
    qApp->removeEventFilter(q);
    EndDragCursor();
    DragCanceled();
    EndDrag(nullptr, q->mapFromGlobal(QCursor::pos()));
}

void TChessBrdPrivate::DragMoved(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    if (m_dragPhase == DragPhase::Pending) {
        const QPoint moved = pos - m_pressPos;
        if (std::abs(moved.x()) < DragThreshold && std::abs(moved.y()) < DragThreshold)
            return;
        m_dragPhase = DragPhase::Active;
    }
    DragOverAt(pos);
}

void TChessBrdPrivate::DragOverAt(QPoint pos) {
    // Only the control under the pointer is asked; the board it leaves gets one last call. No other
    // control takes part in this drag, so away from the board nothing accepts a drop.
    bool accept = false;
    if (q->rect().contains(pos)) {
        const TDragState state = m_pointerOver ? TDragState::dsDragMove : TDragState::dsDragEnter;
        m_pointerOver = true;
        DragOver(q, pos.x(), pos.y(), state, accept);
    } else if (m_pointerOver) {
        m_pointerOver = false;
        DragOver(q, pos.x(), pos.y(), TDragState::dsDragLeave, accept);
    }
    ShowDragCursor(accept);
}

void TChessBrdPrivate::DragReleased(QMouseEvent* event) {
    const QPoint pos = PointOf(event);
    // The release asks the control under the pointer once more; a pending drag has asked nobody.
    bool accept = false;
    if (m_dragPhase == DragPhase::Active && q->rect().contains(pos))
        DragOver(q, pos.x(), pos.y(), m_pointerOver ? TDragState::dsDragMove : TDragState::dsDragEnter,
                 accept);
    const bool drop = accept && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    // Ended before anything below can re-enter (a handler may open a dialog and run the event loop).
    m_dragPhase = DragPhase::Idle;
    m_pointerOver = false;
    qApp->removeEventFilter(q);
    EndDragCursor();
    if (drop) {
        DragDrop(q, pos.x(), pos.y());
        EndDrag(q, pos);
    } else {
        DragCanceled();
        EndDrag(nullptr, pos);
    }
}

void TChessBrdPrivate::EndDrag(QObject* target, QPoint pos) {
    if (auto h = q->OnEndDrag)
        h(q, target, pos.x(), pos.y());
    Q_EMIT q->endDrag(target, pos.x(), pos.y());
}
