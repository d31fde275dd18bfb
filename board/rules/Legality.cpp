// Move legality: movement of each piece, castling, the attack test on the king and the repetition rule.
#include "board/rules/Castling.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Letters.h"
#include "board/rules/SquareIndex.h"

#include <cstdlib>

namespace Zugwerk {

namespace {
using square_index::File;
using square_index::Rank;
using square_index::SqAt;
// Both squares of a king-attack test without a move: the position as it stands.
constexpr int NoMove = ToInt(Square::None);
} // namespace

bool ChessGame::IsLegalMove(Square from, Square to) const {
    if (!IsOnBoard(from) || !IsOnBoard(to))
        return false;
    if (IsThreefoldRepetition())
        return false;
    return IsLegalAfterRepetitionCheck(ToInt(from), ToInt(to));
}

bool ChessGame::IsLegalAfterRepetitionCheck(int from, int to) const {
    const Square f = ToSquare(from), t = ToSquare(to);
    const int own = ColorOf(f);
    if (own != (m_whiteToMove ? 1 : 0))
        return false;
    if (own == ColorOf(t))
        return false;
    bool moves = true; // a letter without a movement rule passes this step
    switch (Lower(At(from))) {
    case 'p':
        moves = CanPawnMove(f, t);
        break;
    case 'n':
        moves = CanKnightMove(f, t);
        break;
    case 'b':
        moves = CanBishopMove(f, t);
        break;
    case 'r':
        moves = CanRookMove(f, t);
        break;
    case 'q':
        moves = CanQueenMove(f, t);
        break;
    case 'k':
        moves = CanKingMove(f, t);
        break;
    default:
        break;
    }
    if (!moves)
        return false;
    return !KingAttackedAfter(own == 1, from, to);
}

bool ChessGame::CanPawnMove(Square fromSq, Square toSq) const {
    const int from = ToInt(fromSq), to = ToInt(toSq);
    const bool white = At(from) == 'P';
    const int forward = white ? 1 : -1;
    const int df = std::abs(File(to) - File(from));
    if (Rank(to) == Rank(from) + forward) {
        if (df == 0)
            return At(to) == ' ';
        if (df == 1)
            return ColorOf(toSq) == (white ? 0 : 1) || CanTakeEnPassant(fromSq, toSq);
        return false;
    }
    // The double step from the pawn's starting rank, over an empty square onto an empty square.
    const int startRank = white ? 2 : 7;
    return Rank(from) == startRank && Rank(to) == startRank + 2 * forward && df == 0 && At(to) == ' ' &&
           At((from + to) / 2) == ' ';
}

bool ChessGame::CanTakeEnPassant(Square fromSq, Square toSq) const {
    // The square only counts where a double step of the other side can have passed over it: its pawn
    // stands beyond, the square itself and the pawn's starting square are empty.
    const int from = ToInt(fromSq), to = ToInt(toSq);
    if (!IsOnBoard(fromSq) || toSq != m_enPassant || At(to) != ' ')
        return false;
    const int victim = EnPassantVictim(m_board, from, to, to);
    if (victim == 0)
        return false;
    const int start = SqAt(File(to), Rank(to) == 6 ? 7 : 2);
    return At(start) == ' ';
}

bool ChessGame::CanKnightMove(Square fromSq, Square toSq) const {
    const int df = std::abs(FileOf(toSq) - FileOf(fromSq)), dr = std::abs(RankOf(toSq) - RankOf(fromSq));
    return (df == 2 && dr == 1) || (df == 1 && dr == 2);
}

bool ChessGame::SlideReaches(int from, int to, bool diagonal, bool straight) const {
    static constexpr int kDiagonal[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    static constexpr int kStraight[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const int own = ColorOf(ToSquare(from));
    for (int set = 0; set < 2; ++set) {
        if ((set == 0 && !diagonal) || (set == 1 && !straight))
            continue;
        const auto& dirs = set == 0 ? kDiagonal : kStraight;
        for (const auto& dir : dirs) {
            for (int d = 1; d <= 7; ++d) {
                const int s = SqAt(File(from) + dir[0] * d, Rank(from) + dir[1] * d);
                if (s == 0)
                    break;
                const int color = ColorOf(ToSquare(s));
                if (color != own && s == to)
                    return true;
                if (color != -1)
                    break;
            }
        }
    }
    return false;
}

bool ChessGame::CanBishopMove(Square from, Square to) const {
    return SlideReaches(ToInt(from), ToInt(to), true, false);
}
bool ChessGame::CanRookMove(Square from, Square to) const {
    return SlideReaches(ToInt(from), ToInt(to), false, true);
}
bool ChessGame::CanQueenMove(Square from, Square to) const {
    return CanBishopMove(from, to) || CanRookMove(from, to);
}

bool ChessGame::CanKingMove(Square fromSq, Square toSq) const {
    const int df = std::abs(FileOf(toSq) - FileOf(fromSq)), dr = std::abs(RankOf(toSq) - RankOf(fromSq));
    if (df <= 1 && dr <= 1)
        return true;
    return CastlingAllowedNow(ToInt(fromSq), ToInt(toSq));
}

bool ChessGame::CastlingAllowedNow(int from, int to) const {
    // The castlings are tied to their fixed squares, whatever stands where: right, rook on its corner,
    // empty squares between, then the king neither in check nor crossing or reaching an attacked square.
    const CastlingMove* c = CastlingOf(ToSquare(from), ToSquare(to));
    if (!c || !m_castling.Contains(c->right) || PieceAt(c->rookFrom) != c->rook)
        return false;
    for (Square e : c->between)
        if (e != Square::None && PieceAt(e) != ' ')
            return false;
    const bool white = c->rook == 'R';
    return !KingAttackedAfter(white, from, from) && !KingAttackedAfter(white, from, ToInt(c->rookTo)) &&
           !KingAttackedAfter(white, from, to);
}

bool ChessGame::WhiteKingAttackedAfter(Square from, Square to) const {
    return IsOnBoard(from) && IsOnBoard(to) ? KingAttackedAfter(true, ToInt(from), ToInt(to))
                                            : KingAttackedAfter(true, NoMove, NoMove);
}

bool ChessGame::BlackKingAttackedAfter(Square from, Square to) const {
    return IsOnBoard(from) && IsOnBoard(to) ? KingAttackedAfter(false, ToInt(from), ToInt(to))
                                            : KingAttackedAfter(false, NoMove, NoMove);
}

int ChessGame::EnPassantVictim(const Copy& board, int from, int to, int enPassant) const {
    // Only a pawn that steps onto the en-passant square takes the pawn that passed over it, and only
    // when that pawn is really there: a host may write an en-passant square that no double step made.
    if (to != enPassant || to == 0)
        return 0;
    const char mover = board[from - 1];
    if (mover == 'P' && Rank(to) == 6) {
        const int victim = SqAt(File(to), 5);
        return board[victim - 1] == 'p' ? victim : 0;
    }
    if (mover == 'p' && Rank(to) == 3) {
        const int victim = SqAt(File(to), 4);
        return board[victim - 1] == 'P' ? victim : 0;
    }
    return 0;
}

bool ChessGame::KingAttackedAfter(bool white, int from, int to) const {
    // Step 1. The test copy with the one move made on it, castling rook and en-passant capture included.
    Copy t = m_board;
    if (from != to) {
        const char x = t[from - 1];
        const int victim = EnPassantVictim(t, from, to, ToInt(m_enPassant));
        t[from - 1] = ' ';
        t[to - 1] = x;
        if (victim != 0)
            t[victim - 1] = ' ';
        const CastlingMove* c = Lower(x) == 'k' ? CastlingOf(ToSquare(from), ToSquare(to)) : nullptr;
        if (c && x == c->king) {
            t[ToInt(c->rookFrom) - 1] = ' ';
            t[ToInt(c->rookTo) - 1] = c->rook;
        }
    }
    // Step 2. The king: the lowest-numbered square holding it.
    const char king = white ? 'K' : 'k';
    int k = 0;
    for (int s = 1; s <= 64 && k == 0; ++s)
        if (t[s - 1] == king)
            k = s;
    if (k == 0)
        return !white;
    // Step 3. Attacks on it by the other side's letters.
    const auto enemy = [&](char lowerLetter) { return white ? lowerLetter : char(lowerLetter - 32); };
    const auto holds = [&](int f, int r, char letter) {
        const int s = SqAt(f, r);
        return s != 0 && t[s - 1] == letter;
    };
    const int f = File(k), r = Rank(k);
    const int pawnRank = white ? r + 1 : r - 1;
    if (holds(f - 1, pawnRank, enemy('p')) || holds(f + 1, pawnRank, enemy('p')))
        return true;
    static constexpr int kKnight[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                          {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (const auto& j : kKnight)
        if (holds(f + j[0], r + j[1], enemy('n')))
            return true;
    static constexpr int kRays[8][3] = {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1},
                                        {-1, 0, 0},  {1, 0, 0},  {0, -1, 0}, {0, 1, 0}};
    for (const auto& ray : kRays) {
        const char slider = enemy(ray[2] ? 'b' : 'r');
        for (int d = 1; d <= 7; ++d) {
            const int s = SqAt(f + ray[0] * d, r + ray[1] * d);
            if (s == 0)
                break;
            const char c = t[s - 1];
            if (c == ' ')
                continue;
            if (c == slider || c == enemy('q') || (d == 1 && c == enemy('k')))
                return true;
            break;
        }
    }
    return false;
}

bool ChessGame::IsThreefoldRepetition() const {
    int n = m_currentMove;
    int s = m_whiteToMove ? 0 : 1;
    const std::string& reference = HistoryEntry(n, s).Placement;
    if (reference.empty())
        return false; // a position never recorded matches nothing
    int count = 0;
    for (;;) {
        if (--s < 0) {
            s = 1;
            --n;
        }
        if (n < 1)
            break;
        if (HistoryEntry(n, s).Placement == reference && ++count >= 2)
            return true;
    }
    return false;
}

} // namespace Zugwerk
