// The UCI front end driven through streams: replies, searches, counts and bad input.
#include "UciTestSession.h"

#include <regex>

namespace {

// Drives the UCI session with whole scripts and checks the lines it writes back. Converse runs a
// session over a string stream up to the end of its input. ConverseUntilAnswered instead sends the
// lines one by one and waits until every non-perft go has its bestmove, so long searches are not
// cut short. The tests cover the handshake and option list, per-depth search reports, perft
// counts, the fifty-move clock, refused moves, positions and commands, every form of go, and
// readiness pings during searches. The file-local helpers sit beside the header's StartsWith,
// MoveOf and SearchReplyPattern.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Binds to the function-local static regex, so the pattern is compiled once and shared by EveryGo
// and the isready stress test.
const std::regex& SearchReply = SearchReplyPattern();

// The isready after quit gets no readyok, since only one appears, so reading ends at quit.
TEST(Uci, HandshakeAndReady) {
    EXPECT_EQ(Converse("uci\nisready\nquit\nisready\n"),
              (std::vector<std::string>{"id name Zugwerk", "id author the Zugwerk developers",
                                        "option name Move Overhead type spin default 30 min 0 max 5000",
                                        "option name Ponder type check default false",
                                        "option name Hash type spin default 16 min 1 max 4096",
                                        "option name Clear Hash type button",
                                        "option name MultiPV type spin default 1 min 1 max 64",
                                        "option name UCI_LimitStrength type check default false",
                                        "option name UCI_Elo type spin default 2000 min 800 max 2000",
                                        "option name Skill Level type spin default 20 min 0 max 20", "uciok",
                                        "readyok"}));
}

TEST(Uci, SearchReportsEachDepthWithTimeAndSpeedThenTheMove) {
    // The rook mates on a8 along the back rank, so both iterations report mate 1 with the same
    // one-move pv.
    const auto lines = Converse("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 2\n");
    // One info line for each finished depth (1 and 2) plus the bestmove, and no progress lines in
    // between.
    ASSERT_EQ(lines.size(), 3u);
    const std::regex info(
        R"(info depth (1|2) seldepth \d+ score mate 1 nodes \d+ nps \d+ time \d+ hashfull \d+ pv a1a8)");
    EXPECT_TRUE(std::regex_match(lines[0], info)) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], info)) << lines[1];
    EXPECT_TRUE(StartsWith(lines[1], "info depth 2 ")) << lines[1];
    EXPECT_EQ(lines[2], "bestmove a1a8");
}

TEST(Uci, MovesAreAppliedAndPromotionsCarryTheirLetter) {
    const auto lines = Converse("position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves e1d2 e8d7\ngo depth 1\n"
                                "position startpos moves e2e4 d7d5 e4d5 d8d5\ngo perft 1\n");
    ASSERT_FALSE(lines.empty());
    // lines[0] is the single depth-1 report, so lines[1] must be the move; b7 promotes after the
    // kings step aside, and the queen letter is lowercase.
    EXPECT_TRUE(StartsWith(lines[1], "bestmove b7b8q ponder ")) << lines[1];
    EXPECT_EQ(lines.back(), "Nodes searched: 29");
    // The perft total follows a blank line after the per-move counts.
    EXPECT_EQ(lines[lines.size() - 2], "");
}

TEST(Uci, PerftDividesTheCount) {
    const auto lines = Converse("go perft 2\n");
    // 20 "move: count" lines, a blank line and the total; 20 replies to each of 20 first moves
    // gives 400.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "a2a3: 20");
    EXPECT_EQ(lines.back(), "Nodes searched: 400");
}

TEST(Uci, PerftIsCountedBeforeLaterCommands) {
    // Piped scripts send "quit" (or a readiness check) right behind the count.
    EXPECT_EQ(Converse("go perft 3\nquit\n").back(), "Nodes searched: 8902");
    const auto lines = Converse("go perft 3\nisready\n");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Nodes searched: 8902");
    EXPECT_EQ(lines.back(), "readyok");
    // "stop" ends a count that runs too long.
    EXPECT_EQ(Converse("go perft 9\nstop\nisready\n"),
              (std::vector<std::string>{"info string perft stopped", "readyok"}));
}

