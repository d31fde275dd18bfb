// How long and how deep one search may go, worked out from the parameters of "go". The search itself
// is the engine's iterative deepening; this only decides when to stop starting iterations (soft limit)
// and when to cut the running one off (hard limit, nodes), dropping it for the last finished one.
#pragma once

#include "tools/zugwerk-engine/UciCommands.h"

#include <cstdint>

// Deepest iteration of a search limited by time or nodes (or none): far beyond what any time control
// reaches, and within the engine's ply tables.
inline constexpr int DeepestIteration = 40;
// Milliseconds kept back on every move for the way of the reply to the GUI and the GUI's own work.
inline constexpr std::int64_t DefaultMoveOverheadMs = 30;
// How long past movetime the first iteration may run before its best move so far is played.
inline constexpr std::int64_t FirstIterationGraceMs = 1000;

struct SearchBudget {
    int maxDepth = DefaultSearchDepth;
    std::int64_t softMs = -1; // no new iteration once this much time has passed; -1: none
    std::int64_t hardMs = -1; // the running iteration is stopped here; -1: none
    std::uint64_t nodes = 0;  // the search is stopped at this many nodes; 0: no limit
    int mateMoves = 0;        // ends once a mate in at most this many moves is found; 0: no such goal
    bool untilStop = false;   // infinite or ponder: the best move is only given after "stop"
    bool wholeTime = false;   // movetime: the search runs to the hard limit, no iteration is left unbegun
    // The hard limit and the node limit wait for the first iteration to finish, at most until here;
    // -1: no time limit at all.
    std::int64_t emergencyMs = -1;

    bool operator==(const SearchBudget&) const = default;
};

// The budget for the side to move.
//  - depth N: iterations 1..N (N within 1..MaxSearchDepth); mate N: iterations up to 2N − 1 plies
//    (within the same range), ending early once such a mate is found.
//  - movetime T: exactly T, as soft and hard limit (the overhead is for clocks that a GUI runs down);
//    wholeTime set. The first iteration may run past it by up to a second.
//  - wtime/btime with winc/binc and movestogo: a target of the usable time (the clock less the
//    overhead) spread over the moves to go (30 when not given) plus three quarters of the increment;
//    no new iteration after half the target, the running one stopped at three times the target. The
//    hard limit never exceeds a third of the usable time (three quarters when this is the last move
//    before the clock is refilled), so the clock never runs out while the engine thinks. The first
//    iteration may run past it up to the usable time.
//  - nodes N: the node limit.
//  - infinite (and ponder): deepen until "stop"; every other limit but depth is ignored, for ponder until
//    the ponderhit (PonderHitBudget).
// Several limits together: whichever comes first. Without any: the default depth.
SearchBudget BudgetFor(const GoLimits& limits, bool whiteToMove, std::int64_t moveOverheadMs);
// The budget of a ponder search once the move it pondered was played: the same limits, counted from
// the ponderhit ("go ponder infinite" still waits for "stop").
SearchBudget PonderHitBudget(const GoLimits& limits, bool whiteToMove, std::int64_t moveOverheadMs);
