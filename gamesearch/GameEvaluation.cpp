#include "gamesearch/GameEvaluation.h"

#include "engine/ChessEngine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

using Bits = std::uint64_t;

// A term in the middle game and in the ending; the two are blended by the pieces left.
struct Term {
    int mg = 0, eg = 0;
    Term& operator+=(Term t) {
        mg += t.mg;
        eg += t.eg;
        return *this;
    }
};
constexpr Term operator*(Term t, int n) {
    return {t.mg * n, t.eg * n};
}

// Square 0 is a8: row 0 is the eighth rank, file 0 the a-file.
constexpr Bits FileA = 0x0101010101010101ull;
constexpr Bits FileH = FileA << 7;

constexpr Term Material[5] = {{90, 115}, {325, 300}, {340, 315}, {480, 530}, {980, 1000}};
// What each piece adds to the game phase; 24 is a full set of pieces (pawns do not count).
constexpr int PhaseWeight[5] = {0, 1, 1, 2, 4};
constexpr int FullPhase = 24;

// Per square reached that no enemy pawn guards, counted from the number a piece typically reaches.
constexpr Term MobilityStep[5] = {{}, {4, 4}, {5, 5}, {2, 4}, {1, 2}};
constexpr int TypicalReach[5] = {0, 4, 6, 7, 13};

constexpr Term BishopPair = {30, 50};
constexpr Term RookOpenFile = {25, 10};
constexpr Term RookHalfOpenFile = {12, 6};
constexpr Term DoubledPawn = {-10, -20};
constexpr Term IsolatedPawn = {-12, -15};
// By the passed pawn's rank counted from its own side (the second rank is 1).
constexpr Term PassedPawn[8] = {{0, 0}, {5, 10}, {5, 15}, {12, 30}, {25, 55}, {45, 90}, {70, 140}, {0, 0}};
constexpr Term Tempo = {12, 4};

// Weight of an attack on one square around the king, by attacker; the penalty grows with the square
// of the sum once two pieces join in.
constexpr int KingAttackWeight[5] = {0, 2, 2, 3, 5};
constexpr int KingAttackLimit = 500;

constexpr int Row(int s) {
    return s / 8;
}
constexpr int File(int s) {
    return s % 8;
}
// The rank from the side's own point of view: 0 is its first rank.
constexpr int RelativeRank(int colour, int s) {
    return colour == EngineWhite ? 7 - Row(s) : Row(s);
}
constexpr int Distance(int a, int b) {
    return std::max(std::abs(Row(a) - Row(b)), std::abs(File(a) - File(b)));
}

struct Tables {
    Bits knight[64] = {}, king[64] = {};
    Bits passedSpan[2][64] = {}; // the squares ahead on its own and the neighbouring files
    Bits adjacentFiles[8] = {};
    Term square[6][64] = {}; // by piece and square seen from White (for Black the square is mirrored)

    Tables() {
        for (int s = 0; s < 64; ++s) {
            for (int dr = -2; dr <= 2; ++dr)
                for (int df = -2; df <= 2; ++df) {
                    const int r = Row(s) + dr, f = File(s) + df;
                    if (r < 0 || r > 7 || f < 0 || f > 7 || (dr == 0 && df == 0))
                        continue;
                    const Bits bit = 1ull << (r * 8 + f);
                    if (std::abs(dr * df) == 2)
                        knight[s] |= bit;
                    if (std::abs(dr) <= 1 && std::abs(df) <= 1)
                        king[s] |= bit;
                }
            for (int t = 0; t < 64; ++t) {
                if (std::abs(File(t) - File(s)) > 1)
                    continue;
                if (Row(t) < Row(s))
                    passedSpan[EngineWhite][s] |= 1ull << t;
                if (Row(t) > Row(s))
                    passedSpan[EngineBlack][s] |= 1ull << t;
            }
            SquareTerms(s);
        }
        for (int f = 0; f < 8; ++f)
            adjacentFiles[f] = (f > 0 ? FileA << (f - 1) : 0) | (f < 7 ? FileA << (f + 1) : 0);
    }

    // Square terms drawn from simple shapes: knights and bishops want the centre, pawns want to advance
    // in the centre, rooks the seventh rank, the king its castled corner until the ending, then the centre.
    void SquareTerms(int s) {
        const int rank = 7 - Row(s), file = File(s);
        const int fileCentre = std::min(file, 7 - file), rankCentre = std::min(rank, 7 - rank); // 0..3
        const int centre = fileCentre + rankCentre;                                             // 0..6
        Term pawn{(rank - 1) * (fileCentre >= 2 ? 5 : 2), (rank - 1) * 6};
        if (rank == 1 && (file == 3 || file == 4))
            pawn.mg -= 10;
        square[EnginePawn][s] = rank == 0 || rank == 7 ? Term{} : pawn;
        square[EngineKnight][s] = {centre * 8 - 22 - (rank == 0 ? 8 : 0), centre * 6 - 18};
        square[EngineBishop][s] = {centre * 4 - 10 - (rank == 0 ? 6 : 0), centre * 3 - 9};
        square[EngineRook][s] = {(rank == 6 ? 20 : 0) + (fileCentre == 3 ? 5 : 0), rank == 6 ? 15 : 0};
        square[EngineQueen][s] = {centre * 2 - 6, centre * 4 - 12};
        constexpr int backRank[8] = {15, 25, 10, 0, 0, 10, 30, 15};
        const int kingMg = rank == 0 ? backRank[file] : rank == 1 ? backRank[file] / 2 - 10 : -20 - 10 * rank;
        square[EngineKing][s] = {kingMg, centre * 10 - 30};
    }
};

