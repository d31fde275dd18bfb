/*
 * Runs an engine program as a child process with one pipe to its standard input and one from its
 * standard output. Send writes whole lines. ReadLine keeps what arrives in m_buffer and hands out
 * one newline-ended line at a time, waiting with poll until a deadline. The child ends through
 * CloseInput, then waitpid in WaitForExit or the destructor, and is killed if it has not ended
 * about two seconds after its input closes. m_exited marks a child that is already reaped, so it
 * is never waited on twice.
 */
#include "tools/uci-match/EngineProcess.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

EngineProcess::EngineProcess(const std::string& program) {
    // A program that ends while we write must not end us.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Both pipes are close-on-exec, so the child keeps only the copies dup2 makes on descriptors 0
    // and 1, which do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe");
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        throw std::runtime_error("cannot create a pipe");
    }
    m_pid = fork();
    if (m_pid < 0) {
        for (int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        throw std::runtime_error("cannot start " + program);
    }
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; 127 is the shell's usual status for a command that cannot
        // be run.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_toChild = in[1];
    m_fromChild = out[0];
}

EngineProcess::~EngineProcess() {
    CloseInput();
    if (m_exited) {
        close(m_fromChild);
        return;
    }
    // 200 checks 10 ms apart give the child about two seconds to end after its input closes.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            close(m_fromChild);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    close(m_fromChild);
}

void EngineProcess::CloseInput() {
    if (m_toChild >= 0)
        close(m_toChild);
    m_toChild = -1;
}

bool EngineProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!m_exited) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_exited = true;
        else if (std::chrono::steady_clock::now() >= end)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool EngineProcess::Send(const std::string& line) {
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(m_toChild, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A line already in the buffer is returned even after the output has ended; text after the last
// newline is never returned.
std::optional<std::string> EngineProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const size_t at = m_buffer.find('\n');
        if (at != std::string::npos) {
            std::string line = m_buffer.substr(0, at);
            m_buffer.erase(0, at + 1);
            return line;
        }
        if (m_ended)
            return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return std::nullopt;
        pollfd fd{m_fromChild, POLLIN, 0};
        // Poll also wakes when the pipe is closed, and the 0-byte read that follows sets m_ended.
        const int ready = poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = read(m_fromChild, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_ended = true;
        else
            m_buffer.append(chunk, static_cast<size_t>(n));
    }
}
