// The game search's moves: making and taking back moves and passed turns with the keys and quiet plies of
// the line, the order moves are tried in (table move, killers, history), and the principal variation.
#include "gamesearch/GameSearch.h"

#include "gamesearch/PositionKey.h"

#include <algorithm>

namespace {

// Killer moves rank right below the captures, the first killer before the second.
constexpr int FirstKillerScore = OrderCaptureBase - 1;
constexpr int SecondKillerScore = OrderCaptureBase - 2;
// History counts are halved before they could reach the killers.
constexpr int HistoryLimit = OrderCaptureBase / 2;

} // namespace

bool GameSearch::MakeMove(EngineMove m) {
    const MoveOrigin origin = OriginOf(m_engine.Position(), m);
    if (!m_engine.DoMove(m))
        return false;
    m_keys.push_back(KeyAfter(m_keys.back(), m, origin, m_engine.Position()));
    m_quiet.push_back((MoveFlags(m) & (MoveCapture | MovePawn)) ? 0 : m_quiet.back() + 1);
    return true;
}

void GameSearch::UndoMove() {
    m_engine.UndoMove();
    m_keys.pop_back();
    m_quiet.pop_back();
}

void GameSearch::MakeNullMove() {
    const int ep = m_engine.Position().EpSquare;
    m_engine.DoNullMove();
    m_keys.push_back(m_keys.back() ^ PositionKeys.blackToMove ^ (ep >= 0 ? PositionKeys.enPassant[ep] : 0));
    // No repetition reaches back over a passed turn.
    m_quiet.push_back(0);
}

void GameSearch::UndoNullMove() {
    m_engine.UndoNullMove();
    m_keys.pop_back();
    m_quiet.pop_back();
}

void GameSearch::OrderMoves(int ply, EngineMove tableMove) {
    for (int i = m_engine.MoveListStart[ply]; i < m_engine.MoveListEnd[ply]; ++i) {
        ScoredMove& entry = m_engine.MoveStack[i];
        if (entry.move == tableMove)
            entry.score = OrderPvBonus;
        else if (entry.move == m_killers[ply][0])
            entry.score = FirstKillerScore;
        else if (entry.move == m_killers[ply][1])
            entry.score = SecondKillerScore;
    }
}

void GameSearch::RememberQuiet(int ply, EngineMove m, int depth) {
    if (m_killers[ply][0] != m) {
        m_killers[ply][1] = m_killers[ply][0];
        m_killers[ply][0] = m;
    }
    int& history = m_engine.HistoryScore[MoveFrom(m)][MoveTo(m)];
    history += depth * depth;
    if (history >= HistoryLimit)
        for (auto& row : m_engine.HistoryScore)
            for (int& h : row)
                h /= 2;
}

void GameSearch::UpdatePv(int ply, EngineMove m) {
    m_pv[ply][ply] = m;
    for (int j = ply + 1; j < m_pvLength[ply + 1]; ++j)
        m_pv[ply][j] = m_pv[ply + 1][j];
    m_pvLength[ply] = std::max(m_pvLength[ply + 1], ply + 1);
}
