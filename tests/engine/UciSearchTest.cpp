// The UCI program's root loop over the game search: each line's value agrees with its move searched
// alone, the moves asked for, the best lines in order, bounds that hold, and what a stop in the middle of
// an iteration leaves.
#include "TestPositions.h"

#include "tools/zugwerk-engine/UciSearch.h"

#include <algorithm>
#include <memory>

namespace {

const int DeepestChecked = Sanitized ? 3 : 4;
// Root bounds need a score that moves between iterations, which takes a few more of them.
const int BoundsChecked = DeepestChecked + 2;
// How far a score may move with what the table holds from other searches of the same position.
const int TableNoise = 5;

std::vector<EngineMove> LegalMoves(ChessEngine& engine, const BoardPosition& position) {
    engine.LoadPosition(position);
    engine.GenerateMoves();
    std::vector<EngineMove> moves;
    for (int i = engine.MoveListStart[0]; i < engine.MoveListEnd[0]; ++i) {
        const EngineMove m = engine.MoveStack[i].move;
        if (engine.DoMove(m)) {
            engine.UndoMove();
            moves.push_back(m);
        }
    }
    return moves;
}

// Each search on an engine and an empty table of its own, so that one search's results never depend on
// what another left behind.
struct Searcher {
    std::unique_ptr<ChessEngine> engine = std::make_unique<ChessEngine>();
    std::unique_ptr<TranspositionTable> table = std::make_unique<TranspositionTable>(1);
    UciSearch search{*engine, *table};
};

UciSearchResult Search(const BoardPosition& position, int depth, int lines = 1,
                       std::vector<EngineMove> only = {}, UciSearchHooks hooks = {}) {
    Searcher searcher;
    UciSearchSettings settings;
    settings.maxDepth = depth;
    settings.lines = lines;
    settings.searchMoves = std::move(only);
    // The checks compare scores of one position searched in different windows; only an unpruned search
    // gives the same value in each.
    settings.pruning = false;
    return searcher.search.Run(position, settings, hooks);
}

UciSearchSettings UpTo(int depth) {
    UciSearchSettings settings;
    settings.maxDepth = depth;
    settings.pruning = false;
    return settings;
}

// Whether `pv` can be played from `position`, one legal move after the other.
bool PlayableLine(const BoardPosition& position, const std::vector<EngineMove>& pv) {
    auto engine = std::make_unique<ChessEngine>();
    BoardPosition at = position;
    for (EngineMove m : pv) {
        const std::vector<EngineMove> legal = LegalMoves(*engine, at);
        if (std::find(legal.begin(), legal.end(), m) == legal.end())
            return false;
        engine->DoMove(m);
        at = engine->CurrentPosition();
    }
    return true;
}

class RootSearch : public ::testing::TestWithParam<NamedFen> {};

TEST_P(RootSearch, EachIterationEndsWithAnExactPlayableLine) {
    // The value of an iteration is the value of its best move: searched alone (searchmoves) on an empty
    // table to the same depth, that move scores the same up to the few centipawns by which entries the
    // other root moves left in the table can shift a score. A root loop that kept the score of another
    // move or of an earlier iteration, or a line that cannot be played, fails here.
    const BoardPosition position = FenPosition(GetParam().fen);
    auto scratch = std::make_unique<ChessEngine>();
    if (LegalMoves(*scratch, position).empty())
        GTEST_SKIP() << "no legal move";
    std::vector<RootLine> best;
    UciSearchHooks hooks;
    hooks.iterationDone = [&](int, const std::vector<RootLine>& lines) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bound, ScoreBound::Exact);
        best.push_back(lines[0]);
    };
    const UciSearchResult result = Search(position, DeepestChecked, 1, {}, hooks);
    ASSERT_EQ(best.size(), static_cast<size_t>(DeepestChecked));
    EXPECT_EQ(result.depth, DeepestChecked);
    EXPECT_FALSE(result.improved);
    EXPECT_EQ(result.lines[0].move, best.back().move);
    for (size_t d = 0; d < best.size(); ++d) {
        const RootLine& line = best[d];
        ASSERT_FALSE(line.pv.empty());
        EXPECT_EQ(line.pv[0], line.move);
        EXPECT_TRUE(PlayableLine(position, line.pv)) << "depth " << d + 1;
    }
    const UciSearchResult alone = Search(position, DeepestChecked, 1, {best.back().move});
    EXPECT_NEAR(alone.lines[0].score, best.back().score, TableNoise) << MoveToUci(best.back().move);
}

