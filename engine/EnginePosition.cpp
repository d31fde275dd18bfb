// Loading the board's position, handing it back in the board's terms, and the consistency check.
#include "engine/ChessEngine.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The letter of each engine piece code, White's; Black's is the small letter.
constexpr char PieceLetters[] = "PNBRQK";

} // namespace

ChessEngine::ChessEngine() {
    // Every table starts zeroed: a search that finds no move at the root hands over the move from a8 to
    // a8, which the board refuses.
    std::memset(MoveStack, 0, sizeof MoveStack);
    std::memset(MoveListStart, 0, sizeof MoveListStart);
    std::memset(MoveListEnd, 0, sizeof MoveListEnd);
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    std::memset(PrincipalVariation, 0, sizeof PrincipalVariation);
    std::memset(PvLength, 0, sizeof PvLength);
    std::memset(SquareValues, 0, sizeof SquareValues);
    BoardPosition empty;
    empty.squares.fill(' ');
    LoadPosition(empty);
}

// Every set, sum and square is cleared before any piece is placed, so nothing from the previous
// position survives; pieces then go in one by one through Place.
void ChessEngine::LoadPosition(const BoardPosition& board) {
    m_position = EnginePosition{};
    m_colorSet[0] = m_colorSet[1] = 0;
    for (std::uint64_t& set : m_pieceSet)
        set = 0;
    m_occupied = 0;
    m_squareSum[0] = m_squareSum[1] = 0;
    for (int i = 0; i < 64; ++i) {
        m_position.SquareColor[i] = EngineEmpty;
        m_position.SquarePiece[i] = EngineEmpty;
        char c = board.squares[i];
        bool white = c >= 'A' && c <= 'Z';
        // For a blank, c - 'a' + 'A' is 32 - 97 + 65 = 0, and strchr then matches the terminator,
        // so found is not null; the letter test and *found are what keep the square empty.
        const char* found = std::strchr(PieceLetters, white ? c : c - 'a' + 'A');
        // Only the twelve piece letters stand for pieces; anything else (the board's blank) is empty.
        if ((white || (c >= 'a' && c <= 'z')) && found && *found)
            Place(i, white ? EngineWhite : EngineBlack, static_cast<int>(found - PieceLetters));
    }
    // Opponent is always set as the other colour of SideToMove, which CheckConsistency demands.
    m_position.SideToMove = board.whiteToMove ? EngineWhite : EngineBlack;
    m_position.Opponent = board.whiteToMove ? EngineBlack : EngineWhite;
    // Only the four castling bits are kept; any higher bits in the board's set are dropped.
    m_position.CastleRights = static_cast<int>(board.castling) & CastleAll;
    // The board counts squares from 1, so board 20 becomes engine square 19 (d6); 0 or anything
    // outside 1..64 means no en-passant square.
    m_position.EpSquare = board.enPassant >= 1 && board.enPassant <= 64 ? board.enPassant - 1 : -1;
    m_position.SearchPly = 0;
    // The root ply's move list begins at the bottom of MoveStack.
    MoveListStart[0] = 0;
#ifdef ZW_DEBUG_CHECKS
    // Only debug builds pay for the full rescan; a failure aborts through ReportInconsistency.
    if (!CheckConsistency())
        ReportInconsistency("LoadPosition");
#endif
}

BoardPosition ChessEngine::CurrentPosition() const {
    BoardPosition board;
    for (int i = 0; i < 64; ++i) {
        int piece = m_position.SquarePiece[i];
        char c = piece == EngineEmpty ? ' ' : PieceLetters[piece];
        if (m_position.SquareColor[i] == EngineBlack)
            c = static_cast<char>(c - 'A' + 'a');
        board.squares[i] = c;
    }
    board.castling = static_cast<unsigned>(m_position.CastleRights);
    // EpSquare −1 maps back to the board's 0 for none.
    board.enPassant = m_position.EpSquare + 1;
    board.whiteToMove = m_position.SideToMove == EngineWhite;
    return board;
}

