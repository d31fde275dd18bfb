// Pseudo-legal move generation. The order of appending is part of the engine's behaviour: among moves of
// equal ordering score the search tries the one standing earlier, so squares are walked from a8 to h1 and
// each piece's directions in table order, nearest target first. Pawn moves and en passant are written
// once, as templates on the colour.
#include "engine/ChessEngine.h"

#include <bit>

namespace {

// The ordering score of a capture: the victim counts ten times the attacker; an en-passant target is
// empty (code 6).
constexpr std::int32_t CaptureScore(int victim, int attacker) {
    return OrderCaptureBase + OrderVictimWeight * victim - attacker;
}

} // namespace

void ChessEngine::AddMove(int from, int to, int flags) {
    const int lastRow = m_position.SideToMove == EngineWhite ? EngineSide<EngineWhite>::LastRow
                                                             : EngineSide<EngineBlack>::LastRow;
    if ((flags & MovePawn) && to / 8 == lastRow) {
        AddPromotions(from, to, flags);
        return;
    }
    AddPieceMove(from, to, flags);
}

inline void ChessEngine::AddPieceMove(int from, int to, int flags) {
    ScoredMove& entry = MoveStack[MoveListEnd[m_position.SearchPly]++];
    entry.move = EncodeMove(from, to, 0, flags);
    entry.score = (flags & MoveCapture)
                      ? CaptureScore(m_position.SquarePiece[to], m_position.SquarePiece[from])
                      : HistoryScore[from][to];
}

void ChessEngine::AddPromotions(int from, int to, int flags) {
    int& end = MoveListEnd[m_position.SearchPly];
    for (int piece = EngineKnight; piece <= EngineQueen; ++piece) {
        MoveStack[end].move = EncodeMove(from, to, piece, flags | MovePromote);
        MoveStack[end].score = OrderCaptureBase + OrderVictimWeight * piece;
        ++end;
    }
}

template <EngineColour Us> inline void ChessEngine::AddPawnMove(int from, int to, int flags) {
    if (to / 8 == EngineSide<Us>::LastRow)
        AddPromotions(from, to, flags);
    else
        AddPieceMove(from, to, flags);
}

template <EngineColour Us, bool quietToo> void ChessEngine::AddPawnMoves(int i) {
    // Captures when quietToo is false, and steps onto the last rank.
    using S = EngineSide<Us>;
    const EnginePosition& p = m_position;
    const int row = i / 8, file = i & 7;
    // A pawn on its own last rank (possible only in a set-up position) has no move.
    if (row == S::LastRow)
        return;
    if (file != 0 && p.SquareColor[i + S::CaptureWest] == S::Them)
        AddPawnMove<Us>(i, i + S::CaptureWest, MovePawn | MoveCapture);
    if (file != 7 && p.SquareColor[i + S::CaptureEast] == S::Them)
        AddPawnMove<Us>(i, i + S::CaptureEast, MovePawn | MoveCapture);
    const bool promotes = row + S::Forward / 8 == S::LastRow;
    if ((quietToo || promotes) && p.SquareColor[i + S::Forward] == EngineEmpty) {
        AddPawnMove<Us>(i, i + S::Forward, MovePawn);
        if (quietToo && row == S::DoubleStepRow && p.SquareColor[i + 2 * S::Forward] == EngineEmpty)
            AddPieceMove(i, i + 2 * S::Forward, MovePawn | MoveDoublePush);
    }
}

