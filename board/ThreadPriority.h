/// @file
/// Priority levels of the board's engine thread.
#pragma once

/// Priority levels of the board's engine thread, from idle to time-critical; the engine maps each level
/// onto the platform's scheduling (a level the platform refuses leaves the thread as it was).
enum class TThreadPriority {
    tpIdle,        ///< Runs only when nothing else wants the processor.
    tpLowest,      ///< Lowest of the ordinary levels.
    tpLower,       ///< Below normal.
    tpNormal,      ///< As the program's other threads; the default.
    tpHigher,      ///< Above normal.
    tpHighest,     ///< Highest of the ordinary levels.
    tpTimeCritical ///< Above all ordinary levels.
};
