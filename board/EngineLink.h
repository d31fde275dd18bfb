// The seam between the board control and whatever computes the computer's moves.
#pragma once

// Priority of the engine's worker thread, in the order of the usual thread priorities.
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Installed into a TChessBrd by the engine link; until one is installed the board has no engine: it
// is never thinking, and stopping or starting the engine only keeps the board's own bookkeeping.
class BoardEngineLink {
public:
    virtual ~BoardEngineLink() = default;
    // Stop the engine and wait until it no longer reads the board.
    virtual void StopThinking() = 0;
    // Let the engine in use work: restart the worker, or ask the host's engine when it is its turn.
    virtual void StartThinking() = 0;
    // The poll timer's tick (every 500 ms from the first paint on).
    virtual void PollEngine() = 0;
    // The worker is searching.
    virtual bool Thinking() const = 0;
    // ThinkingPriority was written; applies at once, also in the middle of a search.
    virtual void PriorityChanged(TThreadPriority priority) = 0;
};
