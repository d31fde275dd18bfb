// Priority levels of the board's engine thread, from idle to time-critical; the engine maps each level
// onto the platform's scheduling.
#pragma once

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
