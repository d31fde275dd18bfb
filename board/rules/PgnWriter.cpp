// Writing a game as PGN in the export format.
#include "board/rules/Fen.h"
#include "board/rules/Pgn.h"

#include <algorithm>
#include <array>

namespace Zugwerk {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> SevenTagRoster{{
    {"Event", "?"},
    {"Site", "?"},
    {"Date", "????.??.??"},
    {"Round", "?"},
    {"White", "?"},
    {"Black", "?"},
    {"Result", "*"},
}};

bool IsResultToken(std::string_view s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

bool IsTagNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string TagLine(std::string_view name, std::string_view value) {
    std::string line = "[";
    line.append(name).append(" \"");
    for (char c : value) {
        if (c == '"' || c == '\\')
            line += '\\'; // the only two escapes a tag value knows
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' '; // a tag pair is one line
        line += c;
    }
    return line + "\"]\n";
}

// Appends tokens with single blanks, starting a new line where a token would pass 80 characters.
class MoveText {
public:
    void Add(std::string_view token) {
        if (!m_line.empty() && m_line.size() + 1 + token.size() > 80) {
            m_text += m_line + '\n';
            m_line.clear();
        }
        if (!m_line.empty())
            m_line += ' ';
        m_line += token;
    }
    std::string Finish() { return m_text + m_line + '\n'; }

private:
    std::string m_text, m_line;
};

} // namespace

bool PgnTags::Set(std::string_view name, std::string_view value) {
    if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) ||
        !std::all_of(name.begin(), name.end(), IsTagNameChar))
        return false;
    const auto it =
        std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t.first == name; });
    if (value.empty()) {
        if (it != m_tags.end())
            m_tags.erase(it);
    } else if (it != m_tags.end()) {
        it->second = std::string(value);
    } else {
        m_tags.emplace_back(std::string(name), std::string(value));
    }
    return true;
}

std::string PgnTags::Get(std::string_view name) const {
    for (const auto& [n, v] : m_tags)
        if (n == name)
            return v;
    return {};
}

std::string WritePgn(const ChessGame& game, const PgnTags& tags) {
    // Step 1. The result: the game's own, else the host's word for a game it ended.
    std::string result = game.ResultToken();
    if (result == "*" && IsResultToken(tags.Get("Result")))
        result = tags.Get("Result");

    // Step 2. The Seven Tag Roster, the set-up position, then the other tags by name.
    std::string text;
    for (const auto& [name, fallback] : SevenTagRoster) {
        const std::string value = name == "Result" ? result : tags.Get(name);
        text += TagLine(name, value.empty() ? fallback : value);
    }
    const GameState start = game.StartState();
    const std::string startFen = WriteFen(start);
    if (startFen != InitialFen) {
        text += TagLine("SetUp", "1");
        text += TagLine("FEN", startFen);
    }
    std::vector<std::pair<std::string, std::string>> others;
    for (const auto& tag : tags.All()) {
        const bool written = std::any_of(SevenTagRoster.begin(), SevenTagRoster.end(),
                                         [&](const auto& s) { return s.first == tag.first; }) ||
                             tag.first == "SetUp" || tag.first == "FEN";
        if (!written)
            others.push_back(tag);
    }
    std::sort(others.begin(), others.end());
    for (const auto& [name, value] : others)
        text += TagLine(name, value);
    text += '\n';

    // Step 3. The moves with their numbers; a game that starts with Black to move numbers its first
    // move "n...".
    MoveText moves;
    int number = start.CurrentMove;
    bool white = start.WhiteToMove;
    for (int i = 0; i < game.MoveCount(); ++i) {
        if (white)
            moves.Add(std::to_string(number) + ".");
        else if (i == 0)
            moves.Add(std::to_string(number) + "...");
        moves.Add(game.MoveSan(i));
        if (!white)
            ++number;
        white = !white;
    }
    moves.Add(result);
    return text + moves.Finish();
}

} // namespace Zugwerk
