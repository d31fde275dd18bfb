// The engine thread: parking, the run loop, the hand-overs to the board's thread and the guarded look
// at the board.
#include "engine/ChessThread.h"

#include <condition_variable>
#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

// Everything both threads touch, under one lock. Shared with RunPending, so a hand-over that destroys the
// thread object from inside its call (a handler deleting the board) returns into live state.
struct TChessThread::Core {
    std::mutex m;
    std::condition_variable cv;

    // Parking
    int suspendCount = 1;
    bool parked = true;
    bool started = false;
    bool terminate = false;
    bool stop = false; // mirrors the engine's StopRequested, for waits under this lock

    // The board ran this cycle's completion call itself while the worker was stopped before reaching it
    // (see WaitUntilParked); the worker hands nothing more over in this cycle.
    bool completedEarly = false;

    // The one hand-over in flight
    enum class State { None, Posted, Running, Done } handOver = State::None;
    bool isMove = false;
    int from = 0, to = 0;
    std::thread::id runner;
    std::function<void(int, int)> moveCall;
    std::function<void()> completionCall;

    // Board changes: open brackets, and how many closed that affect the search
    int changeDepth = 0;
    std::uint64_t changes = 0;
};

TChessThread::TChessThread(TChessThreadLinks links)
    : m_links(std::move(links)), m_core(std::make_shared<Core>()), m_engine(std::make_unique<ChessEngine>()) {
    m_core->moveCall = m_links.MoveCall;
    m_core->completionCall = m_links.CompletionCall;
}

