// The UCI front end driven through streams: replies, searches, counts and bad input.
#include "tools/zugwerk-engine/UciSession.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> Converse(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    {
        UciSession session(out);
        session.Run(in);
    }
    std::vector<std::string> lines;
    std::istringstream replies(out.str());
    for (std::string line; std::getline(replies, line);)
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(Uci, HandshakeAndReady) {
    EXPECT_EQ(Converse("uci\nisready\nquit\nisready\n"),
              (std::vector<std::string>{"id name Zugwerk", "id author the Zugwerk developers", "uciok",
                                        "readyok"}));
}

TEST(Uci, SearchReportsEachDepthThenTheMove) {
    const auto lines = Converse("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 2\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(StartsWith(lines[0], "info depth 1 score mate 1 nodes ")) << lines[0];
    EXPECT_TRUE(StartsWith(lines[1], "info depth 2 score mate 1 nodes ")) << lines[1];
    EXPECT_NE(lines[1].find(" pv a1a8"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "bestmove a1a8");
}

TEST(Uci, MovesAreAppliedAndPromotionsCarryTheirLetter) {
    // The moves lead to a position where b7-b8 promotes.
    const auto lines = Converse("position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves e1d2 e8d7\ngo depth 1\n"
                                "position startpos moves e2e4 d7d5 e4d5 d8d5\ngo perft 1\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[1], "bestmove b7b8q");
    // White to move after 2... Qxd5: the count lists each root move and ends with the total.
    EXPECT_EQ(lines.back(), "Nodes searched: 29");
    EXPECT_EQ(lines[lines.size() - 2], "");
}

TEST(Uci, PerftDividesTheCount) {
    const auto lines = Converse("go perft 2\n");
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "a2a3: 20");
    EXPECT_EQ(lines.back(), "Nodes searched: 400");
}

TEST(Uci, BadInputIsReportedAndTheLastPositionKept) {
    const auto lines = Converse("hello\n"
                                "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1\n"
                                "position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1\n"
                                "position startpos moves e2e4 e7e5 e1e3\n"
                                "position startpos moves e2e9\n"
                                "position sideways\n"
                                "go depth 99999999999\n"
                                "go depth 1000\n"
                                "stop\n"
                                "go perft 0\n"
                                "go perft 1\n");
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "info string unknown command: hello");
    EXPECT_TRUE(StartsWith(lines[1], "info string bad FEN"));
    EXPECT_EQ(lines[2], "info string illegal or malformed move: e1e3");
    EXPECT_EQ(lines[3], "info string illegal or malformed move: e2e9");
    EXPECT_EQ(lines[4], "info string position needs startpos or fen");
    EXPECT_TRUE(StartsWith(lines[5], "info string go depth needs a number"));
    EXPECT_EQ(lines[6], "info string depth limited to 8");
    // The depth-8 search of the kept position (king and rook against king) is stopped; the count shows
    // the position is still the one of the last valid command.
    EXPECT_TRUE(StartsWith(lines[lines.size() - 1], "Nodes searched: 15"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "info string go perft needs a depth from 1 to 9"),
              lines.end());
}

TEST(Uci, MateAndStalemateAnswerWithoutAMove) {
    EXPECT_EQ(Converse("position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\ngo depth 3\n"),
              (std::vector<std::string>{"info depth 0 score mate 0", "bestmove 0000"}));
    EXPECT_EQ(Converse("position fen 7k/5Q2/7K/8/8/8/8/8 b - - 0 1\ngo depth 3\n"),
              (std::vector<std::string>{"info depth 0 score cp 0", "bestmove 0000"}));
}

TEST(Uci, StopEndsASearchWithALegalMove) {
    std::istringstream in("go depth 8\nstop\nisready\n");
    std::ostringstream out;
    UciSession session(out);
    session.Run(in);
    const std::string text = out.str();
    EXPECT_NE(text.find("bestmove "), std::string::npos);
    EXPECT_EQ(text.find("bestmove 0000"), std::string::npos);
    EXPECT_NE(text.find("readyok"), std::string::npos);
}

} // namespace
