#include "tools/zugwerk-engine/UciSearch.h"

#include <algorithm>

namespace {

// Half the width of the window the first root move is searched with, around the last iteration's
// score: about a third of a pawn, so a quiet iteration rarely fails it and a changing one shows soon.
constexpr int AspirationWindow = 35;

bool Stopped(const ChessEngine& engine) {
    return engine.StopRequested.load(std::memory_order_relaxed);
}

} // namespace

std::vector<UciSearch::Entry> UciSearch::RootMoves(const UciSearchSettings& settings) {
    m_engine.GenerateMoves();
    std::vector<ScoredMove> generated(m_engine.MoveStack + m_engine.MoveListStart[0],
                                      m_engine.MoveStack + m_engine.MoveListEnd[0]);
    // The engine's own ordering (captures by value first) until the first iteration has scores.
    std::stable_sort(generated.begin(), generated.end(),
                     [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
    std::vector<Entry> entries;
    for (const ScoredMove& scored : generated) {
        const EngineMove m = scored.move;
        if (!settings.searchMoves.empty() &&
            std::find(settings.searchMoves.begin(), settings.searchMoves.end(), m) ==
                settings.searchMoves.end())
            continue;
        if (!m_engine.DoMove(m))
            continue;
        m_engine.UndoMove();
        Entry entry;
        entry.line.move = m;
        entry.line.pv = {m};
        entries.push_back(entry);
    }
    return entries;
}

bool UciSearch::SearchMove(Entry& entry, int depth, int alpha, int beta, int& score) {
    // The line the last iteration left for this move comes back from the transposition table.
    std::vector<EngineMove> line;
    const int x = m_tree.SearchRootMove(entry.line.move, alpha, beta, depth, line);
    if (m_tree.Stopped() || Stopped(m_engine))
        return false;
    score = x;
    if (x > alpha) {
        std::vector<EngineMove> pv = {entry.line.move};
        pv.insert(pv.end(), line.begin(), line.end());
        entry.line.pv = std::move(pv);
    }
    return true;
}

UciSearchResult UciSearch::Run(const BoardPosition& position, const UciSearchSettings& settings,
                               const UciSearchHooks& hooks) {
    UciSearchResult result;
    m_depth = m_finished = m_currentNumber = 0;
    m_currentMove = 0;
    m_tree.Begin(position, settings.history);
    std::vector<Entry> entries = RootMoves(settings);
    if (entries.empty())
        return result;
    const size_t lines =
        std::clamp<size_t>(static_cast<size_t>(std::max(settings.lines, 1)), 1, entries.size());
    // As in the built-in search, a side in check at the root is searched one ply deeper.
    const bool rootInCheck = m_engine.KingInCheck(m_engine.Position().SideToMove);

    auto bestOfIteration = [&]() -> const Entry* {
        const Entry* best = nullptr;
        for (const Entry& entry : entries)
            if (entry.searched && (entry.exact || entry.line.bound == ScoreBound::Lower) &&
                (!best || entry.line.score > best->line.score))
                best = &entry;
        return best;
    };
    // The score a move must beat to be among the best `lines` of this iteration, or none yet.
    auto scoreToBeat = [&]() {
        std::vector<int> scores;
        for (const Entry& entry : entries)
            if (entry.searched && entry.exact)
                scores.push_back(entry.line.score);
        if (scores.size() < lines)
            return -EngineInfinity;
        std::nth_element(scores.begin(), scores.begin() + static_cast<long>(lines - 1), scores.end(),
                         std::greater<int>());
        return scores[lines - 1];
    };

    bool stopped = false;
    for (int depth = 1; depth <= settings.maxDepth && !stopped && !Stopped(m_engine); ++depth) {
        m_depth = depth;
        m_engine.ResetDeepestPly();
        const int searchDepth = rootInCheck ? depth + 1 : depth;
        const int previousBest = entries[0].line.score;
        for (Entry& entry : entries)
            entry.searched = entry.exact = false;
        for (size_t i = 0; i < entries.size() && !stopped; ++i) {
            Entry& entry = entries[i];
            m_currentMove = entry.line.move;
            m_currentNumber = static_cast<int>(i) + 1;
            if (hooks.rootMoveStarted)
                hooks.rootMoveStarted(depth, m_currentMove, m_currentNumber);
            const int alpha = scoreToBeat();
            int score = 0;
            if (alpha == -EngineInfinity) {
                // Step 1. Among the first `lines` moves: an exact score. The best move of the last
                // iteration goes first within a narrow window, and a failed window is reported as the
                // bound it gives before the move is searched again in full.
                const bool aspire = i == 0 && lines == 1 && depth > 1 && previousBest > -EngineMateRange &&
                                    previousBest < EngineMateRange;
                if (aspire) {
                    const int low = previousBest - AspirationWindow, high = previousBest + AspirationWindow;
                    if (!SearchMove(entry, searchDepth, low, high, score)) {
                        stopped = true;
                        break;
                    }
                    if ((score <= low || score >= high) && hooks.boundFound) {
                        RootLine bound = entry.line;
                        bound.score = score <= low ? low : high;
                        bound.bound = score <= low ? ScoreBound::Upper : ScoreBound::Lower;
                        hooks.boundFound(depth, bound);
                    }
                    if (score > low && score < high) {
                        entry.searched = entry.exact = true;
                        entry.line.score = score;
                        entry.line.bound = ScoreBound::Exact;
                        continue;
                    }
                }
                if (!SearchMove(entry, searchDepth, -EngineInfinity, EngineInfinity, score)) {
                    stopped = true;
                    break;
                }
                entry.searched = entry.exact = true;
                entry.line.score = score;
                entry.line.bound = ScoreBound::Exact;
                continue;
            }
            // Step 2. Every later move must first show that it beats the score to beat, in a null window.
            if (!SearchMove(entry, searchDepth, alpha, alpha + 1, score)) {
                stopped = true;
                break;
            }
            entry.searched = true;
            if (score <= alpha) {
                entry.line.score = alpha;
                entry.line.bound = ScoreBound::Upper;
                continue;
            }
            // Step 3. It does: it is a better move than one of the best so far, known before its exact
            // score is. Stopped now, it is played all the same.
            entry.line.score = alpha + 1;
            entry.line.bound = ScoreBound::Lower;
            const Entry* best = bestOfIteration();
            if (hooks.boundFound && lines == 1 && best == &entry)
                hooks.boundFound(depth, entry.line);
            if (!SearchMove(entry, searchDepth, alpha, EngineInfinity, score)) {
                stopped = true;
                break;
            }
            entry.exact = true;
            entry.line.score = score;
            entry.line.bound = ScoreBound::Exact;
            if (hooks.boundFound && lines == 1 && bestOfIteration() == &entry && i + 1 < entries.size())
                hooks.boundFound(depth, RootLine{entry.line.move, score, entry.line.pv, ScoreBound::Lower});
        }
        if (stopped)
            break;

        // Step 4. The iteration is finished: exact scores best first, the moves that only showed they
        // were worse after them in their former order.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.exact != b.exact)
                return a.exact;
            return a.exact && a.line.score > b.line.score;
        });
        result.lines.clear();
        for (size_t k = 0; k < lines; ++k)
            result.lines.push_back(entries[k].line);
        result.depth = m_finished = depth;
        if (hooks.iterationDone)
            hooks.iterationDone(depth, result.lines);
        if (hooks.goOn && !hooks.goOn(depth, result.lines))
            break;
    }

    // Step 5. Cut short: a move of the unfinished iteration that beat the last iteration's best is
    // played; before any iteration finished, the best move searched so far, or the first in order.
    if (const Entry* best = bestOfIteration();
        stopped && best && (result.lines.empty() || best->line.move != result.lines[0].move)) {
        RootLine line = best->line;
        if (line.bound == ScoreBound::Exact && best != &entries[0])
            line.bound = ScoreBound::Lower;
        std::vector<RootLine> merged = {line};
        for (const RootLine& old : result.lines)
            if (old.move != line.move && merged.size() < lines)
                merged.push_back(old);
        result.lines = std::move(merged);
        result.improved = true;
    }
    if (result.lines.empty())
        result.lines.push_back(entries[0].line);
    return result;
}