TChessThread::~TChessThread() {
    {
        std::lock_guard lock(m_core->m);
        m_core->terminate = true;
        // A search ends at its next node; a pending hand-over is dropped by RunPending.
        m_engine->StopRequested.store(true);
    }
    m_core->cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool TChessThread::StopRequested() const {
    std::lock_guard lock(m_core->m);
    return m_core->stop;
}

void TChessThread::SetStopRequested(bool value) {
    {
        // Under the lock so that a worker about to sleep cannot miss it.
        std::lock_guard lock(m_core->m);
        m_core->stop = value;
        // A cycle whose completion the board has made stays stopped for the engine: its search is stale.
        m_engine->StopRequested.store(value || m_core->completedEarly);
    }
    m_core->cv.notify_all();
}

bool TChessThread::Parked() const {
    std::lock_guard lock(m_core->m);
    return m_core->parked;
}

int TChessThread::SuspendCount() const {
    std::lock_guard lock(m_core->m);
    return m_core->suspendCount;
}

void TChessThread::Suspend() {
    std::lock_guard lock(m_core->m);
    ++m_core->suspendCount;
    // Inside the completion call the worker's next stop is its parking place.
    if (m_core->handOver == Core::State::Running && !m_core->isMove)
        m_core->parked = true;
}

void TChessThread::Resume() {
    {
        std::lock_guard lock(m_core->m);
        if (m_core->suspendCount == 0 || --m_core->suspendCount > 0)
            return;
        m_core->parked = false;
        if (!m_core->started && !m_core->terminate) {
            m_core->started = true;
            m_thread = std::thread([this] { Run(); });
        }
    }
    m_core->cv.notify_all();
}

void TChessThread::SetPriority(TThreadPriority value) {
    m_priority.store(value);
    m_prioritySet.store(true);
    if (const int id = m_nativeId.load())
        ApplyThreadPriority(id, m_baseNice.load(), value);
}

void TChessThread::RunHandOver() {
    // A local owner: the call may destroy this object (a handler of the engine's move removing the engine).
    const std::shared_ptr<Core> core = m_core;
    RunPending(core);
}

void TChessThread::RunPending(const std::shared_ptr<Core>& core) {
    std::unique_lock lock(core->m);
    if (core->terminate || core->handOver != Core::State::Posted)
        return;
    RunClaimed(core, lock);
}

void TChessThread::RunClaimed(const std::shared_ptr<Core>& core, std::unique_lock<std::mutex>& lock) {
    core->handOver = Core::State::Running;
    core->runner = std::this_thread::get_id();
    const bool isMove = core->isMove;
    const int from = core->from, to = core->to;
    lock.unlock();
    // Marked done also when the call throws, so the worker is never left waiting.
    struct Done {
        const std::shared_ptr<Core>& core;
        ~Done() {
            {
                std::lock_guard lock(core->m);
                core->handOver = Core::State::Done;
                core->runner = {};
            }
            core->cv.notify_all();
        }
    } done{core};
    if (isMove)
        core->moveCall(from, to);
    else
        core->completionCall();
}

bool TChessThread::WaitUntilParked() {
    // A local owner: a hand-over run here may destroy this object.
    const std::shared_ptr<Core> core = m_core;
    std::unique_lock lock(core->m);
    for (;;) {
        if (core->parked || core->terminate)
            return true;
        if (core->handOver == Core::State::Running && core->runner == std::this_thread::get_id())
            return false;
        if (core->handOver == Core::State::Posted) {
            lock.unlock();
            RunPending(core);
            lock.lock();
            continue;
        }
        // Stopped and between hand-overs (looking, searching, or on its way): all that is left of the
        // worker's cycle is its completion call, so the board makes it now instead of waiting for the
        // worker to be scheduled. The worker skips its own.
        if (core->stop && core->started && core->handOver == Core::State::None && !core->completedEarly) {
            core->completedEarly = true;
            core->isMove = false;
            RunClaimed(core, lock);
            lock.lock();
            continue;
        }
        core->cv.wait(lock);
    }
}

void TChessThread::BeginBoardChange() {
    std::lock_guard lock(m_core->m);
    ++m_core->changeDepth;
}

void TChessThread::EndBoardChange(bool affectsSearch) {
    {
        std::lock_guard lock(m_core->m);
        --m_core->changeDepth;
        if (affectsSearch)
            ++m_core->changes;
    }
    m_core->cv.notify_all();
}

BoardPosition TChessThread::ReadBoard() const {
    BoardPosition p;
    p.squares = *m_links.Squares;
    p.castling = *m_links.CastlingAllowed & unsigned(CastleAll);
    p.enPassant = *m_links.EnPassant;
    p.whiteToMove = *m_links.WhiteToMove;
    return p;
}

void TChessThread::LoadPosition() {
    BoardPosition p;
    {
        std::lock_guard lock(m_core->m);
        p = ReadBoard();
    }
    m_engine->LoadPosition(p);
}

TChessThread::HandOverResult TChessThread::HandOver(bool isMove, int from, int to) {
    Core& c = *m_core;
    {
        std::lock_guard lock(c.m);
        if (c.terminate)
            return HandOverResult::Terminated;
        // Once stopped, no move goes over; once the board has made the completion call, nothing does.
        if (c.completedEarly || (isMove && c.stop))
            return HandOverResult::Skipped;
        c.handOver = Core::State::Posted;
        c.isMove = isMove;
        c.from = from;
        c.to = to;
    }
    // Wakes a board thread that waits in WaitUntilParked: it runs the call itself.
    c.cv.notify_all();
    m_links.PostHandOver();
    std::unique_lock lock(c.m);
    c.cv.wait(lock, [&] { return c.terminate || c.handOver == Core::State::Done; });
    if (c.terminate)
        return HandOverResult::Terminated;
    c.handOver = Core::State::None;
    m_handOvers.fetch_add(1);
    return HandOverResult::Done;
}

void TChessThread::Run() {
    Core& c = *m_core;
    {
        const int id = static_cast<int>(gettid());
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(id));
        m_baseNice.store(errno == 0 ? nice : 0);
        m_nativeId.store(id);
        if (m_prioritySet.load())
            ApplyThreadPriority(id, m_baseNice.load(), m_priority.load());
    }
    bool lookNow = true;
    std::uint64_t changesSeen = 0;
    for (;;) {
        // Step 1. Look at the board: never while it is being changed, and after a look that led to no move
        //    only once something has changed that can lead to one.
        bool toMove = false;
        BoardPosition position;
        int depth = 1;
        TThreadPriority priority = TThreadPriority::tpNormal;
        {
            std::unique_lock lock(c.m);
            c.cv.wait(lock, [&] {
                return c.terminate || c.stop || c.completedEarly ||
                       (c.changeDepth == 0 && (lookNow || c.changes != changesSeen));
            });
            if (c.terminate)
                return;
            if (!c.stop && !c.completedEarly) {
                lookNow = false;
                changesSeen = c.changes;
                const bool whiteToMove = *m_links.WhiteToMove;
                toMove = (*m_links.ComputerPlaysWhite && whiteToMove) ||
                         (*m_links.ComputerPlaysBlack && !whiteToMove);
                if (toMove) {
                    // Set here, under the lock, so that a completion call made on the worker's behalf
                    // clears it for good.
                    m_thinkingFlag.store(true);
                    position = ReadBoard();
                    depth = *m_links.SearchDepth;
                    priority = *m_links.ThinkingPriority;
                }
            }
        }
        if (toMove) {
            // Steps 1a-1d. The priority from the property, then the search, and unless stopped the move
            // goes over.
            m_priority.store(priority);
            m_prioritySet.store(true);
            ApplyThreadPriority(m_nativeId.load(), m_baseNice.load(), priority);
            m_searches.fetch_add(1);
            m_engine->FindBestMove(position, depth);
            if (!m_engine->StopRequested.load()) {
                m_thinkingFlag.store(false);
                const EngineMove best = m_engine->BestMove();
                if (HandOver(true, MoveFrom(best) + 1, MoveTo(best) + 1) == HandOverResult::Terminated)
                    return;
            }
        }
        // Step 2. The completion call; the board suspends the worker inside it to park it.
        const HandOverResult completion = HandOver(false, 0, 0);
        if (completion == HandOverResult::Terminated)
            return;
        std::unique_lock lock(c.m);
        if (completion == HandOverResult::Skipped) {
            // The board made it already (or is making it): wait for its end, then park as after our own.
            c.cv.wait(lock, [&] { return c.terminate || c.handOver == Core::State::Done; });
            if (c.terminate)
                return;
            c.handOver = Core::State::None;
            c.completedEarly = false;
            m_engine->StopRequested.store(c.stop);
            lookNow = true;
        }
        if (c.suspendCount > 0) {
            c.parked = true;
            c.cv.notify_all();
            c.cv.wait(lock, [&] { return c.terminate || c.suspendCount == 0; });
            if (c.terminate)
                return;
            // Resumed after parking: the board wants a fresh look.
            lookNow = true;
        }
    }
}
