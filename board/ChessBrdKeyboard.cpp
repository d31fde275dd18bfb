// TChessBrd: playing by keys. A cursor walks the squares in screen directions; Space or Enter picks up
// a piece of the side to move and puts it down on a target; a move typed as "e2e4" or "e7e8n" is
// committed with Enter. Every move goes through MovePiece, as a dropped piece does, and a move a drop
// would not be accepted for is reported as a cancelled drag is.
#include "board/BoardWording.h"
#include "board/ChessBrd_p.h"
#include "board/PropertyNotify.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

using namespace Zugwerk;

QPoint TChessBrdPrivate::ScreenCell(Square sq) const {
    if (!IsOnBoard(sq))
        return {-1, -1};
    return m_whiteOnTop ? QPoint(8 - FileOf(sq), RankOf(sq) - 1) : QPoint(FileOf(sq) - 1, 8 - RankOf(sq));
}

Square TChessBrdPrivate::SquareAtScreen(int column, int row) const {
    if (column < 0 || column > 7 || row < 0 || row > 7)
        return Square::None;
    return m_whiteOnTop ? SquareOf(8 - column, row + 1) : SquareOf(column + 1, 8 - row);
}

void TChessBrd::SetKeyboardPlay(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return KeyboardPlay(); }, &TChessBrd::keyboardPlayChanged);
    d->m_keyboardPlay = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    if (!value) {
        d->PutBack(false);
        d->SetTypedMove({});
        if (hasFocus())
            clearFocus();
    }
    d->UpdateMarks(d->m_cursor);
}

void TChessBrdPrivate::SetCursorSquare(Square sq) {
    if (!IsOnBoard(sq) || sq == m_cursor)
        return;
    const Square old = m_cursor;
    m_cursor = sq;
    UpdateMarks(old);
    UpdateMarks(sq);
    NotifyCursorFocus();
}

bool TChessBrdPrivate::CursorShown() const {
    return m_keyboardPlay && m_keyboardUsed && q->hasFocus();
}

void TChessBrdPrivate::UpdateMarks(Square sq) {
    if (IsOnBoard(sq))
        q->update(QRect(q->SquareToPoint(sq), QSize(m_sizeOfSquare, m_sizeOfSquare)));
}

void TChessBrdPrivate::SetTypedMove(const QString& text) {
    if (text == m_typed)
        return;
    m_typed = text;
    q->update();
}

void TChessBrd::keyPressEvent(QKeyEvent* event) {
    // A mouse drag keeps the keys to itself (Escape cancels it); no keyboard move meanwhile.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!d->m_keyboardPlay || d->Dragging() || !plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool mine = true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // While letters are being typed, they are what Enter commits.
        if (d->m_typed.isEmpty())
            d->SpaceOrEnter();
        else
            d->CommitTypedMove();
        break;
    case Qt::Key_Backspace:
        mine = !d->m_typed.isEmpty();
        d->SetTypedMove(d->m_typed.chopped(std::min<qsizetype>(1, d->m_typed.size())));
        break;
    case Qt::Key_Escape:
        // With nothing to clear or put back, Escape is the window's (a dialog closes).
        if (!d->m_typed.isEmpty())
            d->SetTypedMove({});
        else if (IsOnBoard(d->m_pickedUp))
            d->PutBack(true);
        else
            mine = false;
        break;
    default:
        mine = d->CursorKey(event->key()) || d->TypedKey(event->text());
        break;
    }
    if (!mine) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!d->m_keyboardUsed) {
        d->m_keyboardUsed = true;
        update();
    }
}

bool TChessBrdPrivate::CursorKey(int key) {
    QPoint cell = ScreenCell(m_cursor);
    switch (key) {
    case Qt::Key_Left:
        cell.rx() -= 1;
        break;
    case Qt::Key_Right:
        cell.rx() += 1;
        break;
    case Qt::Key_Up:
        cell.ry() -= 1;
        break;
    case Qt::Key_Down:
        cell.ry() += 1;
        break;
    case Qt::Key_Home: // the ends of the rank, and of the file, on screen
        cell.setX(0);
        break;
    case Qt::Key_End:
        cell.setX(7);
        break;
    case Qt::Key_PageUp:
        cell.setY(0);
        break;
    case Qt::Key_PageDown:
        cell.setY(7);
        break;
    default:
        return false;
    }
    // At the edge the cursor stays.
    SetCursorSquare(SquareAtScreen(std::clamp(cell.x(), 0, 7), std::clamp(cell.y(), 0, 7)));
    return true;
}

