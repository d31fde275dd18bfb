// Making and taking back moves, and the attack tests. Included by ChessEngine.h: these run at every node,
// so they are inline.
#pragma once

#include <bit>
#include <utility>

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
// the piece's own directions (every direction set is symmetric), with nothing in between. Only the pieces
// in `attackers` (all of colour `by`) count, and `occupied` is the board's occupancy: a move can be
// judged before it is made.
inline bool ChessEngine::AttackedFrom(int square, int by, std::uint64_t attackers,
                                      std::uint64_t occupied) const {
    const EngineTables& t = EngineConstants;
    if (t.StepMask[EngineKnight][square] & m_pieceSet[EngineKnight] & attackers)
        return true;
    if (t.StepMask[EngineKing][square] & m_pieceSet[EngineKing] & attackers)
        return true;
    if (t.PawnAttackers[by][square] & m_pieceSet[EnginePawn] & attackers)
        return true;
    const std::uint64_t queens = m_pieceSet[EngineQueen];
    const std::uint64_t diagonal = (m_pieceSet[EngineBishop] | queens) & attackers;
    const std::uint64_t straight = (m_pieceSet[EngineRook] | queens) & attackers;
    // Directions 0..3 lead to lower squares (nearest blocker is the highest bit), 4..7 to higher ones.
    auto seen = [&](int q, std::uint64_t sliders) {
        const std::uint64_t ray = t.RayMask[q][square];
        if (!(ray & sliders))
            return false;
        const std::uint64_t blockers = ray & occupied;
        const int nearest = q < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
        return (sliders >> nearest & 1) != 0;
    };
    if ((diagonal & t.DiagonalMask[square]) &&
        (seen(0, diagonal) || seen(2, diagonal) || seen(5, diagonal) || seen(7, diagonal)))
        return true;
    if ((straight & t.StraightMask[square]) &&
        (seen(1, straight) || seen(3, straight) || seen(4, straight) || seen(6, straight)))
        return true;
    return false;
}

inline bool ChessEngine::SquareAttacked(int square, int side) const {
    return AttackedFrom(square, side, m_colorSet[side], m_occupied);
}

inline bool ChessEngine::KingInCheck(int side) const {
    int king = KingSquare(side);
    return king >= 0 && SquareAttacked(king, side ^ 1);
}

inline bool ChessEngine::HasOneKing(int side) const {
    return std::has_single_bit(m_pieceSet[EngineKing] & m_colorSet[side]);
}

// Castling's own conditions: the king may not leave check, pass through or land on an attacked square,
// and the squares between king and rook must be empty. Only the squares the king crosses are tested.
inline bool ChessEngine::CastlingAllowed(const EngineCastling* castling) const {
    const int side = m_position.SideToMove, opponent = m_position.Opponent;
    if (!castling || KingInCheck(side))
        return false;
    const int pass = castling->rookTo, to = castling->kingTo;
    if (Occupied(pass) || Occupied(to) || (castling->rookPass >= 0 && Occupied(castling->rookPass)))
        return false;
    return !SquareAttacked(pass, opponent) && !SquareAttacked(to, opponent);
}

// Whether the mover's king stands unattacked after the move, judged on the occupancy the move leaves
// behind instead of making it. The side to move must have exactly one king.
inline bool ChessEngine::LeavesKingSafe(EngineMove m) const {
    const EnginePosition& p = m_position;
    const int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    const int side = p.SideToMove;
    const std::uint64_t toBit = std::uint64_t{1} << to;
    std::uint64_t occupied = (m_occupied & ~(std::uint64_t{1} << from)) | toBit;
    std::uint64_t attackers = m_colorSet[p.Opponent] & ~toBit;
    if (flags & MoveEnPassant) {
        const std::uint64_t passed = std::uint64_t{1} << (side == EngineWhite ? to + 8 : to - 8);
        occupied &= ~passed;
        attackers &= ~passed;
    }
    if (flags & MoveCastle) {
        const EngineCastling& castling = *EngineCastlingTo(to);
        occupied = (occupied & ~(std::uint64_t{1} << castling.rookFrom)) | std::uint64_t{1}
                                                                               << castling.rookTo;
    }
    const int king = p.SquarePiece[from] == EngineKing ? to : KingSquare(side);
    return !AttackedFrom(king, p.Opponent, attackers, occupied);
}

inline bool ChessEngine::IsLegalWithOneKing(EngineMove m) const {
    if ((MoveFlags(m) & MoveCastle) && !CastlingAllowed(EngineCastlingTo(MoveTo(m))))
        return false;
    return LeavesKingSafe(m);
}

inline bool ChessEngine::DoMove(EngineMove m) {
    EnginePosition& p = m_position;
    const int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    const int side = p.SideToMove, opponent = p.Opponent;

    // Step 1. Castling's conditions, then, for the usual side with one king, whether the move leaves it
    // attacked: an illegal move is refused before anything changes. A set-up position with no king or
    // several is judged after the move instead, by the first king from a8 on.
    const EngineCastling* castling = nullptr;
    if (flags & MoveCastle) {
        castling = EngineCastlingTo(to);
        if (!CastlingAllowed(castling))
            return false;
    }
    const bool oneKing = HasOneKing(side);
    if (oneKing && !LeavesKingSafe(m))
        return false;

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

    // Steps 7-8. Pass the turn; without a single king the move is taken back if it left the mover's king
    // attacked.
    p.SideToMove = opponent;
    p.Opponent = side;
#ifdef ZW_DEBUG_CHECKS
    if (!CheckAround(m))
        ReportInconsistency("DoMove");
    if (oneKing && KingInCheck(side))
        ReportInconsistency("DoMove's legality test");
#endif
    if (!oneKing && KingInCheck(side)) {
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

    const int piece = (flags & MovePromote) ? static_cast<int>(EnginePawn) : p.SquarePiece[to];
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

inline void ChessEngine::DoNullMove() {
    EnginePosition& p = m_position;
    UndoRecord& undo = UndoStack[p.SearchPly];
    undo.move = 0;
    undo.captured = EngineEmpty;
    undo.castleRights = p.CastleRights;
    undo.epSquare = p.EpSquare;
    // The next ply's list starts where this ply's would: no moves were generated here.
    MoveListStart[p.SearchPly + 1] = MoveListStart[p.SearchPly];
    ++p.SearchPly;
    p.EpSquare = -1;
    std::swap(p.SideToMove, p.Opponent);
}

inline void ChessEngine::UndoNullMove() {
    EnginePosition& p = m_position;
    std::swap(p.SideToMove, p.Opponent);
    --p.SearchPly;
    p.EpSquare = UndoStack[p.SearchPly].epSquare;
}
