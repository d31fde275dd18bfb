// The engine's constant tables: piece movement on the 10 × 12 board, castling masks, material values and
// the positional base tables, plus square sets derived from them for fast attack tests. Filled once, at
// compile time, by InitTables.
#pragma once

#include "engine/EngineTypes.h"

#include <cstdint>

struct EngineTables {
    // A 10 × 12 board: rows 2 to 9 and columns 1 to 8 hold the squares 0 to 63, every other entry is −1.
    // One step from s in direction d is BorderedBoard[BorderedIndex[s] + d]; −1 means off the board.
    int BorderedBoard[120];
    int BorderedIndex[64];

    // Piece movement by piece code; directions are steps on the 10 × 12 board, in generation order.
    bool SlidingPiece[6];
    int RayCount[6];
    int RayOffsets[6][8];

    // Castling rights kept when a move starts or ends on a square (the kings' and rooks' home squares).
    int CastleKeep[64];

    int MaterialValue[5]; // pawn to queen
    int MirrorSquare[64]; // same file, mirrored rank: Black reads the base tables through it

    // Base tables written from White's side, square 0 = a8.
    int PawnTable[64];
    int KingsideShelter[64];
    int QueensideShelter[64];
    int MinorTable[64];
    int KingMiddleTable[64];
    int KingEndTable[64];

    // Derived tables. The eight line directions are numbered in the queen's order
    // (−11, −10, −9, −1, 1, 9, 10, 11); RayDirection maps a slider's k-th direction to that number.
    int RayDirection[6][8];
    std::int8_t RayLength[8][64];       // squares from s to the edge in that direction
    std::int8_t RaySquares[8][64][7];   // those squares, nearest first
    std::uint64_t RayMask[8][64];       // the same squares as a set
    std::uint64_t StepMask[6][64];      // the same targets as a set
    std::uint64_t PawnAttackers[2][64]; // squares from which a pawn of that colour attacks s
    std::uint64_t DiagonalMask[64];     // the four diagonal rays together
    std::uint64_t StraightMask[64];     // the four straight rays together
};

