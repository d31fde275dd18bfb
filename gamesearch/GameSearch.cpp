#include "gamesearch/GameSearch.h"

#include "gamesearch/PositionKey.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A node at this ply evaluates instead of generating: its children would need per-ply entries past the
// end of the engine's tables.
constexpr int LastExpandablePly = EngineMaxPly - 2;

constexpr int AspirationWindow = 30;

// Mate scores count from the root; in the table they count from the position stored.
int ToTable(int score, int ply) {
    return score >= EngineMateRange ? score + ply : score <= -EngineMateRange ? score - ply : score;
}
int FromTable(int score, int ply) {
    return score >= EngineMateRange ? score - ply : score <= -EngineMateRange ? score + ply : score;
}

bool IsQuiet(EngineMove m) {
    return !(MoveFlags(m) & (MoveCapture | MovePromote));
}

// Pruning near the leaves, in centipawns: a node whose evaluation lies this far per ply of depth above
// beta is taken as a cut; quiet moves are skipped where the evaluation lies this far below alpha.
constexpr int ReverseFutilityMargin = 90;
constexpr int ReverseFutilityDepth = 6;
constexpr int FutilityBase = 100;
constexpr int FutilityPerPly = 120;
constexpr int FutilityDepth = 3;
// Quiet moves beyond this count are not searched at all at low depth.
constexpr int LateMoveCount(int depth) {
    return 3 + depth * depth * 2;
}
// Captures in the capture search that cannot lift the score to alpha even with this margin are skipped.
constexpr int DeltaMargin = 200;
// The values the capture search weighs exchanges by.
constexpr int ExchangeValue[6] = {100, 320, 330, 500, 950, 20000};

// Late-move reductions grow with the logarithms of depth and move number.
struct ReductionTable {
    int plies[GameSearch::MaxDepth + 8][64] = {};
    ReductionTable() {
        for (int d = 1; d < GameSearch::MaxDepth + 8; ++d)
            for (int n = 1; n < 64; ++n)
                plies[d][n] = static_cast<int>(0.75 + std::log(d) * std::log(n) / 2.25);
    }
};
const ReductionTable Reductions;

} // namespace

void GameSearch::Begin(const BoardPosition& position, const GameHistory& history) {
    m_engine.BeginSearch(position);
    std::memset(m_killers, 0, sizeof m_killers);
    m_table.NewSearch();
    m_stopped = false;
    m_keys = history.keys;
    m_keys.push_back(KeyOf(m_engine.Position()));
    m_quiet.assign(m_keys.size(), 0);
    m_quiet.back() = history.quietPlies;
}

int GameSearch::SearchRootMove(EngineMove m, int alpha, int beta, int depth, std::vector<EngineMove>& line) {
    line.clear();
    if (!MakeMove(m))
        return -EngineInfinity;
    const int score = -Search(-beta, -alpha, depth - 1, true);
    UndoMove();
    for (int j = 1; j < m_pvLength[1]; ++j)
        line.push_back(m_pv[1][j]);
    return score;
}

EngineMove GameSearch::Run(const BoardPosition& position, const GameHistory& history, int maxDepth) {
    Begin(position, history);
    EngineMove best = 0;
    int previous = 0;
    maxDepth = std::clamp(maxDepth, 1, MaxDepth);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        // Aspiration: from depth 4 on the window lies around the last score, widened on each failure.
        int delta = AspirationWindow;
        int alpha = depth >= 4 ? std::max(previous - delta, -EngineInfinity) : -EngineInfinity;
        int beta = depth >= 4 ? std::min(previous + delta, EngineInfinity) : EngineInfinity;
        int score = 0;
        for (;;) {
            score = Search(alpha, beta, depth, false);
            if (m_stopped)
                break;
            if (score <= alpha)
                alpha = std::max(score - delta, -EngineInfinity);
            else if (score >= beta)
                beta = std::min(score + delta, EngineInfinity);
            else
                break;
            delta *= 2;
        }
        if (m_stopped || m_pvLength[0] == 0)
            break;
        best = m_pv[0][0];
        previous = score;
        IterationReport report;
        report.depth = depth;
        report.selDepth = m_engine.DeepestPly();
        report.score = score;
        report.pv.assign(m_pv[0], m_pv[0] + m_pvLength[0]);
        report.nodes = m_engine.Nodes();
        report.hashfull = m_table.Hashfull();
        if (IterationDone && !IterationDone(report))
            break;
        // A mate found needs no deeper look.
        if (std::abs(score) >= EngineMateRange && depth > EngineInfinity - std::abs(score))
            break;
    }
    return best;
}