TEST_P(RootSearch, MultiPvLinesAreTheBestMovesEachScoredAlone) {
    const BoardPosition position = FenPosition(GetParam().fen);
    auto scratch = std::make_unique<ChessEngine>();
    const std::vector<EngineMove> moves = LegalMoves(*scratch, position);
    if (moves.size() < 2)
        GTEST_SKIP() << "fewer than two legal moves";
    const int depth = DeepestChecked - 1;
    // Each move searched on its own gives its exact score at this depth.
    std::vector<int> alone;
    for (EngineMove m : moves) {
        const UciSearchResult one = Search(position, depth, 1, {m});
        ASSERT_EQ(one.lines.size(), 1u);
        EXPECT_EQ(one.lines[0].move, m);
        alone.push_back(one.lines[0].score);
    }
    std::vector<int> best = alone;
    std::sort(best.begin(), best.end(), std::greater<int>());
    const size_t lines = std::min<size_t>(3, moves.size());
    const UciSearchResult result = Search(position, depth, static_cast<int>(lines));
    ASSERT_EQ(result.lines.size(), lines);
    for (size_t k = 0; k < lines; ++k) {
        const RootLine& line = result.lines[k];
        EXPECT_EQ(line.score, best[k]) << "line " << k + 1;
        const size_t index =
            static_cast<size_t>(std::find(moves.begin(), moves.end(), line.move) - moves.begin());
        ASSERT_LT(index, moves.size());
        EXPECT_EQ(alone[index], line.score) << MoveToUci(line.move);
        ASSERT_FALSE(line.pv.empty());
        EXPECT_EQ(line.pv[0], line.move);
    }
}

