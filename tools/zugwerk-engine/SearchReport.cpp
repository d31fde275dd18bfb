#include "tools/zugwerk-engine/SearchReport.h"

#include "gamesearch/EngineNotation.h"

#include <algorithm>

namespace {

std::string Counters(const SearchProgress& p) {
    const std::uint64_t ms = static_cast<std::uint64_t>(std::max<std::int64_t>(p.elapsedMs, 0));
    const std::uint64_t nps = p.nodes * 1000 / std::max<std::uint64_t>(ms, 1);
    std::string text =
        "nodes " + std::to_string(p.nodes) + " nps " + std::to_string(nps) + " time " + std::to_string(ms);
    if (p.hashfull >= 0)
        text += " hashfull " + std::to_string(p.hashfull);
    return text;
}

std::string Depths(const SearchProgress& p) {
    // The deepest ply counts the root as 0, so a search of depth d reaches at least ply d.
    return "depth " + std::to_string(p.depth) + " seldepth " + std::to_string(std::max(p.selDepth, p.depth));
}

} // namespace

std::string ScoreText(int score) {
    // Mated at ply p scores p − EngineInfinity: p plies are p / 2 moves of the mated side, rounded up for
    // the side that mates.
    if (score >= EngineMateRange)
        return "mate " + std::to_string((EngineInfinity - score + 1) / 2);
    if (score <= -EngineMateRange)
        return "mate -" + std::to_string((EngineInfinity + score) / 2);
    return "cp " + std::to_string(score);
}

std::string LineInfo(const SearchProgress& progress, int multiPv, const RootLine& line) {
    std::string text = "info " + Depths(progress);
    if (multiPv > 0)
        text += " multipv " + std::to_string(multiPv);
    text += " score " + ScoreText(line.score);
    if (line.bound == ScoreBound::Lower)
        text += " lowerbound";
    else if (line.bound == ScoreBound::Upper)
        text += " upperbound";
    text += ' ' + Counters(progress);
    if (!line.pv.empty()) {
        text += " pv";
        for (EngineMove m : line.pv)
            text += ' ' + MoveToUci(m);
    }
    return text;
}

std::string ProgressInfo(const SearchProgress& progress, EngineMove currentMove, int currentNumber) {
    std::string text = "info " + Depths(progress);
    if (currentMove != 0)
        text += " currmove " + MoveToUci(currentMove) + " currmovenumber " + std::to_string(currentNumber);
    return text + ' ' + Counters(progress);
}
