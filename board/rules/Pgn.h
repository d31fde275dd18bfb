// PGN, the exchange format of chess games: tag pairs ([Event "..."]), then the moves in SAN with move
// numbers, then the result ("1-0", "0-1", "1/2-1/2" or "*").
#pragma once

#include "board/rules/ChessGame.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zugwerk {

// The tags of a game, in the order they were first set. Names are letters, digits and underscores,
// starting with a letter; values are any text (UTF-8).
class PgnTags {
public:
    // Sets or replaces a tag; an empty value removes it. False (nothing changed) for a name PGN
    // cannot hold.
    bool Set(std::string_view name, std::string_view value);
    // The value, or an empty string when the tag is not set.
    std::string Get(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& All() const { return m_tags; }

private:
    std::vector<std::pair<std::string, std::string>> m_tags;
};

// The game as PGN, in the export format: the Seven Tag Roster first (Event, Site, Round, White and
// Black "?" and Date "????.??.??" unless set; Result from the game), then SetUp "1" and FEN when the
// move list does not start from the initial position, then the other tags in the order of their
// names; the moves of the move list in SAN with move numbers ("12... Nf6" when Black moves first),
// lines of at most 80 characters, and the result. The result is the game's own when it has ended
// (mate, stalemate, threefold repetition, no mating material); otherwise a Result tag of "1-0",
// "0-1" or "1/2-1/2" that the host set (a resignation, a draw agreed), else "*". FEN, SetUp and a
// Result the game contradicts are never taken from `tags`.
std::string WritePgn(const ChessGame& game, const PgnTags& tags);

enum class PgnError : std::uint8_t {
    None,
    NoGame,        // no tag and no move in the text
    Syntax,        // a tag pair that cannot be read
    BadFen,        // the FEN tag is refused (see fenError)
    BadMove,       // a move that is no move notation
    IllegalMove,   // a move that no legal move fits
    AmbiguousMove, // a move that several legal moves fit
};

struct PgnReadResult {
    PgnError error = PgnError::None;
    FenError fenError = FenError::None;
    int ply = 0;       // with a move error: the number of moves played before it
    std::string token; // with a move error: the move as written
    bool Ok() const { return error == PgnError::None; }
};

// Reads the first game of a PGN text and, when all of its main line can be played, sets `game` up
// with it (SetGame: the start position from the FEN tag or the initial position, every move in the
// move list, the engine stopped and the board repainted) and stores its tags in `tags` (when not
// null). Comments ({...} and ; to the end of the line), variations (nested), NAGs ($n), judgement
// marks, move numbers, escape lines (%) and the result are skipped. A game with a move that is
// illegal, ambiguous or unreadable, or with a refused FEN, changes nothing and says why.
PgnReadResult ReadPgn(std::string_view text, ChessGame& game, PgnTags* tags = nullptr);

} // namespace Zugwerk
