// One UCI conversation with the engine: commands in, replies out. Searches and perft counts run on a
// worker thread so that "stop", "isready" and "quit" are answered while they run.
#pragma once

#include "engine/ChessEngine.h"

#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class UciSession {
public:
    explicit UciSession(std::ostream& out);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Reads commands until "quit" or the end of the input; at the end of the input a running search is
    // let finish (its depth is bounded), after "quit" it is stopped.
    void Run(std::istream& in);
    // Handles one command line; false after "quit". Bad input gets one "info string" line and changes
    // nothing.
    bool HandleLine(const std::string& line);
    // Waits until a running search or count has printed its result.
    void WaitForWorker();

    // Depth limits: searches as the board allows them, counts as far as they end in reasonable time.
    static constexpr int MaxSearchDepth = 8;
    static constexpr int DefaultSearchDepth = 6;
    static constexpr int MaxPerftDepth = 9;

private:
    void Say(const std::string& line);
    void Position(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    void StartSearch(int depth);
    void StartPerft(int depth);
    void StopWorker();
    bool HasLegalMove();

    std::ostream& m_out;
    std::mutex m_outMutex;
    std::unique_ptr<ChessEngine> m_engine;
    BoardPosition m_position;
    std::thread m_worker;
};
