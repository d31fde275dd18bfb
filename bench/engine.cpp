// Engine speed: perft and search rates, and a fixed list of positions searched at a fixed depth whose node
// total must not change between runs (a changed total means changed search behaviour).
#include "bench/EngineBenchPositions.h"
#include "engine/ChessEngine.h"
#include "gamesearch/EngineNotation.h"
#include "gamesearch/GameSearch.h"
#include "gamesearch/TranspositionTable.h"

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

const char* const StartFen = EngineBenchPositions[0].fen;
const char* const KiwipeteFen = EngineBenchPositions[1].fen;

// The nodes of one run and their rate per second of CPU time.
void ReportNodes(benchmark::State& state, std::uint64_t nodes) {
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes) * state.iterations(), benchmark::Counter::kIsRate);
}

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
    ReportNodes(state, nodes);
}

BENCHMARK_CAPTURE(Perft, Start6, StartFen, 6, 119060324)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Perft, Kiwipete5, KiwipeteFen, 5, 193690690)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bench positions, each searched at depth 6 by a fresh engine (no leftover best line).
const auto& BenchPositions = EngineBenchPositions;
constexpr int BenchDepth = 6;
std::map<std::string, std::uint64_t> NodesByPosition;

// Runs `search` (a fresh engine's search of one bench position) once per iteration and reports its
// nodes.
template <typename SearchOnce> std::uint64_t SearchEachIteration(benchmark::State& state, SearchOnce search) {
    const EngineBenchPosition& bench = BenchPositions[state.range(0)];
    state.SetLabel(bench.name);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<ChessEngine>();
        auto table = std::make_unique<TranspositionTable>(16);
        state.ResumeTiming();
        nodes = search(*engine, *table, Fen(bench.fen));
    }
    ReportNodes(state, nodes);
    return nodes;
}

void Search(benchmark::State& state) {
    NodesByPosition[BenchPositions[state.range(0)].name] = SearchEachIteration(
        state, [](ChessEngine& engine, TranspositionTable&, const BoardPosition& position) {
            engine.FindBestMove(position, BenchDepth);
            benchmark::DoNotOptimize(engine.BestMove());
            return engine.Nodes();
        });
}

BENCHMARK(Search)->DenseRange(0, std::size(BenchPositions) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The UCI program's search over the same positions: its node rate (its own evaluation costs more per
// node than the board's) and how deep a fixed effort reaches.
constexpr int GameSearchDepth = 10;

void GameSearchRate(benchmark::State& state) {
    SearchEachIteration(state,
                        [](ChessEngine& engine, TranspositionTable& table, const BoardPosition& position) {
                            GameSearch search(engine, table);
                            benchmark::DoNotOptimize(search.Run(position, GameHistory{}, GameSearchDepth));
                            return engine.Nodes();
                        });
}

BENCHMARK(GameSearchRate)
    ->DenseRange(0, std::size(BenchPositions) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
