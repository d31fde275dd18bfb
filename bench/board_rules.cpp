// Cost of the board's rules: the mate/stalemate search after a move and a whole move late in a game.
#include "board/rules/ChessGame.h"

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>

using namespace Zugwerk;

namespace {

std::string Placement(const std::string& fen) {
    std::string out;
    for (char c : fen) {
        if (c >= '1' && c <= '8')
            out.append(std::size_t(c - '0'), ' ');
        else if (c != '/')
            out.push_back(c);
    }
    return out;
}

// Every pair the piece's movement could reach, then the board's full legality test on each: the list
// of all legal moves, made the ordinary way. HasLegalMove is compared against this.
int CountLegalMoves(const ChessGame& g) {
    int count = 0;
    const int side = g.WhiteToMove() ? 1 : 0;
    for (int from = 1; from <= 64; ++from) {
        const Square f = ToSquare(from);
        if (g.ColorOf(f) != side)
            continue;
        const char kind = char(g.PieceAt(f) | 32);
        for (int to = 1; to <= 64; ++to) {
            const Square t = ToSquare(to);
            const int df = std::abs(FileOf(t) - FileOf(f)), dr = std::abs(RankOf(t) - RankOf(f));
            const bool reachable =
                (kind == 'p' && df <= 1 && dr >= 1 && dr <= 2) || (kind == 'n' && df * dr == 2) ||
                (kind == 'b' && df == dr) || (kind == 'r' && (df == 0 || dr == 0)) ||
                (kind == 'q' && (df == dr || df == 0 || dr == 0)) || (kind == 'k' && df <= 2 && dr <= 1);
            if (reachable && g.IsLegalMove(f, t))
                ++count;
        }
    }
    return count;
}

// Sam Loyd's ten-move stalemate: Black has fifteen pieces and not one move.
void SetStalemate(ChessGame& g) {
    g.SetPosition(Placement("5bnr/4p1pq/4Qpkr/7p/7P/4P3/PPPP1PPP/RNB1KBNR"));
    g.SetWhiteToMove(false);
}

void BM_HasLegalMove_Stalemate(benchmark::State& state) {
    ChessGame g;
    SetStalemate(g);
    if (g.HasLegalMove())
        throw std::logic_error("not a stalemate");
    for (auto _ : state)
        benchmark::DoNotOptimize(g.HasLegalMove());
}
BENCHMARK(BM_HasLegalMove_Stalemate);

void BM_AllLegalMoves_Stalemate(benchmark::State& state) {
    ChessGame g;
    SetStalemate(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLegalMoves(g));
}
BENCHMARK(BM_AllLegalMoves_Stalemate);

// Every pair of squares through IsLegalMove, the plain reading of the rule, for comparison.
void BM_AllPairs_Stalemate(benchmark::State& state) {
    ChessGame g;
    SetStalemate(g);
    for (auto _ : state) {
        bool any = false;
        for (int f = 1; f <= 64; ++f)
            for (int t = 1; t <= 64; ++t)
                any |= g.IsLegalMove(ToSquare(f), ToSquare(t));
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_AllPairs_Stalemate);

void BM_HasLegalMove_Start(benchmark::State& state) {
    ChessGame g;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.HasLegalMove());
}
BENCHMARK(BM_HasLegalMove_Start);

void BM_AllLegalMoves_Start(benchmark::State& state) {
    ChessGame g;
    if (CountLegalMoves(g) != 20)
        throw std::logic_error("start position should have 20 moves");
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLegalMoves(g));
}
BENCHMARK(BM_AllLegalMoves_Start);

// A game of random legal moves that is still going after 199 full moves; Black's 199th move made.
struct LongGame {
    ChessGame game;
    Square from = Square::None, to = Square::None; // White's 200th move
};

const LongGame& GameAtMove200() {
    static const LongGame* made = [] {
        for (unsigned seed = 1;; ++seed) {
            auto* lg = new LongGame;
            std::mt19937 rng(seed);
            bool ok = true;
            for (int ply = 0; ply < 399 && ok; ++ply) {
                std::vector<std::pair<int, int>> moves;
                for (int f = 1; f <= 64; ++f)
                    for (int t = 1; t <= 64; ++t)
                        if (lg->game.IsLegalMove(ToSquare(f), ToSquare(t)))
                            moves.push_back({f, t});
                if (moves.empty()) {
                    ok = false;
                    break;
                }
                const auto m = moves[rng() % moves.size()];
                lg->game.PerformMove(ToSquare(m.first), ToSquare(m.second));
            }
            if (ok && lg->game.CurrentMove() == 200 && lg->game.HasLegalMove()) {
                for (int f = 1; f <= 64 && lg->from == Square::None; ++f)
                    for (int t = 1; t <= 64; ++t)
                        if (lg->game.IsLegalMove(ToSquare(f), ToSquare(t))) {
                            lg->from = ToSquare(f);
                            lg->to = ToSquare(t);
                            break;
                        }
                return lg;
            }
            delete lg;
        }
    }();
    return *made;
}

void BM_PerformMove_Move200(benchmark::State& state) {
    const LongGame& base = GameAtMove200();
    for (auto _ : state) {
        state.PauseTiming();
        ChessGame g = base.game;
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.PerformMove(base.from, base.to));
    }
}
BENCHMARK(BM_PerformMove_Move200);

} // namespace

BENCHMARK_MAIN();
