// uci-match: plays a UCI engine against itself (two processes) at a time control, as a GUI would:
// "position … moves …" and "go wtime … btime … winc … binc …" before every move, the referee's own clock
// running from "go" to "bestmove". Reports results, time losses, illegal or missing replies and the
// depth the engine reached.
//
//   uci-match [--engine PROGRAM] [--games N] [--time SECONDS] [--inc SECONDS] [--max-plies N]
#include "tools/uci-match/EngineProcess.h"
#include "tools/uci-match/MatchGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Short openings so that the games differ; each is played from both sides' point of view in turn.
const char* const Openings[] = {"",          "e2e4 e7e5", "d2d4 d7d5", "c2c4 e7e5", "e2e4 c7c5",
                                "g1f3 d7d5", "e2e4 e7e6", "d2d4 g8f6", "e2e4 c7c6", "b1c3 d7d5"};

struct Settings {
    std::string engine = ZW_ENGINE_PROGRAM;
    int games = 10;
    double timeSeconds = 10;
    double incrementSeconds = 0.1;
    size_t maxPlies = 400;
};

struct Totals {
    int whiteWins = 0, blackWins = 0, draws = 0;
    int timeLosses = 0, illegalMoves = 0, silentEngines = 0;
    long long depthSum = 0, movesSearched = 0;
    int minDepth = 1000, maxDepth = 0;
    long long longestMoveMs = 0;
    long long leastClockLeftMs = 1LL << 40;
};

bool WaitFor(EngineProcess& engine, const std::string& reply, milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        auto line = engine.ReadLine(std::chrono::duration_cast<milliseconds>(end - Clock::now()));
        if (line && *line == reply)
            return true;
    }
    return false;
}

std::unique_ptr<EngineProcess> StartEngine(const std::string& program) {
    auto engine = std::make_unique<EngineProcess>(program);
    engine->Send("uci");
    if (!WaitFor(*engine, "uciok", milliseconds(5000)))
        throw std::runtime_error("no uciok from " + program);
    engine->Send("ucinewgame");
    engine->Send("isready");
    if (!WaitFor(*engine, "readyok", milliseconds(5000)))
        throw std::runtime_error("no readyok from " + program);
    return engine;
}

// The depth of an "info depth N score …" line, or 0.
int DepthOf(const std::string& line) {
    if (line.rfind("info depth ", 0) != 0 || line.find(" score ") == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + 11);
}

void PlayGame(const Settings& s, int number, Totals& totals) {
    std::unique_ptr<EngineProcess> engines[2] = {StartEngine(s.engine), StartEngine(s.engine)};
    MatchGame game;
    const std::string opening = Openings[(number / 2) % std::size(Openings)];
    for (size_t at = 0; at < opening.size();) {
        const size_t end = std::min(opening.find(' ', at), opening.size());
        game.Play(opening.substr(at, end - at));
        at = end + 1;
    }
    const long long increment = static_cast<long long>(s.incrementSeconds * 1000);
    long long clock[2] = {static_cast<long long>(s.timeSeconds * 1000),
                          static_cast<long long>(s.timeSeconds * 1000)};
    long long gameDepthSum = 0, gameMoves = 0;
    std::string result, reason;
    for (;;) {
        if (auto outcome = game.Outcome()) {
            std::tie(result, reason) = *outcome;
            break;
        }
        if (game.Plies() >= s.maxPlies) {
            result = "1/2-1/2", reason = "adjudicated after " + std::to_string(s.maxPlies) + " plies";
            break;
        }
        const int side = game.WhiteToMove() ? 0 : 1;
        EngineProcess& engine = *engines[side];
        engine.Send(game.PositionCommand());
        engine.Send("go wtime " + std::to_string(clock[0]) + " btime " + std::to_string(clock[1]) + " winc " +
                    std::to_string(increment) + " binc " + std::to_string(increment));
        const auto start = Clock::now();
        // The referee waits past the clock's end, to tell a late reply from none.
        const auto deadline = start + milliseconds(clock[side] + 5000);
        std::string move;
        int depth = 0;
        while (Clock::now() < deadline) {
            auto line = engine.ReadLine(std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
            if (!line)
                break;
            if (line->rfind("bestmove ", 0) == 0) {
                move = line->substr(9, line->find(' ', 9) - 9);
                break;
            }
            depth = std::max(depth, DepthOf(*line));
        }
        const long long used = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
        const char* who = side == 0 ? "White" : "Black";
        totals.longestMoveMs = std::max(totals.longestMoveMs, used);
        if (move.empty()) {
            ++totals.silentEngines;
            result = side == 0 ? "0-1" : "1-0", reason = std::string(who) + " gave no move";
            break;
        }
        clock[side] -= used;
        if (clock[side] < 0) {
            ++totals.timeLosses;
            result = side == 0 ? "0-1" : "1-0", reason = std::string(who) + " lost on time";
            break;
        }
        totals.leastClockLeftMs = std::min(totals.leastClockLeftMs, clock[side]);
        clock[side] += increment;
        if (!game.Play(move)) {
            ++totals.illegalMoves;
            result = side == 0 ? "0-1" : "1-0",
            reason = std::string(who) + " played the illegal move " + move;
            break;
        }
        gameDepthSum += depth;
        ++gameMoves;
        totals.minDepth = std::min(totals.minDepth, depth);
        totals.maxDepth = std::max(totals.maxDepth, depth);
    }
    for (auto& engine : engines)
        engine->Send("quit");
    totals.depthSum += gameDepthSum;
    totals.movesSearched += gameMoves;
    (result == "1-0" ? totals.whiteWins : result == "0-1" ? totals.blackWins : totals.draws)++;
    std::printf("game %d: %s (%s), %zu plies, average depth %.2f, clocks left %.1f s / %.1f s\n", number + 1,
                result.c_str(), reason.c_str(), game.Plies(),
                gameMoves ? static_cast<double>(gameDepthSum) / static_cast<double>(gameMoves) : 0.0,
                static_cast<double>(clock[0]) / 1000, static_cast<double>(clock[1]) / 1000);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--engine")
            s.engine = value;
        else if (option == "--games")
            s.games = std::max(1, std::atoi(value.c_str()));
        else if (option == "--time")
            s.timeSeconds = std::atof(value.c_str());
        else if (option == "--inc")
            s.incrementSeconds = std::atof(value.c_str());
        else if (option == "--max-plies")
            s.maxPlies = static_cast<size_t>(std::max(1, std::atoi(value.c_str())));
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::printf("%s against itself, %d games at %g s + %g s\n", s.engine.c_str(), s.games, s.timeSeconds,
                s.incrementSeconds);
    Totals totals;
    try {
        for (int game = 0; game < s.games; ++game)
            PlayGame(s, game, totals);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("results: White %d, Black %d, draws %d\n", totals.whiteWins, totals.blackWins, totals.draws);
    std::printf("time losses: %d, illegal moves: %d, no reply: %d\n", totals.timeLosses, totals.illegalMoves,
                totals.silentEngines);
    std::printf("average depth %.2f over %lld moves (least %d, most %d)\n",
                totals.movesSearched
                    ? static_cast<double>(totals.depthSum) / static_cast<double>(totals.movesSearched)
                    : 0.0,
                totals.movesSearched, totals.movesSearched ? totals.minDepth : 0, totals.maxDepth);
    std::printf("longest move %lld ms, least time left after a move %lld ms\n", totals.longestMoveMs,
                totals.movesSearched ? totals.leastClockLeftMs : 0);
    return totals.timeLosses + totals.illegalMoves + totals.silentEngines == 0 ? 0 : 1;
}
