// Faults that fuzzing the engine program's input found: each input that once hung, overflowed, went
// unanswered or echoed raw bytes, and what it gives now.
#include "UciTestSession.h"

#include "tools/zugwerk-engine/TimeBudget.h"
#include "tools/zugwerk-engine/UciOutput.h"

#include <thread>

namespace {

using namespace std::chrono_literals;

size_t CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return StartsWith(l, prefix); }));
}

TEST(UciFault, EndOfInputDuringAnAnalysisWithAnotherGoQueued) {
    // The handler waited for the analysis before it could start the queued go, and the end of input that
    // would end the analysis waited behind that go: a hang at full load. Both now answer.
    for (const char* script : {"go infinite\ngo depth 2\n", "go infinite\ngo infinite\n",
                               "go ponder\ngo movetime 50\nponderhit\n"}) {
        const auto lines = Converse(script);
        EXPECT_EQ(CountPrefix(lines, "bestmove"), 2u) << script;
    }
    // A ponderhit read before the end of the input still counts: the search plays by its clock, from a
    // finished iteration.
    const auto lines = Converse("go ponder wtime 2000 btime 2000\nponderhit\n");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(Field(lines[lines.size() - 2], "score"), "") << lines[lines.size() - 2];
    EXPECT_EQ(MoveOf(lines.back()), PvMoveOf(lines[lines.size() - 2]));
}

TEST(UciFault, QuitEndsALongCount) {
    // A count of depth 9 takes hours; "quit" gives it a few seconds, then stops it.
    const auto start = std::chrono::steady_clock::now();
    const auto lines = Converse("go perft 9\nquit\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s); // a hang, not a speed
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "info string perft stopped");
    // A short one still answers first, as scripts expect.
    EXPECT_EQ(Converse("go perft 3\nquit\n").back(), "Nodes searched: 8902");
}

TEST(UciFault, PonderInfiniteWaitsForStopAfterThePonderhit) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("go ponder infinite");
    ASSERT_TRUE(s.WaitFor("info depth 2"));
    s.Send("ponderhit");
    clock.Advance(10 * 3600 * 1000);
    ExpectNoBestmoveYet(s);
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove"));
}

TEST(UciFault, HugeIncrementNeitherOverflowsNorSkipsTheSearch) {
    // 99999999999999999999999 once overflowed three quarters of the increment (signed overflow).
    const GoLimits limits = ParseGo(SplitWords("go wtime 0 winc 99999999999999999999999")).limits;
    EXPECT_EQ(limits.whiteIncrement, MaxGoTimeMs);
    const SearchBudget budget = BudgetFor(limits, true, DefaultMoveOverheadMs);
    EXPECT_GE(budget.hardMs, 1);
    EXPECT_LE(budget.hardMs, budget.emergencyMs);
    const SearchBudget rich = BudgetFor(
        ParseGo(SplitWords("go wtime 99999999999999999999 winc 99999999999999999999 movestogo 1")).limits,
        true, DefaultMoveOverheadMs);
    EXPECT_GT(rich.hardMs, 0);
    EXPECT_LE(rich.softMs, rich.hardMs);
    // The move comes from a finished first iteration.
    const auto lines = Converse("go wtime 0 winc 99999999999999999999999\n");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(StartsWith(lines[lines.size() - 2], "info depth")) << lines[lines.size() - 2];
    EXPECT_EQ(MoveOf(lines.back()), PvMoveOf(lines[lines.size() - 2]));
}

TEST(UciFault, PonderDepthIsHeldWhilePondering) {
    // "go ponder depth 3" once deepened to depth 6 before the ponderhit, and finished it first.
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send("go ponder depth 3");
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    ExpectNoBestmoveYet(s);
    s.Send("ponderhit");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_EQ(s.CountPrefix("info depth 4"), 0u);
}

TEST(UciFault, GoWithABadPerftNumberIsStillASearch) {
    for (const char* go :
         {"go depth 2 perft", "go perft 0 depth 2", "go perft x depth 2", "go perft 99 depth 1"}) {
        const auto lines = Converse(std::string(go) + "\n");
        ASSERT_FALSE(lines.empty()) << go;
        EXPECT_TRUE(StartsWith(lines[0], "info string go perft needs")) << go;
        EXPECT_TRUE(StartsWith(lines.back(), "bestmove ")) << go;
    }
}

TEST(UciFault, ControlBytesNeverReachTheGuiRaw) {
    const auto lines =
        Converse(std::string("hel\0lo\x01\x7f\tx\r\nposition startpos moves e2e4 \x1b[2J\n", 46));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "info string unknown command: hel?lo??");
    EXPECT_EQ(lines[1], "info string illegal or malformed move: ?[2J, position after the moves before it");
    std::vector<std::string> sink;
    UciOutput out([&](const std::string& line) { sink.push_back(line); });
    out.Line(std::string("a\0b\nc\td\x1f", 8));
    EXPECT_EQ(sink, (std::vector<std::string>{"a?b c d?"}));
}

} // namespace
