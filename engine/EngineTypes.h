// Encodings shared by the engine's position, move generation, evaluation and search.
//
// Squares: 0 = a8, 1 = b8 … 7 = h8, 8 = a7 … 56 = a1 … 63 = h1 (row by row from the top). The file of s is
// s % 8 (0 = file a), one rank up is −8. The board control's square number of engine square s is s + 1.
// Bit s of a 64-bit square set stands for square s.
//
// Colours: 0 White, 1 Black, 6 empty. Pieces: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king, 6 empty.
// An empty square holds 6 as colour and as piece.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The engine square of a name such as "e4", −1 for anything that is not one.
constexpr int EngineSquare(std::string_view name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return -1;
    return (8 - (name[1] - '0')) * 8 + (name[0] - 'a');
}

// Colours and pieces are types of their own; they stay plain numbers underneath (the position stores them
// in bytes and indexes tables with them), so they convert to int wherever a number is wanted.
enum EngineColour : int { EngineWhite = 0, EngineBlack = 1 };
enum EnginePiece : int { EnginePawn = 0, EngineKnight, EngineBishop, EngineRook, EngineQueen, EngineKing };
// The colour and the piece of an empty square.
inline constexpr int EngineEmpty = 6;

constexpr EngineColour OppositeColour(EngineColour c) {
    return static_cast<EngineColour>(c ^ 1);
}

// The engine squares by name, in engine order (a8 = 0 … h1 = 63).
// clang-format off
enum EngineSquareName : int {
    SquareA8, SquareB8, SquareC8, SquareD8, SquareE8, SquareF8, SquareG8, SquareH8,
    SquareA7, SquareB7, SquareC7, SquareD7, SquareE7, SquareF7, SquareG7, SquareH7,
    SquareA6, SquareB6, SquareC6, SquareD6, SquareE6, SquareF6, SquareG6, SquareH6,
    SquareA5, SquareB5, SquareC5, SquareD5, SquareE5, SquareF5, SquareG5, SquareH5,
    SquareA4, SquareB4, SquareC4, SquareD4, SquareE4, SquareF4, SquareG4, SquareH4,
    SquareA3, SquareB3, SquareC3, SquareD3, SquareE3, SquareF3, SquareG3, SquareH3,
    SquareA2, SquareB2, SquareC2, SquareD2, SquareE2, SquareF2, SquareG2, SquareH2,
    SquareA1, SquareB1, SquareC1, SquareD1, SquareE1, SquareF1, SquareG1, SquareH1,
    NoEngineSquare = -1
};
// clang-format on

// What differs between the colours on the board, for code written once as a template on the colour.
template <EngineColour Us> struct EngineSide {
    static constexpr EngineColour Them = OppositeColour(Us);
    static constexpr int Forward = Us == EngineWhite ? -8 : 8; // one rank towards the opponent
    // A pawn on this row (square / 8) may step twice; one that arrives on the last row promotes.
    static constexpr int DoubleStepRow = Us == EngineWhite ? 6 : 1;
    static constexpr int LastRow = Us == EngineWhite ? 0 : 7;
    // Captures towards the lower and the higher file, as steps.
    static constexpr int CaptureWest = Forward - 1;
    static constexpr int CaptureEast = Forward + 1;
};

// A move is one 32-bit word: from-square in the lowest byte, then to-square, then the promotion piece
// (1 knight … 4 queen, 0 for none), the flags in the highest byte. For castling the to-square is the
// king's target; for en passant it is the empty square the capturing pawn moves to.
using EngineMove = std::uint32_t;

inline constexpr int MoveCapture = 1;
inline constexpr int MoveCastle = 2;
inline constexpr int MoveEnPassant = 4; // en-passant capture (MoveCapture is set as well)
inline constexpr int MoveDoublePush = 8;
inline constexpr int MovePawn = 16; // any pawn move
inline constexpr int MovePromote = 32;

// Ordering scores of the generated moves: the previous best line's move above all, then captures and
// promotions, then quiet moves by their history count. A capture adds ten times the victim's code less the
// attacker's, a promotion ten times the piece it becomes.
inline constexpr int OrderPvBonus = 10000000;
inline constexpr int OrderCaptureBase = 1000000;
inline constexpr int OrderVictimWeight = 10;