TEST_P(RootSearch, BoundsReportedWithinAnIterationHoldForItsValue) {
    // An upper bound is reported for the first move when it fails its window low, a lower bound when a
    // move fails high or beats the best so far: the iteration's final value must agree with each.
    const BoardPosition position = FenPosition(GetParam().fen);
    struct Seen {
        int depth;
        RootLine line;
    };
    std::vector<Seen> bounds;
    std::vector<int> values = {0};
    UciSearchHooks hooks;
    hooks.boundFound = [&](int depth, const RootLine& line) { bounds.push_back({depth, line}); };
    hooks.iterationDone = [&](int, const std::vector<RootLine>& lines) { values.push_back(lines[0].score); };
    Search(position, BoundsChecked, 1, {}, hooks);
    for (const Seen& seen : bounds) {
        ASSERT_LT(static_cast<size_t>(seen.depth), values.size());
        const int value = values[static_cast<size_t>(seen.depth)];
        if (seen.line.bound == ScoreBound::Lower)
            EXPECT_GE(value, seen.line.score) << "depth " << seen.depth;
        else if (seen.line.bound == ScoreBound::Upper)
            EXPECT_LE(value, seen.line.score) << "depth " << seen.depth;
        else
            ADD_FAILURE() << "an exact score reported as a bound";
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, RootSearch, ::testing::ValuesIn(VariedPositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RootSearch, BothKindsOfBoundOccur) {
    // Over the varied positions the first move's window fails both ways somewhere, and later moves beat
    // the first: otherwise the bound lines above would check nothing.
    int upper = 0, lower = 0;
    for (const NamedFen& row : VariedPositions) {
        UciSearchHooks hooks;
        hooks.boundFound = [&](int, const RootLine& line) {
            upper += line.bound == ScoreBound::Upper;
            lower += line.bound == ScoreBound::Lower;
        };
        Search(FenPosition(row.fen), BoundsChecked, 1, {}, hooks);
    }
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

TEST(RootSearch, OnlyTheMovesAskedForAreSearched) {
    // Rd8 mates at once; the search may not play it when only the pawn moves are allowed.
    const BoardPosition position = FenPosition("6k1/5ppp/8/8/8/8/6PP/3R2K1 w - - 0 1");
    auto scratch = std::make_unique<ChessEngine>();
    scratch->LoadPosition(position);
    const std::vector<EngineMove> allowed = {*FindLegalMove(*scratch, "g2g3"),
                                             *FindLegalMove(*scratch, "h2h3")};
    const UciSearchResult result = Search(position, 3, 2, allowed);
    ASSERT_EQ(result.lines.size(), 2u);
    for (const RootLine& line : result.lines)
        EXPECT_TRUE(line.move == allowed[0] || line.move == allowed[1]) << MoveToUci(line.move);
    EXPECT_EQ(MoveToUci(Search(position, 3).lines[0].move), "d1d8");
}

// A position whose best move at depth 2 is not the one of depth 1 (the queen may not take the pawn).
BoardPosition ChangingPosition(EngineMove& first, EngineMove& second) {
    for (const NamedFen& row : VariedPositions) {
        const BoardPosition position = FenPosition(row.fen);
        const UciSearchResult one = Search(position, 1), two = Search(position, 2);
        if (!one.lines.empty() && one.lines[0].move != two.lines[0].move) {
            first = one.lines[0].move;
            second = two.lines[0].move;
            return position;
        }
    }
    ADD_FAILURE() << "no position changes its mind from depth 1 to 2";
    return {};
}

TEST(RootSearch, StopAfterABetterMoveOfTheNextIterationPlaysIt) {
    EngineMove first = 0, second = 0;
    const BoardPosition position = ChangingPosition(first, second);
    ASSERT_NE(first, 0u);
    Searcher searcher;
    ChessEngine* engine = searcher.engine.get();
    UciSearch& search = searcher.search;
    UciSearchHooks hooks;
    // Stopped the moment depth 2 has a move better than the first one: its score is a lower bound.
    hooks.boundFound = [&](int depth, const RootLine& line) {
        if (depth == 2 && line.move != first)
            engine->StopRequested.store(true);
    };
    const UciSearchResult result = search.Run(position, UpTo(3), hooks);
    EXPECT_EQ(result.depth, 1);
    EXPECT_TRUE(result.improved);
    ASSERT_FALSE(result.lines.empty());
    EXPECT_NE(result.lines[0].move, first);
    EXPECT_EQ(result.lines[0].bound, ScoreBound::Lower);
}

TEST(RootSearch, StopBeforeAnythingBetterKeepsTheLastIterationsMove) {
    const BoardPosition position = FenPosition(VariedPositions[1].fen);
    const EngineMove atTwo = Search(position, 2).lines[0].move;
    Searcher searcher;
    ChessEngine* engine = searcher.engine.get();
    UciSearch& search = searcher.search;
    UciSearchHooks hooks;
    // Stopped while depth 3 searches its second root move.
    hooks.rootMoveStarted = [&](int depth, EngineMove, int number) {
        if (depth == 3 && number == 2)
            engine->StopRequested.store(true);
    };
    const UciSearchResult result = search.Run(position, UpTo(5), hooks);
    EXPECT_EQ(result.depth, 2);
    EXPECT_FALSE(result.improved);
    EXPECT_EQ(result.lines[0].move, atTwo);
}

TEST(RootSearch, StoppedInTheFirstIterationPlaysTheBestMoveSearched) {
    // Mate in one stands third in the engine's order here or later; once it has been searched it is
    // played, even though the first iteration never finished.
    const BoardPosition position = FenPosition("6k1/5ppp/8/8/8/8/6PP/3R2K1 w - - 0 1");
    Searcher searcher;
    ChessEngine* engine = searcher.engine.get();
    UciSearch& search = searcher.search;
    int searched = 0;
    EngineMove mate = 0;
    UciSearchHooks hooks;
    hooks.rootMoveStarted = [&](int, EngineMove m, int) {
        if (MoveToUci(m) == "d1d8")
            mate = m;
        else if (mate != 0 && ++searched == 1)
            engine->StopRequested.store(true);
    };
    const UciSearchResult result = search.Run(position, UpTo(3), hooks);
    ASSERT_NE(mate, 0u);
    EXPECT_EQ(result.depth, 0);
    EXPECT_EQ(result.lines[0].move, mate);
}

} // namespace
