// A UCI session driven line by line from a test, with a clock the test moves by hand and the replies
// collected as whole lines, so a test can wait for a reply or make sure none has come.
#pragma once

#include "tools/zugwerk-engine/UciSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class FakeUciClock : public UciClock {
public:
    std::int64_t NowMs() override { return m_now.load(); }
    void Advance(std::int64_t ms) { m_now.fetch_add(ms); }

private:
    std::atomic<std::int64_t> m_now{1000000};
};

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Every reply a search may give, whole: readiness, the move (with a ponder move), the lines of finished
// iterations and bounds (a pv always holds a move), and progress with the root move under way.
inline const std::regex& SearchReplyPattern() {
    static const std::string move = "[a-h][1-8][a-h][1-8][nbrq]?";
    static const std::regex pattern(
        "readyok|bestmove " + move + "( ponder " + move +
        ")?|info depth \\d+ seldepth \\d+( multipv \\d+)? score (cp|mate) -?\\d+"
        "( lowerbound| upperbound)? nodes \\d+ nps \\d+ time \\d+ hashfull \\d+( pv( " +
        move + ")+)?|info depth \\d+ seldepth \\d+( currmove " + move +
        " currmovenumber \\d+)? nodes \\d+ nps \\d+ time \\d+ hashfull \\d+( pv " + move + ")?");
    return pattern;
}

// The move of a "bestmove" line, without its ponder move.
inline std::string MoveOf(const std::string& bestmove) {
    const size_t end = bestmove.find(' ', 9);
    return StartsWith(bestmove, "bestmove ") ? bestmove.substr(9, end == std::string::npos ? end : end - 9)
                                             : "";
}

// The word after `key` in an info line, or "".
inline std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(' ' + key + ' ');
    if (at == std::string::npos)
        return "";
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// The first move of the pv of an "info" line.
inline std::string PvMoveOf(const std::string& info) {
    const size_t at = info.find(" pv ");
    if (at == std::string::npos)
        return "";
    const size_t end = info.find(' ', at + 4);
    return info.substr(at + 4, end == std::string::npos ? end : end - at - 4);
}

class LiveSession {
public:
    explicit LiveSession(UciClock* clock = nullptr)
        : m_output([this](const std::string& line) {
              std::lock_guard lock(m_mutex);
              m_lines.push_back(line);
              m_added.notify_all();
          }),
          m_session(m_output, clock ? *clock : m_steady) {}

    void Send(const std::string& line) { m_session.Receive(line); }
    void Finish() { m_session.Finish(); }

    std::vector<std::string> Lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    size_t Count(const std::function<bool(const std::string&)>& match) {
        std::lock_guard lock(m_mutex);
        return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), match));
    }
    size_t CountPrefix(const std::string& prefix) {
        return Count([&](const std::string& line) { return StartsWith(line, prefix); });
    }
    // Waits until `count` lines start with `prefix`; false after the time limit (a hang, not a speed).
    bool WaitFor(const std::string& prefix, size_t count = 1,
                 std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(m_mutex);
        return m_added.wait_for(lock, limit, [&] {
            return static_cast<size_t>(
                       std::count_if(m_lines.begin(), m_lines.end(),
                                     [&](const std::string& l) { return StartsWith(l, prefix); })) >= count;
        });
    }
    // The last line that starts with `prefix`, or "".
    std::string Last(const std::string& prefix) {
        std::lock_guard lock(m_mutex);
        for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it)
            if (StartsWith(*it, prefix))
                return *it;
        return {};
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<std::string> m_lines;
    SteadyUciClock m_steady;
    UciOutput m_output;
    UciSession m_session;
};

// The replies to a whole script, read as a GUI would pipe it in, up to the end of its input.
inline std::vector<std::string> Converse(const std::string& script) {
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

// The replies to a script sent line by line as fast as a pipe takes it, once every "go" in it has its
// bestmove: unlike Converse, no search is cut short by the end of the input.
inline std::vector<std::string> ConverseUntilAnswered(const std::string& script) {
    LiveSession s;
    size_t searches = 0;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        searches += StartsWith(line, "go") && line.find("perft") == std::string::npos;
        s.Send(line);
    }
    EXPECT_TRUE(s.WaitFor("bestmove", searches, std::chrono::seconds(300))) << script;
    s.Finish();
    return s.Lines();
}

// The replies so far hold no further bestmove: checked after a readiness round trip, so any reply the
// search could have written before it is in.
inline void ExpectNoBestmoveYet(LiveSession& s, size_t given = 0) {
    const size_t ready = s.CountPrefix("readyok");
    s.Send("isready");
    ASSERT_TRUE(s.WaitFor("readyok", ready + 1));
    EXPECT_EQ(s.CountPrefix("bestmove"), given);
}
