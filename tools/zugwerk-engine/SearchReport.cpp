#include "tools/zugwerk-engine/SearchReport.h"

#include "engine/EngineNotation.h"

#include <algorithm>

namespace {

std::string Counters(std::uint64_t nodes, std::int64_t elapsedMs) {
    const std::uint64_t ms = static_cast<std::uint64_t>(std::max<std::int64_t>(elapsedMs, 0));
    const std::uint64_t nps = nodes * 1000 / std::max<std::uint64_t>(ms, 1);
    return "nodes " + std::to_string(nodes) + " nps " + std::to_string(nps) + " time " + std::to_string(ms);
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

std::string IterationInfo(const ChessEngine& engine, int depth, int score, std::int64_t elapsedMs) {
    std::string line = "info depth " + std::to_string(depth) + " score " + ScoreText(score) + ' ' +
                       Counters(engine.Nodes(), elapsedMs);
    const int length = std::clamp(engine.PvLength[0], 0, EngineMaxPly);
    if (length > 0) {
        line += " pv";
        for (int j = 0; j < length; ++j)
            line += ' ' + MoveToUci(engine.PrincipalVariation[0][j]);
    }
    return line;
}

std::string IterationInfo(const IterationReport& report, std::int64_t elapsedMs) {
    std::string line = "info depth " + std::to_string(report.depth) + " seldepth " +
                       std::to_string(report.selDepth) + " score " + ScoreText(report.score) + ' ' +
                       Counters(report.nodes, elapsedMs) + " hashfull " + std::to_string(report.hashfull);
    if (!report.pv.empty()) {
        line += " pv";
        for (EngineMove m : report.pv)
            line += ' ' + MoveToUci(m);
    }
    return line;
}

std::string ProgressInfo(std::uint64_t nodes, std::int64_t elapsedMs) {
    return "info " + Counters(nodes, elapsedMs);
}
