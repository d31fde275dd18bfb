// TChessThread: the built-in engine as a worker thread. It owns one ChessEngine and one std::thread,
// reads its board through pointers to the board's live values, and reaches board code only through two
// synchronous hand-overs that run on the board's thread while the worker waits. Standard library only.
//
// A cycle of the run loop:
//   1. look at the board; if the computer is to move: take the priority from ThinkingPriority, set
//      ThinkingFlag, search a copy of the position, and unless a stop was requested clear ThinkingFlag
//      and hand the best move over (move call with board squares, engine square + 1);
//   2. make the completion call; parking takes effect when it returns.
// A look that finds the computer not to move (or whose move the board refused) is not repeated until
// the board reports a change that can alter the outcome, a stop is requested, or the board resumes the
// thread after parking it: an idle engine sleeps instead of cycling.
#pragma once

#include "board/ThreadPriority.h"
#include "engine/BoardChange.h"
#include "engine/ChessEngine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// What the worker reads of its board and the calls it makes into it. The pointers refer to the board's
// live values and stay valid for the thread object's life. The board changes them only on its own thread
// and only inside a TChessThread::BoardChange, so the worker never reads a half-changed board.
struct TChessThreadLinks {
    const std::array<char, 64>* Squares = nullptr; // square a8 first: "PNBRQKpnbrqk" or a blank
    const std::uint8_t* CastlingAllowed = nullptr; // bit 0 White king side, 1 White queen side,
                                                   // 2 Black king side, 3 Black queen side
    const std::uint8_t* EnPassant = nullptr;       // board square 1..64, 0 for none
    const bool* WhiteToMove = nullptr;
    const bool* ComputerPlaysWhite = nullptr;
    const bool* ComputerPlaysBlack = nullptr;
    const int* SearchDepth = nullptr;                  // read once per search
    const TThreadPriority* ThinkingPriority = nullptr; // read once per search

    // The move call, with board squares 1..64. Runs on the board's thread; its result is the board's.
    std::function<void(int from, int to)> MoveCall;
    // The completion call at the end of every cycle. Runs on the board's thread.
    std::function<void()> CompletionCall;
    // Asks the board's thread to call RunHandOver() soon, e.g. by posting an event to it. Called on the
    // worker thread; must neither block nor run the hand-over itself.
    std::function<void()> PostHandOver;
};

class TChessThread {
public:
    // Parked with a suspend count of 1; no OS thread exists until the first resume.
    explicit TChessThread(TChessThreadLinks links);
    // Ends the worker without waiting for its search and reclaims it. A hand-over that has not started is
    // cancelled; from here on no call reaches the board. Never blocks on the board's thread, so it is safe
    // while a hand-over waits for that thread.
    ~TChessThread();
    TChessThread(const TChessThread&) = delete;
    TChessThread& operator=(const TChessThread&) = delete;

    // --- Control state (any thread) ----------------------------------------------------------------
    // The search ends as soon as it looks, and no move is handed over.
    bool StopRequested() const;
    void SetStopRequested(bool value);
    // True from the start of a search until it ends unstopped or the board clears it.
    bool ThinkingFlag() const { return m_thinkingFlag.load(); }
    void SetThinkingFlag(bool value) { m_thinkingFlag.store(value); }
    // The worker is parked: not started yet, waiting for a resume, or inside a completion call during
    // which it was suspended (it can then go nowhere but its parking place).
    bool Parked() const;
    int SuspendCount() const;
    // Suspensions nest; a suspension takes effect in the completion call.
    void Suspend();
    // Undoes one suspension (nothing at 0); at 0 the worker runs on, starting the OS thread the first time.
    void Resume();

    // Sets the worker's system priority at once (also in the middle of a search); kept for a worker not
    // yet started. On Linux, for an unprivileged process:
    //   tpIdle          SCHED_IDLE: runs only when a core has nothing else to do
    //   tpLowest        nice = base + 10
    //   tpLower         nice = base + 5
    //   tpNormal        nice = base (the nice value the worker started with)
    //   tpHigher        nice = base - 5
    //   tpHighest       nice = base - 10
    //   tpTimeCritical  nice = -20 (no real-time policy: refused without privileges, and a real-time
    //                   search would starve the desktop)
    // Nice values are clamped to -20..19. Linux lets an unprivileged thread lower its priority but not
    // raise it again (unless RLIMIT_NICE allows): a refused raise, including leaving SCHED_IDLE, is
    // ignored quietly and the worker keeps the level it has.
    void SetPriority(TThreadPriority value);

    // --- Board's thread ------------------------------------------------------------------------
    // Runs the hand-over the worker is waiting for, if any (what PostHandOver asks for).
    void RunHandOver();
    // Waits until the worker is parked, running its hand-overs meanwhile; when the worker is stopped
    // between hand-overs, the board's thread makes its completion call at once on the worker's behalf (the
    // worker hands nothing more over in that cycle). Returns false at once when the
    // worker waits for a hand-over that is running further up this thread's stack (an event handler of
    // the engine's own move): the worker then reads nothing until that call returns, and waiting would
    // never end.
    bool WaitUntilParked();

    // Brackets a change of anything the worker reads. The worker does not look at the board while a
    // change is open (nesting allowed) and looks again after one that affects the search.
    void BeginBoardChange();
    void EndBoardChange(bool affectsSearch);
    using BoardChange = BoardChangeBracket<TChessThread>;

    // --- The engine --------------------------------------------------------------------------------
    // Copies the board's position into the engine position. Only while the worker is parked.
    void LoadPosition();
    const ChessEngine& Engine() const { return *m_engine; }
    // Searches started so far.
    std::uint64_t Searches() const { return m_searches.load(); }
    // Hand-overs (move and completion calls) the board has run so far.
    std::uint64_t HandOvers() const { return m_handOvers.load(); }
    // The worker's kernel thread id; 0 before it starts.
    int NativeId() const { return m_nativeId.load(); }

private:
    struct Core;

    enum class HandOverResult { Done, Skipped, Terminated };

    void Run();
    HandOverResult HandOver(bool isMove, int from, int to);
    // With the core's lock held.
    BoardPosition ReadBoard() const;
    static void RunPending(const std::shared_ptr<Core>& core);
    // Runs the hand-over described in `core` on this thread; called with `lock` held, returns without it.
    static void RunClaimed(const std::shared_ptr<Core>& core, std::unique_lock<std::mutex>& lock);

    TChessThreadLinks m_links;
    std::shared_ptr<Core> m_core;
    std::unique_ptr<ChessEngine> m_engine;
    std::atomic<bool> m_thinkingFlag{false};
    std::atomic<std::uint64_t> m_searches{0};
    std::atomic<std::uint64_t> m_handOvers{0};
    std::atomic<int> m_nativeId{0};
    std::atomic<int> m_baseNice{0};
    std::atomic<TThreadPriority> m_priority{TThreadPriority::tpNormal};
    std::atomic<bool> m_prioritySet{false};
    std::thread m_thread;
};

// Applies a priority level to a kernel thread as TChessThread::SetPriority describes; refusals are ignored.
void ApplyThreadPriority(int nativeId, int baseNice, TThreadPriority level);