const Tables& Geometry() {
    static const Tables tables;
    return tables;
}

// The eight directions as (row, file) steps; the first four run towards higher square numbers.
constexpr int RayStep[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};

// Every square from each square to the edge in each direction, for attacks found with one bit scan.
struct Rays {
    Bits toEdge[8][64] = {};
    Rays() {
        for (int d = 0; d < 8; ++d)
            for (int s = 0; s < 64; ++s)
                for (int r = Row(s) + RayStep[d][0], f = File(s) + RayStep[d][1];
                     r >= 0 && r < 8 && f >= 0 && f < 8; r += RayStep[d][0], f += RayStep[d][1])
                    toEdge[d][s] |= 1ull << (r * 8 + f);
    }
};
const Rays RayTable;

// The squares reached from `s` in direction `d` up to and including the first occupied one.
Bits Ray(int d, int s, Bits occupied) {
    const Bits ray = RayTable.toEdge[d][s];
    const Bits blockers = ray & occupied;
    if (!blockers)
        return ray;
    const int first = d < 4 ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    return ray ^ RayTable.toEdge[d][first];
}
Bits Diagonals(int s, Bits occupied) {
    return Ray(2, s, occupied) | Ray(3, s, occupied) | Ray(6, s, occupied) | Ray(7, s, occupied);
}
Bits Lines(int s, Bits occupied) {
    return Ray(0, s, occupied) | Ray(1, s, occupied) | Ray(4, s, occupied) | Ray(5, s, occupied);
}

Bits PawnAttacks(int colour, Bits pawns) {
    if (colour == EngineWhite)
        return (pawns & ~FileA) >> 9 | (pawns & ~FileH) >> 7;
    return (pawns & ~FileA) << 7 | (pawns & ~FileH) << 9;
}

// The terms of one side: its material, squares, mobility, rook files and pawns, its king's shelter, and
// its pieces' attacks on the enemy king.
[[gnu::always_inline]] inline Term SideTerms(const ChessEngine& e, int us) {
    const Tables& t = Geometry();
    const int them = us ^ 1;
    const Bits own = e.ColourSet(us), occupied = own | e.ColourSet(them);
    const Bits ownPawns = e.Pieces(us, EnginePawn), theirPawns = e.Pieces(them, EnginePawn);
    const Bits guardedByPawns = PawnAttacks(them, theirPawns);
    const Bits safe = ~own & ~guardedByPawns;
    // 64 where a side has no king (only in set-up positions the engine is asked to judge on their own).
    const int ownKing = std::countr_zero(e.Pieces(us, EngineKing));
    const int theirKing = std::countr_zero(e.Pieces(them, EngineKing));
    const Bits theirKingZone = e.Pieces(them, EngineKing) ? t.king[theirKing] | 1ull << theirKing : 0;
    const int mirror = us == EngineWhite ? 0 : 56;

    Term score;
    int attackers = 0, attackWeight = 0;
    for (int piece = EnginePawn; piece <= EngineKing; ++piece)
        for (Bits set = e.Pieces(us, piece); set; set &= set - 1) {
            const int s = std::countr_zero(set);
            if (piece != EngineKing)
                score += Material[piece];
            score += t.square[piece][s ^ mirror];
            if (piece == EnginePawn || piece == EngineKing)
                continue;
            Bits reach = piece == EngineKnight   ? t.knight[s]
                         : piece == EngineBishop ? Diagonals(s, occupied)
                         : piece == EngineRook   ? Lines(s, occupied)
                                                 : Diagonals(s, occupied) | Lines(s, occupied);
            score += MobilityStep[piece] * (std::popcount(reach & safe) - TypicalReach[piece]);
            if (const int hits = std::popcount(reach & theirKingZone)) {
                ++attackers;
                attackWeight += KingAttackWeight[piece] * hits;
            }
            if (piece == EngineRook) {
                const Bits file = FileA << File(s);
                if (!(file & (ownPawns | theirPawns)))
                    score += RookOpenFile;
                else if (!(file & ownPawns))
                    score += RookHalfOpenFile;
            }
        }
    if (std::popcount(e.Pieces(us, EngineBishop)) >= 2)
        score += BishopPair;

    // Pawns: doubled and isolated ones pay; passed ones gain by rank, in the ending more when the own
    // king is near the square in front and the enemy king far from it.
    for (Bits set = ownPawns; set; set &= set - 1) {
        const int s = std::countr_zero(set), file = File(s), rank = RelativeRank(us, s);
        const Bits fileMask = FileA << file;
        if (std::popcount(ownPawns & fileMask) > 1)
            score += DoubledPawn;
        if (!(ownPawns & t.adjacentFiles[file]))
            score += IsolatedPawn;
        if (theirPawns & t.passedSpan[us][s])
            continue;
        Term passed = PassedPawn[rank];
        const int front = us == EngineWhite ? s - 8 : s + 8;
        if (rank >= 3 && front >= 0 && front < 64 && ownKing < 64 && theirKing < 64)
            passed.eg += (rank - 2) * (5 * Distance(theirKing, front) - 2 * Distance(ownKing, front));
        if (front >= 0 && front < 64 && (occupied >> front & 1))
            passed.eg = passed.eg * 2 / 3;
        score += passed;
    }

    // The pawns in front of a king on its first two ranks shelter it in the middle game.
    if (ownKing < 64 && RelativeRank(us, ownKing) <= 1) {
        const int kingRank = RelativeRank(us, ownKing);
        for (int f = std::max(File(ownKing) - 1, 0); f <= std::min(File(ownKing) + 1, 7); ++f) {
            int shelter = -18;
            for (Bits set = ownPawns & FileA << f; set; set &= set - 1) {
                const int ahead = RelativeRank(us, std::countr_zero(set)) - kingRank;
                shelter = std::max(shelter, ahead == 1 ? 12 : ahead == 2 ? 6 : shelter);
            }
            score.mg += shelter;
        }
    }
    // What this side's attackers threaten around the enemy king is charged to the enemy.
    if (attackers >= 2)
        score.mg += std::min(attackWeight * attackWeight / 2, KingAttackLimit);
    return score;
}

