// One UCI conversation: a reader, a command handler and the search driver, each on its own thread.
//  - The reader (the caller of Receive or Run) only takes lines in: it acts on "stop" and "quit" the
//    moment it reads them and queues everything else, so it never waits for the engine.
//  - The handler answers the queued commands in order: "uci" at once, and "isready" too, also during a
//    search, except that outside a search it first waits for a transposition table that "setoption" or
//    "ucinewgame" has just asked to size or empty; "position", "ucinewgame" and "setoption" change what
//    the next search starts from and leave a running search alone; "go" hands the search to the driver;
//    "go perft" is counted before any later command is answered (scripts read the count first).
//  - The driver searches and writes "info" and "bestmove".
// All replies go through one UciOutput, whole lines only. "quit" ends every search at once, waits for no
// table, and gives a running count a few seconds to finish (a script that pipes "go perft 5" and "quit"
// gets its count). At the end of the input every search ends soon (EndOfInputGraceMs).
#pragma once

#include "tools/zugwerk-engine/SearchDriver.h"
#include "tools/zugwerk-engine/UciClock.h"
#include "tools/zugwerk-engine/UciOutput.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class UciSession {
public:
    // Replies go to `out`; times come from the steady clock.
    explicit UciSession(std::ostream& out);
    // Replies go to `output`, times come from `clock`; both must outlive the session.
    UciSession(UciOutput& output, UciClock& clock);
    // Ends as after "quit": running searches are stopped (their bestmove is still written), a count is
    // finished.
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Reads lines until "quit" or the end of the input, then returns once everything read is answered.
    void Run(std::istream& in);
    // The reader's side, for callers that read lines themselves: takes one line; false after "quit"
    // (later lines are ignored).
    bool Receive(const std::string& line);
    // No more input: analysis searches are ended, the others finish within their limits; returns once
    // everything received is answered.
    void Finish();

    // Longest command line taken; a longer one is refused rather than parsed.
    static constexpr size_t MaxLineLength = 1 << 16;

private:
    struct Command {
        std::uint64_t seq = 0;
        std::int64_t receivedMs = 0;
        std::string line;
        enum class Kind { Line, TooLong, Quit, EndOfInput } kind = Kind::Line;
    };

    void Enqueue(Command command);
    void Handle();
    void Answer(const Command& command);
    void Go(const Command& command, const std::vector<std::string>& words);
    void SetOption(const std::vector<std::string>& words);
    void Options();
    // Waits for the handler to end; after "quit" a count still running is stopped once its grace is over.
    void JoinHandler();
    void Say(const std::string& line) { m_out.Line(line); }

    std::unique_ptr<UciOutput> m_ownOutput;
    std::unique_ptr<UciClock> m_ownClock;
    UciOutput& m_out;
    UciClock& m_clock;

    // Read by the handler thread only.
    std::unique_ptr<ChessEngine> m_scratch; // makes the moves of "position"
    BoardPosition m_position;
    GameHistory m_history;
    std::int64_t m_moveOverheadMs = DefaultMoveOverheadMs;
    int m_multiPv = 1;
    int m_skill = MaxSkillLevel;
    bool m_limitStrength = false;
    int m_elo = MaxUciElo;

    SearchDriver m_driver;

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Command> m_queue;
    std::uint64_t m_seq = 0;
    bool m_closed = false; // "quit" or the end of input was received
    std::uint64_t m_quitSeq = 0;
    bool m_handlerDone = false;
    std::condition_variable m_handlerEnded;
    std::thread m_handler;
};
