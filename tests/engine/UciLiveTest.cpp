// The UCI front end in a live conversation: budgets against a clock the test moves by hand, searches
// that wait for "stop", and commands answered while a search runs.
#include "UciTestSession.h"

#include "tools/zugwerk-engine/TimeBudget.h"

#include <thread>

namespace {

using namespace std::chrono_literals;

// Black and White queens packed so tight that one capture search runs for many minutes.
const char* const QueenThicket = "k7/8/1qqqqqqq/1QQQQQQQ/1qqqqqqq/1QQQQQQQ/8/7K w - - 0 1";

// The replies so far hold no further bestmove: checked after a readiness round trip, so any reply the
// search could have written before it is in.
void ExpectNoBestmoveYet(LiveSession& s, size_t given = 0) {
    const size_t ready = s.CountPrefix("readyok");
    s.Send("isready");
    ASSERT_TRUE(s.WaitFor("readyok", ready + 1));
    EXPECT_EQ(s.CountPrefix("bestmove"), given);
}

struct DeadlineCase {
    const char* go;
    bool whiteToMove;
};
class SearchDeadline : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(SearchDeadline, MoveComesByTheHardLimitFromTheLastFinishedIteration) {
    const DeadlineCase c = GetParam();
    GoLimits limits = ParseGo(SplitWords(c.go)).limits;
    const SearchBudget budget = BudgetFor(limits, c.whiteToMove, DefaultMoveOverheadMs);
    ASSERT_GT(budget.hardMs, 0);
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send(c.whiteToMove ? "position startpos" : "position startpos moves e2e4");
    s.Send(c.go);
    // Frozen in time the search deepens on: only the clock ends it.
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    ExpectNoBestmoveYet(s);
    // By the hard limit the move comes, without the clock moving any further: the running iteration is
    // finished or cut off and dropped.
    clock.Advance(budget.hardMs);
    ASSERT_TRUE(s.WaitFor("bestmove"));
    const std::string info = s.Last("info depth");
    EXPECT_EQ(MoveOf(s.Last("bestmove")), PvMoveOf(info));
}

INSTANTIATE_TEST_SUITE_P(GoForms, SearchDeadline,
                         ::testing::Values(DeadlineCase{"go movetime 1000", true},
                                           DeadlineCase{"go wtime 60000 btime 1000 winc 500 binc 0", true},
                                           DeadlineCase{"go wtime 1000 btime 60000 movestogo 1", false},
                                           DeadlineCase{"go wtime 300000 btime 300000 movestogo 40", false},
                                           DeadlineCase{"go wtime 90000 btime 90000 movetime 500", true}));

TEST(UciLive, NoNewIterationAfterTheSoftLimit) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("position fen 8/8/3k4/8/2PK4/8/6r1/1R6 b - - 0 1");
    const char* go = "go wtime 60000 btime 60000";
    s.Send(go);
    const SearchBudget budget = BudgetFor(ParseGo(SplitWords(go)).limits, false, DefaultMoveOverheadMs);
    ASSERT_TRUE(s.WaitFor("info depth 2"));
    // Short of the hard limit: the iteration under way ends, its move is played, no later one begins.
    clock.Advance(budget.softMs);
    ASSERT_TRUE(s.WaitFor("bestmove"));
    const std::string info = s.Last("info depth");
    EXPECT_LT(std::stoi(info.substr(11)), DeepestIteration);
    EXPECT_EQ(MoveOf(s.Last("bestmove")), PvMoveOf(info));
}

TEST(UciLive, NoIterationBegunThatCannotEndInTime) {
    FakeUciClock clock;
    LiveSession s(&clock);
    // A hard limit of 996 ms, a soft one of 166.
    s.Send("go wtime 10000 btime 10000");
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    // The iteration under way takes 150 ms: the next would take far longer than is left, so the move
    // comes when this one ends, with the clock standing still from here on.
    clock.Advance(150);
    ASSERT_TRUE(s.WaitFor("bestmove"));
    const std::string info = s.Last("info depth");
    EXPECT_EQ(MoveOf(s.Last("bestmove")), PvMoveOf(info));
}