bool GameSearch::CountNode() {
    if (!m_stopped)
        m_stopped = m_engine.CountNodeAndPoll();
    return m_stopped;
}

bool GameSearch::IsDraw() {
    const int quiet = m_quiet.back();
    // The hundredth quiet ply draws, unless the move that made it mated.
    if (quiet >= 100)
        return !m_engine.KingInCheck(m_engine.Position().SideToMove) || HasLegalMove();
    // One repetition of a position of this line or of the game is enough: the side that could avoid it
    // would have done so at once.
    const std::size_t n = m_keys.size() - 1;
    const std::uint64_t key = m_keys[n];
    for (std::size_t back = 4; back <= static_cast<std::size_t>(quiet) && back <= n; back += 2)
        if (m_keys[n - back] == key)
            return true;
    return false;
}

bool GameSearch::HasLegalMove() {
    const int ply = m_engine.Position().SearchPly;
    // Past the last ply with room for a move list the line ends anyway: taken as drawn.
    if (ply > LastExpandablePly)
        return true;
    m_engine.GenerateMoves();
    for (int i = m_engine.MoveListStart[ply]; i < m_engine.MoveListEnd[ply]; ++i)
        if (m_engine.DoMove(m_engine.MoveStack[i].move)) {
            m_engine.UndoMove();
            return true;
        }
    return false;
}

int GameSearch::Search(int alpha, int beta, int depth, bool nullAllowed) {
    const int ply = m_engine.Position().SearchPly;
    m_pvLength[ply] = ply;
    if (ply > 0 && IsDraw())
        return 0;
    if (depth <= 0)
        return CaptureSearch(alpha, beta);
    if (CountNode())
        return 0;
    if (ply > LastExpandablePly)
        return Evaluate();
    // No line from here can beat a mate already found closer to the root.
    alpha = std::max(alpha, ply - EngineInfinity);
    beta = std::min(beta, EngineInfinity - ply - 1);
    if (alpha >= beta)
        return alpha;

    const bool pvNode = beta - alpha > 1;
    const std::uint64_t key = m_keys.back();
    EngineMove tableMove = 0;
    if (const TableEntry* e = m_table.Probe(key)) {
        tableMove = e->move;
        const int score = FromTable(e->score, ply);
        if (!pvNode && ply > 0 && e->depth >= depth &&
            (e->bound == BoundKind::Exact || (e->bound == BoundKind::Lower && score >= beta) ||
             (e->bound == BoundKind::Upper && score <= alpha)))
            return score;
    }

    const int side = m_engine.Position().SideToMove;
    const bool inCheck = m_engine.KingInCheck(side);
    if (inCheck)
        ++depth;
    // Only the pruning of nodes off the principal variation looks at the static evaluation; it costs a
    // third of the search's time, so nothing else pays for it.
    const bool prunable = Pruning && !pvNode && !inCheck;
    const int staticEval = prunable ? Evaluate() : -EngineInfinity;

    // Far above beta near the leaves, one move will keep it there.
    if (prunable && depth <= ReverseFutilityDepth && std::abs(beta) < EngineMateRange &&
        staticEval - ReverseFutilityMargin * depth >= beta)
        return staticEval;

    // Null move: if passing the turn still holds beta, a real move will too (not without pieces, where
    // zugzwang is common).
    if (prunable && nullAllowed && depth >= 3 && std::abs(beta) < EngineMateRange && HasPieces(side) &&
        staticEval >= beta) {
        const int reduction = depth >= 7 ? 3 : 2;
        MakeNullMove();
        const int score = -Search(-beta, -beta + 1, depth - 1 - reduction, false);
        UndoNullMove();
        if (m_stopped)
            return 0;
        if (score >= beta)
            return score >= EngineMateRange ? beta : score;
    }

    // Without a move from the table the ordering is poor; a shallower search costs little and fills it
    // for the next iteration.
    if (Pruning && !tableMove && depth >= 4 && !inCheck)
        --depth;

    m_engine.GenerateMoves();
    if (m_engine.MoveListEnd[ply] > EngineMoveStackSize)
        return Evaluate();
    OrderMoves(ply, tableMove);
    // Near the leaves, far below alpha, only captures, promotions and checks can help.
    const bool futile = prunable && depth <= FutilityDepth && std::abs(alpha) < EngineMateRange &&
                        staticEval + FutilityBase + FutilityPerPly * depth <= alpha;

    const int startAlpha = alpha;
    int best = -EngineInfinity, legal = 0;
    EngineMove bestMove = 0;
    for (int i = m_engine.MoveListStart[ply]; i < m_engine.MoveListEnd[ply]; ++i) {
        m_engine.PickNextMove(i);
        const EngineMove m = m_engine.MoveStack[i].move;
        const bool quiet = IsQuiet(m);
        const bool killer = m == m_killers[ply][0] || m == m_killers[ply][1];
        if (!MakeMove(m))
            continue;
        ++legal;
        const bool givesCheck = m_engine.KingInCheck(m_engine.Position().SideToMove);
        if (legal > 1 && quiet && !givesCheck && !killer && std::abs(best) < EngineMateRange &&
            (futile || (prunable && depth <= FutilityDepth && legal > LateMoveCount(depth)))) {
            UndoMove();
            continue;
        }
        const int newDepth = depth - 1;
        int score;
        if (legal == 1) {
            score = -Search(-beta, -alpha, newDepth, true);
        } else {
            // Late quiet moves are first searched shallower, all but the first with a null window.
            int reduction = 0;
            if (Pruning && depth >= 3 && legal > 3 && quiet && !inCheck && !killer && !givesCheck) {
                reduction = Reductions.plies[std::min(depth, MaxDepth + 7)][std::min(legal, 63)];
                if (pvNode)
                    --reduction;
                reduction = std::clamp(reduction, 0, newDepth - 1);
            }
            score = -Search(-alpha - 1, -alpha, newDepth - reduction, true);
            if (score > alpha && reduction)
                score = -Search(-alpha - 1, -alpha, newDepth, true);
            if (score > alpha && score < beta)
                score = -Search(-beta, -alpha, newDepth, true);
        }
        UndoMove();
        if (m_stopped)
            return 0;
        if (score > best) {
            best = score;
            bestMove = m;
            if (score > alpha) {
                alpha = score;
                UpdatePv(ply, m);
                if (score >= beta) {
                    if (quiet)
                        RememberQuiet(ply, m, depth);
                    break;
                }
            }
        }
    }
    if (legal == 0)
        return inCheck ? ply - EngineInfinity : 0;
    const BoundKind bound = best >= beta        ? BoundKind::Lower
                            : best > startAlpha ? BoundKind::Exact
                                                : BoundKind::Upper;
    m_table.Store(key, bound == BoundKind::Upper ? tableMove : bestMove, ToTable(best, ply), depth, bound);
    return best;
}

