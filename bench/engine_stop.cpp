// Stop latency: how long a search takes to end once asked, in the engine itself and through the UCI
// front end from the "stop" line to the "bestmove" line. Each search is stopped 20 ms after it began,
// in a middle game at depth 8 and in a position where one capture search runs for minutes.
#include "engine/ChessEngine.h"
#include "gamesearch/EngineNotation.h"
#include "tools/zugwerk-engine/UciSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const char* const Middlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
const char* const QueenThicket = "k7/8/1qqqqqqq/1QQQQQQQ/1qqqqqqq/1QQQQQQQ/8/7K w - - 0 1";

BoardPosition Fen(const char* fen) {
    std::string error;
    return *ParseFen(fen, error);
}

void EngineStop(benchmark::State& state, const char* fen, int depth) {
    auto engine = std::make_unique<ChessEngine>();
    for (auto _ : state) {
        engine->StopRequested = false;
        std::thread search([&] { engine->FindBestMove(Fen(fen), depth); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto asked = Clock::now();
        engine->StopRequested = true;
        search.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - asked).count());
    }
}

BENCHMARK_CAPTURE(EngineStop, Middlegame, Middlegame, 8)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(EngineStop, CaptureSearch, QueenThicket, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

void UciStop(benchmark::State& state, const char* fen) {
    std::mutex m;
    std::condition_variable answered;
    int moves = 0;
    UciOutput output([&](const std::string& line) {
        if (line.rfind("bestmove", 0) == 0) {
            std::lock_guard lock(m);
            ++moves;
            answered.notify_all();
        }
    });
    SteadyUciClock clock;
    UciSession session(output, clock);
    session.Receive(std::string("position fen ") + fen);
    for (auto _ : state) {
        const int before = moves;
        session.Receive("go infinite");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto asked = Clock::now();
        session.Receive("stop");
        std::unique_lock lock(m);
        answered.wait(lock, [&] { return moves > before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - asked).count());
    }
}

BENCHMARK_CAPTURE(UciStop, Middlegame, Middlegame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(UciStop, CaptureSearch, QueenThicket)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
