/*
 * Decides when a search stops, at two points: NodesBeforeNextLook, asked during an iteration,
 * answers with a node allowance (0 to stop), and BeginNextIteration is asked after each finished
 * one. Both check the outside deadline first, then let an analysis run on, then apply the budget,
 * timed from m_budgetStart, which PonderHit moves to the ponderhit moment.
 */
#include "tools/zugwerk-engine/SearchStopRules.h"

#include "engine/EngineTypes.h"

#include <algorithm>

SearchStopRules::SearchStopRules(const SearchBudget& budget, std::int64_t budgetStartMs,
                                 std::int64_t searchStartMs)
    : m_budget(budget), m_budgetStart(budgetStartMs), m_iterationStart(searchStartMs) {}

void SearchStopRules::PonderHit(const SearchBudget& budget, std::int64_t nowMs) {
    m_budget = budget;
    m_budgetStart = nowMs;
}

void SearchStopRules::EndBy(std::int64_t ms) {
    // m_endBy below 0 means no deadline yet, so the first call sets it and later calls can only
    // bring it earlier.
    m_endBy = m_endBy < 0 ? ms : std::min(m_endBy, ms);
}

std::uint64_t SearchStopRules::NodesBeforeNextLook(std::int64_t nowMs, std::uint64_t nodes,
                                                   bool firstDone) const {
    if (PastEnd(nowMs))
        return 0;
    if (Analysing())
        return PollInterval;
    // The limits wait for the first iteration: a move it has not looked at may hang a piece.
    const std::int64_t elapsed = nowMs - m_budgetStart;
    const std::uint64_t nodeLimit = m_budget.nodes;
    // Before the first iteration finishes, the node limit stretches: with a limit of 1000 the
    // search stops only at 1,001,000 nodes.
    if (nodeLimit && nodes >= nodeLimit && (firstDone || nodes >= nodeLimit + FirstIterationNodes))
        return 0;
    if (m_budget.hardMs >= 0 && elapsed >= m_budget.hardMs &&
        (firstDone || m_budget.emergencyMs < 0 || elapsed >= m_budget.emergencyMs))
        return 0;
    // Near the node limit the allowance shrinks so the next look lands exactly on it: limit 1000
    // at 900 nodes gives 100.
    return nodeLimit && nodes < nodeLimit ? std::min(PollInterval, nodeLimit - nodes) : PollInterval;
}

bool SearchStopRules::BeginNextIteration(std::int64_t nowMs, int depth, int score, std::uint64_t nodes) {
    // The span is taken before m_iterationStart is reset, so it is the length of the iteration
    // just finished; the reset happens even when the search then stops.
    const std::int64_t lastIteration = nowMs - m_iterationStart;
    m_iterationStart = nowMs;
    if (PastEnd(nowMs))
        return false;
    if (Analysing())
        return true;
    const std::int64_t elapsed = nowMs - m_budgetStart;
    // The mating side scores EngineInfinity minus the plies to mate, so mate in 3 needs a score of
    // at least EngineInfinity − 5.
    const bool mateFound = m_budget.mateMoves > 0 && score >= EngineInfinity - (2 * m_budget.mateMoves - 1);
    const bool pastHard = m_budget.hardMs >= 0 && elapsed >= m_budget.hardMs;
    const bool pastNodes = m_budget.nodes && nodes >= m_budget.nodes;
    // A clock's budget is better kept than spent on an iteration that would be dropped unfinished; a
    // move time is there to be used.
    const bool pastSoft = !m_budget.wholeTime && m_budget.softMs >= 0 && elapsed >= m_budget.softMs;
    // Hard limit 1000, elapsed 400, last iteration 100: 400 + 600 is not above 1000, so the next
    // iteration is begun.
    const bool nextTooLong = !m_budget.wholeTime && m_budget.hardMs >= 0 &&
                             elapsed + IterationGrowth * lastIteration > m_budget.hardMs;
    return !(depth >= m_budget.maxDepth || mateFound || pastHard || pastNodes || pastSoft || nextTooLong);
}
