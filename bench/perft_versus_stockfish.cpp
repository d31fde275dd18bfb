// Perft rate of the engine core side by side with stockfish's `go perft` on the seven published perft
// positions, in one run. Both rates are in CPU time (ours: this thread's; stockfish's: its process's, from
// /proc), so other load on the machine does not tilt the ratio. Prints a table with both rates and the
// ratio; a position whose counts differ from the published one is an error.
#include "engine/ChessEngine.h"
#include "gamesearch/EngineNotation.h"
#include "tools/uci-match/EngineProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// Depths chosen so that each count takes our core about a second or more.
const PerftCase Cases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 119060324},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 193690690},
    {"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7, 178633661},
    {"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292},
    {"Position4Mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 5, 15833292},
    {"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 89941194},
    {"Position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 5, 164075551},
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// User plus system time of a process so far, from /proc/<pid>/stat.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: count fields after its closing parenthesis.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string FindStockfish() {
    if (const char* given = std::getenv("ZW_STOCKFISH"))
        return given;
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/games";
    std::istringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/stockfish").c_str(), X_OK) == 0)
            return dir + "/stockfish";
    return {};
}

struct Row {
    const char* name;
    double ours = 0, theirs = 0; // nodes per CPU second
};
std::vector<Row> Rows;

void PerftSideBySide(benchmark::State& state) {
    const PerftCase& c = Cases[state.range(0)];
    state.SetLabel(c.name);
    const std::string stockfish = FindStockfish();
    if (stockfish.empty()) {
        state.SkipWithError("stockfish not found (install the Debian package or set ZW_STOCKFISH)");
        for (auto _ : state) {
        }
        return;
    }
    std::string error;
    const auto position = ParseFen(c.fen, error);
    auto engine = std::make_unique<ChessEngine>();
    Row row{c.name};
    for (auto _ : state) {
        engine->LoadPosition(*position);
        const double start = ThreadCpuSeconds();
        const std::uint64_t nodes = engine->Perft(c.depth);
        const double used = ThreadCpuSeconds() - start;
        if (nodes != c.nodes)
            state.SkipWithError("our perft count differs from the published one");
        row.ours = static_cast<double>(nodes) / used;

        EngineProcess peer(stockfish);
        peer.Send("uci");
        peer.Send("isready");
        for (auto line = peer.ReadLine(std::chrono::seconds(10)); line && *line != "readyok";
             line = peer.ReadLine(std::chrono::seconds(10))) {
        }
        peer.Send(std::string("position fen ") + c.fen);
        const double before = ProcessCpuSeconds(peer.Pid());
        peer.Send("go perft " + std::to_string(c.depth));
        std::uint64_t theirNodes = 0;
        for (auto line = peer.ReadLine(std::chrono::seconds(120)); line;
             line = peer.ReadLine(std::chrono::seconds(120)))
            if (line->rfind("Nodes searched: ", 0) == 0) {
                theirNodes = std::stoull(line->substr(16));
                break;
            }
        const double theirsUsed = ProcessCpuSeconds(peer.Pid()) - before;
        peer.Send("quit");
        if (theirNodes != c.nodes)
            state.SkipWithError("stockfish's perft count differs from the published one");
        row.theirs = static_cast<double>(theirNodes) / theirsUsed;
    }
    state.counters["nodes"] = static_cast<double>(c.nodes);
    state.counters["ours Mnps"] = row.ours * 1e-6;
    state.counters["stockfish Mnps"] = row.theirs * 1e-6;
    state.counters["ratio"] = row.ours / row.theirs;
    Rows.push_back(row);
}

BENCHMARK(PerftSideBySide)->DenseRange(0, std::size(Cases) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Rows.empty())
        return 0;
    std::printf("\n%-18s %14s %16s %7s\n", "position", "ours (Mnps)", "stockfish (Mnps)", "ratio");
    double ours = 0, theirs = 0;
    for (const Row& r : Rows) {
        std::printf("%-18s %14.1f %16.1f %7.2f\n", r.name, r.ours * 1e-6, r.theirs * 1e-6, r.ours / r.theirs);
        ours += r.ours;
        theirs += r.theirs;
    }
    std::printf("%-18s %14.1f %16.1f %7.2f\n", "mean", ours * 1e-6 / static_cast<double>(Rows.size()),
                theirs * 1e-6 / static_cast<double>(Rows.size()), ours / theirs);
    return 0;
}
