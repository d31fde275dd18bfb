// The "position" command: a start position or FEN, then moves. A position that a game cannot reach in a
// way the search cannot cope with is refused; a bad move ends the list, keeping the moves before it.
#pragma once

#include "engine/ChessEngine.h"
#include "gamesearch/GameSearch.h"

#include <optional>
#include <string>
#include <vector>

// Why the position cannot be searched, or nothing when it can: each side needs exactly one king, no
// pawn may stand on the first or last rank, and the side that has just moved may not be in check.
std::optional<std::string> ImpossiblePosition(ChessEngine& scratch, const BoardPosition& position);

struct PositionResult {
    // The new position: the FEN or start position with the legal moves made up to the first bad one.
    // Nothing when the command is refused as a whole (the last valid position stays).
    std::optional<BoardPosition> position;
    // The positions the moves went through, for repetitions and the fifty-move rule in the search.
    GameHistory history;
    std::vector<std::string> notes; // each becomes one "info string" line
};

// Reads "position startpos|fen <fen> [moves <move>...]" (words[0] is "position"), using `scratch` to
// make the moves (its position is overwritten).
PositionResult ReadPosition(ChessEngine& scratch, const std::vector<std::string>& words);
