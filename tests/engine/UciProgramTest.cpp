// The engine program itself, through pipes as a GUI runs it: what reaches its standard output.
#include "UciTestSession.h"

#include "tools/uci-match/EngineProcess.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace std::chrono_literals;

TEST(UciProgram, IsreadyDuringSearchesGivesWholeLinesAndEveryReadyok) {
    EngineProcess engine(ZW_ENGINE_PROGRAM);
    const int searches = 6, pings = 500;
    // Sent in one go, as fast as the pipe takes it, while the searches write their lines.
    std::string script = "position startpos moves e2e4\n";
    for (int i = 0; i < searches; ++i) {
        script += "go movetime 30\n";
        for (int j = 0; j < pings; ++j)
            script += "isready\n";
    }
    script += "go depth 3\nisready";
    ASSERT_TRUE(engine.Send(script));
    const std::regex& reply = SearchReplyPattern();
    int ready = 0, best = 0;
    while (ready < searches * pings + 1 || best < searches + 1) {
        const auto line = engine.ReadLine(30s);
        ASSERT_TRUE(line) << "no reply after " << ready << " readyok and " << best << " bestmove";
        ASSERT_TRUE(std::regex_match(*line, reply)) << *line;
        ready += *line == "readyok";
        best += line->rfind("bestmove", 0) == 0;
    }
    EXPECT_EQ(ready, searches * pings + 1);
    EXPECT_EQ(best, searches + 1);
}

TEST(UciProgram, QuitRightAfterAPerftStillGivesTheCount) {
    EngineProcess engine(ZW_ENGINE_PROGRAM);
    ASSERT_TRUE(engine.Send("go perft 4\nquit"));
    std::string last;
    while (const auto line = engine.ReadLine(30s))
        last = *line;
    EXPECT_EQ(last, "Nodes searched: 197281");
}

} // namespace
