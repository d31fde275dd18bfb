// When a search stops, decided by the stop rules alone: each is told the time, so every limit is checked
// at its exact millisecond without running a search.
#include "tools/zugwerk-engine/SearchStopRules.h"

#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

namespace {

// The rules of a search by `go` for White, counted from 0, its first iteration begun at `searchStart`.
SearchStopRules RulesFor(const std::string& go, std::int64_t searchStart = 0) {
    return SearchStopRules(BudgetFor(ParseGo(SplitWords(go)).limits, true, 30), 0, searchStart);
}

// "go wtime 3000 btime 3000": 2,970 ms usable over 30 moves, a target of 99: no new iteration from 49 ms
// on, the running one stopped at 297 ms, an unfinished first iteration at 2,970 ms.
const char* const ThreeSeconds = "go wtime 3000 btime 3000";

struct PollCase {
    const char* go;
    std::int64_t now;
    std::uint64_t nodes;
    bool firstDone;
    std::uint64_t expected; // nodes before the next look; 0: stop now
};

class DuringAnIteration : public ::testing::TestWithParam<PollCase> {};

TEST_P(DuringAnIteration, StopsAtItsLimit) {
    const PollCase c = GetParam();
    EXPECT_EQ(RulesFor(c.go).NodesBeforeNextLook(c.now, c.nodes, c.firstDone), c.expected)
        << c.go << " at " << c.now << " ms, " << c.nodes << " nodes";
}

constexpr std::uint64_t Poll = SearchStopRules::PollInterval;
constexpr std::uint64_t Long = 1000000000;

INSTANTIATE_TEST_SUITE_P(
    Limits, DuringAnIteration,
    ::testing::Values(
        // A move time is the hard limit; the first iteration may run a second past it.
        PollCase{"go movetime 1000", 999, 0, true, Poll}, PollCase{"go movetime 1000", 1000, 0, true, 0},
        PollCase{"go movetime 1000", 1999, 0, false, Poll}, PollCase{"go movetime 1000", 2000, 0, false, 0},
        // A clock: the hard limit, and for an unfinished first iteration the usable time.
        PollCase{ThreeSeconds, 296, 0, true, Poll}, PollCase{ThreeSeconds, 297, 0, true, 0},
        PollCase{ThreeSeconds, 2969, 0, false, Poll}, PollCase{ThreeSeconds, 2970, 0, false, 0},
        // A node limit is never overshot by a poll, and lets the first iteration go on a while.
        PollCase{"go nodes 5000", 0, 4900, true, 100}, PollCase{"go nodes 5000", 0, 5000, true, 0},
        PollCase{"go nodes 5000", 0, 5000, false, Poll},
        PollCase{"go nodes 5000", 0, 5000 + SearchStopRules::FirstIterationNodes, false, 0},
        // Depth alone, analysis and pondering know no time or node limit.
        PollCase{"go depth 100", Long, Long, true, Poll}, PollCase{"go infinite", Long, Long, true, Poll},
        PollCase{"go ponder wtime 3000 btime 3000", Long, Long, true, Poll}));

struct IterationCase {
    const char* go;
    std::int64_t end;    // when the iteration finished
    std::int64_t took;   // how long it ran
    int depth;           // its depth
    int score;           // the root's score
    std::uint64_t nodes; // nodes so far
    bool expected;       // another iteration is begun
};

class AfterAnIteration : public ::testing::TestWithParam<IterationCase> {};

TEST_P(AfterAnIteration, DecidesOnTheNext) {
    const IterationCase c = GetParam();
    SearchStopRules rules = RulesFor(c.go, c.end - c.took);
    EXPECT_EQ(rules.BeginNextIteration(c.end, c.depth, c.score, c.nodes), c.expected)
        << c.go << " depth " << c.depth << " at " << c.end << " ms after " << c.took << " ms";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AfterAnIteration,
    ::testing::Values(IterationCase{"go depth 5", 10, 1, 4, 0, 100, true},
                      IterationCase{"go depth 5", 10, 1, 5, 0, 100, false},
                      // A mate in two found ends the search, a longer one does not.
                      IterationCase{"go mate 2", 10, 1, 1, 0, 100, true},
                      IterationCase{"go mate 2", 10, 1, 3, EngineInfinity - 3, 100, false},
                      IterationCase{"go mate 1", 10, 1, 1, EngineInfinity - 3, 100, false},
                      // A move time is used whole: neither the soft limit nor a long iteration ends it early.
                      IterationCase{"go movetime 1000", 900, 800, 7, 0, 100, true},
                      IterationCase{"go movetime 1000", 1000, 800, 7, 0, 100, false},
                      // A clock: the soft limit, and no iteration begun that could not end by the hard one.
                      IterationCase{ThreeSeconds, 48, 1, 7, 0, 100, true},
                      IterationCase{ThreeSeconds, 49, 1, 7, 0, 100, false},
                      IterationCase{ThreeSeconds, 45, 42, 7, 0, 100, true},
                      IterationCase{ThreeSeconds, 45, 43, 7, 0, 100, false},
                      IterationCase{"go nodes 5000", 10, 1, 7, 0, 4999, true},
                      IterationCase{"go nodes 5000", 10, 1, 7, 0, 5000, false},
                      IterationCase{"go infinite", Long, Long / 2, 30, 0, Long, true},
                      IterationCase{"go ponder wtime 3000 btime 3000", Long, 1, 30, 0, Long, true}));

TEST(SearchStopRules, APonderSearchPlaysByItsClockFromThePonderhit) {
    const GoLimits limits = ParseGo(SplitWords("go ponder wtime 3000 btime 3000")).limits;
    SearchStopRules rules(BudgetFor(limits, true, 30), 0, 0);
    EXPECT_TRUE(rules.Analysing());
    EXPECT_EQ(rules.NodesBeforeNextLook(100000, Long, true), Poll);
    rules.PonderHit(PonderHitBudget(limits, true, 30), 100000);
    EXPECT_FALSE(rules.Analysing());
    EXPECT_EQ(rules.NodesBeforeNextLook(100296, Long, true), Poll);
    EXPECT_EQ(rules.NodesBeforeNextLook(100297, Long, true), 0u);
    EXPECT_FALSE(rules.BeginNextIteration(100049, 9, 0, Long));
}

TEST(SearchStopRules, AnEndSetFromOutsideEndsEverySearch) {
    for (const char* go : {"go depth 100", "go infinite", "go ponder wtime 3000 btime 3000",
                           "go wtime 100000000 btime 100000000", "go nodes 1000000000000"}) {
        SearchStopRules rules = RulesFor(go);
        rules.EndBy(5000);
        rules.EndBy(9000); // a later end leaves the earlier one
        EXPECT_EQ(rules.NodesBeforeNextLook(4999, 0, false), Poll) << go;
        EXPECT_EQ(rules.NodesBeforeNextLook(5000, 0, false), 0u) << go;
        EXPECT_TRUE(rules.BeginNextIteration(4999, 3, 0, 0)) << go;
        EXPECT_FALSE(rules.BeginNextIteration(5000, 4, 0, 0)) << go;
    }
}

} // namespace
