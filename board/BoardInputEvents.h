/// @file
/// The board's mouse and drag-and-drop events, as a host of a standard control receives them; each
/// takes the sending board first. Coordinates are in the board's pixels.
#pragma once

#include <Qt>

#include <functional>

class QObject;
class TChessBrd;

/// Where a drag-over call stands.
enum class TDragState {
    dsDragEnter, ///< The pointer came onto the control.
    dsDragLeave, ///< The pointer left it.
    dsDragMove   ///< The pointer moved over it.
};

/// A mouse button went down or up: the button, the buttons held, the modifier keys and the position.
using TMouseEvent = std::function<void(TChessBrd* Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
/// The pointer moved: the buttons held, the modifier keys and the position.
using TMouseMoveEvent = std::function<void(TChessBrd* Sender, Qt::MouseButtons Buttons,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
/// A drag begins on the board (at the press, while the drag is still pending).
using TStartDragEvent = std::function<void(TChessBrd* Sender)>;
/// A drag is over the board: Source is the object that began the drag. Accept arrives true and the
/// handler decides whether a drop is taken here.
using TDragOverEvent =
    std::function<void(TChessBrd* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)>;
/// Source's drag was dropped on the board at the position.
using TDragDropEvent = std::function<void(TChessBrd* Sender, QObject* Source, int X, int Y)>;
/// A drag from the board ended: Target is the control the piece was dropped on, or null when the drag
/// was cancelled.
using TEndDragEvent = std::function<void(TChessBrd* Sender, QObject* Target, int X, int Y)>;
