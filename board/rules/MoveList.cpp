// The move list: the moves made since the game was set up, their notation, and taking them back.
#include "board/rules/ChessGame.h"
#include "board/rules/GermanNotation.h"
#include "board/rules/San.h"
#include "board/rules/ScratchGame.h"

namespace Zugwerk {

namespace {
// The history entry of the side to move in a state: two per move number, White's first.
std::size_t EntryIndex(const GameState& state) {
    return std::size_t(state.CurrentMove - 1) * 2 + (state.WhiteToMove ? 0 : 1);
}
} // namespace

ChessGame::MoveRecord ChessGame::RecordBefore(Square from, Square to) const {
    MoveRecord r;
    r.move = MadeMove{from, to, '\0', State()};
    r.historySize = m_history.size();
    // The move writes the mover's entry and the one after it, which belongs to the next mover.
    const std::size_t i = EntryIndex(r.move.Before);
    if (i < m_history.size()) {
        const MoveInfo& e = m_history[i];
        r.moverFromSq = e.FromSq;
        r.moverToSq = e.ToSq;
        r.moverEntryHeldBefore = e.Placement == std::string_view(m_board.data(), m_board.size()) &&
                                 e.Castling == m_castling && e.EnPassantSq == m_enPassant;
        if (!r.moverEntryHeldBefore)
            r.kept.emplace_back(i, e);
    }
    if (i + 1 < m_history.size())
        r.kept.emplace_back(i + 1, m_history[i + 1]);
    return r;
}

const std::string& ChessGame::MoveSan(int i) const {
    const MoveRecord& r = m_moves[std::size_t(i)];
    if (r.san.empty())
        r.san = WriteSan(ScratchGame(r.move.Before), r.move.From, r.move.To, r.move.Promotion);
    return r.san;
}

const std::string& ChessGame::MoveGerman(int i) const {
    const MoveRecord& r = m_moves[std::size_t(i)];
    if (r.german.empty())
        r.german = WriteGermanMove(ScratchGame(r.move.Before), r.move.From, r.move.To, r.move.Promotion);
    return r.german;
}

GameState ChessGame::StartState() const {
    return m_moves.empty() ? State() : m_moves.front().move.Before;
}

bool ChessGame::TakeBack() {
    if (m_moves.empty())
        return false;
    m_listener->StopThinking();
    const MoveRecord r = std::move(m_moves.back());
    m_moves.pop_back();
    // Step 1. The board and the state beside it, as the move found them.
    const GameState& before = r.move.Before;
    TakeState(before);
    // Step 2. The history as it was, so that the repetition rule counts exactly as before the move.
    if (r.moverEntryHeldBefore) {
        MoveInfo& e = m_history[EntryIndex(before)];
        e.Placement.assign(before.Board.begin(), before.Board.end());
        e.Castling = before.Castling;
        e.EnPassantSq = before.EnPassant;
        e.FromSq = r.moverFromSq;
        e.ToSq = r.moverToSq;
    }
    for (const auto& [index, entry] : r.kept)
        m_history[index] = entry;
    m_history.resize(r.historySize);
    // Step 3. The game goes on from here: whatever ended it is undone, and a move made inside a
    // handler of the move being made (if any) is no longer that move's successor.
    m_gameEnded = false;
    ++m_generation;
    m_listener->RepaintAll();
    return true;
}

void ChessGame::TakeState(const GameState& state) {
    m_board = state.Board;
    m_whiteToMove = state.WhiteToMove;
    m_currentMove = state.CurrentMove;
    m_castling = state.Castling;
    m_enPassant = state.EnPassant;
    m_halfMoveClock = state.HalfMoveClock;
}

void ChessGame::SetGame(const ChessGame& source) {
    m_listener->StopThinking();
    TakeState(source.State());
    m_history = source.m_history;
    m_moves = source.m_moves;
    m_gameEnded = false;
    ++m_generation;
    m_listener->RepaintAll();
}

void ChessGame::SetUp(const GameState& state) {
    m_listener->StopThinking();
    TakeState(state);
    // A set-up position has no past: the repetition rule counts from here, with this position as
    // its first occurrence.
    m_history.clear();
    WriteHistory(m_currentMove, m_whiteToMove ? 0 : 1, MoveInfo{Position(), m_castling, {}, {}, m_enPassant},
                 false);
    StartOver();
    m_gameEnded = false;
    m_listener->RepaintAll();
}

} // namespace Zugwerk
