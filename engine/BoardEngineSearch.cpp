// Iterative-deepening, fail-hard alpha-beta search in negamax form with a check extension, a capture
// search below the horizon and ordering by the previous best line, capture value and history.
#include "engine/ChessEngine.h"

#include <algorithm>
#include <cstring>

namespace {

// A node at this ply evaluates instead of generating: its children would need per-ply entries past the
// end of the tables.
constexpr int LastExpandablePly = EngineMaxPly - 2;

} // namespace

void ChessEngine::BeginSearch(const BoardPosition& board) {
    LoadPosition(board);
    PrepareSquareValues();
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    m_nodes = 0;
    m_deepestPly = 0;
    m_nextPoll = OnPoll ? 0 : UINT64_MAX;
    TrackingPv = true;
}

void ChessEngine::FindBestMove(const BoardPosition& board, int searchDepth) {
    // Steps 1-4. Fresh position and square values; the best line of the previous search is kept and tried
    // first.
    BeginSearch(board);
    // Step 5. One iteration per depth, each starting along the line the one before left.
    for (int depth = 1; depth <= searchDepth; ++depth) {
        if (StopRequested.load(std::memory_order_relaxed))
            break;
        TrackingPv = true;
        int score = AlphaBeta(-EngineInfinity, EngineInfinity, depth);
        if (OnIterationDone && !StopRequested.load(std::memory_order_relaxed))
            OnIterationDone(*this, depth, score);
    }
}

int ChessEngine::AlphaBeta(int alpha, int beta, int depth) {
    ++m_nodes;
    m_deepestPly = std::max(m_deepestPly, m_position.SearchPly);
    // Steps 1-2. A stop is noticed at every node; the horizon hands over to the capture search.
    if (ShouldStop())
        return 0;
    if (depth <= 0)
        return CaptureSearch(alpha, beta);
    const int ply = m_position.SearchPly;
    PvLength[ply] = ply;
    if (ply > LastExpandablePly)
        return Evaluate();

    // Step 4. Check extension: a side in check is searched one ply deeper.
    const bool inCheck = KingInCheck(m_position.SideToMove);
    if (inCheck)
        ++depth;

    // Step 5. Moves, with the previous best line's move first.
    GenerateMoves();
    if (MoveListEnd[ply] > EngineMoveStackSize)
        return Evaluate();
    if (TrackingPv)
        MarkPvMove();

    // Step 6. Try the moves best-scored first; illegal ones are refused by DoMove.
    bool anyLegal = false;
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        if (StopRequested.load(std::memory_order_relaxed))
            break;
        PickNextMove(i);
        const EngineMove m = MoveStack[i].move;
        if (!DoMove(m))
            continue;
        anyLegal = true;
        const int x = -AlphaBeta(-beta, -alpha, depth - 1);
        UndoMove();
        if (x > alpha) {
            HistoryScore[MoveFrom(m)][MoveTo(m)] += depth;
            if (x >= beta)
                return beta;
            alpha = x;
            PrincipalVariation[ply][ply] = m;
            for (int j = ply + 1; j < PvLength[ply + 1]; ++j)
                PrincipalVariation[ply][j] = PrincipalVariation[ply + 1][j];
            PvLength[ply] = PvLength[ply + 1];
        }
    }

    // Step 7. No legal move: mated (quicker mates score further from zero) or stalemate.
    if (!anyLegal)
        return inCheck ? ply - EngineInfinity : 0;
    return alpha;
}

int ChessEngine::CaptureSearch(int alpha, int beta) {
    ++m_nodes;
    m_deepestPly = std::max(m_deepestPly, m_position.SearchPly);
    // A stop is noticed here too: with many pieces that can capture, one capture search can run for
    // minutes. The value returned after a stop is meaningless, as in AlphaBeta.
    if (ShouldStop())
        return 0;
    const int ply = m_position.SearchPly;
    PvLength[ply] = ply;
    if (ply > LastExpandablePly)
        return Evaluate();

    // Steps 2-3. In check every move is tried and there is no standing pat; otherwise the side to move may
    // stand on its evaluation and only captures and promotions are tried.
    const bool inCheck = KingInCheck(m_position.SideToMove);
    if (inCheck) {
        GenerateMoves();
    } else {
        const int x = Evaluate();
        if (x >= beta)
            return beta;
        if (x > alpha)
            alpha = x;
        GenerateCaptures();
    }
    if (MoveListEnd[ply] > EngineMoveStackSize)
        return Evaluate();
    if (TrackingPv)
        MarkPvMove();

    // Step 5. Same loop as in AlphaBeta, without history.
    bool anyLegal = false;
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        if (StopRequested.load(std::memory_order_relaxed))
            break;
        PickNextMove(i);
        const EngineMove m = MoveStack[i].move;
        if (!DoMove(m))
            continue;
        anyLegal = true;
        const int x = -CaptureSearch(-beta, -alpha);
        UndoMove();
        if (x > alpha) {
            if (x >= beta)
                return beta;
            alpha = x;
            PrincipalVariation[ply][ply] = m;
            for (int j = ply + 1; j < PvLength[ply + 1]; ++j)
                PrincipalVariation[ply][j] = PrincipalVariation[ply + 1][j];
            PvLength[ply] = PvLength[ply + 1];
        }
    }

    // Step 6. Mate is recognised here, stalemate is not (a side not in check stands on its evaluation).
    if (!anyLegal && inCheck)
        return ply - EngineInfinity;
    return alpha;
}

bool ChessEngine::ShouldStop() {
    if (m_nodes >= m_nextPoll) {
        const std::uint64_t allowed = OnPoll(*this);
        if (allowed == 0)
            StopRequested.store(true, std::memory_order_relaxed);
        m_nextPoll = allowed > UINT64_MAX - m_nodes ? UINT64_MAX : m_nodes + allowed;
    }
    return StopRequested.load(std::memory_order_relaxed);
}

void ChessEngine::MarkPvMove() {
    const int ply = m_position.SearchPly;
    TrackingPv = false;
    const EngineMove pv = PrincipalVariation[0][ply];
    // Moves match by from- and to-square; of a promotion's four moves the first (knight) is raised.
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        const EngineMove m = MoveStack[i].move;
        if (MoveFrom(m) == MoveFrom(pv) && MoveTo(m) == MoveTo(pv)) {
            MoveStack[i].score += OrderPvBonus;
            TrackingPv = true;
            return;
        }
    }
}

void ChessEngine::PickNextMove(int i) {
    // Strictly greater: among equal scores the entry standing earliest right now wins.
    int best = -1, bestIndex = i;
    const int end = MoveListEnd[m_position.SearchPly];
    for (int j = i; j < end; ++j) {
        if (MoveStack[j].score > best) {
            best = MoveStack[j].score;
            bestIndex = j;
        }
    }
    const ScoredMove picked = MoveStack[bestIndex];
    MoveStack[bestIndex] = MoveStack[i];
    MoveStack[i] = picked;
}
