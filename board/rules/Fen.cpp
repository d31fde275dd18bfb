// Writing and reading FEN, with the checks that keep impossible positions out of the game.
#include "board/rules/Fen.h"

#include "board/rules/Castling.h"
#include "board/rules/ScratchGame.h"

#include <algorithm>
#include <vector>

namespace Zugwerk {

namespace {

// sq must be on the board: the square's number less one is the index, as ChessGame lays out its 64
// letters.
char At(const std::array<char, 64>& board, Square sq) {
    return board[std::size_t(ToInt(sq) - 1)];
}

// The FEN letter of each right, in the order FEN writes them.
constexpr std::pair<CanStillCastle, char> RightLetters[] = {
    {CanStillCastle::WhiteKingSide, 'K'},
    {CanStillCastle::WhiteQueenSide, 'Q'},
    {CanStillCastle::BlackKingSide, 'k'},
    {CanStillCastle::BlackQueenSide, 'q'},
};

// Both writing and reading test each castling right against this: the king's and the rook's
// letters on their home squares.
bool PiecesAtHome(const std::array<char, 64>& board, const CastlingMove& c) {
    return At(board, c.kingFrom) == c.king && At(board, c.rookFrom) == c.rook;
}

// Runs of blanks and tabs separate fields, leading and trailing ones included, so "  w  " gives
// one field and an empty string none.
std::vector<std::string_view> Fields(std::string_view fen) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < fen.size()) {
        while (i < fen.size() && (fen[i] == ' ' || fen[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < fen.size() && fen[i] != ' ' && fen[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(fen.substr(start, i - start));
    }
    return fields;
}

// A counter: digits only, within 0..MaxFenCounter; -1 otherwise.
int Counter(std::string_view field) {
    // At most four digits keep the value below 10000, so it cannot overflow before the range test.
    if (field.empty() || field.size() > 4)
        return -1;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value <= MaxFenCounter ? value : -1;
}

// Rank 8 comes first; each letter goes to index (8 - rank) * 8 + file - 1, so a8 is 0 and h1 is
// 63. Success needs eight full ranks, so all 64 squares are written.
FenError ReadPlacement(std::string_view field, std::array<char, 64>& board) {
    int rank = 8, file = 1;
    for (char c : field) {
        if (c == '/') {
            if (file != 9)
                return FenError::FileCount;
            if (--rank < 1)
                return FenError::RankCount;
            file = 1;
        } else if (c >= '1' && c <= '8') {
            // A digit may only fill up to h: at file 6, '3' ends at 9 and passes, '4' would reach
            // 10 and fails.
            if (file + (c - '0') > 9)
                return FenError::FileCount;
            for (int k = 0; k < c - '0'; ++k, ++file)
                board[std::size_t((8 - rank) * 8 + file - 1)] = ' ';
        } else if (std::string_view("PNBRQKpnbrqk").find(c) != std::string_view::npos) {
            if (file > 8)
                return FenError::FileCount;
            board[std::size_t((8 - rank) * 8 + file - 1)] = c;
            ++file;
        } else {
            return FenError::UnknownLetter;
        }
    }
    // Fewer than seven slashes leave the rank above 1.
    if (rank != 1)
        return FenError::RankCount;
    return file == 9 ? FenError::None : FenError::FileCount;
}

} // namespace

// Example with White to move and e6: e6 and e7 must be empty and a black pawn stand on e5; any
// square off rank 6 is refused.
bool EnPassantCanBe(const std::array<char, 64>& board, bool whiteToMove, Square sq) {
    // White to move: Black's pawn stepped from rank 7 to rank 5 over rank 6; Black to move, mirrored.
    const int passed = whiteToMove ? 6 : 3;
    if (RankOf(sq) != passed)
        return false;
    const int file = FileOf(sq);
    const Square start = SquareOf(file, whiteToMove ? 7 : 2);
    const Square landed = SquareOf(file, whiteToMove ? 5 : 4);
    return At(board, sq) == ' ' && At(board, start) == ' ' && At(board, landed) == (whiteToMove ? 'p' : 'P');
}

// Ranks 8 down to 1, files a to h; each run of non-piece squares becomes one digit, so a rank with
// only a black pawn on e gives "4p3".
std::string WriteFen(const GameState& state) {
    std::string fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 1; file <= 8; ++file) {
            const char c = At(state.Board, SquareOf(file, rank));
            if (std::string_view("PNBRQKpnbrqk").find(c) == std::string_view::npos) {
                ++empty; // a blank, or a letter FEN has no name for
                continue;
            }
            if (empty > 0)
                fen += char('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty > 0)
            fen += char('0' + empty);
        if (rank > 1)
            fen += '/';
    }
    fen += state.WhiteToMove ? " w " : " b ";
    std::string rights;
    // Castlings is laid out in the order of CanStillCastle, so the right's number indexes its
    // entry.
    for (const auto& [right, letter] : RightLetters)
        if (state.Castling.Contains(right) && PiecesAtHome(state.Board, Castlings[std::size_t(right)]))
            rights += letter;
    fen += rights.empty() ? "-" : rights;
    fen += ' ';
    fen +=
        EnPassantCanBe(state.Board, state.WhiteToMove, state.EnPassant) ? SquareName(state.EnPassant) : "-";
    // The counters are written as stored, with no range test.
    fen += ' ' + std::to_string(state.HalfMoveClock) + ' ' + std::to_string(state.CurrentMove);
    return fen;
}

// All checks run on a local state; out is assigned only at the end, so any error leaves it
// untouched.
FenError ReadFen(std::string_view fen, GameState& out) {
    // Step 1. The fields, and the placement.
    const std::vector<std::string_view> fields = Fields(fen);
    // Four fields mean no counters: the half-move clock and move number keep GameState's 0 and 1.
    if (fields.size() != 4 && fields.size() != 6)
        return FenError::Syntax;
    GameState s;
    if (const FenError e = ReadPlacement(fields[0], s.Board); e != FenError::None)
        return e;

    // Step 2. Side to move, castling rights (each letter once), en-passant square, counters.
    if (fields[1] != "w" && fields[1] != "b")
        return FenError::Syntax;
    s.WhiteToMove = fields[1] == "w";
    if (fields[2] != "-") {
        for (char c : fields[2]) {
            const auto* r = std::find_if(std::begin(RightLetters), std::end(RightLetters),
                                         [c](const auto& rl) { return rl.second == c; });
            // A letter other than K, Q, k or q, or one seen twice as in "KK", is a syntax error.
            if (r == std::end(RightLetters) || s.Castling.Contains(r->first))
                return FenError::Syntax;
            s.Castling.Include(r->first);
        }
    }
    if (fields[3] != "-") {
        // Only two-character fields are looked up; "e3x" or a name that yields None is a syntax
        // error.
        s.EnPassant = fields[3].size() == 2 ? SquareNamed(fields[3]) : Square::None;
        if (s.EnPassant == Square::None)
            return FenError::Syntax;
    }
    if (fields.size() == 6) {
        s.HalfMoveClock = Counter(fields[4]);
        s.CurrentMove = Counter(fields[5]);
        // Counter's -1 fails both tests; a move number of 0 fails only the second.
        if (s.HalfMoveClock < 0 || s.CurrentMove < 1)
            return FenError::BadCounter;
    }

    // Step 3. Whether the position can occur. Every other rule of the game assumes one king a side.
    const auto count = [&](char letter) { return std::count(s.Board.begin(), s.Board.end(), letter); };
    if (count('K') == 0 || count('k') == 0)
        return FenError::MissingKing;
    if (count('K') > 1 || count('k') > 1)
        return FenError::ExtraKing;
    for (int file = 1; file <= 8; ++file)
        for (int rank : {1, 8})
            if (const char c = At(s.Board, SquareOf(file, rank)); c == 'P' || c == 'p')
                return FenError::PawnOnLastRank;
    // The side that has just moved cannot have left its own king attacked.
    const ChessGame scratch = ScratchGame(s);
    // None for both squares asks about the king as things stand; with White to move it is Black's
    // king that is tested.
    if (s.WhiteToMove ? scratch.BlackKingAttackedAfter(Square::None, Square::None)
                      : scratch.WhiteKingAttackedAfter(Square::None, Square::None))
        return FenError::OpponentInCheck;
    // Example: the right Q needs 'K' on e1 and 'R' on a1.
    for (const CastlingMove& c : Castlings)
        if (s.Castling.Contains(c.right) && !PiecesAtHome(s.Board, c))
            return FenError::CastlingWithoutPieces;
    if (s.EnPassant != Square::None && !EnPassantCanBe(s.Board, s.WhiteToMove, s.EnPassant))
        return FenError::ImpossibleEnPassant;
    out = s;
    return FenError::None;
}

std::string ChessGame::Fen() const {
    return WriteFen(State());
}

FenError ChessGame::SetFen(std::string_view fen) {
    GameState state;
    const FenError e = ReadFen(fen, state);
    // The FEN is read and checked into a separate state first, so SetUp only ever receives a
    // complete, accepted one.
    if (e == FenError::None)
        SetUp(state);
    return e;
}

} // namespace Zugwerk
