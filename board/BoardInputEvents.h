// The board's mouse and drag-and-drop events, as a host of a standard control receives them; each
// takes the sending board first.
#pragma once

#include <Qt>

#include <functional>

class QObject;
class TChessBrd;

// Where a drag-over call stands: the pointer came onto the control, left it, or moved over it.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = std::function<void(TChessBrd* Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TChessBrd* Sender, Qt::MouseButtons Buttons,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
// Fires when a drag begins on the board (at the press, while the drag is still pending).
using TStartDragEvent = std::function<void(TChessBrd* Sender)>;
// Source is the object that began the drag. Accept arrives true and the handler decides.
using TDragOverEvent =
    std::function<void(TChessBrd* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TChessBrd* Sender, QObject* Source, int X, int Y)>;
// Target is the control the piece was dropped on, or null when the drag was cancelled.
using TEndDragEvent = std::function<void(TChessBrd* Sender, QObject* Target, int X, int Y)>;
