#include "tools/zugwerk-engine/TimeBudget.h"

#include <algorithm>

namespace {

// Moves assumed left in the game when the GUI does not say: a middle game's worth, so early moves get
// enough time and an increment carries the rest.
constexpr std::int64_t AssumedMovesToGo = 30;
// Even with an empty clock the first iteration gets this long: it rarely needs a millisecond, and a move
// it has not looked at can hang a piece.
constexpr std::int64_t FirstIterationFloorMs = 50;

// Keeps the tighter of a limit already set (-1: none) and a new one.
std::int64_t Tighter(std::int64_t current, std::int64_t limit) {
    return current < 0 ? limit : std::min(current, limit);
}

// The limits of a search that is not an analysis.
SearchBudget LimitedBudget(const GoLimits& limits, bool whiteToMove, std::int64_t moveOverheadMs) {
    SearchBudget budget;
    const bool timed = limits.whiteTime || limits.blackTime || limits.moveTime || limits.nodes || limits.mate;
    budget.maxDepth = timed ? DeepestIteration : DefaultSearchDepth;
    if (limits.depth)
        budget.maxDepth = *limits.depth;
    if (limits.mate) {
        budget.mateMoves = *limits.mate;
        const std::int64_t plies = 2 * static_cast<std::int64_t>(*limits.mate) - 1;
        budget.maxDepth =
            std::min<int>(budget.maxDepth, static_cast<int>(std::min<std::int64_t>(plies, MaxSearchDepth)));
    }
    if (limits.nodes)
        budget.nodes = std::max<std::uint64_t>(*limits.nodes, 1);
    const std::int64_t overhead = std::max<std::int64_t>(moveOverheadMs, 0);
    const std::optional<std::int64_t>& clock = whiteToMove ? limits.whiteTime : limits.blackTime;
    if (limits.moveTime) {
        const std::int64_t time = std::max<std::int64_t>(*limits.moveTime, 1);
        budget.softMs = Tighter(budget.softMs, time);
        budget.hardMs = Tighter(budget.hardMs, time);
        budget.emergencyMs = time + FirstIterationGraceMs;
        budget.wholeTime = !clock;
    }
    if (clock) {
        const std::int64_t increment = whiteToMove ? limits.whiteIncrement : limits.blackIncrement;
        const std::int64_t usable = std::max<std::int64_t>(*clock - overhead, 0);
        const std::int64_t movesToGo =
            limits.movesToGo > 0 ? std::min<std::int64_t>(limits.movesToGo, 50) : AssumedMovesToGo;
        // The clock is refilled after the last move of a period: this move may use most of what is left.
        const std::int64_t cap = movesToGo == 1 ? usable * 3 / 4 : usable / 3;
        const std::int64_t target = std::min(usable / movesToGo + increment * 3 / 4, cap);
        // An iteration takes several times as long as the one before: one started after half the target
        // would rarely end within the hard limit, and an unfinished iteration is thrown away.
        budget.softMs = Tighter(budget.softMs, target / 2);
        budget.hardMs = Tighter(budget.hardMs, std::max<std::int64_t>(std::min(target * 3, cap), 1));
        // An unsearched move is worse than most of the clock, but never all of it.
        budget.emergencyMs = std::max({budget.hardMs, usable, FirstIterationFloorMs});
        if (limits.moveTime)
            budget.emergencyMs = std::min(budget.emergencyMs, *limits.moveTime + FirstIterationGraceMs);
    }
    if (budget.softMs > budget.hardMs)
        budget.softMs = budget.hardMs;
    return budget;
}

} // namespace

SearchBudget PonderHitBudget(const GoLimits& limits, bool whiteToMove, std::int64_t moveOverheadMs) {
    GoLimits played = limits;
    played.ponder = false;
    return BudgetFor(played, whiteToMove, moveOverheadMs);
}

SearchBudget BudgetFor(const GoLimits& limits, bool whiteToMove, std::int64_t moveOverheadMs) {
    if (limits.infinite) {
        SearchBudget budget;
        budget.maxDepth = limits.depth ? *limits.depth : DeepestIteration;
        budget.untilStop = true;
        return budget;
    }
    SearchBudget budget = LimitedBudget(limits, whiteToMove, moveOverheadMs);
    if (limits.ponder) {
        // Until the ponderhit the search runs as in analysis, but no deeper than asked.
        budget.softMs = budget.hardMs = budget.emergencyMs = -1;
        budget.nodes = 0;
        budget.wholeTime = false;
        budget.maxDepth = limits.depth ? *limits.depth : DeepestIteration;
        budget.untilStop = true;
    }
    return budget;
}
