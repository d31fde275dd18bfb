// The board's event types: callbacks of the host, each with the sending board first.
#pragma once

#include <zugwerk/board/rules/Square.h>

#include <functional>

class TChessBrd;

using TNotifyEvent = std::function<void(TChessBrd* Sender)>;
using TMoveEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq)>;
// CapturedPiece is the letter of the piece taken.
using TCaptureEvent =
    std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq, char CapturedPiece)>;
using TOneSquareEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square square)>;
// The handler may change NewPiece; the change lasts for all later promotions of both sides.
using TPromotionEvent =
    std::function<void(TChessBrd* Sender, Zugwerk::Square oldSq, Zugwerk::Square newSq, char& NewPiece)>;
// The handler returns a move in oldsq and newsq.
using TThinkEvent = std::function<void(TChessBrd* Sender, Zugwerk::Square& oldsq, Zugwerk::Square& newsq)>;
