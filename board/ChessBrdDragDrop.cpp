// TChessBrd: the board as the target of its own piece drag. The drag never changes the position;
// only the move made through MovePiece at the drop does.
#include "board/ChessBrd_p.h"

using namespace Zugwerk;

void TChessBrdPrivate::DragOver(QObject* source, int x, int y, TDragState state, bool& accept) {
    // Step 1. Refused, unless the host's handler decides, starting from acceptance.
    accept = false;
    if (auto h = q->OnDragOver) {
        accept = true;
        h(q, source, x, y, state, accept);
    }
    const Square target = q->SquareFromPoint(x, y);
    const Square from = DragSquare();
    // The image is centred on the pointer: half a square above and left of it when the piece image
    // fills its square, and no further off where the piece is drawn smaller than the square.
    const int index = PieceImageIndex(m_game.PieceAt(from));
    const QSize image = index >= 0 && index < int(m_pieceImages.size())
                            ? DrawnPieceImage(index).deviceIndependentSize().toSize()
                            : QSize(m_sizeOfSquare, m_sizeOfSquare);
    const QPoint imagePos(x - image.width() / 2, y - image.height() / 2);
    // Step 2. The first call of a drag, or the first after an engine's move took the image down: the
    // piece leaves its square on screen while Board still holds it.
    if (!m_floatingImage) {
        q->DrawSquare(from);
        q->DrawBoardLines();
        ShowFloatingImage(index, imagePos);
        MarkTargetsOf(from);
    }
    // Step 3. The image follows the pointer.
    MoveFloatingImage(imagePos);
    // Step 4. The state is not looked at. Back on its own square a piece is always welcome, except
    // while the engine computes: then nothing is.
    if (source == q && !q->Thinking() && IsOnBoard(from) && (target == from || q->IsLegalMove(from, target)))
        accept = true;
    Q_EMIT q->dragOver(source, x, y, state, accept);
}

void TChessBrdPrivate::DragDrop(QObject* source, int x, int y) {
    if (auto h = q->OnDragDrop)
        h(q, source, x, y);
    Q_EMIT q->dragDrop(source, x, y);
    // Step 1. The floating image comes down.
    HideFloatingImage();
    MarkTargetsOf(Square::None);
    // Step 2. Only this board's own drag makes a move. Both squares are set before the move is made, so move
    // making does not slide the piece the user has already put there.
    if (source != q)
        return;
    const Square from = DragSquare();
    SetDropSquare(q->SquareFromPoint(x, y));
    if (DropSquare() == from)
        q->DrawPiece(from, m_game.PieceAt(from));
    else if (!q->MovePiece(from, DropSquare()))
        q->DrawPiece(from, m_game.PieceAt(from));
}

void TChessBrdPrivate::DragCanceled() {
    HideFloatingImage();
    MarkTargetsOf(Square::None);
    const Square from = DragSquare();
    q->DrawPiece(from, m_game.PieceAt(from));
    if (auto h = q->OnIllegalMove)
        h(q, from);
    Q_EMIT q->illegalMove(from);
}
