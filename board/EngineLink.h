/// @file
/// The seam between the board control and whatever computes the computer's moves.
#pragma once

#include <zugwerk/board/ThreadPriority.h>

namespace Zugwerk {

/// The board's link to its engines, installed with TChessBrd::SetEngineLink; until one is installed the
/// board has no engine: it is never thinking, and stopping or starting the engine only keeps the
/// board's own bookkeeping. All calls come on the board's (GUI) thread.
class BoardEngineLink {
public:
    /// Called when the board drops the link; the engine has stopped by then.
    virtual ~BoardEngineLink() = default;
    /// Stop the engine and wait until it no longer reads the board.
    virtual void StopThinking() = 0;
    /// Let the engine in use work: restart the worker, or ask the host's engine when it is its turn.
    virtual void StartThinking() = 0;
    /// The poll timer's tick (every 500 ms from the first paint on).
    virtual void PollEngine() = 0;
    /// Whether the worker is searching.
    virtual bool Thinking() const = 0;
    /// ThinkingPriority was written; applies at once, also in the middle of a search.
    virtual void PriorityChanged(TThreadPriority priority) = 0;
    /// The built-in engine's completion call: the end of one of its cycles.
    virtual void ThinkingDone() {}
    ///@{
    /// Bracket every change of what an engine thread reads (position, side to move, en-passant square,
    /// castling rights, the computer's sides, depth, priority); brackets nest. `affectsSearch` is false
    /// for a change that cannot alter which move the engine finds or whether it is to move.
    virtual void BeginBoardChange() {}
    virtual void EndBoardChange(bool /*affectsSearch*/) {}
    ///@}
};

} // namespace Zugwerk
