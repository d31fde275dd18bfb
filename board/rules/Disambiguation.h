// What move texts share: which pieces of a kind may go to a square, and how a written move tells its
// piece from a twin of the same kind (SAN and German notation alike).
#pragma once

#include "board/rules/ChessGame.h"

#include <string>
#include <vector>

namespace Zugwerk {

// The side to move's pieces of one kind (its letter in either case) that may legally go to `to`.
std::vector<Square> LegalMoversTo(const ChessGame& game, char piece, Square to);

// What a move text writes after the piece letter of from -> to: nothing when no other piece of that
// kind may go to `to`; else the file of `from` when no such twin shares it, else its rank when none
// shares that, else the whole square.
std::string Disambiguation(const ChessGame& game, Square from, Square to);

} // namespace Zugwerk
