// The four castlings on the board's squares: the one table that move making, the legality test, the
// king-attack test and the search for a legal move all read.
#pragma once

#include "board/rules/Square.h"

#include <array>

namespace Zugwerk {

struct CastlingMove {
    CanStillCastle right;
    char king, rook; // the letters that castle: 'K' and 'R' for White, 'k' and 'r' for Black
    Square kingFrom, kingTo;
    Square rookFrom;               // the rook's corner
    Square rookTo;                 // where the rook lands, the square the king passes over
    std::array<Square, 3> between; // the squares between king and rook, which must be empty (None pads)
};

// In the order of CanStillCastle; each side's king-side castling comes first.
inline constexpr std::array<CastlingMove, 4> Castlings = {{
    {CanStillCastle::WhiteKingSide,
     'K',
     'R',
     Square::E1,
     Square::G1,
     Square::H1,
     Square::F1,
     {Square::F1, Square::G1, Square::None}},
    {CanStillCastle::WhiteQueenSide,
     'K',
     'R',
     Square::E1,
     Square::C1,
     Square::A1,
     Square::D1,
     {Square::B1, Square::C1, Square::D1}},
    {CanStillCastle::BlackKingSide,
     'k',
     'r',
     Square::E8,
     Square::G8,
     Square::H8,
     Square::F8,
     {Square::F8, Square::G8, Square::None}},
    {CanStillCastle::BlackQueenSide,
     'k',
     'r',
     Square::E8,
     Square::C8,
     Square::A8,
     Square::D8,
     {Square::B8, Square::C8, Square::D8}},
}};

// The castling whose king goes from `kingFrom` to `kingTo`, whatever stands there; null for any other
// pair of squares.
constexpr const CastlingMove* CastlingOf(Square kingFrom, Square kingTo) {
    for (const CastlingMove& c : Castlings)
        if (c.kingFrom == kingFrom && c.kingTo == kingTo)
            return &c;
    return nullptr;
}

} // namespace Zugwerk