constexpr EngineTables InitTables() {
    EngineTables t{};
    for (int& b : t.BorderedBoard)
        b = -1;
    for (int s = 0; s < 64; ++s) {
        t.BorderedIndex[s] = 21 + 10 * (s / 8) + s % 8;
        t.BorderedBoard[t.BorderedIndex[s]] = s;
    }

    constexpr int lines[8] = {-11, -10, -9, -1, 1, 9, 10, 11};
    constexpr int knight[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
    constexpr int bishop[4] = {-11, -9, 9, 11};
    constexpr int rook[4] = {-10, -1, 1, 10};
    const bool sliding[6] = {false, false, true, true, true, false};
    const int counts[6] = {0, 8, 4, 4, 8, 8};
    for (int p = 0; p < 6; ++p) {
        t.SlidingPiece[p] = sliding[p];
        t.RayCount[p] = counts[p];
        for (int k = 0; k < counts[p]; ++k) {
            int d = p == EngineKnight   ? knight[k]
                    : p == EngineBishop ? bishop[k]
                    : p == EngineRook   ? rook[k]
                                        : lines[k];
            t.RayOffsets[p][k] = d;
            for (int q = 0; q < 8; ++q)
                if (lines[q] == d)
                    t.RayDirection[p][k] = q;
        }
    }

    for (int s = 0; s < 64; ++s) {
        for (int q = 0; q < 8; ++q) {
            int n = 0;
            for (int at = t.BorderedBoard[t.BorderedIndex[s] + lines[q]]; at != -1;
                 at = t.BorderedBoard[t.BorderedIndex[at] + lines[q]]) {
                t.RaySquares[q][s][n++] = static_cast<std::int8_t>(at);
                t.RayMask[q][s] |= std::uint64_t{1} << at;
            }
            t.RayLength[q][s] = static_cast<std::int8_t>(n);
        }
        for (int p : {EngineKnight, EngineKing}) {
            int last = -1;
            for (int k = 0; k < 8; ++k) {
                int at = t.BorderedBoard[t.BorderedIndex[s] + t.RayOffsets[p][k]];
                if (at == -1)
                    continue;
                // Generation takes these targets from the set in rising order; that is the table's order
                // of directions only because the offsets rise. Compilation fails here if they did not.
                if (at <= last)
                    throw "knight and king targets must rise with the direction order";
                last = at;
                t.StepMask[p][s] |= std::uint64_t{1} << at;
            }
        }
        // A White pawn on i attacks i − 9 (not from file a) and i − 7 (not from file h); Black's mirror it.
        int file = s % 8;
        if (file != 7 && s + 9 < 64)
            t.PawnAttackers[EngineWhite][s] |= std::uint64_t{1} << (s + 9);
        if (file != 0 && s + 7 < 64)
            t.PawnAttackers[EngineWhite][s] |= std::uint64_t{1} << (s + 7);
        if (file != 7 && s - 7 >= 0)
            t.PawnAttackers[EngineBlack][s] |= std::uint64_t{1} << (s - 7);
        if (file != 0 && s - 9 >= 0)
            t.PawnAttackers[EngineBlack][s] |= std::uint64_t{1} << (s - 9);
        t.DiagonalMask[s] = t.RayMask[0][s] | t.RayMask[2][s] | t.RayMask[5][s] | t.RayMask[7][s];
        t.StraightMask[s] = t.RayMask[1][s] | t.RayMask[3][s] | t.RayMask[4][s] | t.RayMask[6][s];
    }

    for (int& k : t.CastleKeep)
        k = CastleAll;
    for (const EngineCastling& c : EngineCastlings) {
        t.CastleKeep[c.kingFrom] &= ~c.right;
        t.CastleKeep[c.rookFrom] &= ~c.right;
    }

    const int material[5] = {100, 300, 300, 500, 900};
    for (int p = 0; p < 5; ++p)
        t.MaterialValue[p] = material[p];
    for (int s = 0; s < 64; ++s)
        t.MirrorSquare[s] = s ^ 56;

    const int pawnRows[8][8] = {{0, 0, 0, 0, 0, 0, 0, 0},     {5, 10, 15, 20, 20, 15, 10, 5},
                                {4, 8, 12, 16, 16, 12, 8, 4}, {3, 6, 9, 12, 12, 9, 6, 3},
                                {2, 4, 6, 8, 8, 6, 4, 2},     {1, 2, 3, 4, 4, 3, 2, 1},
                                {0, 0, 0, -20, -20, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
    const int minorRows[8][8] = {{-10, -10, -10, -10, -10, -10, -10, -10},
                                 {-10, 0, 0, 0, 0, 0, 0, -10},
                                 {-10, 0, 5, 5, 5, 5, 0, -10},
                                 {-10, 0, 5, 10, 10, 5, 0, -10},
                                 {-10, 0, 5, 10, 10, 5, 0, -10},
                                 {-10, 0, 5, 5, 5, 5, 0, -10},
                                 {-10, 0, 0, 0, 0, 0, 0, -10},
                                 {-20, -20, -20, -20, -20, -20, -20, -20}};
    const int kingEndRows[8][8] = {{-5, -5, -5, -5, -5, -5, -5, -5}, {-5, 0, 0, 0, 0, 0, 0, -5},
                                   {-5, 0, 5, 5, 5, 5, 0, -5},       {-5, 0, 5, 10, 10, 5, 0, -5},
                                   {-5, 0, 5, 10, 10, 5, 0, -5},     {-5, 0, 5, 5, 5, 5, 0, -5},
                                   {-5, 0, 0, 0, 0, 0, 0, -5},       {-5, -5, -5, -5, -5, -5, -5, -5}};
    const int kingBackRank[8] = {-10, 0, 10, -20, 0, -20, 10, 0};
    const int shelterByRow[8] = {0, 0,  0,  0,
                                 5, 10, 20, 0}; // rows from rank 8 down: rank 4 5, rank 3 10, rank 2 20
    for (int s = 0; s < 64; ++s) {
        int row = s / 8, file = s % 8;
        t.PawnTable[s] = pawnRows[row][file];
        t.MinorTable[s] = minorRows[row][file];
        t.KingEndTable[s] = kingEndRows[row][file];
        t.KingMiddleTable[s] = row <= 5 ? -40 : row == 6 ? -20 : kingBackRank[file];
        t.KingsideShelter[s] = file >= 5 ? shelterByRow[row] : 0;
        t.QueensideShelter[s] = file <= 2 ? shelterByRow[row] : 0;
    }
    return t;
}

// The one copy every engine reads.
inline constexpr EngineTables EngineConstants = InitTables();
