// The engine thread against a fake board: the test's own thread plays the board's thread, running the
// hand-overs the worker posts, and implements the board's side of parking as the board control does.
#include "engine/ChessThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sched.h>
#include <sys/resource.h>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view Initial = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
// A middlegame position, White to move, that keeps a depth-8 search busy for a good while.
constexpr std::string_view Middlegame = "r bq rk "
                                        "pp  bppp"
                                        "  np n  "
                                        "    p   "
                                        "  B P   "
                                        "  NP N  "
                                        "PPP  PPP"
                                        "R  Q RK ";

// Black and White queens packed so tight that a depth-1 search spends many minutes in one capture search.
constexpr std::string_view QueenThicket = "k       "
                                          "        "
                                          " qqqqqqq"
                                          " QQQQQQQ"
                                          " qqqqqqq"
                                          " QQQQQQQ"
                                          "        "
                                          "       K";

struct FakeBoard {
    std::array<char, 64> squares{};
    std::uint8_t castling = 15;
    std::uint8_t enPassant = 0;
    bool whiteToMove = true;
    bool computerPlaysWhite = false;
    bool computerPlaysBlack = false;
    int searchDepth = 1;
    TThreadPriority priority = TThreadPriority::tpNormal;

    std::vector<std::pair<int, int>> moves;
    int completions = 0;
    std::function<void()> insideMoveCall;

    std::mutex m;
    std::condition_variable cv;
    int posted = 0;
    std::unique_ptr<TChessThread> thread;

    explicit FakeBoard(std::string_view position = Initial) {
        std::copy(position.begin(), position.end(), squares.begin());
        if (position != Initial)
            castling = 0;
        TChessThreadLinks links;
        links.Squares = &squares;
        links.CastlingAllowed = &castling;
        links.EnPassant = &enPassant;
        links.WhiteToMove = &whiteToMove;
        links.ComputerPlaysWhite = &computerPlaysWhite;
        links.ComputerPlaysBlack = &computerPlaysBlack;
        links.SearchDepth = &searchDepth;
        links.ThinkingPriority = &priority;
        links.MoveCall = [this](int from, int to) { MoveCall(from, to); };
        links.CompletionCall = [this] { ThinkingDone(); };
        links.PostHandOver = [this] {
            std::lock_guard lock(m);
            ++posted;
            cv.notify_all();
        };
        thread = std::make_unique<TChessThread>(std::move(links));
    }

    void MoveCall(int from, int to) {
        moves.emplace_back(from, to);
        if (insideMoveCall)
            insideMoveCall();
        TChessThread::BoardChange change(thread.get());
        squares[to - 1] = squares[from - 1];
        squares[from - 1] = ' ';
        whiteToMove = !whiteToMove;
    }
    // The board's completion call, StartThinking and StopThinking for the built-in engine.
    void ThinkingDone() {
        ++completions;
        thread->SetThinkingFlag(false);
        thread->Suspend();
        if (!thread->StopRequested())
            StartThinking();
    }
    void StartThinking() {
        thread->SetStopRequested(false);
        thread->Resume();
    }
    bool StopThinking() {
        thread->SetStopRequested(true);
        return thread->WaitUntilParked();
    }
    template <class F> void Change(F write) {
        TChessThread::BoardChange change(thread.get());
        write();
    }

    // Runs posted hand-overs on this thread until `done` holds (true) or the time is up (false).
    template <class Pred> bool PumpUntil(Pred done, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            // In short slices: the worker also changes state without posting anything.
            std::unique_lock lock(m);
            if (!cv.wait_for(lock, 2ms, [&] { return posted > 0; }))
                continue;
            --posted;
            lock.unlock();
            thread->RunHandOver();
        }
    }
    void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
    }
};

TEST(ChessThread, ConstructionStartsNothing) {
    FakeBoard b;
    b.computerPlaysWhite = true;
    b.PumpFor(100ms);
    EXPECT_TRUE(b.thread->Parked());
    EXPECT_EQ(b.thread->SuspendCount(), 1);
    EXPECT_FALSE(b.thread->ThinkingFlag());
    EXPECT_EQ(b.thread->NativeId(), 0);
    EXPECT_EQ(b.posted, 0);
    EXPECT_TRUE(b.moves.empty());
}

