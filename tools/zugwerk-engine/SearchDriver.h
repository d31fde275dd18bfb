// Runs searches and perft counts on a worker thread of its own, one at a time, so the command reader
// and the command handler never wait for the engine. Every search ends with a last "info" line of its
// result and exactly one "bestmove": the best move of the deepest finished iteration, or of the unfinished
// one after it where that has already found a better move (0000 when the side to move has none), with
// the reply it expects as "ponder" where there is one.
#pragma once

#include "tools/zugwerk-engine/HashTableKeeper.h"
#include "tools/zugwerk-engine/TimeBudget.h"
#include "tools/zugwerk-engine/UciClock.h"
#include "tools/zugwerk-engine/UciOutput.h"
#include "tools/zugwerk-engine/UciStrength.h"

#include "engine/ChessEngine.h"
#include "gamesearch/GameSearch.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

// The transposition table's size (the option Hash), in megabytes.
inline constexpr int DefaultHashMegabytes = 16;
inline constexpr int MaxHashMegabytes = 4096;
// Once the input has ended, a search still running, or begun after it, ends this long after the end or
// its start at the latest: no GUI is left to stop it, and a script's short search still finishes.
inline constexpr std::int64_t EndOfInputGraceMs = 1500;

struct SearchJob {
    std::uint64_t seq = 0; // order of the command among all commands read; "stop" refers to it
    BoardPosition position;
    GameHistory history; // the game's positions before it
    GoLimits limits;
    SearchBudget budget;
    std::int64_t startMs = 0; // when "go" was read: the budget counts from there
    std::int64_t moveOverheadMs = DefaultMoveOverheadMs;
    int perftDepth = 0;       // above 0: count move sequences of this length instead of searching
    int multiPv = 1;          // best lines reported
    PlayingStrength strength; // the full engine unless weakened
};

class SearchDriver {
public:
    SearchDriver(UciOutput& out, UciClock& clock);
    // Stops whatever runs and ends the worker.
    ~SearchDriver();
    SearchDriver(const SearchDriver&) = delete;
    SearchDriver& operator=(const SearchDriver&) = delete;

    // Hands a job to the worker. A job still running is waited for first (a GUI stops a search or waits
    // for its bestmove before the next "go"); once InputEnded was called, an analysis or a ponder search
    // without its ponderhit that is waited for is ended, since no "stop" can come for it any more.
    void Start(SearchJob job);
    // Waits until no job runs.
    void WaitUntilIdle();
    // Ends the searches (and with countsToo the counts) of every command up to `seq`, running or not yet
    // started. Never waits, so the reader can call it the moment it reads "stop".
    void StopThrough(std::uint64_t seq, bool countsToo);
    // A ponder search now plays by its limits, counted from now.
    void PonderHit();
    // The next job starts on a fresh engine, without the best line of earlier searches, and an empty
    // table.
    void NewGame();
    // The transposition table's size in megabytes, and emptying it: begun at once on a helper thread, or,
    // while a job is handed over or runs, once it has ended; a search waits for it.
    void SetHashSize(int megabytes);
    void ClearHash();
    // For "isready": waits until the table work asked for is done, unless a job is handed over or runs
    // (its table work waits for it, and "isready" is answered during a search at once). False when
    // "quit" ended the wait.
    bool WaitForTable();
    // "quit" was read: nothing waits for the table any more, and a search that would wait for it gives
    // its move without searching.
    void Quitting();
    // The reader has reached the end of the input; the handler may still be answering earlier commands
    // (see Start). Every search from now on ends within EndOfInputGraceMs.
    void InputEnded();
    // The handler has answered every command before the end of the input: searches that wait for a
    // "stop" end now, later ones at once.
    void EndOfInput();

private:
    void Work();
    void RunSearch(const SearchJob& job);
    void RunPerft(const SearchJob& job);
    // The program quits while the table is still being made: a legal move, unsearched.
    void AnswerWithoutSearch(const SearchJob& job);
    void ClearHashLocked();
    // Blocks until the running search may give its best move: at once, or for an analysis or a ponder
    // search once "stop", a ponderhit or the end of input came.
    void AwaitRelease(bool untilStop);
    EngineMove AnyLegalMove();
    // The move to ponder on after `line`: its second move, or a legal reply where the line ends early.
    EngineMove PonderMove(const RootLine& line);

    UciOutput& m_out;
    UciClock& m_clock;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::unique_ptr<ChessEngine> m_engine;
    HashTableKeeper m_hash{DefaultHashMegabytes};
    // A fresh engine (ucinewgame): gathered until the next "go" is handed over and then made by the
    // worker before that job only.
    bool m_pendingFreshEngine = false;
    bool m_jobFreshEngine = false; // for the job handed over
    // Table work asked for while a job is handed over or runs, in the order the GUI sent it: begun once
    // the job has ended, so that it applies to the job after it.
    struct TableWork {
        int megabytes = 0; // above 0: the size the table takes
        bool clear = false;
    };
    TableWork m_deferredTableWork;
    std::optional<SearchJob> m_job; // handed over or running
    bool m_running = false;
    bool m_quit = false;
    bool m_inputEnded = false;
    bool m_noMoreInput = false;                 // the reader has reached the end of the input
    std::atomic<std::int64_t> m_inputEndMs{-1}; // when it did; read by the searching thread as it polls
    bool m_releaseJob = false;                  // the job handed over or running ends as soon as it may
    bool m_userStop = false;                    // the running job was stopped by a command
    bool m_ponderHit = false;
    std::int64_t m_ponderHitMs = 0;
    std::uint64_t m_searchesStoppedThrough = 0;
    std::uint64_t m_countsStoppedThrough = 0;
    std::mt19937 m_random{std::random_device{}()}; // the errors of weakened levels
    std::thread m_worker;
};
