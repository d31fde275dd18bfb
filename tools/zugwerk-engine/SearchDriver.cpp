#include "tools/zugwerk-engine/SearchDriver.h"

#include "tools/zugwerk-engine/SearchReport.h"

#include "engine/EngineNotation.h"
#include "engine/GameSearch.h"

#include <algorithm>

namespace {

// Nodes between two looks at the clock: a fraction of a millisecond even where every node generates
// dozens of captures, and too rare to cost speed.
constexpr std::uint64_t PollInterval = 256;
// A search that runs this long without finishing an iteration reports its progress this often.
constexpr std::int64_t ProgressIntervalMs = 1000;
// Without a transposition table each iteration here takes some five to ten times as long as the one
// before (more from odd to even depths). One that could not end before the hard limit is not begun: it
// would be thrown away, and the time is better left on the clock.
constexpr std::int64_t IterationGrowth = 6;

} // namespace

SearchDriver::SearchDriver(UciOutput& out, UciClock& clock)
    : m_out(out), m_clock(clock), m_engine(std::make_unique<ChessEngine>()) {
    m_worker = std::thread([this] { Work(); });
}

SearchDriver::~SearchDriver() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_userStop = true;
        m_engine->StopRequested.store(true);
    }
    m_changed.notify_all();
    m_worker.join();
}

void SearchDriver::Start(SearchJob job) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_job; });
    m_job = std::move(job);
    m_ponderHit = false;
    lock.unlock();
    m_changed.notify_all();
}

void SearchDriver::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_job; });
}

void SearchDriver::StopThrough(std::uint64_t seq, bool countsToo) {
    {
        std::lock_guard lock(m_mutex);
        m_searchesStoppedThrough = std::max(m_searchesStoppedThrough, seq);
        if (countsToo)
            m_countsStoppedThrough = std::max(m_countsStoppedThrough, seq);
        if (m_running && m_job->seq <= seq && (countsToo || m_job->perftDepth == 0)) {
            m_userStop = true;
            m_engine->StopRequested.store(true);
        }
    }
    m_changed.notify_all();
}

void SearchDriver::PonderHit() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_job || !m_job->limits.ponder || m_ponderHit)
            return;
        m_ponderHit = true;
        m_ponderHitMs = m_clock.NowMs();
    }
    m_changed.notify_all();
}

void SearchDriver::NewGame() {
    std::lock_guard lock(m_mutex);
    m_freshEngine = true;
}

void SearchDriver::SetHashSize(int megabytes) {
    WaitUntilIdle();
    m_table.Resize(std::clamp(megabytes, 1, MaxHashMegabytes));
}

void SearchDriver::ClearHash() {
    WaitUntilIdle();
    m_table.Clear();
}

void SearchDriver::EndOfInput() {
    {
        std::lock_guard lock(m_mutex);
        m_inputEnded = true;
        if (m_running && m_job->budget.untilStop) {
            m_userStop = true;
            m_engine->StopRequested.store(true);
        }
    }
    m_changed.notify_all();
}

void SearchDriver::Work() {
    for (;;) {
        SearchJob job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_quit || (m_job && !m_running); });
            if (m_quit)
                return;
            job = *m_job;
            m_running = true;
            if (m_freshEngine) {
                m_engine = std::make_unique<ChessEngine>();
                m_table.Clear();
                m_freshEngine = false;
            }
            // A "stop" (or the end of input, for a search that waits for one) read before the job began.
            m_userStop = job.perftDepth > 0
                             ? job.seq <= m_countsStoppedThrough
                             : job.seq <= m_searchesStoppedThrough || (job.budget.untilStop && m_inputEnded);
            m_engine->StopRequested.store(m_userStop);
        }
        if (job.perftDepth > 0)
            RunPerft(job);
        else
            RunSearch(job);
        {
            std::lock_guard lock(m_mutex);
            m_job.reset();
            m_running = false;
        }
        m_changed.notify_all();
    }
}

void SearchDriver::AwaitRelease(bool untilStop) {
    if (!untilStop)
        return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_userStop || m_ponderHit || m_inputEnded || m_quit; });
}

