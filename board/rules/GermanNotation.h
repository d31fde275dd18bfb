// Moves in German notation, read from what a player types and written for the move list.
//
// Piece letters: K König, D Dame, T Turm, L Läufer, S Springer; a pawn move names no piece. A capture
// is written with "x" (":" is read as well), castling as 0-0 and 0-0-0 (letter O read as well), a
// promotion as e8=D, e8=T, e8=L, e8=S. Coordinates ("e2e4", "e2-e4", "e7e8=D", "e7e8q") are read too.
// Texts are UTF-8.
#pragma once

#include "board/rules/ChessGame.h"

#include <string>
#include <string_view>

namespace Zugwerk {

// A move read from a typed entry: the squares and the piece a promotion makes, or the reason, in
// German, why the entry names no legal move.
struct TypedMove {
    Square From = Square::None;
    Square To = Square::None;
    // 'q', 'r', 'b' or 'n' when the entry names the promotion piece; '\0' when it leaves it to the
    // board (a promotion without a named piece takes the board's promotion piece).
    char Promotion = '\0';
    std::string Reason; // empty when the entry names exactly one legal move

    bool IsMove() const { return Reason.empty(); }
};

// Reads an entry for the side to move in `game`. Blanks and trailing marks (+, #, !, ?) are ignored.
// An entry that fits several legal moves, none, or no notation at all gives a reason instead of a move.
TypedMove ReadGermanMove(const ChessGame& game, std::string_view entry);

// The move from -> to of the side to move in `game`, written in German short notation with the check
// or mate sign ("Sf3", "exd5", "Sbd2", "0-0", "e8=D+", "Dxf7#"). The move must be legal in `game`;
// promotion names the piece as PerformMove takes it ('\0' for the queen).
std::string WriteGermanMove(const ChessGame& game, Square from, Square to, char promotion = '\0');

// The German letter of a piece letter of the position string ("S" for 'N' or 'n'); empty for a pawn,
// a blank or anything else.
std::string_view GermanPieceLetter(char letter);
// The German name of a piece letter ("Springer"); empty for a blank or anything else.
std::string_view GermanPieceName(char letter);
// The plural ("Springer", "Läufer", "Bauern", "Damen", "Türme", "Könige").
std::string_view GermanPieceNamePlural(char letter);

} // namespace Zugwerk
