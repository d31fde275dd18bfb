// TChessBrd: the pointer's shape during a piece drag.
#include "board/ChessBrd.h"

void TChessBrd::ShowDragCursor(bool accepted) {
    if (!m_dragCursorShown) {
        m_dragCursorShown = true;
        if (testAttribute(Qt::WA_SetCursor))
            m_cursorBeforeDrag = cursor();
        else
            m_cursorBeforeDrag.reset();
    }
    setCursor(accepted ? m_dragCursor : Qt::ForbiddenCursor);
}

void TChessBrd::EndDragCursor() {
    if (!m_dragCursorShown)
        return;
    m_dragCursorShown = false;
    if (m_cursorBeforeDrag)
        setCursor(*m_cursorBeforeDrag);
    else
        unsetCursor();
}
