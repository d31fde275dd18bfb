// FEN, the one-line position notation of chess programs: placement from rank 8 down with digits for
// runs of empty squares, side to move ("w"/"b"), castling rights ("KQkq" or "-"), en-passant square
// ("e3" or "-"), half-move clock and move number.
#pragma once

#include "board/rules/ChessGame.h"

#include <string>
#include <string_view>

namespace Zugwerk {

// The FEN of the initial position.
inline constexpr std::string_view InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Writes a state as FEN. Castling rights are written only where their king and rook stand at home,
// and the en-passant square only where a double step of the other side can just have passed over
// it, so that ReadFen takes back what WriteFen writes.
std::string WriteFen(const GameState& state);

// Reads a FEN into `state` and checks that the position can occur: one king a side, no pawn on the
// first or last rank, the side not to move not in check, castling rights with king and rook at home,
// an en-passant square that a double step can just have passed over, a move number from 1 and both
// counters up to MaxFenCounter. Fields are separated by blanks; the two counters may be left out
// (0 and 1 then). On any error `state` is left as it was.
FenError ReadFen(std::string_view fen, GameState& state);

// The largest half-move clock and move number a FEN may give: the history holds an entry per move
// number, and no game reaches this many moves.
inline constexpr int MaxFenCounter = 9999;

// Whether `sq` can be the en-passant square with that side to move on that board: on the rank the
// other side's pawns pass over, with such a pawn just beyond it and the square and the pawn's
// starting square empty.
bool EnPassantCanBe(const std::array<char, 64>& board, bool whiteToMove, Square sq);

} // namespace Zugwerk
