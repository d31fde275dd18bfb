// Reading the words of a command line and the parameters of "go". Nothing here touches the engine:
// bad or odd input becomes notes for "info string" lines and sensible values, never an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Depth limits: searches as deep as the game search's ply tables allow (with the transposition table
// and pruning an analysis reaches the teens within seconds), counts as far as they end in reasonable
// time.
inline constexpr int MaxSearchDepth = 32;
inline constexpr int DefaultSearchDepth = 6;
inline constexpr int MaxPerftDepth = 9;

// The words of a line, split at blanks and tabs.
std::vector<std::string> SplitWords(std::string_view line);

// A whole decimal number with an optional sign ("+2", "-150"); values beyond ±2^62 are held at that
// bound, so a huge number is a huge value rather than an error. Nothing for anything else.
std::optional<std::int64_t> ParseCount(std::string_view text);

// Longest time "go" takes in: far beyond any game (about 35 years), small enough that sums and products of
// budgets cannot overflow.
inline constexpr std::int64_t MaxGoTimeMs = std::int64_t{1} << 40;

// What "go" asks for. Times are milliseconds, within 0..MaxGoTimeMs.
struct GoLimits {
    std::optional<std::int64_t> whiteTime, blackTime; // wtime, btime: left on the clock
    std::int64_t whiteIncrement = 0, blackIncrement = 0;
    int movesToGo = 0; // 0: not given (sudden death or increment only)
    std::optional<std::int64_t> moveTime;
    std::optional<std::uint64_t> nodes;
    std::optional<int> depth; // held within 1..MaxSearchDepth
    std::optional<int> mate;  // mate in this many moves, at least 1
    bool infinite = false;
    bool ponder = false;
    std::vector<std::string> searchMoves; // the words after "searchmoves", as written
    // "go perft N": a count of move sequences, not a search. A missing or out-of-range depth gives a note
    // and no count: the go is then a search by its other parameters, so it still gets its bestmove.
    std::optional<int> perft;

    bool operator==(const GoLimits&) const = default;
};

struct ParsedGo {
    GoLimits limits;
    std::vector<std::string> notes; // each becomes one "info string" line
};

// Reads "go" and its parameters (words[0] is "go"). Unknown words, missing or bad numbers and values
// outside their range give a note; the rest of the line is still read.
ParsedGo ParseGo(const std::vector<std::string>& words);
