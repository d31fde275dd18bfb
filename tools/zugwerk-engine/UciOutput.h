// The one writer of the engine's replies. Every thread that answers (the command reader, the search)
// hands over whole lines here; a line is written with its end and flushed under one lock, so lines are
// never glued together, cut or lost, and a GUI sees each at once.
#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

class UciOutput {
public:
    // Writes to a stream (standard output in the program).
    explicit UciOutput(std::ostream& out);
    // Hands each line to a function instead (tests); called under the writer's lock, one line at a time.
    explicit UciOutput(std::function<void(const std::string&)> sink);
    UciOutput(const UciOutput&) = delete;
    UciOutput& operator=(const UciOutput&) = delete;

    // Writes one line; a line break inside it would split it, so breaks and tabs are written as blanks and
    // other control characters as '?'.
    void Line(std::string_view line);

private:
    std::mutex m_mutex;
    std::ostream* m_out = nullptr;
    std::function<void(const std::string&)> m_sink;
};