TEST(Uci, TheFenMoveClockCountsTowardsTheFiftyMoveRule) {
    // King and queen mate in four, but with the FEN's count (or the moves after it) at 99 plies the next
    // move draws by the fifty-move rule.
    struct Row {
        const char* position;
        const char* score;
    };
    for (const Row& r : {Row{"position fen Q7/8/8/1K6/8/8/8/1k6 w - - 99 51", "cp 0"},
                         Row{"position fen Q7/8/8/1K6/8/8/8/1k6 w - - 97 50 moves b5c5 b1c2", "cp 0"},
                         // The mate's seventh ply is the hundredth quiet one: it stands; one ply later
                         // it does not.
                         Row{"position fen Q7/8/8/1K6/8/8/8/1k6 w - - 93 51", "mate 4"},
                         Row{"position fen Q7/8/8/1K6/8/8/8/1k6 w - - 94 51", "cp 0"},
                         Row{"position fen Q7/8/8/1K6/8/8/8/1k6 w - - 0 51", "mate 4"}}) {
        // The depth-10 search must finish to show its score, which Converse's end of input could
        // cut short.
        const auto lines = ConverseUntilAnswered(std::string(r.position) + "\ngo depth 10\n");
        ASSERT_GE(lines.size(), 2u) << r.position;
        // The line before bestmove is the report of the deepest finished iteration, the one whose
        // score counts.
        const std::string& last = lines[lines.size() - 2];
        // The spaces around the score keep "mate 4" from matching "mate 40".
        EXPECT_NE(last.find(std::string(" score ") + r.score + " "), std::string::npos)
            << r.position << ": " << last;
        EXPECT_TRUE(StartsWith(lines.back(), "bestmove ")) << lines.back();
    }
}

TEST(Uci, BadMoveKeepsThePositionAfterTheLastLegalMove) {
    auto lines = Converse("position startpos moves e2e4 e7e5 x9x9 g1f3\ngo perft 1\n");
    // The bad move and every move after it (g1f3) are dropped.
    EXPECT_EQ(lines[0], "info string illegal or malformed move: x9x9, position after the moves before it");
    EXPECT_EQ(lines.back(), "Nodes searched: 29"); // White to move after 1. e4 e5
    // The second position command replaces the first; its repeated e2e4 finds no pawn on e2, so
    // Black is to move after 1. e4.
    lines = Converse("position startpos moves e2e4 e7e5\nposition startpos moves e2e4 e2e4\ngo perft 1\n");
    EXPECT_EQ(lines.back(), "Nodes searched: 20"); // Black to move after 1. e4
    lines = Converse("position startpos moves e7e5\ngo perft 1\n");
    EXPECT_EQ(lines.back(), "Nodes searched: 20"); // not Black's turn: the start position
}