// Rebuilds every square set and square sum from the two square arrays and compares them with the
// incrementally kept ones; any mismatch or out-of-range field fails.
bool ChessEngine::CheckConsistency() const {
    const EnginePosition& p = m_position;
    std::uint64_t colors[2] = {0, 0}, pieces[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 64; ++i) {
        int colour = p.SquareColor[i], piece = p.SquarePiece[i];
        // Colour and piece must be empty together or occupied together.
        if ((colour == EngineEmpty) != (piece == EngineEmpty))
            return false;
        if (colour == EngineEmpty)
            continue;
        if ((colour != EngineWhite && colour != EngineBlack) || piece < 0 || piece > EngineKing)
            return false;
        colors[colour] |= std::uint64_t{1} << i;
        pieces[piece] |= std::uint64_t{1} << i;
    }
    // The square sums come straight from SquareValues, so they only match if SquareValues has not
    // changed since the pieces were placed.
    int sums[2] = {0, 0};
    for (int i = 0; i < 64; ++i)
        if (p.SquareColor[i] != EngineEmpty)
            sums[p.SquareColor[i]] += SquareValues[p.SquareColor[i]][p.SquarePiece[i]][i];
    if (sums[0] != m_squareSum[0] || sums[1] != m_squareSum[1])
        return false;
    if (colors[0] != m_colorSet[0] || colors[1] != m_colorSet[1] || (colors[0] | colors[1]) != m_occupied)
        return false;
    for (int k = 0; k < 6; ++k)
        if (pieces[k] != m_pieceSet[k])
            return false;
    if ((p.SideToMove != EngineWhite && p.SideToMove != EngineBlack) || p.Opponent != (p.SideToMove ^ 1))
        return false;
    return p.CastleRights >= 0 && p.CastleRights <= CastleAll && p.EpSquare >= -1 && p.EpSquare <= 63 &&
           p.SearchPly >= 0 && p.SearchPly < EngineMaxPly;
}

// A cheaper check after a move: only the squares the move can touch are rescanned, plus
// whole-board totals.
bool ChessEngine::CheckAround(EngineMove m) const {
    // What a move can change: its two squares, the pawn taken en passant and the castling rook.
    const EnginePosition& p = m_position;
    const int to = MoveTo(m);
    const auto sound = [&](int s) {
        const int colour = p.SquareColor[s], piece = p.SquarePiece[s];
        const bool occupied = m_occupied >> s & 1;
        if (colour == EngineEmpty)
            return piece == EngineEmpty && !occupied;
        return (colour == EngineWhite || colour == EngineBlack) && piece >= 0 && piece <= EngineKing &&
               occupied && (m_colorSet[colour] >> s & 1) && (m_pieceSet[piece] >> s & 1);
    };
    // The squares one rank either side of the destination cover the pawn taken en passant; at the
    // top or bottom edge the destination itself is checked again, e.g. to = 2 (c8) checks 2 twice.
    for (int s : {MoveFrom(m), to, to >= 8 ? to - 8 : to, to <= 55 ? to + 8 : to})
        if (!sound(s))
            return false;
    // All four castling rook squares are checked for every move, castling or not.
    for (const EngineCastling& c : EngineCastlings)
        if (!sound(c.rookFrom) || !sound(c.rookTo))
            return false;
    std::uint64_t pieces = 0;
    int count = 0;
    for (std::uint64_t set : m_pieceSet) {
        pieces |= set;
        count += std::popcount(set);
    }
    // An equal union and an equal total count mean every occupied square lies in exactly one piece
    // set; the colour sets must be disjoint as well.
    return (m_colorSet[0] & m_colorSet[1]) == 0 && (m_colorSet[0] | m_colorSet[1]) == m_occupied &&
           pieces == m_occupied && count == std::popcount(m_occupied) && p.Opponent == (p.SideToMove ^ 1) &&
           (p.SideToMove == EngineWhite || p.SideToMove == EngineBlack) && p.EpSquare >= -1 &&
           p.EpSquare <= 63 && p.SearchPly >= 0 && p.SearchPly < EngineMaxPly;
}

void ChessEngine::ReportInconsistency(const char* where) const {
    // A broken position would only produce wrong moves from here on; stop where it broke.
    std::fprintf(stderr, "ChessEngine: position inconsistent after %s\n", where);
    // Aborts rather than returning, so no caller continues searching from a broken position.
    std::abort();
}
