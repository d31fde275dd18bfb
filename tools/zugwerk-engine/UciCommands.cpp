/*
 * Turns a command line into words, and the words of "go" into GoLimits. SplitWords cuts at blanks,
 * tabs and carriage returns. ParseCount reads each number, holding huge ones at a bound. ParseGo
 * walks the words once, taking a flag, a run of moves, or a parameter and its number, and records
 * a note for any word it cannot use instead of failing.
 */
#include "tools/zugwerk-engine/UciCommands.h"

#include <algorithm>
#include <array>

namespace {

// Comparing against (CountBound − digit) / 10 keeps value * 10 + digit at most CountBound, so the
// int64 never overflows, and its negation fits as well.
constexpr std::int64_t CountBound = std::int64_t{1} << 62;

// Parameters of "go" that take a number.
constexpr std::array<std::string_view, 10> NumberWords = {"wtime",    "btime", "winc",  "binc", "movestogo",
                                                          "movetime", "nodes", "depth", "mate", "perft"};

// Marks where a searchmoves list ends and whether a word is a known parameter; the three flag
// words count too.
bool IsGoWord(std::string_view word) {
    return std::find(NumberWords.begin(), NumberWords.end(), word) != NumberWords.end() ||
           word == "infinite" || word == "ponder" || word == "searchmoves";
}

// Clamps in 64 bits before narrowing, so 5000000000 becomes `high` instead of wrapping.
int ClampToInt(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

} // namespace

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        // Skipping '\r' keeps a CRLF line from yielding a trailing "\r" word; a blank line gives
        // no words.
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at)
            words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::optional<std::int64_t> ParseCount(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Once the value is held at CountBound it stays there, since CountBound exceeds every
        // later threshold.
        value = value > (CountBound - digit) / 10 ? CountBound : value * 10 + digit;
    }
    return negative ? -value : value;
}

ParsedGo ParseGo(const std::vector<std::string>& words) {
    ParsedGo parsed;
    GoLimits& limits = parsed.limits;
    auto note = [&](std::string text) { parsed.notes.push_back(std::move(text)); };
    // Starts at 1 to skip "go" itself.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "infinite") {
            limits.infinite = true;
            continue;
        }
        if (word == "ponder") {
            limits.ponder = true;
            continue;
        }
        if (word == "searchmoves") {
            // The moves run to the next parameter; which of them are legal is for the search to say.
            while (i + 1 < words.size() && !IsGoWord(words[i + 1]))
                limits.searchMoves.push_back(words[++i]);
            continue;
        }
        if (!IsGoWord(word)) {
            note("unknown go parameter: " + word);
            continue;
        }
        // When the number is missing, the next word is not consumed, so in "go depth wtime 100"
        // wtime is still read.
        const std::optional<std::int64_t> value =
            i + 1 < words.size() ? ParseCount(words[i + 1]) : std::optional<std::int64_t>{};
        if (!value) {
            note("go " + word + " needs a number");
            continue;
        }
        ++i;
        const std::int64_t v = *value;
        // A clock may already be past zero; a huge one is still a huge one, not an overflow later on.
        const std::int64_t time = std::clamp<std::int64_t>(v, 0, MaxGoTimeMs);
        if (word == "wtime") {
            limits.whiteTime = time;
        } else if (word == "btime") {
            limits.blackTime = time;
        } else if (word == "winc") {
            limits.whiteIncrement = time;
        } else if (word == "binc") {
            limits.blackIncrement = time;
        } else if (word == "movestogo") {
            limits.movesToGo = ClampToInt(v, 0, 1000);
        } else if (word == "movetime") {
            limits.moveTime = time;
        } else if (word == "nodes") {
            // A negative count becomes 0, which is still a set limit; the budget raises it to 1.
            limits.nodes = static_cast<std::uint64_t>(std::max<std::int64_t>(v, 0));
        } else if (word == "depth") {
            const int depth = ClampToInt(v, 1, MaxSearchDepth);
            // Depth 50 is kept as 32 and depth 0 as 1, each with a note.
            if (depth != v)
                note("depth limited to " + std::to_string(depth));
            limits.depth = depth;
        } else if (word == "mate") {
            if (v < 1)
                note("go mate needs a number of moves from 1 on");
            else
                limits.mate = ClampToInt(v, 1, 1000);
        } else if (word == "perft") {
            // An out-of-range depth still consumes its number but leaves perft unset.
            const bool valid = v >= 1 && v <= MaxPerftDepth;
            if (!valid)
                note("go perft needs a depth from 1 to " + std::to_string(MaxPerftDepth));
            if (valid)
                limits.perft = static_cast<int>(v);
        }
    }
    return parsed;
}
