// Engine speed: perft and search rates, and a fixed list of positions searched at a fixed depth whose node
// total must not change between runs (a changed total means changed search behaviour).
#include "engine/ChessEngine.h"
#include "engine/EngineNotation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

BoardPosition Fen(const char* fen) {
    std::string error;
    auto position = ParseFen(fen, error);
    if (!position) {
        std::fprintf(stderr, "bad bench FEN %s: %s\n", fen, error.c_str());
        std::abort();
    }
    return *position;
}

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const KiwipeteFen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

void Perft(benchmark::State& state, const char* fen, int depth, std::uint64_t expected) {
    auto engine = std::make_unique<ChessEngine>();
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        engine->LoadPosition(Fen(fen));
        nodes = engine->Perft(depth);
        if (nodes != expected)
            state.SkipWithError("perft count differs from the published one");
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Perft, Start6, StartFen, 6, 119060324)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Perft, Kiwipete5, KiwipeteFen, 5, 193690690)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bench positions, each searched at depth 6 by a fresh engine (no leftover best line).
struct BenchPosition {
    const char* name;
    const char* fen;
};
const BenchPosition BenchPositions[] = {
    {"Start", StartFen},
    {"Kiwipete", KiwipeteFen},
    {"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"Position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"ItalianGame", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
    {"QueensGambit", "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2Q1RK1 w - - 0 10"},
    {"RookEnding", "8/8/3k4/8/2PK4/8/6r1/1R6 b - - 0 1"},
};
constexpr int BenchDepth = 6;
std::map<std::string, std::uint64_t> NodesByPosition;

void Search(benchmark::State& state) {
    const BenchPosition& bench = BenchPositions[state.range(0)];
    state.SetLabel(bench.name);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<ChessEngine>();
        state.ResumeTiming();
        engine->FindBestMove(Fen(bench.fen), BenchDepth);
        nodes = engine->Nodes();
        benchmark::DoNotOptimize(engine->BestMove());
    }
    NodesByPosition[bench.name] = nodes;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(Search)->DenseRange(0, std::size(BenchPositions) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (NodesByPosition.size() == std::size(BenchPositions)) {
        std::uint64_t total = 0;
        for (const auto& [name, nodes] : NodesByPosition)
            total += nodes;
        std::printf("Node total of the %zu bench positions at depth %d: %llu\n", std::size(BenchPositions),
                    BenchDepth, static_cast<unsigned long long>(total));
    }
    return 0;
}
