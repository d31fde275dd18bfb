// Making and taking back moves, and the attack tests. Included by ChessEngine.h: these run at every node,
// so they are inline.
#pragma once

#include <bit>

inline void ChessEngine::Place(int square, int colour, int piece) {
    std::uint64_t bit = std::uint64_t{1} << square;
    m_position.SquareColor[square] = static_cast<std::int8_t>(colour);
    m_position.SquarePiece[square] = static_cast<std::int8_t>(piece);
    m_colorSet[colour] |= bit;
    m_pieceSet[piece] |= bit;
    m_occupied |= bit;
    m_squareSum[colour] += SquareValues[colour][piece][square];
}

inline void ChessEngine::Clear(int square) {
    int colour = m_position.SquareColor[square];
    if (colour == EngineEmpty)
        return;
    std::uint64_t bit = ~(std::uint64_t{1} << square);
    m_colorSet[colour] &= bit;
    m_pieceSet[m_position.SquarePiece[square]] &= bit;
    m_occupied &= bit;
    m_squareSum[colour] -= SquareValues[colour][m_position.SquarePiece[square]][square];
    m_position.SquareColor[square] = EngineEmpty;
    m_position.SquarePiece[square] = EngineEmpty;
}

// The first king of that colour from a8 on, −1 if there is none.
inline int ChessEngine::KingSquare(int side) const {
    std::uint64_t kings = m_pieceSet[EngineKing] & m_colorSet[side];
    return kings ? std::countr_zero(kings) : -1;
}

// Looks outward from the square: a piece attacks it exactly when the square sees that piece along one of
// the piece's own directions (every direction set is symmetric), with nothing in between.
inline bool ChessEngine::SquareAttacked(int square, int side) const {
    const EngineTables& t = EngineConstants;
    std::uint64_t own = m_colorSet[side];
    if (t.StepMask[EngineKnight][square] & m_pieceSet[EngineKnight] & own)
        return true;
    if (t.StepMask[EngineKing][square] & m_pieceSet[EngineKing] & own)
        return true;
    if (t.PawnAttackers[side][square] & m_pieceSet[EnginePawn] & own)
        return true;
    std::uint64_t queens = m_pieceSet[EngineQueen];
    std::uint64_t diagonal = (m_pieceSet[EngineBishop] | queens) & own;
    std::uint64_t straight = (m_pieceSet[EngineRook] | queens) & own;
    // Directions 0..3 lead to lower squares (nearest blocker is the highest bit), 4..7 to higher ones.
    auto seen = [&](int q, std::uint64_t attackers) {
        std::uint64_t ray = t.RayMask[q][square];
        if (!(ray & attackers))
            return false;
        std::uint64_t blockers = ray & m_occupied;
        int nearest = q < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
        return (attackers >> nearest & 1) != 0;
    };
    if ((diagonal & t.DiagonalMask[square]) &&
        (seen(0, diagonal) || seen(2, diagonal) || seen(5, diagonal) || seen(7, diagonal)))
        return true;
    if ((straight & t.StraightMask[square]) &&
        (seen(1, straight) || seen(3, straight) || seen(4, straight) || seen(6, straight)))
        return true;
    return false;
}

inline bool ChessEngine::KingInCheck(int side) const {
    int king = KingSquare(side);
    return king >= 0 && SquareAttacked(king, side ^ 1);
}

inline bool ChessEngine::DoMove(EngineMove m) {
    EnginePosition& p = m_position;
    const int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    const int side = p.SideToMove, opponent = p.Opponent;

    // Step 1. Castling: the king may not leave check, pass through or land on an attacked square, and
    // the squares between king and rook must be empty. Only the squares the king crosses are tested.
    const EngineCastling* castling = nullptr;
    if (flags & MoveCastle) {
        castling = EngineCastlingTo(to);
        if (!castling || KingInCheck(side))
            return false;
        const int pass = castling->rookTo;
        if (Occupied(pass) || Occupied(to) || (castling->rookPass >= 0 && Occupied(castling->rookPass)))
            return false;
        if (SquareAttacked(pass, opponent) || SquareAttacked(to, opponent))
            return false;
    }

    // Step 2. Record what UndoMove needs.
    UndoRecord& undo = UndoStack[p.SearchPly];
    undo.move = m;
    undo.captured = p.SquarePiece[to];
    undo.castleRights = p.CastleRights;
    undo.epSquare = p.EpSquare;
    ++p.SearchPly;

    // Steps 3-4. A king or rook leaving or a rook being taken on its home square ends that right; a
    // double step opens its passed square to en passant.
    p.CastleRights &= EngineConstants.CastleKeep[from] & EngineConstants.CastleKeep[to];
    p.EpSquare = (flags & MoveDoublePush) ? (side == EngineWhite ? to + 8 : to - 8) : -1;

    // Steps 5-6. Move the piece, take what stands on the target, and the pawn passed by en passant.
    int piece = (flags & MovePromote) ? MovePromotion(m) : p.SquarePiece[from];
    Clear(to);
    Clear(from);
    Place(to, side, piece);
    if (castling) {
        Clear(castling->rookFrom);
        Place(castling->rookTo, side, EngineRook);
    }
    if (flags & MoveEnPassant)
        Clear(side == EngineWhite ? to + 8 : to - 8);

    // Steps 7-8. Pass the turn; a move that leaves the mover's king attacked is taken back.
    p.SideToMove = opponent;
    p.Opponent = side;
#ifdef ZW_DEBUG_CHECKS
    if (!CheckAround(m))
        ReportInconsistency("DoMove");
#endif
    if (KingInCheck(side)) {
        UndoMove();
        return false;
    }
    return true;
}

inline void ChessEngine::UndoMove() {
    EnginePosition& p = m_position;
    p.SideToMove = p.Opponent;
    p.Opponent = p.SideToMove ^ 1;
    --p.SearchPly;
    const UndoRecord& undo = UndoStack[p.SearchPly];
    p.CastleRights = undo.castleRights;
    p.EpSquare = undo.epSquare;
    const EngineMove m = undo.move;
    const int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    const int side = p.SideToMove;

    int piece = (flags & MovePromote) ? EnginePawn : p.SquarePiece[to];
    Clear(to);
    Place(from, side, piece);
    if (undo.captured != EngineEmpty)
        Place(to, p.Opponent, undo.captured);
    if (flags & MoveCastle) {
        // DoMove refused every castling that is not in the table.
        const EngineCastling& castling = *EngineCastlingTo(to);
        Clear(castling.rookTo);
        Place(castling.rookFrom, side, EngineRook);
    }
    if (flags & MoveEnPassant)
        Place(side == EngineWhite ? to + 8 : to - 8, p.Opponent, EnginePawn);
#ifdef ZW_DEBUG_CHECKS
    // The whole board is checked whenever a line returns to its root, the squares of the move always.
    if (!(p.SearchPly == 0 ? CheckConsistency() : CheckAround(m)))
        ReportInconsistency("UndoMove");
#endif
}
