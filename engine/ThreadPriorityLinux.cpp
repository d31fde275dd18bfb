// The seven thread priorities on Linux, for an unprivileged process (the mapping is documented with
// TChessThread::SetPriority).
#include "engine/ChessThread.h"

#include <algorithm>

#include <sched.h>
#include <sys/resource.h>

namespace {

// Nice offsets from the worker's starting nice value, index = level; tpIdle uses SCHED_IDLE instead.
constexpr int NiceOffset[] = {0, 10, 5, 0, -5, -10, -40};

} // namespace

void ApplyThreadPriority(int nativeId, int baseNice, TThreadPriority level) {
    if (nativeId <= 0)
        return;
    const int policy = level == TThreadPriority::tpIdle ? SCHED_IDLE : SCHED_OTHER;
    // Leaving SCHED_IDLE needs privileges (or a generous RLIMIT_NICE); a refusal leaves the level as is.
    if (sched_getscheduler(nativeId) != policy) {
        sched_param param{};
        param.sched_priority = 0;
        (void)sched_setscheduler(nativeId, policy, &param);
    }
    if (policy == SCHED_IDLE)
        return;
    const int nice = std::clamp(baseNice + NiceOffset[static_cast<int>(level)], -20, 19);
    // Lowering the nice value (a raise of priority) is refused to unprivileged processes: ignored.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(nativeId), nice);
}
