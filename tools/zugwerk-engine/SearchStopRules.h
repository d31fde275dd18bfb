// When a search of the UCI program ends, by the limits of its budget (TimeBudget): looked at every few
// hundred nodes during an iteration and once after each finished one. Depth, nodes, a mate found, the
// move time or the clock's soft and hard limits end a search; an analysis or a ponder search waits for
// "stop" or its ponderhit; and a last moment set from outside (the end of the input) ends any search.
// The rules read no clock: they are told the time, so a test can hand them any time it likes.
#pragma once

#include "tools/zugwerk-engine/TimeBudget.h"

#include <cstdint>

class SearchStopRules {
public:
    // A search by `budget`, counted from budgetStartMs (when "go" was read), whose first iteration
    // begins at searchStartMs.
    SearchStopRules(const SearchBudget& budget, std::int64_t budgetStartMs, std::int64_t searchStartMs);

    // Whether the search waits for "stop": an analysis, or a ponder search before its ponderhit. Only
    // its depth and EndBy end it.
    bool Analysing() const { return m_budget.untilStop; }
    // The ponderhit: from `nowMs` on the search plays by `budget`.
    void PonderHit(const SearchBudget& budget, std::int64_t nowMs);
    // The search ends at `ms` at the latest, whatever its budget (an earlier moment set before stays).
    void EndBy(std::int64_t ms);

    // Asked during an iteration, `nodes` into the search, with `firstDone` once an iteration finished:
    // 0 to stop now, otherwise how many more nodes may be searched before it is asked again.
    std::uint64_t NodesBeforeNextLook(std::int64_t nowMs, std::uint64_t nodes, bool firstDone) const;
    // Asked once iteration `depth` has finished with the root's `score`, `nodes` into the search:
    // whether to begin the next one.
    bool BeginNextIteration(std::int64_t nowMs, int depth, int score, std::uint64_t nodes);

    // Nodes between two looks at the clock: a fraction of a millisecond even where every node generates
    // dozens of captures, and too rare to cost speed.
    static constexpr std::uint64_t PollInterval = 256;
    // How far a node limit lets the first iteration run past it to finish: about a second of searching.
    static constexpr std::uint64_t FirstIterationNodes = 1000000;
    // An iteration that could not end before the hard limit is not begun: it would be thrown away, and
    // the time is better left on the clock. With the transposition table and the reductions an iteration
    // takes one to four times as long as the one before (in a middle game, depths 9 to 14); with the soft
    // limit at a sixth of the hard one, a factor below six here would never stop anything before the soft
    // limit does.
    static constexpr std::int64_t IterationGrowth = 6;

private:
    bool PastEnd(std::int64_t nowMs) const { return m_endBy >= 0 && nowMs >= m_endBy; }

    SearchBudget m_budget;
    std::int64_t m_budgetStart;
    std::int64_t m_iterationStart;
    std::int64_t m_endBy = -1;
};