template <EngineColour Us, bool quietToo> void ChessEngine::GenerateWalk() {
    // Shared by both generators: captures only when quietToo is false (pawns then still step onto their
    // last rank).
    constexpr EngineColour Them = EngineSide<Us>::Them;
    const EngineTables& t = EngineConstants;
    const EnginePosition& p = m_position;
    MoveListEnd[p.SearchPly] = MoveListStart[p.SearchPly];
    for (std::uint64_t own = m_colorSet[Us]; own; own &= own - 1) {
        const int i = std::countr_zero(own);
        const int piece = p.SquarePiece[i];
        if (piece == EnginePawn) {
            AddPawnMoves<Us, quietToo>(i);
        } else if (!t.SlidingPiece[piece]) {
            // Knight and king directions, taken in table order, reach their targets in rising square
            // order, so the targets can be taken from the set.
            const std::uint64_t targets =
                t.StepMask[piece][i] & (quietToo ? ~m_colorSet[Us] : m_colorSet[Them]);
            for (std::uint64_t set = targets; set; set &= set - 1) {
                const int n = std::countr_zero(set);
                AddPieceMove(i, n, p.SquareColor[n] == Them ? MoveCapture : 0);
            }
        } else {
            const int rays = t.RayCount[piece];
            for (int k = 0; k < rays; ++k) {
                const int q = t.RayDirection[piece][k];
                if (quietToo) {
                    const int length = t.RayLength[q][i];
                    for (int step = 0; step < length; ++step) {
                        const int n = t.RaySquares[q][i][step];
                        const int colour = p.SquareColor[n];
                        if (colour == EngineEmpty) {
                            AddPieceMove(i, n, 0);
                            continue;
                        }
                        if (colour == Them)
                            AddPieceMove(i, n, MoveCapture);
                        break;
                    }
                } else {
                    // Only the nearest piece on the ray can be taken.
                    const std::uint64_t blockers = t.RayMask[q][i] & m_occupied;
                    if (!blockers)
                        continue;
                    const int n = q < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
                    if (p.SquareColor[n] == Them)
                        AddPieceMove(i, n, MoveCapture);
                }
            }
        }
    }
}

namespace {

// The pawn of the side to move that could take en passant from `from` (off the board or not such a pawn:
// no move). The target must be empty and the pawn passed over must stand behind it, as after every
// double step; a stray en-passant square handed over with a position makes no move.
template <EngineColour Us>
inline bool EnPassantFrom(const EnginePosition& p, int from, int target, int passed) {
    return from >= 0 && from < 64 && p.SquareColor[from] == Us && p.SquarePiece[from] == EnginePawn &&
           p.SquareColor[target] == EngineEmpty && p.SquareColor[passed] == EngineSide<Us>::Them &&
           p.SquarePiece[passed] == EnginePawn;
}

} // namespace

template <EngineColour Us> void ChessEngine::AddEnPassant() {
    using S = EngineSide<Us>;
    const EnginePosition& p = m_position;
    const int e = p.EpSquare;
    if (e < 0)
        return;
    // The pawn passed over stands one rank behind the target, seen from the capturing side.
    const int passed = e - S::Forward;
    if (passed < 0 || passed > 63)
        return;
    // The pawn passed over came from the square beyond the target, which its double step left empty;
    // the board refuses the capture otherwise, so the engine must not play it.
    const int start = e + S::Forward;
    if (start < 0 || start > 63 || p.SquareColor[start] != EngineEmpty)
        return;
    const int file = e & 7;
    const int flags = MovePawn | MoveCapture | MoveEnPassant;
    if (file != 0 && EnPassantFrom<Us>(p, passed - 1, e, passed))
        AddPieceMove(passed - 1, e, flags);
    if (file != 7 && EnPassantFrom<Us>(p, passed + 1, e, passed))
        AddPieceMove(passed + 1, e, flags);
}

template <EngineColour Us> void ChessEngine::GenerateAll() {
    GenerateWalk<Us, true>();
    const EnginePosition& p = m_position;
    // Castling is offered from the rights alone; DoMove tests the squares between and the attacks. The
    // king and that rook must stand at home, which the rights promise in every position of a game.
    auto at = [&](int s, int kind) { return p.SquareColor[s] == Us && p.SquarePiece[s] == kind; };
    for (const EngineCastling& c : EngineCastlings)
        if (c.side == Us && (p.CastleRights & c.right) && at(c.kingFrom, EngineKing) &&
            at(c.rookFrom, EngineRook))
            AddPieceMove(c.kingFrom, c.kingTo, MoveCastle);
    AddEnPassant<Us>();
    MoveListStart[p.SearchPly + 1] = MoveListEnd[p.SearchPly];
}

template <EngineColour Us> void ChessEngine::GenerateCapturesOf() {
    GenerateWalk<Us, false>();
    AddEnPassant<Us>();
    MoveListStart[m_position.SearchPly + 1] = MoveListEnd[m_position.SearchPly];
}

void ChessEngine::GenerateMoves() {
    if (m_position.SideToMove == EngineWhite)
        GenerateAll<EngineWhite>();
    else
        GenerateAll<EngineBlack>();
}

void ChessEngine::GenerateCaptures() {
    if (m_position.SideToMove == EngineWhite)
        GenerateCapturesOf<EngineWhite>();
    else
        GenerateCapturesOf<EngineBlack>();
}
