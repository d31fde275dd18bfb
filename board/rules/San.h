// Standard algebraic notation (SAN), the move text of PGN: piece letters K Q R B N (none for a pawn),
// the file, rank or both of the moving piece where another of its kind could go to the same square,
// "x" for a capture, the target square, "=Q" for a promotion, "O-O" and "O-O-O" for castling, "+"
// for check and "#" for mate.
#pragma once

#include "board/rules/ChessGame.h"

#include <string>
#include <string_view>

namespace Zugwerk {

// The move from -> to of the side to move in `game`, in SAN. The move must be legal in `game`;
// promotion names the piece a pawn becomes ('\0': the game's promotion piece).
std::string WriteSan(const ChessGame& game, Square from, Square to, char promotion = '\0');

enum class SanError : std::uint8_t {
    None,
    Syntax,    // no move notation
    Illegal,   // no legal move of the side to move fits (a promotion without its piece included)
    Ambiguous, // several legal moves fit
};

// A move read from SAN: its squares and promotion piece ('q', 'r', 'b', 'n' or '\0'), or the reason.
struct SanMove {
    Square From = Square::None;
    Square To = Square::None;
    char Promotion = '\0';
    SanError Error = SanError::None;
};

// Reads a move of the side to move in `game` as PGN writers write it: with or without "+", "#",
// "!", "?" and "e.p."; castling with letters O or zeros; a promotion with or without "="; a piece's
// file and rank as well (long notation such as "Ng1f3" or "e2-e4").
SanMove ReadSan(const ChessGame& game, std::string_view text);

} // namespace Zugwerk
