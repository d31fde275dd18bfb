// Reading "go" and turning it into a search budget: pure functions, every form and odd value.
#include "tools/zugwerk-engine/TimeBudget.h"

#include <gtest/gtest.h>

namespace {

SearchBudget Budget(const std::string& go, bool whiteToMove = true, std::int64_t overhead = 30) {
    return BudgetFor(ParseGo(SplitWords(go)).limits, whiteToMove, overhead);
}

struct BudgetCase {
    const char* go;
    bool whiteToMove;
    SearchBudget expected;
};
class GoBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(GoBudget, FromEachForm) {
    const BudgetCase c = GetParam();
    EXPECT_EQ(Budget(c.go, c.whiteToMove), c.expected) << c.go;
}

// {maxDepth, softMs, hardMs, nodes, mateMoves, untilStop, wholeTime, emergencyMs}
INSTANTIATE_TEST_SUITE_P(
    Forms, GoBudget,
    ::testing::Values(
        BudgetCase{"go", true, {6, -1, -1, 0, 0, false}},
        BudgetCase{"go depth 3", true, {3, -1, -1, 0, 0, false}},
        BudgetCase{"go depth 100", true, {32, -1, -1, 0, 0, false}},
        BudgetCase{"go movetime 1000", true, {40, 1000, 1000, 0, 0, false, true, 2000}},
        BudgetCase{"go movetime 10", true, {40, 10, 10, 0, 0, false, true, 1010}},
        BudgetCase{"go nodes 1000", true, {40, -1, -1, 1000, 0, false}},
        BudgetCase{"go nodes 0", true, {40, -1, -1, 1, 0, false}},
        BudgetCase{"go mate 2", true, {3, -1, -1, 0, 2, false}},
        BudgetCase{"go mate 9", true, {17, -1, -1, 0, 9, false}},
        BudgetCase{"go infinite", true, {40, -1, -1, 0, 0, true}},
        BudgetCase{"go infinite movetime 100", true, {40, -1, -1, 0, 0, true}},
        BudgetCase{"go ponder wtime 1000 btime 1000", true, {40, -1, -1, 0, 0, true}},
        // usable 59,970 over 30 moves: target 1,999 (plus 3/4 of the increment)
        BudgetCase{"go wtime 60000 btime 5000", true, {40, 999, 5997, 0, 0, false, false, 59970}},
        BudgetCase{
            "go wtime 60000 btime 60000 winc 1000 binc 0", true, {40, 1374, 8247, 0, 0, false, false, 59970}},
        // Black's clock for Black; 5,000 less 30 over 10 moves
        BudgetCase{
            "go wtime 60000 btime 5000 movestogo 10", false, {40, 248, 1491, 0, 0, false, false, 4970}},
        // The last move of a period may use three quarters of the clock, no more
        BudgetCase{"go wtime 10000 movestogo 1", true, {40, 3738, 7477, 0, 0, false, false, 9970}},
        // Little time with an increment: never more than a third of the usable time
        BudgetCase{"go wtime 300 btime 300 winc 100 binc 100", true, {40, 42, 90, 0, 0, false, false, 270}},
        // The flag has fallen or is about to: still a move, at once
        BudgetCase{"go wtime 410 btime 30", false, {40, 0, 1, 0, 0, false, false, 50}},
        BudgetCase{"go wtime -150 btime 1000", true, {40, 0, 1, 0, 0, false, false, 50}},
        // Several limits: whichever comes first
        BudgetCase{"go wtime 60000 movetime 500", true, {40, 500, 500, 0, 0, false, false, 1500}},
        BudgetCase{"go depth 4 nodes 50000 movetime 200", true, {4, 200, 200, 50000, 0, false, true, 1200}}));

TEST(GoBudget, NeverMoreThanASafeShareOfTheClock) {
    // Across clocks, increments and moves to go, the hard limit stays within the usable time's share,
    // so thinking alone can never run the clock out.
    for (std::int64_t clock : {0, 1, 29, 30, 31, 100, 1000, 10000, 600000, 1000000000})
        for (std::int64_t inc : {0, 10, 100, 2000, 100000})
            for (int togo : {0, 1, 2, 5, 40, 1000}) {
                std::string go = "go wtime " + std::to_string(clock) + " winc " + std::to_string(inc);
                if (togo)
                    go += " movestogo " + std::to_string(togo);
                const SearchBudget b = Budget(go);
                const std::int64_t usable = std::max<std::int64_t>(clock - 30, 0);
                EXPECT_LE(b.hardMs, std::max<std::int64_t>(togo == 1 ? usable * 3 / 4 : usable / 3, 1)) << go;
                EXPECT_GE(b.hardMs, 1) << go;
                EXPECT_LE(b.softMs, b.hardMs) << go;
                EXPECT_GE(b.softMs, 0) << go;
            }
}

struct ParseCase {
    const char* go;
    std::vector<std::string> notes;
};
class GoParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GoParsing, OddInputGivesNotesAndSaneValues) {
    const ParseCase c = GetParam();
    EXPECT_EQ(ParseGo(SplitWords(c.go)).notes, c.notes) << c.go;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoParsing,
    ::testing::Values(ParseCase{"go depth 99999999999", {"depth limited to 32"}},
                      ParseCase{"go depth +2", {}}, ParseCase{"go depth -2", {"depth limited to 1"}},
                      ParseCase{"go depth two", {"go depth needs a number", "unknown go parameter: two"}},
                      ParseCase{"go wtime", {"go wtime needs a number"}}, ParseCase{"go\tmovetime  100 ", {}},
                      ParseCase{"go mate 0", {"go mate needs a number of moves from 1 on"}},
                      ParseCase{"go searchmoves e2e4 d2d4 depth 3", {}},
                      ParseCase{"go perft 10", {"go perft needs a depth from 1 to 9"}},
                      ParseCase{"go fast", {"unknown go parameter: fast"}}));

TEST(GoParsing, ValuesAreHeldInTheirRanges) {
    const GoLimits l =
        ParseGo(SplitWords("go wtime -150 btime 99999999999999999999999 winc -5 binc +7 movestogo "
                           "-3 nodes -1 depth 0 mate 2"))
            .limits;
    EXPECT_EQ(l.whiteTime, 0);
    EXPECT_EQ(l.blackTime, MaxGoTimeMs);
    EXPECT_EQ(l.whiteIncrement, 0);
    EXPECT_EQ(l.blackIncrement, 7);
    EXPECT_EQ(l.movesToGo, 0);
    EXPECT_EQ(l.nodes, 0u);
    EXPECT_EQ(l.depth, 1);
    EXPECT_EQ(l.mate, 2);
    EXPECT_EQ(ParseCount("-"), std::nullopt);
    EXPECT_EQ(ParseCount("1e3"), std::nullopt);
    EXPECT_EQ(ParseCount("+0"), 0);
}

} // namespace
