// The board's engine link: how long StopThinking takes while the built-in engine is deep in a search,
// and what an idle board with the built-in engine costs (CPU share and hand-overs while nobody plays).
#include "bench/QtBenchmarkMain.h"
#include "board/ChessBrd_p.h"
#include "engine/ChessThread.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/resource.h>

using namespace Zugwerk;

namespace {

using Clock = std::chrono::steady_clock;

// A quiet middlegame, White to move; a depth-8 search of it runs for seconds.
const QString Middlegame = "r bq rk pp  bppp  np n      p     B P     NP N  PPP  PPPR  Q RK ";

void ProcessFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Each iteration starts a depth-8 search, lets it run 50 ms, and times StopThinking alone.
void BM_StopThinkingDuringDepth8Search(benchmark::State& state) {
    TChessBrd b;
    b.SetAnimateMoves(false);
    b.SetSearchDepth(8);
    double longest = 0;
    for (auto _ : state) {
        b.SetPosition(Middlegame);
        b.SetCastlingAllowed(CastleSet{});
        b.SetWhiteToMove(true);
        b.SetComputerPlaysWhite(true);
        while (!b.Thinking())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = Clock::now();
        b.StopThinking();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        longest = std::max(longest, took);
        b.SetComputerPlaysWhite(false);
    }
    state.counters["longest_us"] = longest * 1e6;
}
BENCHMARK(BM_StopThinkingDuringDepth8Search)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// A shown board with the built-in engine started (first paint), the computer playing Black while White
// is to move, over 10 seconds of the event loop: CPU share of the whole process and hand-overs made.
void BM_IdleBoardFor10s(benchmark::State& state) {
    for (auto _ : state) {
        TChessBrd b;
        b.SetComputerPlaysBlack(true);
        b.show();
        ProcessFor(200); // first paint and the engine's first look
        const std::uint64_t handOvers = TChessBrdPrivate::get(b)->EngineThread()->HandOvers();
        const double cpu = CpuSeconds();
        const auto start = Clock::now();
        ProcessFor(10000);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu) / wall;
        state.counters["hand_overs"] =
            double(TChessBrdPrivate::get(b)->EngineThread()->HandOvers() - handOvers);
        state.counters["searches"] = double(TChessBrdPrivate::get(b)->EngineThread()->Searches());
    }
}
BENCHMARK(BM_IdleBoardFor10s)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
