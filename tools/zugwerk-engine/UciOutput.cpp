#include "tools/zugwerk-engine/UciOutput.h"

#include <algorithm>
#include <ostream>

UciOutput::UciOutput(std::ostream& out) : m_out(&out) {}

UciOutput::UciOutput(std::function<void(const std::string&)> sink) : m_sink(std::move(sink)) {}

void UciOutput::Line(std::string_view line) {
    std::string text(line);
    // Echoed user input (a bad move, an unknown command) must not break the one-reply-per-line rule.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::lock_guard lock(m_mutex);
    if (m_sink) {
        m_sink(text);
        return;
    }
    text += '\n';
    m_out->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_out->flush();
}