// Castling rights, one bit each, in the order of the board's castling set.
inline constexpr int CastleWhiteKingSide = 1;
inline constexpr int CastleWhiteQueenSide = 2;
inline constexpr int CastleBlackKingSide = 4;
inline constexpr int CastleBlackQueenSide = 8;
inline constexpr int CastleAll = 15;

// The four castlings on the engine's squares: the one table that move generation, DoMove, UndoMove and
// the castling-rights masks read. Each side's king-side castling comes first, the order of generation.
struct EngineCastling {
    int right; // its Castle... bit
    int side;
    int kingFrom, kingTo;
    int rookFrom; // the rook's corner
    int rookTo;   // where the rook lands, the square the king passes over
    int rookPass; // the square only the rook crosses (b1, b8), −1 when there is none
};
inline constexpr EngineCastling EngineCastlings[4] = {
    {CastleWhiteKingSide, EngineWhite, SquareE1, SquareG1, SquareH1, SquareF1, NoEngineSquare},
    {CastleWhiteQueenSide, EngineWhite, SquareE1, SquareC1, SquareA1, SquareD1, SquareB1},
    {CastleBlackKingSide, EngineBlack, SquareE8, SquareG8, SquareH8, SquareF8, NoEngineSquare},
    {CastleBlackQueenSide, EngineBlack, SquareE8, SquareC8, SquareA8, SquareD8, SquareB8},
};

// The castling whose king lands on `kingTo`, or null.
constexpr const EngineCastling* EngineCastlingTo(int kingTo) {
    for (const EngineCastling& c : EngineCastlings)
        if (c.kingTo == kingTo)
            return &c;
    return nullptr;
}

constexpr EngineMove EncodeMove(int from, int to, int promotion, int flags) {
    return static_cast<EngineMove>(from) | static_cast<EngineMove>(to) << 8 |
           static_cast<EngineMove>(promotion) << 16 | static_cast<EngineMove>(flags) << 24;
}
constexpr int MoveFrom(EngineMove m) {
    return static_cast<int>(m & 0xFF);
}
constexpr int MoveTo(EngineMove m) {
    return static_cast<int>(m >> 8 & 0xFF);
}
constexpr int MovePromotion(EngineMove m) {
    return static_cast<int>(m >> 16 & 0xFF);
}
constexpr int MoveFlags(EngineMove m) {
    return static_cast<int>(m >> 24);
}

// Sizes of the per-ply tables and of the shared move stack.
inline constexpr int EngineMaxPly = 64;
inline constexpr int EngineMoveStackSize = 4096;

// Scores, seen from the side to move; a pawn is 100.
inline constexpr int EngineInfinity = 10000;
// Scores this far from zero or further are mates (mated at ply p scores p − EngineInfinity); the static
// evaluation stays below it.
inline constexpr int EngineMateRange = EngineInfinity - EngineMaxPly;

// One entry of the move stack: the move and its ordering score.
struct ScoredMove {
    EngineMove move;
    std::int32_t score;
};

// A position as the board control hands it over: its 64 letters ("PNBRQK" White, "pnbrqk" Black, a blank
// for an empty square) in square order from a8, the castling rights as the board's set (bit 0 White king
// side, bit 1 White queen side, bit 2 Black king side, bit 3 Black queen side), the board's en-passant
// square (1..64, 0 for none) and the side to move.
struct BoardPosition {
    std::array<char, 64> squares{};
    unsigned castling = 0;
    int enPassant = 0;
    bool whiteToMove = true;

    bool operator==(const BoardPosition&) const = default;
};

// The engine position, the fields as the search reads them.
struct EnginePosition {
    std::array<std::int8_t, 64> SquareColor{};
    std::array<std::int8_t, 64> SquarePiece{};
    int SideToMove = EngineWhite;
    int Opponent = EngineBlack;
    int CastleRights = 0; // Castle... bits
    int EpSquare = -1;    // the square passed over by the last move's double step, else −1
    int SearchPly = 0;    // moves made since the search root

    bool operator==(const EnginePosition&) const = default;
};

// What UndoMove needs, one record per ply (indexed by SearchPly before the move).
struct UndoRecord {
    EngineMove move = 0;
    int captured = EngineEmpty; // piece that stood on the to-square
    int castleRights = 0;
    int epSquare = -1;
};
