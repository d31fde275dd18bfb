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