EngineMove SearchDriver::AnyLegalMove() {
    ChessEngine& engine = *m_engine;
    engine.GenerateMoves();
    const int ply = engine.Position().SearchPly;
    for (int i = engine.MoveListStart[ply]; i < engine.MoveListEnd[ply]; ++i) {
        const EngineMove m = engine.MoveStack[i].move;
        if (engine.DoMove(m)) {
            engine.UndoMove();
            return m;
        }
    }
    return 0;
}

void SearchDriver::RunSearch(const SearchJob& job) {
    ChessEngine& engine = *m_engine;
    engine.LoadPosition(job.position);
    // Mate or stalemate: the search would find nothing and leave an older line in place.
    if (AnyLegalMove() == 0) {
        const bool inCheck = engine.KingInCheck(engine.Position().SideToMove);
        m_out.Line(std::string("info depth 0 score ") + (inCheck ? "mate 0" : "cp 0"));
        AwaitRelease(job.budget.untilStop);
        m_out.Line("bestmove 0000");
        return;
    }

    SearchBudget budget = job.budget;
    std::int64_t budgetStart = job.startMs;
    bool analysing = budget.untilStop; // no limit applies until "stop" (or the ponderhit)
    std::int64_t lastReport = job.startMs;
    std::int64_t iterationStart = m_clock.NowMs();
    EngineMove best = 0;
    // A ponder search that sees its ponderhit plays by its limits from then on.
    auto takePonderHit = [&] {
        if (!analysing || !job.limits.ponder)
            return;
        std::lock_guard lock(m_mutex);
        if (!m_ponderHit)
            return;
        budget = PonderHitBudget(job.limits, job.position.whiteToMove, job.moveOverheadMs);
        budgetStart = m_ponderHitMs;
        analysing = false;
    };
    GameSearch search(engine, m_table);
    std::uint64_t nodes = 0;
    search.KeepGoing = [&](std::uint64_t searched) {
        nodes = searched;
        const std::int64_t now = m_clock.NowMs();
        if (now - lastReport >= ProgressIntervalMs) {
            lastReport = now;
            m_out.Line(ProgressInfo(searched, now - job.startMs));
        }
        takePonderHit();
        if (analysing)
            return true;
        if (budget.nodes && searched >= budget.nodes)
            return false;
        return !(budget.hardMs >= 0 && now - budgetStart >= budget.hardMs);
    };
    search.IterationDone = [&](const IterationReport& report) {
        const std::int64_t now = m_clock.NowMs();
        best = report.pv.front();
        m_out.Line(IterationInfo(report, now - job.startMs));
        lastReport = now;
        const std::int64_t lastIteration = now - iterationStart;
        iterationStart = now;
        takePonderHit();
        if (analysing)
            return true;
        const std::int64_t elapsed = now - budgetStart;
        const bool mateFound =
            budget.mateMoves > 0 && report.score >= EngineInfinity - (2 * budget.mateMoves - 1);
        const bool pastSoft = budget.softMs >= 0 && elapsed >= budget.softMs;
        const bool nextTooLong =
            budget.hardMs >= 0 && elapsed + IterationGrowth * lastIteration > budget.hardMs;
        return !(report.depth >= budget.maxDepth || mateFound || pastSoft || nextTooLong);
    };
    search.Run(job.position, job.history, budget.maxDepth);
    // Stopped before the first iteration ended: any legal move beats none.
    if (best == 0)
        best = AnyLegalMove();
    takePonderHit();
    AwaitRelease(analysing);
    m_out.Line("bestmove " + MoveToUci(best));
}

void SearchDriver::RunPerft(const SearchJob& job) {
    ChessEngine& engine = *m_engine;
    engine.LoadPosition(job.position);
    engine.GenerateMoves();
    std::uint64_t total = 0;
    for (int i = engine.MoveListStart[0]; i < engine.MoveListEnd[0]; ++i) {
        const EngineMove m = engine.MoveStack[i].move;
        if (!engine.DoMove(m))
            continue;
        const std::uint64_t count = engine.Perft(job.perftDepth - 1);
        engine.UndoMove();
        if (engine.StopRequested.load()) {
            m_out.Line("info string perft stopped");
            return;
        }
        total += count;
        m_out.Line(MoveToUci(m) + ": " + std::to_string(count));
    }
    m_out.Line("");
    m_out.Line("Nodes searched: " + std::to_string(total));
}