[[gnu::always_inline]] inline int NonPawnMaterial(const ChessEngine& e, int side) {
    int sum = 0;
    for (int piece = EngineKnight; piece <= EngineQueen; ++piece)
        sum += std::popcount(e.Pieces(side, piece)) * Material[piece].mg;
    return sum;
}

[[gnu::always_inline]] inline int Evaluate(const ChessEngine& e) {
    const int us = e.Position().SideToMove, them = us ^ 1;
    Term score = SideTerms(e, us);
    const Term theirs = SideTerms(e, them);
    score.mg -= theirs.mg;
    score.eg -= theirs.eg;
    score += Tempo;

    int phase = 0;
    for (int piece = EngineKnight; piece <= EngineQueen; ++piece)
        phase +=
            PhaseWeight[piece] * std::popcount(e.Pieces(EngineWhite, piece) | e.Pieces(EngineBlack, piece));
    phase = std::min(phase, FullPhase);
    int blended = (score.mg * phase + score.eg * (FullPhase - phase)) / FullPhase;

    // Without pawns, a lead of a minor piece or less rarely wins.
    const int stronger = blended > 0 ? us : them;
    if (!e.Pieces(stronger, EnginePawn) &&
        NonPawnMaterial(e, stronger) - NonPawnMaterial(e, stronger ^ 1) <= Material[EngineBishop].mg)
        blended /= 4;
    // Bishops of opposite colours alone (with pawns) draw often.
    const Bits whiteBishops = e.Pieces(EngineWhite, EngineBishop),
               blackBishops = e.Pieces(EngineBlack, EngineBishop);
    constexpr Bits LightSquares = 0xAA55AA55AA55AA55ull;
    if (std::popcount(whiteBishops) == 1 && std::popcount(blackBishops) == 1 &&
        NonPawnMaterial(e, EngineWhite) == Material[EngineBishop].mg &&
        NonPawnMaterial(e, EngineBlack) == Material[EngineBishop].mg &&
        !(whiteBishops & LightSquares) != !(blackBishops & LightSquares))
        blended /= 2;
    return blended;
}

// The evaluation counts bits all the time: where the processor has an instruction for it, a copy built
// for it is chosen once, and the package still runs on any x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target("popcnt")]] int EvaluateCountingByInstruction(const ChessEngine& e) {
    return Evaluate(e);
}
int EvaluateCountingPortably(const ChessEngine& e) {
    return Evaluate(e);
}
using Evaluator = int (*)(const ChessEngine&);
Evaluator ChooseEvaluator() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") ? EvaluateCountingByInstruction : EvaluateCountingPortably;
}
#endif

} // namespace

int EvaluateGame(const ChessEngine& e) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    static const Evaluator chosen = ChooseEvaluator();
    return chosen(e);
#else
    return Evaluate(e);
#endif
}
