// Pseudo-legal move generation. The order of appending is part of the engine's behaviour: among moves of
// equal ordering score the search tries the one standing earlier, so squares are walked from a8 to h1 and
// each piece's directions in table order, nearest target first.
#include "engine/ChessEngine.h"

#include <bit>

void ChessEngine::AddMove(int from, int to, int flags) {
    if ((flags & MovePawn) && (m_position.SideToMove == EngineWhite ? to <= 7 : to >= 56)) {
        AddPromotions(from, to, flags);
        return;
    }
    ScoredMove& entry = MoveStack[MoveListEnd[m_position.SearchPly]++];
    entry.move = EncodeMove(from, to, 0, flags);
    // The victim counts ten times the attacker; an en-passant target is empty (code 6).
    entry.score = (flags & MoveCapture)
                      ? 1000000 + 10 * m_position.SquarePiece[to] - m_position.SquarePiece[from]
                      : HistoryScore[from][to];
}

void ChessEngine::AddPromotions(int from, int to, int flags) {
    int& end = MoveListEnd[m_position.SearchPly];
    for (int piece = EngineKnight; piece <= EngineQueen; ++piece) {
        MoveStack[end].move = EncodeMove(from, to, piece, flags | MovePromote);
        MoveStack[end].score = 1000000 + 10 * piece;
        ++end;
    }
}

namespace {

// The pawn of the side to move that could take en passant from `from` (off the board or not such a pawn:
// no move). The target must be empty and the pawn passed over must stand behind it, as after every
// double step; a stray en-passant square handed over with a position makes no move.
inline bool EnPassantFrom(const EnginePosition& p, int from, int target, int passed) {
    return from >= 0 && from < 64 && p.SquareColor[from] == p.SideToMove &&
           p.SquarePiece[from] == EnginePawn && p.SquareColor[target] == EngineEmpty &&
           p.SquareColor[passed] == p.Opponent && p.SquarePiece[passed] == EnginePawn;
}

} // namespace

template <bool quietToo> void ChessEngine::GenerateWalk() {
    // Shared by both generators: captures only when quietToo is false (pawns then still step onto their
    // last rank).
    const EngineTables& t = EngineConstants;
    const EnginePosition& p = m_position;
    const int ply = p.SearchPly;
    const int side = p.SideToMove, opponent = p.Opponent;
    MoveListEnd[ply] = MoveListStart[ply];
    for (std::uint64_t own = m_colorSet[side]; own; own &= own - 1) {
        const int i = std::countr_zero(own);
        const int piece = p.SquarePiece[i];
        const int file = i & 7;
        if (piece == EnginePawn) {
            // A pawn on its own last rank (possible only in a set-up position) has no move.
            if (side == EngineWhite) {
                if (i < 8)
                    continue;
                if (file != 0 && p.SquareColor[i - 9] == EngineBlack)
                    AddMove(i, i - 9, MovePawn | MoveCapture);
                if (file != 7 && p.SquareColor[i - 7] == EngineBlack)
                    AddMove(i, i - 7, MovePawn | MoveCapture);
                if ((quietToo || i <= 15) && p.SquareColor[i - 8] == EngineEmpty) {
                    AddMove(i, i - 8, MovePawn);
                    if (quietToo && i >= 48 && p.SquareColor[i - 16] == EngineEmpty)
                        AddMove(i, i - 16, MovePawn | MoveDoublePush);
                }
            } else {
                if (i >= 56)
                    continue;
                if (file != 0 && p.SquareColor[i + 7] == EngineWhite)
                    AddMove(i, i + 7, MovePawn | MoveCapture);
                if (file != 7 && p.SquareColor[i + 9] == EngineWhite)
                    AddMove(i, i + 9, MovePawn | MoveCapture);
                if ((quietToo || i >= 48) && p.SquareColor[i + 8] == EngineEmpty) {
                    AddMove(i, i + 8, MovePawn);
                    if (quietToo && i <= 15 && p.SquareColor[i + 16] == EngineEmpty)
                        AddMove(i, i + 16, MovePawn | MoveDoublePush);
                }
            }
        } else if (!t.SlidingPiece[piece]) {
            // Knight and king directions, taken in table order, reach their targets in rising square
            // order, so the targets can be taken from the set.
            const std::uint64_t targets =
                t.StepMask[piece][i] & (quietToo ? ~m_colorSet[side] : m_colorSet[opponent]);
            for (std::uint64_t set = targets; set; set &= set - 1) {
                const int n = std::countr_zero(set);
                AddMove(i, n, p.SquareColor[n] == opponent ? MoveCapture : 0);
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
                            AddMove(i, n, 0);
                            continue;
                        }
                        if (colour == opponent)
                            AddMove(i, n, MoveCapture);
                        break;
                    }
                } else {
                    // Only the nearest piece on the ray can be taken.
                    const std::uint64_t blockers = t.RayMask[q][i] & m_occupied;
                    if (!blockers)
                        continue;
                    const int n = q < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
                    if (p.SquareColor[n] == opponent)
                        AddMove(i, n, MoveCapture);
                }
            }
        }
    }
}

void ChessEngine::GenerateMoves() {
    GenerateWalk<true>();
    const EnginePosition& p = m_position;
    const int ply = p.SearchPly, side = p.SideToMove;
    // Castling is offered from the rights alone; DoMove tests the squares between and the attacks. The
    // king and that rook must stand at home, which the rights promise in every position of a game.
    auto at = [&](int s, int kind) { return p.SquareColor[s] == side && p.SquarePiece[s] == kind; };
    for (const EngineCastling& c : EngineCastlings)
        if (c.side == side && (p.CastleRights & c.right) && at(c.kingFrom, EngineKing) &&
            at(c.rookFrom, EngineRook))
            AddMove(c.kingFrom, c.kingTo, MoveCastle);
    AddEnPassant();
    MoveListStart[ply + 1] = MoveListEnd[ply];
}

void ChessEngine::GenerateCaptures() {
    GenerateWalk<false>();
    const int ply = m_position.SearchPly;
    AddEnPassant();
    MoveListStart[ply + 1] = MoveListEnd[ply];
}

void ChessEngine::AddEnPassant() {
    const EnginePosition& p = m_position;
    const int e = p.EpSquare;
    if (e < 0)
        return;
    const int file = e & 7;
    const int flags = MovePawn | MoveCapture | MoveEnPassant;
    if (p.SideToMove == EngineWhite) {
        if (e + 8 > 63)
            return;
        if (file != 0 && EnPassantFrom(p, e + 7, e, e + 8))
            AddMove(e + 7, e, flags);
        if (file != 7 && EnPassantFrom(p, e + 9, e, e + 8))
            AddMove(e + 9, e, flags);
    } else {
        if (e - 8 < 0)
            return;
        if (file != 0 && EnPassantFrom(p, e - 9, e, e - 8))
            AddMove(e - 9, e, flags);
        if (file != 7 && EnPassantFrom(p, e - 7, e, e - 8))
            AddMove(e - 7, e, flags);
    }
}