TEST(UciLive, NodeLimitHoldsWithoutAClock) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("go nodes 5000");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    for (const std::string& line : s.Lines()) {
        if (StartsWith(line, "info depth")) {
            EXPECT_LE(std::stoull(line.substr(line.find(" nodes ") + 7)), 5000u) << line;
        }
    }
    EXPECT_GE(s.CountPrefix("info depth"), 2u);
}

TEST(UciLive, DepthEndsATimedSearchEarly) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("go depth 3 wtime 600000 btime 600000");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_EQ(s.CountPrefix("info depth"), 3u);
}

TEST(UciLive, MateSearchEndsWhenTheMateIsFound) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    s.Send("go mate 1");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_EQ(MoveOf(s.Last("bestmove")), "a1a8");
    EXPECT_EQ(s.CountPrefix("info depth"), 1u);
}

TEST(UciLive, InfiniteNeverAnswersBeforeStop) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("go infinite");
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    clock.Advance(10 * 3600 * 1000);
    ExpectNoBestmoveYet(s);
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_EQ(s.CountPrefix("bestmove"), 1u);
    // Also when there is nothing to search: the mated side answers only when stopped.
    s.Send("position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    s.Send("go infinite");
    ASSERT_TRUE(s.WaitFor("info depth 0 score mate 0"));
    ExpectNoBestmoveYet(s, 1);
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    EXPECT_EQ(s.Last("bestmove"), "bestmove 0000");
}

TEST(UciLive, PonderPlaysByItsClockFromThePonderhit) {
    FakeUciClock clock;
    LiveSession s(&clock);
    const char* go = "go ponder wtime 30000 btime 30000";
    s.Send(go);
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    clock.Advance(3600 * 1000);
    ExpectNoBestmoveYet(s);
    s.Send("ponderhit");
    // The clock moves on only once the ponderhit is taken in (commands are answered in order), or the
    // budget would start from the moved clock and never run out.
    ExpectNoBestmoveYet(s);
    const SearchBudget budget = PonderHitBudget(ParseGo(SplitWords(go)).limits, true, DefaultMoveOverheadMs);
    clock.Advance(budget.hardMs);
    ASSERT_TRUE(s.WaitFor("bestmove"));
}

TEST(UciLive, StopIsAnsweredWhileTheCaptureSearchRuns) {
    // Depth 1 of this position takes many minutes; every command is answered meanwhile.
    LiveSession s;
    s.Send(std::string("position fen ") + QueenThicket);
    s.Send("go depth 1");
    std::this_thread::sleep_for(20ms);
    s.Send("isready");
    ASSERT_TRUE(s.WaitFor("readyok"));
    EXPECT_EQ(s.CountPrefix("bestmove"), 0u);
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_NE(s.Last("bestmove"), "bestmove 0000");
    // And "quit" in the middle of the next one ends it too.
    s.Send("go infinite");
    std::this_thread::sleep_for(20ms);
    s.Send("quit");
    s.Finish();
    EXPECT_EQ(s.CountPrefix("bestmove"), 2u);
}

TEST(UciLive, CommandsDuringASearchLeaveItAloneAndApplyToTheNext) {
    LiveSession s;
    s.Send("go infinite");
    ASSERT_TRUE(s.WaitFor("info depth 2"));
    s.Send("ucinewgame");
    s.Send("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    s.Send("setoption name Move Overhead value 50");
    s.Send("uci");
    ASSERT_TRUE(s.WaitFor("uciok"));
    ExpectNoBestmoveYet(s);
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    // The running search kept its start position: a White move of the first two ranks.
    EXPECT_TRUE(StartsWith(s.Last("bestmove"), "bestmove ")) << s.Last("bestmove");
    const char rank = s.Last("bestmove")[10];
    EXPECT_TRUE(rank == '1' || rank == '2') << s.Last("bestmove");
    s.Send("go perft 1");
    ASSERT_TRUE(s.WaitFor("Nodes searched"));
    EXPECT_EQ(s.Last("Nodes searched"), "Nodes searched: 15");
}

TEST(UciLive, GoDuringASearchIsAnsweredToo) {
    LiveSession s;
    s.Send("go infinite");
    s.Send("go depth 2");
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    s.Finish();
    EXPECT_EQ(s.CountPrefix("bestmove"), 2u);
}

} // namespace