TEST(ChessThread, PlaysItsSideWithOneMoveCallPerSearchThenSleeps) {
    FakeBoard b;
    b.computerPlaysWhite = true;
    b.searchDepth = 3;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return !b.moves.empty(); }));
    // Black's turn now: the worker looks once more and then sleeps instead of cycling.
    b.PumpFor(300ms);
    ASSERT_EQ(b.moves.size(), 1u);
    EXPECT_EQ(b.thread->Searches(), 1u);
    const auto [from, to] = b.moves[0];
    EXPECT_GE(from, 49); // a White piece of the first two ranks ...
    EXPECT_LE(from, 64);
    EXPECT_GE(to, 33); // ... to the third or fourth rank
    EXPECT_LE(to, 48);
    EXPECT_LE(b.completions, 2);
    EXPECT_FALSE(b.thread->ThinkingFlag());
    // Black's side switched on: the change wakes the worker, which answers once.
    b.Change([&] { b.computerPlaysBlack = true; });
    ASSERT_TRUE(b.PumpUntil([&] { return b.moves.size() == 2; }));
    b.Change([&] { b.computerPlaysWhite = false; });
    b.PumpFor(200ms);
    EXPECT_EQ(b.moves.size(), 2u);
}

TEST(ChessThread, StopDuringSearchHandsOverNoMoveAndStaysParked) {
    FakeBoard b(Middlegame);
    b.computerPlaysWhite = true;
    b.searchDepth = 8;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.thread->ThinkingFlag(); }));
    EXPECT_TRUE(b.StopThinking());
    EXPECT_TRUE(b.thread->Parked());
    EXPECT_TRUE(b.moves.empty());
    EXPECT_EQ(b.completions, 1);
    b.PumpFor(100ms);
    EXPECT_TRUE(b.moves.empty());
    EXPECT_EQ(b.completions, 1);
    // Started again it searches afresh.
    b.Change([&] { b.searchDepth = 1; });
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.moves.size() == 1; }));
    EXPECT_EQ(b.thread->Searches(), 2u);
}

TEST(ChessThread, IdleWorkerLooksOnlyAfterChangesThatMatter) {
    FakeBoard b;
    b.StartThinking();
    b.PumpFor(200ms);
    EXPECT_EQ(b.thread->Searches(), 0u);
    EXPECT_EQ(b.completions, 1);
    {
        TChessThread::BoardChange depthOnly(b.thread.get(), false);
        b.searchDepth = 4;
    }
    b.PumpFor(100ms);
    EXPECT_EQ(b.completions, 1);
    b.Change([&] { b.whiteToMove = false; });
    ASSERT_TRUE(b.PumpUntil([&] { return b.completions == 2; }));
    b.PumpFor(100ms);
    EXPECT_EQ(b.completions, 2);
    EXPECT_EQ(b.thread->Searches(), 0u);
}

TEST(ChessThread, ParkingNests) {
    FakeBoard b;
    b.thread->Suspend();
    b.thread->Resume();
    EXPECT_TRUE(b.thread->Parked());
    EXPECT_EQ(b.thread->SuspendCount(), 1);
    b.thread->Resume();
    EXPECT_FALSE(b.thread->Parked());
    b.thread->Resume(); // at 0: nothing
    EXPECT_EQ(b.thread->SuspendCount(), 0);
    ASSERT_TRUE(b.PumpUntil([&] { return b.completions == 1; }));
}

struct LoadCase {
    std::uint8_t enPassant;
    std::uint8_t castling;
    int epSquare;
    int castleRights;
};
class ChessThreadLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ChessThreadLoad, TranslatesSquaresAndRights) {
    const LoadCase c = GetParam();
    FakeBoard b;
    b.enPassant = c.enPassant;
    b.castling = c.castling;
    b.whiteToMove = false;
    b.thread->LoadPosition();
    const EnginePosition& p = b.thread->Engine().Position();
    EXPECT_EQ(p.EpSquare, c.epSquare);
    EXPECT_EQ(p.CastleRights, c.castleRights);
    EXPECT_EQ(p.SideToMove, EngineBlack);
    EXPECT_EQ(p.SquarePiece[0], EngineRook);
    EXPECT_EQ(p.SquareColor[0], EngineBlack);
    EXPECT_EQ(p.SquareColor[63], EngineWhite);
    EXPECT_EQ(p.SquareColor[32], EngineEmpty);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChessThreadLoad,
                         ::testing::Values(LoadCase{0, 15, -1, 15}, LoadCase{20, 8, 19, 8},
                                           LoadCase{45, 0, 44, 0}, LoadCase{17, 1, 16, 1}));

