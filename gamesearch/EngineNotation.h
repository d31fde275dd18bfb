// Text forms for the engine's positions and moves: FEN and the coordinate notation of UCI ("e2e4",
// "e7e8q"). Used by the UCI front end, the tests and the benchmarks.
#pragma once

#include "engine/ChessEngine.h"

#include <optional>
#include <string>
#include <string_view>

// The initial position of a game, White to move, all castling rights.
BoardPosition StartPosition();

// The two counters that end a FEN record.
struct FenCounters {
    int quietPlies = 0; // plies since the last capture or pawn move: the fifty-move rule's count
    int moveNumber = 1;
};

// Reads a FEN record (placement, side, castling, en passant, then the two move counters, which may be left
// out: 0 and 1). On failure returns nothing and says why in error. The counters go to `counters` where
// it is given.
std::optional<BoardPosition> ParseFen(std::string_view fen, std::string& error,
                                      FenCounters* counters = nullptr);
std::string FormatFen(const BoardPosition& position);

// "e2e4"; a promotion adds the piece's letter ("e7e8q").
std::string MoveToUci(EngineMove m);
// The legal move of the engine's current position written as text, or nothing when the text is not
// such a move. Leaves the position as it was (it generates at the current ply).
std::optional<EngineMove> FindLegalMove(ChessEngine& engine, std::string_view text);
