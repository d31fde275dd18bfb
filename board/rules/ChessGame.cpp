// Position, game state and history of the game core.
#include "board/rules/ChessGame.h"

#include <algorithm>

namespace Zugwerk {

namespace {
GameListener g_nobody;

bool IsBoardLetter(char c) {
    return std::string_view(" PNBRQKpnbrqk").find(c) != std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view value, std::string_view keyword) {
    return value.size() == keyword.size() &&
           std::equal(value.begin(), value.end(), keyword.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b; });
}
} // namespace

ChessGame::ChessGame(GameListener* listener) : m_listener(listener ? listener : &g_nobody) {
    std::copy(InitialPosition.begin(), InitialPosition.end(), m_board.begin());
}

int ChessGame::ColorOf(Square sq) const {
    // By character code, so that the answers equal WhiteToMove taken as a number.
    const char c = PieceAt(sq);
    if (c >= 'B' && c <= 'R')
        return 1;
    if (c >= 'b' && c <= 'r')
        return 0;
    return -1;
}

std::string ChessGame::Position() const {
    return std::string(m_board.begin(), m_board.end());
}

void ChessGame::SetPosition(std::string_view value) {
    m_listener->StopThinking();
    const BoardArray before = m_board;
    m_board.fill(' ');
    const std::size_t n = std::min<std::size_t>(value.size(), 64);
    for (std::size_t i = 0; i < n; ++i) {
        if (value[i] == '\0')
            break;
        if (IsBoardLetter(value[i]))
            m_board[i] = value[i];
    }
    if (EqualsIgnoringCase(value, "init") || EqualsIgnoringCase(value, "newgame"))
        std::copy(InitialPosition.begin(), InitialPosition.end(), m_board.begin());
    // A new position has no pawn move or capture behind it; the same one written again changes nothing.
    if (m_board != before) {
        m_halfMoveClock = 0;
        StartOver();
    }
    m_listener->RepaintAll();
}

void ChessGame::NewGame() {
    m_listener->StopThinking();
    std::copy(InitialPosition.begin(), InitialPosition.end(), m_board.begin());
    m_whiteToMove = true;
    m_currentMove = 1;
    m_enPassant = Square::None;
    m_castling = AllCastlingRights;
    m_halfMoveClock = 0;
    StartOver();
}

void ChessGame::SetWhiteToMove(bool value) {
    m_listener->StopThinking();
    if (value != m_whiteToMove)
        StartOver();
    m_whiteToMove = value;
}

void ChessGame::SetCastlingAllowed(CastleSet value) {
    if (value != m_castling)
        StartOver();
    m_castling = value;
}

void ChessGame::SetEnPassant(Square value) {
    // Only the squares a double step passes over.
    if (RankOf(value) != 6 && RankOf(value) != 3)
        return;
    m_listener->StopThinking();
    if (value != m_enPassant)
        StartOver();
    m_enPassant = value;
}

GameState ChessGame::State() const {
    return {m_board, m_whiteToMove, m_currentMove, m_castling, m_enPassant, m_halfMoveClock};
}

void ChessGame::StartOver() {
    // The moves made so far no longer lead to this game, so they can neither be listed nor taken back.
    m_moves.clear();
    ++m_generation;
}

const MoveInfo& ChessGame::HistoryEntry(int n, int side) const {
    static const MoveInfo never;
    if (n < 1 || side < 0 || side > 1)
        return never;
    const std::size_t index = std::size_t(n - 1) * 2 + std::size_t(side);
    return index < m_history.size() ? m_history[index] : never;
}

void ChessGame::WriteHistory(int n, int side, const MoveInfo& info, bool withMove) {
    if (n < 1)
        return;
    const std::size_t index = std::size_t(n - 1) * 2 + std::size_t(side);
    // The table grows with the game instead of ending at a fixed move number, so the repetition rule
    // keeps seeing every position back to move 1.
    if (index >= m_history.size())
        m_history.resize(index + 1);
    MoveInfo& entry = m_history[index];
    entry.Placement = info.Placement;
    entry.Castling = info.Castling;
    entry.EnPassantSq = info.EnPassantSq;
    if (withMove) {
        entry.FromSq = info.FromSq;
        entry.ToSq = info.ToSq;
    }
}

} // namespace Zugwerk
