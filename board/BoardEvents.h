/// @file
/// The board's event types: callbacks of the host, each with the sending board first.
#pragma once

#include <zugwerk/board/rules/Square.h>

#include <functional>

class TChessBrd;

/// Something happened on the board; nothing more to say.
using TNotifyEvent = std::function<void(TChessBrd* Sender)>;
/// A move: the square it came from and the square it went to.
using TMoveEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq)>;
/// A capture: the move's squares and, in CapturedPiece, the letter of the piece taken.
using TCaptureEvent =
    std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq, char CapturedPiece)>;
/// One square, such as the square of a refused move's piece.
using TOneSquareEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square square)>;
/// A promotion: the move's squares and the letter of the piece the pawn becomes. The handler may change
/// NewPiece; the change lasts for all later promotions of both sides.
using TPromotionEvent =
    std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq, char& NewPiece)>;
/// The host's engine is asked for a move: the handler returns it in oldsq and newsq.
using TThinkEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square& oldsq, Zugwerk::Square& newsq)>;
