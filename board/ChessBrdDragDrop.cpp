// TChessBrd: the board as the target of its own piece drag. The drag never changes the position;
// only the move made through MovePiece at the drop does.
#include "board/ChessBrd.h"

void TChessBrd::DragOver(QObject* source, int x, int y, TDragState state, bool& accept) {
    // Step 1. Refused, unless the host's handler decides, starting from acceptance.
    accept = false;
    if (auto h = OnDragOver) {
        accept = true;
        h(this, source, x, y, state, accept);
    }
    const Square target = SquareFromPoint(x, y);
    const Square from = DragSquare();
    const int half = m_sizeOfSquare / 2;
    const QPoint imagePos(x - half, y - half);
    // Step 2. The first call of a drag, or the first after an engine's move took the image down: the
    // piece leaves its square on screen while Board still holds it.
    if (!m_floatingImage) {
        DrawSquare(from);
        DrawBoardLines();
        ShowFloatingImage(PieceImageIndex(m_game.PieceAt(from)), imagePos);
        MarkTargetsOf(from);
    }
    // Step 3. The image's top-left corner runs half a square above and left of the pointer.
    MoveFloatingImage(imagePos);
    // Step 4. The state is not looked at. Back on its own square a piece is always welcome, except
    // while the engine computes: then nothing is.
    if (source == this && !Thinking() && IsOnBoard(from) && (target == from || IsLegalMove(from, target)))
        accept = true;
}

void TChessBrd::DragDrop(QObject* source, int x, int y) {
    if (auto h = OnDragDrop)
        h(this, source, x, y);
    // Step 1. The floating image comes down.
    HideFloatingImage();
    MarkTargetsOf(Square::None);
    // Step 2. Only this board's own drag makes a move. Both squares are set before the move is made, so move
    // making does not slide the piece the user has already put there.
    if (source != this)
        return;
    const Square from = DragSquare();
    SetDropSquare(SquareFromPoint(x, y));
    if (DropSquare() == from)
        DrawPiece(from, m_game.PieceAt(from));
    else if (!MovePiece(from, DropSquare()))
        DrawPiece(from, m_game.PieceAt(from));
}

void TChessBrd::DragCanceled() {
    HideFloatingImage();
    MarkTargetsOf(Square::None);
    const Square from = DragSquare();
    DrawPiece(from, m_game.PieceAt(from));
    if (auto h = OnIllegalMove)
        h(this, from);
}
