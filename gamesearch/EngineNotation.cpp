/*
 * Converts between the engine's positions and moves and the text of FEN and UCI coordinate
 * notation. ParseFen splits a record into whitespace fields and checks placement, side to move,
 * castling, en passant and the optional counters in that order, stopping at the first fault with a
 * message in error. FormatFen writes a position back, with fixed counters. MoveToUci writes a
 * move, and FindLegalMove matches text against the moves the engine generates at its current ply.
 */
#include "gamesearch/EngineNotation.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Runs of whitespace separate fields, so leading, trailing or repeated spaces make no empty field:
// "  a  b " gives two.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > at)
            fields.push_back(text.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Square 0 is a8: s = 52 gives file 52 % 8 = 4, 'e', and rank '8' - 6 = '2', so "e2".
std::string SquareName(int s) {
    return {static_cast<char>('a' + s % 8), static_cast<char>('8' - s / 8)};
}

// Only 1 to 9 plain digits pass, so there is no sign and no value above 999999999.
bool IsCounter(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

// The standard initial FEN goes through the same parser; its error text is discarded.
BoardPosition StartPosition() {
    std::string error;
    return *ParseFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", error);
}

std::optional<BoardPosition> ParseFen(std::string_view fen, std::string& error, FenCounters* counters) {
    std::vector<std::string_view> fields = SplitFields(fen);
    // The two counter fields may be left out; they then keep the FenCounters defaults.
    if (fields.size() < 4 || fields.size() > 6) {
        error = "a FEN needs 4 to 6 fields";
        return std::nullopt;
    }
    BoardPosition position;
    position.squares.fill(' ');
    // rank counts rows from the eighth rank (row 0), matching the square index rank * 8 + file.
    int rank = 0, file = 0;
    for (char c : fields[0]) {
        if (c == '/') {
            // A slash may end a rank only when it holds exactly 8 squares, and no slash may follow
            // the eighth rank.
            if (file != 8 || rank == 7) {
                error = "FEN rank " + std::to_string(8 - rank) + " does not hold 8 squares";
                return std::nullopt;
            }
            ++rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) {
                error = "FEN rank " + std::to_string(8 - rank) + " holds more than 8 squares";
                return std::nullopt;
            }
        } else if (c != '\0' && std::strchr("PNBRQKpnbrqk", c)) {
            if (file >= 8) {
                error = "FEN rank " + std::to_string(8 - rank) + " holds more than 8 squares";
                return std::nullopt;
            }
            position.squares[rank * 8 + file++] = c;
        } else {
            error = std::string("unexpected character '") + c + "' in the FEN placement";
            return std::nullopt;
        }
    }
    // The last rank has no slash after it, so its length is checked here.
    if (rank != 7 || file != 8) {
        error = "the FEN placement does not describe 8 ranks of 8 squares";
        return std::nullopt;
    }
    if (fields[1] != "w" && fields[1] != "b") {
        error = "the FEN side to move must be w or b";
        return std::nullopt;
    }
    position.whiteToMove = fields[1] == "w";
    if (fields[2] != "-") {
        for (char c : fields[2]) {
            const char* at = c != '\0' ? std::strchr("KQkq", c) : nullptr;
            if (!at) {
                error = "the FEN castling field must be - or letters of KQkq";
                return std::nullopt;
            }
            // The bit is the letter's place in "KQkq": K 1, Q 2, k 4, q 8. A repeated letter sets
            // the same bit again.
            position.castling |= 1u << (at - "KQkq");
        }
    }
    if (fields[3] != "-") {
        int square = EngineSquare(fields[3]);
        int row = square / 8;
        // With White to move the target must be on the sixth rank (row 2); with Black to move, on
        // the third (row 5).
        if (square < 0 || row != (position.whiteToMove ? 2 : 5)) {
            error = "the FEN en-passant square must be - or a square on the third or sixth rank";
            return std::nullopt;
        }
        // Stored one higher, so that 0 means no target: e3 (square 44) is kept as 45.
        position.enPassant = square + 1;
    }
    FenCounters read;
    // Field 4 is the quiet-ply count and field 5 the move number.
    for (size_t i = 4; i < fields.size(); ++i) {
        if (!IsCounter(fields[i])) {
            error = "the FEN move counters must be numbers";
            return std::nullopt;
        }
        // At most nine digits: an int holds them.
        (i == 4 ? read.quietPlies : read.moveNumber) = std::stoi(std::string(fields[i]));
    }
    // counters is written only once every field has been accepted.
    if (counters)
        *counters = read;
    return position;
}

// Runs of empty squares (' ') become a digit. The counters are always "0 1", since BoardPosition
// holds none.
std::string FormatFen(const BoardPosition& position) {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            char c = position.squares[row * 8 + file];
            if (c == ' ') {
                ++empty;
                continue;
            }
            if (empty)
                fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty)
            fen += static_cast<char>('0' + empty);
        if (row < 7)
            fen += '/';
    }
    fen += position.whiteToMove ? " w " : " b ";
    std::string castling;
    // Bit order matches ParseFen, so a round trip keeps the rights.
    for (int bit = 0; bit < 4; ++bit)
        if (position.castling >> bit & 1)
            castling += "KQkq"[bit];
    fen += castling.empty() ? "-" : castling;
    fen += ' ';
    // A value outside 1 to 64 means no target and is written as "-".
    fen += position.enPassant >= 1 && position.enPassant <= 64 ? SquareName(position.enPassant - 1) : "-";
    return fen + " 0 1";
}

std::string MoveToUci(EngineMove m) {
    std::string text = SquareName(MoveFrom(m)) + SquareName(MoveTo(m));
    // MovePromotion counts 1 to 4 for n, b, r, q, the numbering FindLegalMove also uses.
    if (MoveFlags(m) & MovePromote)
        text += " nbrq"[MovePromotion(m)];
    return text;
}

std::optional<EngineMove> FindLegalMove(ChessEngine& engine, std::string_view text) {
    if (text.size() != 4 && text.size() != 5)
        return std::nullopt;
    const int from = EngineSquare(text.substr(0, 2)), to = EngineSquare(text.substr(2, 2));
    int promotion = 0;
    if (text.size() == 5) {
        constexpr std::string_view letters = "nbrq";
        const size_t at = letters.find(text[4]);
        if (at == std::string_view::npos)
            return std::nullopt;
        // One is added so that 0 stays "no promotion", the value every other move carries.
        promotion = static_cast<int>(at) + 1;
    }
    if (from < 0 || to < 0)
        return std::nullopt;
    // The ply is read first: GenerateMoves fills this ply's range of MoveStack.
    const int ply = engine.Position().SearchPly;
    engine.GenerateMoves();
    for (int i = engine.MoveListStart[ply]; i < engine.MoveListEnd[ply]; ++i) {
        const EngineMove m = engine.MoveStack[i].move;
        if (MoveFrom(m) != from || MoveTo(m) != to || MovePromotion(m) != promotion)
            continue;
        // The first move matching squares and promotion decides. It is made only to test legality
        // and then undone, leaving the position as it was.
        if (!engine.DoMove(m))
            return std::nullopt;
        engine.UndoMove();
        return m;
    }
    return std::nullopt;
}