// Each parameter pairs an impossible FEN with the reason the session must name.
class ImpossiblePosition : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ImpossiblePosition, IsRefusedKeepingTheLastValidOne) {
    const auto [fen, why] = GetParam();
    // A valid position is set first, so the refused FEN must leave perft and search running on it.
    const auto lines = Converse(std::string("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1\nposition fen ") +
                                fen + "\ngo perft 1\ngo depth 2\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("info string impossible position: ") + why + ", position unchanged");
    // King on e1: d1, d2, e2, f2, f1 and castling (6); rook on h1: h2 to h8 and g1, f1 (9); 6 + 9
    // = 15.
    EXPECT_TRUE(Contains(lines, "Nodes searched: 15"));
    // Only the king on e1 and the rook on h1 can move, so the best move starts on one of them.
    EXPECT_TRUE(std::regex_match(MoveOf(lines.back()), std::regex("(e1|h1)[a-h][1-8]"))) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpossiblePosition,
    ::testing::Values(
        std::pair{"QQQQQQQk/QQQQQQQQ/QQQQQ3/8/8/8/8/7K w - - 0 1", "the side not to move is in check"},
        std::pair{"4k3/8/8/8/8/8/8/8 w - - 0 1", "each side needs exactly one king"},
        std::pair{"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "each side needs exactly one king"},
        std::pair{"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", "a pawn stands on the first or last rank"},
        std::pair{"4k3/8/8/8/8/8/8/p3K3 b - - 0 1", "a pawn stands on the first or last rank"}));

TEST(Uci, BadInputIsReportedAndTheLastPositionKept) {
    const auto lines = Converse("hello\n"
                                "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1\n"
                                "position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1\n"
                                "position sideways\n"
                                "position startpos sideways\n"
                                "setoption name Hashish value 16\n"
                                "setoption name Move Overhead value lots\n"
                                "go perft 1\n" +
                                std::string(UciSession::MaxLineLength * 50, 'x') + "\nisready");
    // 6 error lines, then 15 moves, a blank line and the total from perft, then the long-line
    // notice and readyok: 25.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "info string unknown command: hello");
    EXPECT_TRUE(StartsWith(lines[1], "info string bad FEN"));
    EXPECT_EQ(lines[2], "info string position needs startpos or fen, position unchanged");
    EXPECT_EQ(lines[3], "info string unexpected word in position command: sideways, position unchanged");
    EXPECT_EQ(lines[4], "info string unknown option: Hashish");
    EXPECT_EQ(lines[5], "info string Move Overhead needs a number");
    // 15 rather than 20 shows that "position startpos sideways" left the FEN position in place.
    EXPECT_EQ(lines[lines.size() - 3], "Nodes searched: 15");
    EXPECT_EQ(lines[lines.size() - 2], "info string command line too long, ignored");
    EXPECT_EQ(lines.back(), "readyok"); // a last line without its line break counts too
}

// Each parameter is a go line; some are followed by a stop or quit line.
class EveryGo : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryGo, IsAnsweredWithOneLegalBestmove) {
    // Black to move in a small end game, so that the default depth is quick in sanitizer builds too.
    const auto lines =
        Converse(std::string("position fen 4k3/4p3/8/8/8/8/3P4/4K3 b - - 0 1\n") + GetParam() + "\n");
    ASSERT_FALSE(lines.empty());
    // Exactly one bestmove for malformed, zero, negative and overflowing limits alike.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return StartsWith(l, "bestmove"); }),
        1);
    // Black's legal moves are king steps from e8 and the e-pawn's single or double push.
    EXPECT_TRUE(std::regex_match(MoveOf(lines.back()), std::regex("e8[d-f][78]|e7e[56]"))) << lines.back();
    // Any line that is not an info string must match a whole search reply, which catches torn or
    // merged output.
    for (const std::string& line : lines)
        EXPECT_TRUE(StartsWith(line, "info string") || std::regex_match(line, SearchReply)) << line;
}

INSTANTIATE_TEST_SUITE_P(Forms, EveryGo,
                         ::testing::Values("go depth 99999999999", "go depth +2", "go depth -5", "go depth x",
                                           "go depth", "go wtime", "go movetime -5", "go movetime 0",
                                           "go nodes 0", "go nodes 300", "go mate 0", "go mate 2",
                                           "go searchmoves e7e5 depth 2", "go banana",
                                           "go wtime 410 btime 30", "go btime 0 wtime 0",
                                           "go btime 300 movestogo 1",
                                           "go wtime 99999999999999999999 btime 1", "go", "go infinite\nstop",
                                           "go ponder\nstop", "go infinite\nquit"));

// With no legal move the session reports depth 0 and the null move 0000; mate scores mate 0,
// stalemate cp 0.
TEST(Uci, MateAndStalemateAnswerWithoutAMove) {
    EXPECT_EQ(Converse("position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\ngo depth 3\n"),
              (std::vector<std::string>{"info depth 0 score mate 0", "bestmove 0000"}));
    EXPECT_EQ(Converse("position fen 7k/5Q2/7K/8/8/8/8/8 b - - 0 1\ngo depth 3\n"),
              (std::vector<std::string>{"info depth 0 score cp 0", "bestmove 0000"}));
}

TEST(Uci, ThousandsOfIsreadyDuringSearchesGiveWholeLinesAndEveryReadyok) {
    std::string script = "position startpos\n";
    const int searches = 10, pings = 1000;
    for (int i = 0; i < searches; ++i) {
        // Even searches stop on their own at depth 4; odd ones run until stop.
        script += i % 2 ? "go infinite\n" : "go depth 4\n";
        for (int j = 0; j < pings; ++j)
            script += "isready\n";
        script += "stop\n";
    }
    const auto lines = Converse(script);
    int ready = 0, best = 0;
    for (const std::string& line : lines) {
        // Pings and search output write from different threads, so a torn or merged line fails the
        // pattern here.
        ASSERT_TRUE(std::regex_match(line, SearchReply)) << line;
        ready += line == "readyok";
        best += StartsWith(line, "bestmove");
    }
    // 10 × 1000 = 10000 readyok replies, none lost during a search, and one bestmove per go
    // whether it ended by depth or by stop.
    EXPECT_EQ(ready, searches * pings);
    EXPECT_EQ(best, searches);
}

} // namespace
