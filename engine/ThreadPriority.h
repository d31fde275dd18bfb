// Priority levels of the engine's worker thread. How each level maps onto Linux scheduling is
// documented with TChessThread::SetPriority (engine/ChessThread.h).
#pragma once

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
