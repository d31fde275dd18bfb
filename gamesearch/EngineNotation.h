// Text forms for the engine's positions and moves: FEN and the coordinate notation of UCI ("e2e4",
// "e7e8q"). Used by the UCI front end, the tests and the benchmarks.
#pragma once

#include "engine/ChessEngine.h"

#include <optional>
#include <string>
#include <string_view>

// The initial position of a game, White to move, all castling rights.
BoardPosition StartPosition();

// Reads a FEN record (placement, side, castling, en passant; the two move counters may be left out and
// are ignored). On failure returns nothing and says why in error.
std::optional<BoardPosition> ParseFen(std::string_view fen, std::string& error);
std::string FormatFen(const BoardPosition& position);

// "e2e4"; a promotion adds the piece's letter ("e7e8q").
std::string MoveToUci(EngineMove m);
// The legal move of the engine's current position written as text, or nothing when the text is not
// such a move. Leaves the position as it was (it generates at the current ply).
std::optional<EngineMove> FindLegalMove(ChessEngine& engine, std::string_view text);