bool TChessBrdPrivate::TypedKey(const QString& text) {
    if (text.size() != 1)
        return false;
    // File, rank, file, rank, and the piece a promotion makes.
    const char c = text[0].toLower().toLatin1();
    const qsizetype n = m_typed.size();
    const bool fits = ((n == 0 || n == 2) && c >= 'a' && c <= 'h') ||
                      ((n == 1 || n == 3) && c >= '1' && c <= '8') ||
                      (n == 4 && (c == 'n' || c == 'b' || c == 'r' || c == 'q'));
    if (!fits)
        return false;
    SetTypedMove(m_typed + QLatin1Char(c));
    return true;
}

void TChessBrdPrivate::SpaceOrEnter() {
    if (q->Thinking()) {
        Announce(QCoreApplication::translate("Zugwerk::BoardKeyboard", "Der Computer denkt nach"));
        return;
    }
    if (!IsOnBoard(m_pickedUp)) {
        if (q->ColorOf(m_cursor) == (q->WhiteToMove() ? 1 : 0))
            PickUp(m_cursor);
        return;
    }
    // Back on its own square, as a piece dropped where it came from: no move and no event.
    if (m_cursor == m_pickedUp)
        PutBack(false);
    else
        KeyboardMove(m_pickedUp, m_cursor, '\0');
}

void TChessBrdPrivate::CommitTypedMove() {
    // The letters stay until the engine has moved.
    if (q->Thinking()) {
        Announce(QCoreApplication::translate("Zugwerk::BoardKeyboard", "Der Computer denkt nach"));
        return;
    }
    const QString typed = m_typed;
    SetTypedMove({});
    if (typed.size() < 4) {
        Announce(QCoreApplication::translate("Zugwerk::BoardKeyboard", "Unvollständiger Zug ") + typed);
        return;
    }
    const auto square = [&](int at) {
        return SquareOf(typed[at].unicode() - 'a' + 1, typed[at + 1].unicode() - '0');
    };
    KeyboardMove(square(0), square(2), typed.size() == 5 ? typed[4].toLatin1() : '\0');
}

void TChessBrdPrivate::KeyboardMove(Square from, Square to, char promotion) {
    PutBack(false);
    // Taken where a drop would be: a legal target while the engine is not thinking. A named promotion
    // piece needs a promotion.
    const bool accepted =
        !q->Thinking() && q->IsLegalMove(from, to) && (promotion == '\0' || m_game.IsPromotion(from, to));
    if (!accepted) {
        if (auto h = q->OnIllegalMove)
            h(q, from);
        Q_EMIT q->illegalMove(from);
        Announce(SquareWord(from) + QCoreApplication::translate("Zugwerk::BoardKeyboard", " nach ") +
                 SquareWord(to) +
                 QCoreApplication::translate("Zugwerk::BoardKeyboard", " ist nicht erlaubt"));
        return;
    }
    q->MovePiece(from, to, promotion);
}

void TChessBrdPrivate::PickUp(Square sq) {
    m_pickedUp = sq;
    UpdateMarks(sq);
    MarkTargetsOf(sq);
    Announce(PieceWord(m_game.PieceAt(sq)) + QLatin1Char(' ') + SquareWord(sq) +
             QCoreApplication::translate("Zugwerk::BoardKeyboard", " aufgenommen"));
}

void TChessBrdPrivate::PutBack(bool cancelled) {
    const Square from = m_pickedUp;
    if (!IsOnBoard(from))
        return;
    m_pickedUp = Square::None;
    UpdateMarks(from);
    MarkTargetsOf(Square::None);
    if (cancelled) {
        if (auto h = q->OnIllegalMove)
            h(q, from);
        Q_EMIT q->illegalMove(from);
    }
}

void TChessBrdPrivate::MouseTookOver(Square pressed) {
    PutBack(true);
    SetTypedMove({});
    if (m_keyboardUsed) {
        m_keyboardUsed = false;
        UpdateMarks(m_cursor);
    }
    SetCursorSquare(pressed);
}

void TChessBrd::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor shows for keyboard users: focus by Tab or a shortcut, not by a click.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        d->m_keyboardUsed = true;
    else if (reason == Qt::MouseFocusReason)
        d->m_keyboardUsed = false;
    d->UpdateMarks(d->m_cursor);
    d->NotifyCursorFocus();
}

void TChessBrd::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Nothing stays in hand or half typed on a board that no longer hears the keys. The host never
    // heard of the pick-up, so nothing is reported: the focus also leaves while the window closes,
    // when the host may be half gone.
    d->PutBack(false);
    d->SetTypedMove({});
    d->UpdateMarks(d->m_cursor);
}
