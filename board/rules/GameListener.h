// What the game core tells the outside world: redraws, events and the engine stop.
#pragma once

#include "board/rules/Square.h"

namespace Zugwerk {

// The events the game core fires while it makes a move.
enum class GameEvent {
    LegalMove,
    Capture,
    Promotion,
    Castle,
    Check,
    Mate,
    StaleMate,
    NoMatingMaterial,
    ThreefoldPosition,
    Draw,
    Paint,
};

// The one channel from the game core to its owner (the board widget, or a recording fake in tests).
// Calls arrive in exactly the order the rules prescribe. Every call may re-enter the core: a handler
// may start a new game, write a position or make another move, and the core carries on with the state
// it finds when the call returns.
class GameListener {
public:
    virtual ~GameListener() = default;

    // Before anything that a searching engine reads changes (board, side to move, en-passant square).
    virtual void StopThinking() {}

    // Redraws, done at once. DrawSquare shows the square empty; DrawPiece draws a letter on it without
    // clearing it; DrawBoardLines restores the grid after a run of the two.
    virtual void DrawSquare(Square) {}
    virtual void DrawPiece(Square, char) {}
    virtual void DrawBoardLines() {}
    // The piece on `from` is about to land on `to`; its origin is already drawn empty and the board
    // still holds it on `from`. The owner may slide its image there (whether and how is the owner's
    // matter), but must not change the game while doing so.
    virtual void AnimateMove(Square /*from*/, Square /*to*/) {}
    // A complete repaint now (which fires the paint event at its start).
    virtual void RepaintAll() {}

    // Whether the host has bound a handler to the event. An event is only fired when it has one, and
    // the game-ended flag is only set for mate and draw when their events have one.
    virtual bool HasHandler(GameEvent) const { return false; }

    virtual void FireLegalMove(Square /*from*/, Square /*to*/) {}
    virtual void FireCapture(Square /*from*/, Square /*to*/, char /*capturedPiece*/) {}
    // The handler may change newPiece; the core decides whether it takes the change.
    virtual void FirePromotion(Square /*from*/, Square /*to*/, char& /*newPiece*/) {}
    virtual void FireCastle(Square /*kingFrom*/, Square /*kingTo*/) {}
    virtual void FireCheck(Square /*from*/, Square /*to*/) {}
    virtual void FireMate(Square /*from*/, Square /*to*/) {}
    virtual void FireStaleMate(Square /*from*/, Square /*to*/) {}
    virtual void FireNoMatingMaterial() {}
    virtual void FireThreefoldPosition() {}
    virtual void FireDraw() {}
    virtual void FirePaint() {}
};

} // namespace Zugwerk
