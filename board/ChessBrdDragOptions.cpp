// TChessBrd: the pointer's shape during a piece drag.
#include "board/ChessBrd_p.h"

using namespace Zugwerk;

void TChessBrdPrivate::ShowDragCursor(bool accepted) {
    // Only the first call of a drag saves the widget's own cursor, or notes there was none, so
    // later calls cannot save the drag cursor by mistake.
    if (!m_dragCursorShown) {
        m_dragCursorShown = true;
        if (q->testAttribute(Qt::WA_SetCursor))
            m_cursorBeforeDrag = q->cursor();
        else
            m_cursorBeforeDrag.reset();
    }
    q->setCursor(accepted ? m_dragCursor : Qt::ForbiddenCursor);
}

void TChessBrdPrivate::EndDragCursor() {
    if (!m_dragCursorShown)
        return;
    m_dragCursorShown = false;
    // With nothing saved, the cursor is unset rather than set, so the widget goes back to
    // inheriting its parent's cursor.
    if (m_cursorBeforeDrag)
        q->setCursor(*m_cursorBeforeDrag);
    else
        q->unsetCursor();
}
