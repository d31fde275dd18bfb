#include "tools/zugwerk-engine/UciSearch.h"

#include "tools/zugwerk-engine/UciCommands.h"

#include <algorithm>

static_assert(MaxSearchDepth <= GameSearch::MaxDepth, "go depth must stay within the game search");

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

const UciSearch::Entry* UciSearch::BestOfIteration() const {
    const Entry* best = nullptr;
    for (const Entry& entry : m_entries)
        if (entry.searched && (entry.exact || entry.line.bound == ScoreBound::Lower) &&
            (!best || entry.line.score > best->line.score))
            best = &entry;
    return best;
}

int UciSearch::ScoreToBeat() const {
    std::vector<int> scores;
    for (const Entry& entry : m_entries)
        if (entry.searched && entry.exact)
            scores.push_back(entry.line.score);
    if (scores.size() < m_lines)
        return -EngineInfinity;
    std::nth_element(scores.begin(), scores.begin() + static_cast<long>(m_lines - 1), scores.end(),
                     std::greater<int>());
    return scores[m_lines - 1];
}

UciSearch::PassEnd UciSearch::SearchPass(int depth, int searchDepth, int low, int high,
                                         const UciSearchHooks& hooks) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        m_currentMove = entry.line.move;
        m_currentNumber = static_cast<int>(i) + 1;
        if (hooks.rootMoveStarted)
            hooks.rootMoveStarted(depth, m_currentMove, m_currentNumber);
        const int alpha = std::max(low, ScoreToBeat());
        int score = 0;
        // Step 1. The first move of a pass, and every move while fewer than `lines` have an exact score,
        // is searched in the whole window.
        if (i == 0 || alpha == -EngineInfinity) {
            if (!SearchMove(entry, searchDepth, alpha, high, score))
                return PassEnd::Stopped;
            entry.searched = true;
            entry.exact = score > alpha && score < high;
            entry.line.score = std::clamp(score, alpha, high);
            entry.line.bound = entry.exact      ? ScoreBound::Exact
                               : score <= alpha ? ScoreBound::Upper
                                                : ScoreBound::Lower;
            if (score >= high)
                return PassEnd::FailHigh;
            continue;
        }
        // Step 2. Every other move must first show in a null window that it beats the score to beat.
        if (!SearchMove(entry, searchDepth, alpha, alpha + 1, score))
            return PassEnd::Stopped;
        entry.searched = true;
        entry.exact = false;
        if (score <= alpha) {
            entry.line.score = alpha;
            entry.line.bound = ScoreBound::Upper;
            continue;
        }
        // Step 3. It does: a better move than one of the best so far, known before its exact score is.
        // Stopped now, it is played all the same.
        entry.line.score = alpha + 1;
        entry.line.bound = ScoreBound::Lower;
        if (hooks.boundFound && m_lines == 1 && BestOfIteration() == &entry)
            hooks.boundFound(depth, entry.line);
        if (!SearchMove(entry, searchDepth, alpha, high, score))
            return PassEnd::Stopped;
        if (score >= high) {
            entry.line.score = high;
            return PassEnd::FailHigh;
        }
        entry.exact = score > alpha;
        entry.line.score = std::max(score, alpha);
        entry.line.bound = entry.exact ? ScoreBound::Exact : ScoreBound::Upper;
        if (hooks.boundFound && m_lines == 1 && BestOfIteration() == &entry && i + 1 < m_entries.size())
            hooks.boundFound(depth, RootLine{entry.line.move, score, entry.line.pv, ScoreBound::Lower});
    }
    // Every move at or below a window's lower edge: the root is worth no more than that.
    const bool anyExact =
        std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.exact; });
    return anyExact || low == -EngineInfinity ? PassEnd::Done : PassEnd::FailLow;
}

