// The text of the engine's "info" lines.
#pragma once

#include "tools/zugwerk-engine/UciSearch.h"

#include <cstdint>
#include <string>

// "cp 35", "mate 3" (the side to move mates in three moves), "mate -2" (it is mated in two).
std::string ScoreText(int score);

// What every line about a search shows: how deep, how far the deepest line reached, and its counters.
struct SearchProgress {
    int depth = 0;
    int selDepth = 0;
    std::uint64_t nodes = 0;
    std::int64_t elapsedMs = 0;
    int hashfull = -1; // per mille of the transposition table in use; below 0: not shown
};

// "info depth 5 seldepth 11 multipv 2 score cp 35 lowerbound nodes 12345 nps 617250 time 20 pv e2e4 …":
// one best line. multipv is shown when `multiPv` is above 0, the bound when the score is only one; the
// pv part is left out when the line holds no move.
std::string LineInfo(const SearchProgress& progress, int multiPv, const RootLine& line);

// "info depth 7 seldepth 15 currmove g1f3 currmovenumber 4 nodes 1234567 nps 1200000 time 1029":
// progress of a long iteration; the root move is left out when there is none yet.
std::string ProgressInfo(const SearchProgress& progress, EngineMove currentMove, int currentNumber);