TEST(ChessThread, NeverLooksWhileTheBoardIsBeingChanged) {
    FakeBoard b;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.completions == 1; }));
    {
        TChessThread::BoardChange change(b.thread.get());
        b.computerPlaysWhite = true;
        b.PumpFor(150ms);
        EXPECT_EQ(b.thread->Searches(), 0u);
        // Half-way through: a board no engine should search.
        b.squares.fill(' ');
        b.PumpFor(50ms);
        std::copy(Initial.begin(), Initial.end(), b.squares.begin());
    }
    ASSERT_TRUE(b.PumpUntil([&] { return b.moves.size() == 1; }));
    EXPECT_EQ(b.thread->Searches(), 1u);
}

TEST(ChessThread, StopInsideItsOwnMoveCallDoesNotWait) {
    FakeBoard b;
    b.computerPlaysWhite = true;
    bool waited = true;
    b.insideMoveCall = [&] { waited = b.StopThinking(); };
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return !b.moves.empty(); }));
    EXPECT_FALSE(waited);
    // The stop holds: the completion call parks the worker.
    ASSERT_TRUE(b.PumpUntil([&] { return b.thread->Parked(); }));
    EXPECT_EQ(b.completions, 1);
    EXPECT_EQ(b.moves.size(), 1u);
}

TEST(ChessThread, DestructionCancelsAWaitingHandOver) {
    FakeBoard b;
    b.StartThinking();
    // The completion call is posted but the board's thread never runs it.
    {
        std::unique_lock lock(b.m);
        ASSERT_TRUE(b.cv.wait_for(lock, 10s, [&] { return b.posted > 0; }));
    }
    b.thread.reset();
    EXPECT_EQ(b.completions, 0);
}

TEST(ChessThread, DestructionDuringADeepSearchDoesNotWaitForIt) {
    FakeBoard b(Middlegame);
    b.computerPlaysWhite = true;
    b.searchDepth = 8;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.thread->ThinkingFlag(); }));
    b.thread.reset();
    EXPECT_TRUE(b.moves.empty());
    EXPECT_EQ(b.completions, 0);
}

TEST(ChessThread, StopAndDestructionDuringALongCaptureSearch) {
    FakeBoard b(QueenThicket);
    b.computerPlaysWhite = true;
    b.searchDepth = 1;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.thread->ThinkingFlag(); }));
    b.PumpFor(20ms);
    EXPECT_TRUE(b.StopThinking());
    EXPECT_TRUE(b.moves.empty());
    // Destroying the board joins the worker: it has to leave the capture search. A worker that does not
    // would keep this test for many minutes, so it is given a bounded time and reported as a failure.
    std::promise<void> destroyed;
    std::thread destroyer([&] {
        b.thread.reset();
        destroyed.set_value();
    });
    const bool inTime = destroyed.get_future().wait_for(30s) == std::future_status::ready;
    if (!inTime) {
        ADD_FAILURE() << "the engine thread did not end within 30 s of a stop";
        std::_Exit(1);
    }
    destroyer.join();
    EXPECT_TRUE(b.moves.empty());
}

int NiceOf(int tid) {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

// Whether this process may raise a thread's priority back to `nice`: with CAP_SYS_NICE, or within
// RLIMIT_NICE (a limit of r allows nice values down to 20 - r).
bool MayRaiseNiceTo(int nice) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<long>(limit.rlim_cur) <= nice))
        return true;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("CapEff:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> 23 & 1) != 0; // CAP_SYS_NICE
    return false;
}

TEST(ChessThread, PriorityLowersAtOnceAndEachSearchTakesTheProperty) {
    FakeBoard b;
    b.StartThinking();
    ASSERT_TRUE(b.PumpUntil([&] { return b.completions == 1; }));
    const int tid = b.thread->NativeId();
    ASSERT_GT(tid, 0);
    const int base = NiceOf(tid);
    if (base > 9)
        GTEST_SKIP() << "the test process already runs at nice " << base;
    b.thread->SetPriority(TThreadPriority::tpLower);
    EXPECT_EQ(NiceOf(tid), base + 5);
    // A raise back succeeds with the right to raise and is refused quietly without it.
    b.thread->SetPriority(TThreadPriority::tpNormal);
    EXPECT_EQ(NiceOf(tid), MayRaiseNiceTo(base) ? base : base + 5);
    // The next search sets the priority from the property.
    b.Change([&] {
        b.priority = TThreadPriority::tpLowest;
        b.computerPlaysWhite = true;
    });
    ASSERT_TRUE(b.PumpUntil([&] { return b.moves.size() == 1; }));
    EXPECT_EQ(NiceOf(tid), base + 10);
    b.thread->SetPriority(TThreadPriority::tpIdle);
    EXPECT_EQ(sched_getscheduler(tid), SCHED_IDLE);
}

} // namespace
