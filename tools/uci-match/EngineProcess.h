// A UCI engine as a child process: its standard input and output are pipes of ours, read line by line
// with a time limit. Used by the match referee and by the tests of the engine program.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

class EngineProcess {
public:
    // Starts the program; throws std::runtime_error when it cannot be started.
    explicit EngineProcess(const std::string& program);
    // Closes its input and waits a moment for it to end; a program that does not is killed.
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Writes one line; false when the program no longer reads.
    bool Send(const std::string& line);
    // The next whole line of its output, or nothing when none came within the time or the output ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Closes the program's input, as a GUI that goes away does.
    void CloseInput();
    // Waits for the program to end; false when it still runs after the time.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // The child's process id, for reading what it has used (/proc).
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_buffer;
    bool m_ended = false;
    bool m_exited = false;
};
