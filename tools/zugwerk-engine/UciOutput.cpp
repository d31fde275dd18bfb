#include "tools/zugwerk-engine/UciOutput.h"

#include <algorithm>
#include <ostream>

UciOutput::UciOutput(std::ostream& out) : m_out(&out) {}

UciOutput::UciOutput(std::function<void(const std::string&)> sink) : m_sink(std::move(sink)) {}

void UciOutput::Line(std::string_view line) {
    std::string text(line);
    // Echoed user input (a bad move, an unknown command) must not break the one-reply-per-line rule, and
    // no other control character (a NUL ends a C string in many GUIs) reaches the GUI raw.
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
        else if ((c >= 0 && c < ' ') || c == '\x7f')
            c = '?';
    }
    std::lock_guard lock(m_mutex);
    if (m_sink) {
        m_sink(text);
        return;
    }
    text += '\n';
    m_out->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_out->flush();
}
