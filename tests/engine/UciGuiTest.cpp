// The engine as chess GUIs use it: pondering with a ponder move, move times used to their end,
// searchmoves and MultiPV, the info lines an analysis shows, the first iteration under any clock, and
// the playing-strength options.
#include "UciTestSession.h"

#include "tools/zugwerk-engine/TimeBudget.h"
#include "tools/zugwerk-engine/UciStrength.h"

#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

const char* const RuyLopez = "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9";

// A clock that moves on by itself at every look, as if each stretch between two looks took `step` ms.
class RunningClock : public UciClock {
public:
    explicit RunningClock(std::int64_t step) : m_step(step) {}
    std::int64_t NowMs() override { return m_now.fetch_add(m_step); }

private:
    std::int64_t m_step;
    std::atomic<std::int64_t> m_now{1000000};
};

// Lines that start with "info depth" and hold a score: iteration results and bounds.
std::vector<std::string> ScoreLines(LiveSession& s) {
    std::vector<std::string> lines;
    for (const std::string& line : s.Lines())
        if (StartsWith(line, "info depth") && line.find(" score ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(UciGui, BestmoveNamesTheMoveToPonderOn) {
    LiveSession s;
    // The second move of the line, where the line has one.
    s.Send(std::string("position fen ") + RuyLopez);
    s.Send("go depth 4");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    const std::string last = s.Last("info depth");
    const std::string pv = last.substr(last.find(" pv ") + 4);
    ASSERT_NE(pv.find(' '), std::string::npos) << last;
    EXPECT_EQ(s.Last("bestmove"), "bestmove " + pv.substr(0, pv.find(' ', 5)).replace(4, 1, " ponder "));
    // A line of one move (the capture search ends it) still names a legal reply: the king's only move.
    s.Send("position fen 7k/8/8/8/8/8/r7/K7 w - - 0 1");
    s.Send("go depth 1");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    EXPECT_TRUE(std::regex_match(s.Last("bestmove"), std::regex("bestmove a1a2 ponder h8(g8|g7|h7)")))
        << s.Last("bestmove");
    // A mating move leaves nothing to ponder on.
    s.Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    s.Send("go depth 2");
    ASSERT_TRUE(s.WaitFor("bestmove", 3));
    EXPECT_EQ(s.Last("bestmove"), "bestmove a1a8");
}

TEST(UciGui, MovetimeIsUsedToItsEnd) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send(std::string("position fen ") + RuyLopez);
    s.Send("go movetime 1000");
    ASSERT_TRUE(s.WaitFor("info depth 3"));
    // Frozen in time at depth 3 or later: a clock search would stop after the running iteration, a move
    // time runs on until its last millisecond.
    clock.Advance(999);
    ExpectNoBestmoveYet(s);
    clock.Advance(1);
    ASSERT_TRUE(s.WaitFor("bestmove"));
    // The move is the final line's: the deepest finished iteration's, or a better one found since.
    EXPECT_EQ(MoveOf(s.Last("bestmove")), PvMoveOf(s.Last("info depth")));
}

TEST(UciGui, SearchmovesAndMultiPv) {
    LiveSession s;
    // Rd8 mates; only the pawn moves may be searched.
    s.Send("position fen 6k1/5ppp/8/8/8/8/6PP/3R2K1 w - - 0 1");
    s.Send("setoption name MultiPV value 2");
    s.Send("go depth 3 searchmoves g2g3 h2h3 a1a2");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_TRUE(MoveOf(s.Last("bestmove")) == "g2g3" || MoveOf(s.Last("bestmove")) == "h2h3");
    EXPECT_EQ(s.CountPrefix("info string searchmoves: not a legal move here: a1a2"), 1u);
    // Two lines an iteration, numbered, the best first, each with its own move.
    const std::vector<std::string> lines = ScoreLines(s);
    for (int depth = 1; depth <= 3; ++depth) {
        std::vector<std::string> ofDepth;
        for (const std::string& line : lines)
            if (Field(line, "depth") == std::to_string(depth))
                ofDepth.push_back(line);
        ASSERT_GE(ofDepth.size(), 2u) << depth;
        EXPECT_EQ(Field(ofDepth[0], "multipv"), "1");
        EXPECT_EQ(Field(ofDepth[1], "multipv"), "2");
        EXPECT_NE(PvMoveOf(ofDepth[0]), PvMoveOf(ofDepth[1]));
        EXPECT_GE(std::stoi(Field(ofDepth[0], "cp")), std::stoi(Field(ofDepth[1], "cp")));
    }
    // All moves again, one line.
    s.Send("setoption name MultiPV value 1");
    s.Send("go depth 2");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    EXPECT_EQ(MoveOf(s.Last("bestmove")), "d1d8");
    EXPECT_EQ(Field(s.Last("info depth 2"), "multipv"), "");
}

TEST(UciGui, LongIterationsShowTheMoveUnderWayEachSecond) {
    FakeUciClock clock;
    LiveSession s(&clock);
    s.Send(std::string("position fen ") + RuyLopez);
    s.Send("go infinite");
    ASSERT_TRUE(s.WaitFor("info depth 4"));
    auto current = [&] {
        return s.Count([](const std::string& l) { return l.find(" currmove ") != l.npos; });
    };
    for (size_t second = 1; second <= 3; ++second) {
        clock.Advance(1000);
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (current() < second && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        ASSERT_GE(current(), second);
    }
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    for (const std::string& line : s.Lines()) {
        if (line.find(" currmove ") == std::string::npos)
            continue;
        EXPECT_GE(std::stoi(Field(line, "currmovenumber")), 1) << line;
        EXPECT_GE(std::stoi(Field(line, "seldepth")), std::stoi(Field(line, "depth"))) << line;
    }
    // After the first second every line of a score also shows how far the deepest line reached.
    for (const std::string& line : ScoreLines(s))
        EXPECT_FALSE(Field(line, "seldepth").empty()) << line;
}

TEST(UciGui, AFinalInfoLineAtEveryStop) {
    FakeUciClock clock;
    LiveSession s(&clock);
    // A node limit: the last line counts up to the limit, not to the last finished iteration.
    s.Send(std::string("position fen ") + RuyLopez);
    s.Send("go nodes 50000");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    std::vector<std::string> lines = s.Lines();
    ASSERT_GE(lines.size(), 2u);
    const std::string& final = lines[lines.size() - 2];
    EXPECT_TRUE(StartsWith(final, "info depth")) << final;
    EXPECT_EQ(Field(final, "nodes"), "50000") << final;
    EXPECT_EQ(PvMoveOf(final), MoveOf(lines.back()));
    // A stop in the middle of an iteration: the line the move comes from, with the final counters.
    s.Send("go infinite");
    ASSERT_TRUE(s.WaitFor("info depth 5"));
    s.Send("stop");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    lines = s.Lines();
    const std::string& stopped = lines[lines.size() - 2];
    EXPECT_TRUE(StartsWith(stopped, "info depth")) << stopped;
    EXPECT_EQ(PvMoveOf(stopped), MoveOf(lines.back()));
}

TEST(UciGui, TheFirstIterationFinishesUnderAnyClock) {
    // Every look at the clock costs 10 ms: the budget of 70 usable ms is spent before the search has
    // begun, yet depth 1 is searched to its end and its move is played, never an unsearched one.
    for (const char* go : {"go wtime 100 btime 100", "go wtime 0 btime 0", "go movetime 1", "go nodes 1"}) {
        RunningClock clock(10);
        LiveSession s(&clock);
        s.Send(std::string("position fen ") + RuyLopez);
        s.Send(go);
        ASSERT_TRUE(s.WaitFor("bestmove")) << go;
        const std::string depthOne = s.Last("info depth 1 ");
        ASSERT_FALSE(depthOne.empty()) << go;
        EXPECT_FALSE(Field(depthOne, "score").empty()) << go;
        EXPECT_EQ(MoveOf(s.Last("bestmove")), PvMoveOf(s.Last("info depth"))) << go;
    }
}

TEST(UciGui, AFirstIterationThatCannotEndIsCutAtTheEmergencyLimit) {
    // One capture search of this position runs for minutes: with a clock, the move comes all the same
    // once the usable time is gone.
    RunningClock clock(1);
    LiveSession s(&clock);
    s.Send("position fen k7/8/1qqqqqqq/1QQQQQQQ/1qqqqqqq/1QQQQQQQ/8/7K w - - 0 1");
    s.Send("go wtime 2000 btime 2000");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_NE(s.Last("bestmove"), "bestmove 0000");
}

TEST(UciGui, SkillLevelsLookLessFarAndErrMore) {
    // The six suite settings are every fourth skill level; a step down never looks further or errs less.
    EXPECT_EQ(SpielstaerkeName(0), "Sehr niedrig");
    EXPECT_EQ(SpielstaerkeName(8), "Normal");
    EXPECT_EQ(SpielstaerkeName(20), "Sehr hoch");
    EXPECT_EQ(SpielstaerkeName(9), "");
    EXPECT_EQ(StrengthForSkill(MaxSkillLevel).maxDepth, 0);
    EXPECT_EQ(StrengthForSkill(MaxSkillLevel).errorCp, 0);
    for (int skill = MinSkillLevel; skill < MaxSkillLevel; ++skill) {
        const PlayingStrength weaker = StrengthForSkill(skill), stronger = StrengthForSkill(skill + 1);
        EXPECT_GT(weaker.errorCp, stronger.errorCp) << skill;
        if (stronger.maxDepth > 0) {
            EXPECT_LE(weaker.maxDepth, stronger.maxDepth) << skill;
        }
    }
    EXPECT_EQ(StrengthForSkill(0).maxDepth, 1);
}

TEST(UciGui, UciEloChangesTheStrengthEloByElo) {
    // Every point up searches no fewer nodes, no shallower and errs no more, by small steps only; the top
    // is the full engine. Once 1760 to 1999 all searched five plies and differed by their error alone.
    const PlayingStrength full = StrengthForElo(MaxUciElo);
    EXPECT_EQ(full.nodes, 0u);
    EXPECT_EQ(full.maxDepth, 0);
    EXPECT_EQ(full.errorCp, 0);
    EXPECT_EQ(StrengthForElo(3000).nodes, 0u);
    EXPECT_EQ(StrengthForElo(MinUciElo).maxDepth, 1);
    EXPECT_EQ(StrengthForElo(100).nodes, StrengthForElo(MinUciElo).nodes);
    for (int elo = MinUciElo; elo < MaxUciElo - 1; ++elo) {
        const PlayingStrength lower = StrengthForElo(elo), higher = StrengthForElo(elo + 1);
        EXPECT_GE(higher.nodes, lower.nodes) << elo;
        EXPECT_LE(higher.nodes, lower.nodes + lower.nodes / 50 + 1) << elo;
        EXPECT_GE(higher.maxDepth, lower.maxDepth) << elo;
        EXPECT_LE(higher.maxDepth, lower.maxDepth + 1) << elo;
        EXPECT_LE(higher.errorCp, lower.errorCp) << elo;
        EXPECT_GT(higher.nodes, 0u) << elo;
    }
    EXPECT_GT(StrengthForElo(1999).nodes, 4 * StrengthForElo(1760).nodes);
    EXPECT_GT(StrengthForElo(1999).maxDepth, StrengthForElo(1760).maxDepth);
    EXPECT_LE(StrengthForElo(1999).errorCp, 1);
}

TEST(UciGui, AWeakerUciEloSearchesFewerNodes) {
    // The node budget holds a search that asks for far more: the final line counts the whole search.
    std::vector<long> nodes;
    for (const int elo : {1200, 1900}) {
        LiveSession s;
        s.Send("setoption name UCI_LimitStrength value true");
        s.Send("setoption name UCI_Elo value " + std::to_string(elo));
        s.Send(std::string("position fen ") + RuyLopez);
        s.Send("go depth 30");
        ASSERT_TRUE(s.WaitFor("bestmove", 1, 120s)) << elo;
        const std::vector<std::string> lines = s.Lines();
        const std::string last = lines[lines.size() - 2];
        ASSERT_FALSE(Field(last, "nodes").empty()) << last;
        nodes.push_back(std::stol(Field(last, "nodes")));
        EXPECT_LT(nodes.back(), 2 * static_cast<long>(StrengthForElo(elo).nodes) + 100000) << last;
    }
    EXPECT_LT(nodes[0], nodes[1]);
}

TEST(UciGui, AWeakLevelPicksAmongItsBestLinesButNeverPastAMate) {
    std::mt19937 random(7);
    const PlayingStrength weakest = StrengthForSkill(0);
    std::vector<RootLine> lines = {{1, 40, {1}}, {2, 30, {2}}, {3, 10, {3}}, {4, -500, {4}}};
    std::set<size_t> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(PickLine(lines, weakest, random));
    EXPECT_TRUE(picked.count(0) && picked.count(1) && picked.count(2));
    EXPECT_FALSE(picked.count(3)); // five pawns worse is beyond any error
    EXPECT_EQ(PickLine(lines, StrengthForSkill(MaxSkillLevel), random), 0u);
    lines[1].score = EngineInfinity - 3; // a mate in two
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(PickLine(lines, weakest, random), 1u);
}

TEST(UciGui, StrengthOptionsTakeEffect) {
    LiveSession s;
    s.Send(std::string("position fen ") + RuyLopez);
    s.Send("setoption name Skill Level value 4");
    ASSERT_TRUE(s.WaitFor("info string Skill Level 4: Spielstärke Niedrig"));
    s.Send("go depth 6");
    ASSERT_TRUE(s.WaitFor("bestmove"));
    EXPECT_EQ(s.CountPrefix("info depth 3"), 0u); // two plies at "Niedrig"
    EXPECT_GE(s.CountPrefix("info depth 2"), 1u);
    // UCI_Elo counts only with UCI_LimitStrength, and then instead of the skill level.
    s.Send("setoption name Skill Level value 20");
    s.Send("setoption name UCI_Elo value 800");
    s.Send("go depth 3");
    ASSERT_TRUE(s.WaitFor("bestmove", 2));
    EXPECT_GE(s.CountPrefix("info depth 3"), 1u);
    s.Send("setoption name UCI_LimitStrength value true");
    const size_t deepBefore = s.CountPrefix("info depth 2");
    s.Send("go depth 3");
    ASSERT_TRUE(s.WaitFor("bestmove", 3));
    EXPECT_EQ(s.CountPrefix("info depth 2"), deepBefore); // one ply at 800
    // Hash and Clear Hash are taken without complaint; nonsense values are held in range.
    s.Send("setoption name Hash value 64");
    s.Send("setoption name Clear Hash");
    s.Send("setoption name MultiPV value 1000");
    ASSERT_TRUE(s.WaitFor("info string MultiPV limited to 64"));
    s.Send("setoption name UCI_LimitStrength value maybe");
    ASSERT_TRUE(s.WaitFor("info string UCI_LimitStrength needs true or false"));
    EXPECT_EQ(s.CountPrefix("info string unknown option"), 0u);
}

} // namespace

TEST(UciGui, HashOptionsApplyToTheSearchesAfterThem) {
    // Read all at once, as from a pipe: each setoption comes while the go before it may not have begun,
    // and must still wait for the next one.
    const std::string position = std::string("position fen ") + RuyLopez + "\n";
    const std::vector<std::string> lines = ConverseUntilAnswered("setoption name Hash value 1\n" + position +
                                                                 "go depth 8\n"
                                                                 "setoption name Hash value 64\n"
                                                                 "go depth 8\n"
                                                                 "go depth 8\n"
                                                                 "setoption name Clear Hash\n"
                                                                 "go depth 8\n");
    // The last info line before each bestmove: that search's totals.
    std::vector<std::string> finals;
    for (size_t i = 1; i < lines.size(); ++i)
        if (StartsWith(lines[i], "bestmove"))
            finals.push_back(lines[i - 1]);
    ASSERT_EQ(finals.size(), 4u);
    std::vector<long> nodes, hashfull;
    for (const std::string& line : finals) {
        ASSERT_FALSE(Field(line, "nodes").empty()) << line;
        nodes.push_back(std::stol(Field(line, "nodes")));
        hashfull.push_back(std::stol(Field(line, "hashfull")));
    }
    // One megabyte fills far faster than 64.
    EXPECT_GT(hashfull[0], 4 * std::max(hashfull[1], 1L));
    // The same search again finds the first one's results in the table; emptied, it searches as on a new
    // table.
    EXPECT_LT(nodes[2], nodes[1] / 2);
    EXPECT_EQ(nodes[3], nodes[1]);
}

TEST(UciGui, ATableIsSizedAndEmptiedBeforeReadyokNotOnTheNextMovesClock) {
    // A large table takes seconds to make and to empty; done at the next "go", that move's clock went on
    // it and the move came from the first iteration. The last second before the time control: no new
    // iteration after 363 ms, room enough for a search that starts late on a loaded machine.
    const std::string go = "go wtime 1000 btime 1000 movestogo 1";
    LiveSession s;
    s.Send("setoption name Hash value 1024");
    s.Send("isready");
    ASSERT_TRUE(s.WaitFor("readyok", 1, 300s));
    for (const std::string before : {"", "ucinewgame", "setoption name Clear Hash"}) {
        if (!before.empty()) {
            s.Send(before);
            const size_t ready = s.CountPrefix("readyok");
            s.Send("isready");
            ASSERT_TRUE(s.WaitFor("readyok", ready + 1, 300s)) << before;
        }
        const size_t moves = s.CountPrefix("bestmove");
        s.Send("position startpos moves e2e4");
        s.Send(go);
        ASSERT_TRUE(s.WaitFor("bestmove", moves + 1)) << before;
        const std::string last = ScoreLines(s).back();
        EXPECT_GE(std::stoi(Field(last, "depth")), 4) << before << ": " << last;
    }
}