int GameSearch::CaptureSearch(int alpha, int beta) {
    const int ply = m_engine.Position().SearchPly;
    m_pvLength[ply] = ply;
    if (CountNode())
        return 0;
    if (ply > LastExpandablePly)
        return Evaluate();
    // In check every move is tried and there is no standing pat; otherwise the side to move may stand on
    // its evaluation and only captures and promotions are tried.
    const bool inCheck = m_engine.KingInCheck(m_engine.Position().SideToMove);
    int best = ply - EngineInfinity;
    if (inCheck) {
        m_engine.GenerateMoves();
    } else {
        best = Evaluate();
        if (best >= beta)
            return best;
        alpha = std::max(alpha, best);
        m_engine.GenerateCaptures();
    }
    if (m_engine.MoveListEnd[ply] > EngineMoveStackSize)
        return Evaluate();
    const EnginePosition& position = m_engine.Position();
    for (int i = m_engine.MoveListStart[ply]; i < m_engine.MoveListEnd[ply]; ++i) {
        m_engine.PickNextMove(i);
        const EngineMove m = m_engine.MoveStack[i].move;
        if (Pruning && !inCheck && !(MoveFlags(m) & MovePromote)) {
            // A capture that cannot reach alpha even with a margin, or one that gives a piece for less
            // on a defended square, is left out.
            const int victim =
                MoveFlags(m) & MoveEnPassant ? int{EnginePawn} : int{position.SquarePiece[MoveTo(m)]};
            const int attacker = position.SquarePiece[MoveFrom(m)];
            if (best + ExchangeValue[victim] + DeltaMargin <= alpha)
                continue;
            if (ExchangeValue[attacker] > ExchangeValue[victim] &&
                m_engine.SquareAttacked(MoveTo(m), position.Opponent))
                continue;
        }
        if (!MakeMove(m))
            continue;
        const int score = -CaptureSearch(-beta, -alpha);
        UndoMove();
        if (m_stopped)
            return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                UpdatePv(ply, m);
                if (score >= beta)
                    break;
            }
        }
    }
    return best;
}
