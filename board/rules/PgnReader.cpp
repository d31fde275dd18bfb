// Reading the first game of a PGN text and playing its main line.
#include "board/rules/Fen.h"
#include "board/rules/Pgn.h"
#include "board/rules/San.h"

namespace Zugwerk {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }

    // Skips blanks, comments and escape lines; true when something else follows.
    bool SkipSpaceAndComments() {
        while (!AtEnd()) {
            const char c = Peek();
            if (IsBlank(c)) {
                ++m_pos;
            } else if (c == '{') {
                // Brace comments do not nest and may hold anything, parentheses included.
                const std::size_t end = m_text.find('}', m_pos);
                m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            } else if (c == ';' || (c == '%' && (m_pos == 0 || m_text[m_pos - 1] == '\n'))) {
                const std::size_t end = m_text.find('\n', m_pos);
                m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            } else {
                return true;
            }
        }
        return false;
    }

    // A tag pair [Name "value"] at the current '['; false when it cannot be read.
    bool TagPair(std::string& name, std::string& value) {
        ++m_pos;
        while (!AtEnd() && IsBlank(Peek()))
            ++m_pos;
        while (!AtEnd() && !IsBlank(Peek()) && Peek() != '"' && Peek() != ']')
            name += m_text[m_pos++];
        while (!AtEnd() && IsBlank(Peek()))
            ++m_pos;
        if (name.empty() || AtEnd() || Peek() != '"')
            return false;
        ++m_pos;
        for (;;) {
            if (AtEnd())
                return false;
            char c = m_text[m_pos++];
            if (c == '"')
                break;
            if (c == '\\' && !AtEnd())
                c = m_text[m_pos++];
            value += c;
        }
        while (!AtEnd() && IsBlank(Peek()))
            ++m_pos;
        if (AtEnd() || Peek() != ']')
            return false;
        ++m_pos;
        return true;
    }

    // A token of the move text: up to a blank or a character that starts or ends something else.
    std::string_view Token() {
        const std::size_t start = m_pos;
        while (!AtEnd() && !IsBlank(Peek()) &&
               std::string_view("{}();[]$").find(Peek()) == std::string_view::npos)
            ++m_pos;
        if (m_pos == start)
            ++m_pos; // a lone ']' or '}' is skipped
        return m_text.substr(start, m_pos - start);
    }

    void Skip() { ++m_pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool IsResultToken(std::string_view s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

// A move number with its dots ("12.", "12...") in front of a move; removed, leaving the move.
std::string_view WithoutMoveNumber(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    if (i == 0)
        return token;
    if (i == token.size())
        return {}; // a number without its dot
    std::size_t dots = i;
    while (dots < token.size() && token[dots] == '.')
        ++dots;
    return dots > i ? token.substr(dots) : token;
}

bool IsJudgementOnly(std::string_view token) {
    return token.find_first_not_of("!?") == std::string_view::npos || token == "e.p." || token == "ep";
}

PgnReadResult MoveError(PgnError e, int ply, std::string_view token) {
    PgnReadResult r;
    r.error = e;
    r.ply = ply;
    r.token = std::string(token);
    return r;
}

} // namespace

PgnReadResult ReadPgn(std::string_view text, ChessGame& game, PgnTags* tags) {
    Reader in(text);
    PgnTags read;
    bool any = false;

    // Step 1. The tag pairs.
    while (in.SkipSpaceAndComments() && in.Peek() == '[') {
        std::string name, value;
        if (!in.TagPair(name, value)) {
            PgnReadResult r;
            r.error = PgnError::Syntax;
            return r;
        }
        read.Set(name, value);
        any = true;
    }

    // Step 2. The start position, from the FEN tag when there is one.
    ChessGame replay;
    const std::string fen = read.Get("FEN");
    if (const FenError e = replay.SetFen(fen.empty() ? InitialFen : std::string_view(fen));
        e != FenError::None) {
        PgnReadResult r;
        r.error = PgnError::BadFen;
        r.fenError = e;
        return r;
    }

    // Step 3. The main line up to the result or the next game's tags; variations are passed over
    // with everything in them.
    int depth = 0;
    while (in.SkipSpaceAndComments()) {
        const char c = in.Peek();
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : (depth > 0 ? -1 : 0);
            in.Skip();
            continue;
        }
        if (c == '[' && depth == 0)
            break;
        const bool nag = c == '$';
        if (nag)
            in.Skip();
        const std::string_view token = in.Token();
        if (nag || depth > 0)
            continue;
        if (IsResultToken(token)) {
            any = true;
            break;
        }
        const std::string_view move = WithoutMoveNumber(token);
        if (move.empty() || IsJudgementOnly(move))
            continue;
        any = true;
        const SanMove m = ReadSan(replay, move);
        const int ply = replay.MoveCount();
        if (m.Error == SanError::Syntax)
            return MoveError(PgnError::BadMove, ply, token);
        if (m.Error == SanError::Ambiguous)
            return MoveError(PgnError::AmbiguousMove, ply, token);
        if (m.Error != SanError::None || !replay.PerformMove(m.From, m.To, m.Promotion))
            return MoveError(PgnError::IllegalMove, ply, token);
    }
    if (!any) {
        PgnReadResult r;
        r.error = PgnError::NoGame;
        return r;
    }

    // Step 4. Only a game read whole reaches the board.
    game.SetGame(replay);
    if (tags)
        *tags = read;
    return {};
}

} // namespace Zugwerk
