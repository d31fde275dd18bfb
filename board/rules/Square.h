/// @file
/// Squares, the small sets of the board, and the functions on square numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Every installed name of the Zugwerk libraries other than the controls' classes and their event types.
namespace Zugwerk {

/// One byte per square: None (0), then a8..h8 (1..8) row by row down to a1..h1 (57..64).
/// square = (8 - rank) * 8 + file, with files 1 (a) .. 8 (h) and ranks 1 .. 8 as in chess.
/// None is never a square of the board; whatever looks at it finds no piece.
// clang-format off
enum class Square : std::uint8_t {
    None = 0,
    A8, B8, C8, D8, E8, F8, G8, H8,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A1, B1, C1, D1, E1, F1, G1, H1,
};
// clang-format on

/// The square's number, 0 (None) to 64 (h1).
constexpr int ToInt(Square sq) {
    return static_cast<int>(sq);
}
/// The square numbered n (the low byte of n; check with IsOnBoard).
constexpr Square ToSquare(int n) {
    return static_cast<Square>(static_cast<std::uint8_t>(n));
}
/// Whether sq is one of the 64 squares (not None, not beyond h1).
constexpr bool IsOnBoard(Square sq) {
    return ToInt(sq) >= 1 && ToInt(sq) <= 64;
}

/// File 1..8 of a board square; 0 for None and anything off the board.
constexpr int FileOf(Square sq) {
    return IsOnBoard(sq) ? (ToInt(sq) - 1) % 8 + 1 : 0;
}
/// Rank 1..8 of a board square; 0 for None and anything off the board.
constexpr int RankOf(Square sq) {
    return IsOnBoard(sq) ? 8 - (ToInt(sq) - 1) / 8 : 0;
}
/// The square at (file, rank), or None when either lies outside 1..8: stepping off the board gives None.
constexpr Square SquareOf(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8 ? ToSquare((8 - rank) * 8 + file) : Square::None;
}

/// The name a chess player writes ("e4"); "-" for None and anything off the board.
inline std::string SquareName(Square sq) {
    if (!IsOnBoard(sq))
        return "-";
    return {char('a' + FileOf(sq) - 1), char('0' + RankOf(sq))};
}
/// The square a name such as "e4" gives (the first two characters are read); None for anything else.
constexpr Square SquareNamed(std::string_view name) {
    return name.size() >= 2 ? SquareOf(name[0] - 'a' + 1, name[1] - '0') : Square::None;
}

/// A set of up to eight enumeration values stored in one byte, bit n for value n.
template <class E> class EnumSet {
public:
    /// The empty set.
    constexpr EnumSet() = default;
    /// The set of the values listed.
    constexpr EnumSet(std::initializer_list<E> values) {
        for (E e : values)
            Include(e);
    }
    /// The set whose bit n stands for value n.
    static constexpr EnumSet FromBits(std::uint8_t bits) {
        EnumSet s;
        s.m_bits = bits;
        return s;
    }
    /// The set as a byte, bit n for value n.
    constexpr std::uint8_t Bits() const { return m_bits; }
    /// Whether e is in the set.
    constexpr bool Contains(E e) const { return (m_bits >> static_cast<int>(e)) & 1u; }
    /// Whether the set holds no value.
    constexpr bool IsEmpty() const { return m_bits == 0; }
    /// Adds e (nothing when it is in already).
    constexpr void Include(E e) { m_bits = static_cast<std::uint8_t>(m_bits | (1u << static_cast<int>(e))); }
    /// Removes e (nothing when it is not in).
    constexpr void Exclude(E e) { m_bits = static_cast<std::uint8_t>(m_bits & ~(1u << static_cast<int>(e))); }
    /// Two sets are equal when they hold the same values.
    friend constexpr bool operator==(EnumSet a, EnumSet b) = default;

private:
    std::uint8_t m_bits = 0;
};

/// Castling rights still open. A right means neither the king nor that rook has left its starting
/// square and nothing has moved onto that rook's starting square.
enum class CanStillCastle : std::uint8_t {
    WhiteKingSide,  ///< White may castle short (O-O).
    WhiteQueenSide, ///< White may castle long (O-O-O).
    BlackKingSide,  ///< Black may castle short.
    BlackQueenSide  ///< Black may castle long.
};
/// The castling rights of a position.
using CastleSet = EnumSet<CanStillCastle>;

/// All four castling rights, as in a new game.
inline constexpr CastleSet AllCastlingRights{CanStillCastle::WhiteKingSide, CanStillCastle::WhiteQueenSide,
                                             CanStillCastle::BlackKingSide, CanStillCastle::BlackQueenSide};

/// Sides of the border that carry coordinate labels.
enum class DisplayCoords : std::uint8_t {
    West,  ///< Ranks on the left.
    North, ///< Files at the top.
    East,  ///< Ranks on the right.
    South  ///< Files at the bottom.
};
/// The sides of the border that carry coordinate labels.
using CoordSet = EnumSet<DisplayCoords>;

} // namespace Zugwerk
