// The piece a promotion makes, when the mover names it with the move (a typed "e7e8n").
#include "board/rules/ChessGame.h"
#include "board/rules/Letters.h"

namespace Zugwerk {

bool ChessGame::IsPromotion(Square from, Square to) const {
    const char pawn = PieceAt(from);
    return ((pawn == 'P' && RankOf(to) == 8) || (pawn == 'p' && RankOf(to) == 1)) && IsLegalMove(from, to);
}

bool ChessGame::PerformMove(Square from, Square to, char promotion) {
    if (promotion == '\0')
        return PerformMove(from, to);
    const char named = Lower(promotion);
    const bool namesAPiece = named == 'n' || named == 'b' || named == 'r' || named == 'q';
    if (!namesAPiece || !IsPromotion(from, to)) {
        // Refused like any illegal move: only the game-end verdict starts afresh.
        m_gameEnded = false;
        return false;
    }
    const char kept = m_promotionPiece;
    m_promotionPiece = named;
    const bool made = PerformMove(from, to);
    // The named piece was for this move alone; a handler's own different choice stays, as it always does.
    if (m_promotionPiece == named)
        m_promotionPiece = kept;
    return made;
}

} // namespace Zugwerk
