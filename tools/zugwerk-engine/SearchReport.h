// The text of the engine's "info" lines.
#pragma once

#include "engine/ChessEngine.h"
#include "engine/GameSearch.h"

#include <cstdint>
#include <string>

// "cp 35", "mate 3" (the side to move mates in three moves), "mate -2" (it is mated in two).
std::string ScoreText(int score);

// "info depth 5 score cp 35 nodes 12345 nps 617250 time 20 pv e2e4 e7e5 …" for an iteration just
// finished; the pv part is left out when the line holds no move.
std::string IterationInfo(const ChessEngine& engine, int depth, int score, std::int64_t elapsedMs);

// The same for an iteration of the game search, with seldepth and hashfull.
std::string IterationInfo(const IterationReport& report, std::int64_t elapsedMs);

// "info nodes 1234567 nps 1200000 time 1029": progress of a long iteration.
std::string ProgressInfo(std::uint64_t nodes, std::int64_t elapsedMs);
