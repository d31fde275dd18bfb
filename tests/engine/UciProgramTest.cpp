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

TEST(UciProgram, QuitOrTheEndOfInputRightAfterAPerftStillGivesTheCount) {
    for (const bool quit : {true, false}) {
        EngineProcess engine(ZW_ENGINE_PROGRAM);
        ASSERT_TRUE(engine.Send(quit ? "go perft 4\nquit" : "go perft 4"));
        if (!quit)
            engine.CloseInput();
        std::string last;
        while (const auto line = engine.ReadLine(30s))
            last = *line;
        EXPECT_EQ(last, "Nodes searched: 197281") << (quit ? "quit" : "end of input");
    }
}

TEST(UciProgram, QuitNeverWaitsForATable) {
    // The largest table takes many seconds to make on a loaded machine; "quit" ends the program at once.
    EngineProcess engine(ZW_ENGINE_PROGRAM);
    ASSERT_TRUE(engine.Send("uci"));
    while (const auto line = engine.ReadLine(30s))
        if (*line == "uciok")
            break;
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine.Send("setoption name Hash value 4096\nisready\nquit"));
    while (engine.ReadLine(30s)) {
    }
    ASSERT_TRUE(engine.WaitForExit(120s));
    // Making the table takes far longer here (tens of seconds); the rest is slack for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
}

TEST(UciProgram, TheEndOfInputEndsEverySearchAndTheProgram) {
    // A GUI that goes away leaves no search running: whatever its limits, it ends soon after the input
    // does (EndOfInputGraceMs), with its move, and the program exits.
    for (const char* go : {"go depth 100", "go infinite", "go wtime 100000000 btime 100000000"}) {
        EngineProcess engine(ZW_ENGINE_PROGRAM);
        ASSERT_TRUE(engine.Send(std::string("position startpos moves e2e4\n") + go));
        for (;;) {
            const auto line = engine.ReadLine(30s);
            ASSERT_TRUE(line) << go << ": no iterations";
            if (line->rfind("info depth 4 ", 0) == 0)
                break;
        }
        const auto closed = std::chrono::steady_clock::now();
        engine.CloseInput();
        std::string last;
        while (const auto line = engine.ReadLine(30s))
            last = *line;
        EXPECT_TRUE(StartsWith(last, "bestmove ")) << go << ": " << last;
        ASSERT_TRUE(engine.WaitForExit(30s)) << go;
        // The grace and a generous allowance for a loaded machine: a hang takes forever.
        EXPECT_LT(std::chrono::steady_clock::now() - closed,
                  std::chrono::milliseconds(EndOfInputGraceMs) + 1500ms)
            << go;
    }
}

} // namespace