UciSearchResult UciSearch::Run(const BoardPosition& position, const UciSearchSettings& settings,
                               const UciSearchHooks& hooks) {
    UciSearchResult result;
    m_depth = m_finished = m_currentNumber = 0;
    m_currentMove = 0;
    m_tree.Pruning = settings.pruning;
    m_tree.Begin(position, settings.history);
    m_entries = RootMoves(settings);
    if (m_entries.empty())
        return result;
    m_lines = std::clamp<size_t>(static_cast<size_t>(std::max(settings.lines, 1)), 1, m_entries.size());
    // As in the built-in search, a side in check at the root is searched one ply deeper.
    const bool rootInCheck = m_engine.KingInCheck(m_engine.Position().SideToMove);

    // Deeper iterations would run out of the game search's per-ply tables.
    const int maxDepth = std::min(settings.maxDepth, GameSearch::MaxDepth);
    bool stopped = false;
    for (int depth = 1; depth <= maxDepth && !stopped && !Stopped(m_engine); ++depth) {
        m_depth = depth;
        m_engine.ResetDeepestPly();
        const int searchDepth = rootInCheck ? depth + 1 : depth;
        for (Entry& entry : m_entries)
            entry.searched = entry.exact = false;
        // Step 4. A single line is searched first in a narrow window around the last iteration's value;
        // where the root's value falls outside it, the bound is reported and the iteration searched again
        // in the whole window.
        const int previous = m_entries[0].line.score;
        const bool aspire =
            m_lines == 1 && depth > 1 && previous > -EngineMateRange && previous < EngineMateRange;
        int low = aspire ? previous - AspirationWindow : -EngineInfinity;
        int high = aspire ? previous + AspirationWindow : EngineInfinity;
        for (;;) {
            const PassEnd end = SearchPass(depth, searchDepth, low, high, hooks);
            if (end == PassEnd::Stopped) {
                stopped = true;
                break;
            }
            if (end == PassEnd::Done)
                break;
            if (hooks.boundFound) {
                RootLine bound = m_entries[0].line;
                if (end == PassEnd::FailHigh)
                    bound = BestOfIteration()->line;
                bound.score = end == PassEnd::FailHigh ? high : low;
                bound.bound = end == PassEnd::FailHigh ? ScoreBound::Lower : ScoreBound::Upper;
                hooks.boundFound(depth, bound);
            }
            // The move that failed high goes first in the new pass.
            if (end == PassEnd::FailHigh) {
                const Entry* best = BestOfIteration();
                std::rotate(m_entries.begin(), m_entries.begin() + (best - m_entries.data()),
                            m_entries.begin() + (best - m_entries.data()) + 1);
            }
            low = -EngineInfinity;
            high = EngineInfinity;
        }
        if (stopped)
            break;

        // Step 5. The iteration is finished: exact scores best first, the moves that only showed they
        // were worse after them in their former order.
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            if (a.exact != b.exact)
                return a.exact;
            return a.exact && a.line.score > b.line.score;
        });
        result.lines.clear();
        for (size_t k = 0; k < m_lines; ++k)
            result.lines.push_back(m_entries[k].line);
        result.depth = m_finished = depth;
        if (hooks.iterationDone)
            hooks.iterationDone(depth, result.lines);
        if (hooks.goOn && !hooks.goOn(depth, result.lines))
            break;
    }

    // Step 6. Cut short: a move of the unfinished iteration that beat the last iteration's best is
    // played; before any iteration finished, the best move searched so far, or the first in order.
    if (const Entry* best = BestOfIteration();
        stopped && best && (result.lines.empty() || best->line.move != result.lines[0].move)) {
        // The iteration did not look at every move: the root is worth at least this much.
        RootLine line = best->line;
        line.bound = ScoreBound::Lower;
        std::vector<RootLine> merged = {line};
        for (const RootLine& old : result.lines)
            if (old.move != line.move && merged.size() < m_lines)
                merged.push_back(old);
        result.lines = std::move(merged);
        result.improved = true;
    }
    if (result.lines.empty())
        result.lines.push_back(m_entries[0].line);
    return result;
}
