#include "tools/zugwerk-engine/SearchDriver.h"

#include "tools/zugwerk-engine/SearchReport.h"
#include "tools/zugwerk-engine/SearchStopRules.h"
#include "tools/zugwerk-engine/UciSearch.h"

#include "gamesearch/EngineNotation.h"

#include <algorithm>
#include <utility>

namespace {

// A search that runs this long without finishing an iteration reports its progress this often.
constexpr std::int64_t ProgressIntervalMs = 1000;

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
    while (m_job) {
        // Every command before this one has been taken in and no more will come: an analysis ahead of
        // this job would wait for a "stop" forever.
        if (m_noMoreInput && m_job->budget.untilStop && !m_ponderHit && !m_releaseJob) {
            m_releaseJob = true;
            if (m_running) {
                m_userStop = true;
                m_engine->StopRequested.store(true);
            }
            m_changed.notify_all();
        }
        m_changed.wait(lock);
    }
    m_job = std::move(job);
    m_jobFreshEngine = std::exchange(m_pendingFreshEngine, false);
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
    m_pendingFreshEngine = true;
    ClearHashLocked();
}

void SearchDriver::SetHashSize(int megabytes) {
    std::lock_guard lock(m_mutex);
    megabytes = std::clamp(megabytes, 1, MaxHashMegabytes);
    if (m_job)
        m_deferredTableWork = TableWork{megabytes, false};
    else
        m_hash.Resize(megabytes);
}

void SearchDriver::ClearHash() {
    std::lock_guard lock(m_mutex);
    ClearHashLocked();
}

void SearchDriver::ClearHashLocked() {
    if (!m_job)
        m_hash.Clear();
    else if (m_deferredTableWork.megabytes == 0) // a new size is empty anyway
        m_deferredTableWork.clear = true;
}

bool SearchDriver::WaitForTable() {
    {
        std::lock_guard lock(m_mutex);
        if (m_job)
            return true;
    }
    // Only this thread hands jobs over: none can begin while it waits here.
    return m_hash.WaitUntilReady();
}

void SearchDriver::Quitting() {
    m_hash.Abandon();
}

void SearchDriver::InputEnded() {
    m_inputEndMs.store(m_clock.NowMs());
    {
        std::lock_guard lock(m_mutex);
        m_noMoreInput = true;
    }
    m_changed.notify_all();
}

void SearchDriver::EndOfInput() {
    {
        std::lock_guard lock(m_mutex);
        m_inputEnded = true;
        // A ponder search after its ponderhit plays by its clock and waits for nothing.
        if (m_running && m_job->budget.untilStop && !m_ponderHit) {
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
            if (std::exchange(m_jobFreshEngine, false))
                m_engine = std::make_unique<ChessEngine>();
            // A "stop" (or the end of input, for a search that waits for one) read before the job began.
            m_userStop = job.perftDepth > 0
                             ? job.seq <= m_countsStoppedThrough
                             : job.seq <= m_searchesStoppedThrough ||
                                   (job.budget.untilStop && m_inputEnded && !m_ponderHit) || m_releaseJob;
            m_engine->StopRequested.store(m_userStop);
        }
        if (job.perftDepth > 0)
            RunPerft(job);
        else if (m_hash.WaitUntilReady()) // the table work asked for before this job
            RunSearch(job);
        else
            AnswerWithoutSearch(job);
        {
            std::lock_guard lock(m_mutex);
            m_job.reset();
            m_running = false;
            m_releaseJob = false;
            // Table work asked for during the job begins now, before the next job can be handed over.
            const TableWork work = std::exchange(m_deferredTableWork, TableWork{});
            if (work.megabytes > 0)
                m_hash.Resize(work.megabytes);
            else if (work.clear)
                m_hash.Clear();
        }
        m_changed.notify_all();
    }
}

void SearchDriver::AnswerWithoutSearch(const SearchJob& job) {
    m_engine->LoadPosition(job.position);
    const EngineMove m = AnyLegalMove();
    m_out.Line("bestmove " + (m ? MoveToUci(m) : std::string("0000")));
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

EngineMove SearchDriver::PonderMove(const RootLine& line) {
    if (line.pv.size() > 1)
        return line.pv[1];
    if (line.move == 0 || !m_engine->DoMove(line.move))
        return 0;
    const EngineMove reply = AnyLegalMove();
    m_engine->UndoMove();
    return reply;
}

void SearchDriver::RunSearch(const SearchJob& job) {
    ChessEngine& engine = *m_engine;
    engine.LoadPosition(job.position);
    // Mate or stalemate: there is nothing to search.
    if (AnyLegalMove() == 0) {
        const bool inCheck = engine.KingInCheck(engine.Position().SideToMove);
        m_out.Line(std::string("info depth 0 score ") + (inCheck ? "mate 0" : "cp 0"));
        AwaitRelease(job.budget.untilStop);
        m_out.Line("bestmove 0000");
        return;
    }

    // Step 1. The root moves asked for; none of them legal, the search takes them all.
    UciSearchSettings settings;
    settings.history = job.history;
    for (const std::string& text : job.limits.searchMoves) {
        const std::optional<EngineMove> m = FindLegalMove(engine, text);
        if (!m)
            m_out.Line("info string searchmoves: not a legal move here: " + text);
        else if (std::find(settings.searchMoves.begin(), settings.searchMoves.end(), *m) ==
                 settings.searchMoves.end())
            settings.searchMoves.push_back(*m);
    }
    if (!job.limits.searchMoves.empty() && settings.searchMoves.empty())
        m_out.Line("info string searchmoves holds no legal move, all moves are searched");
    const PlayingStrength& strength = job.strength;
    settings.lines = std::max(job.multiPv, strength.candidates);
    settings.maxDepth =
        strength.maxDepth > 0 ? std::min(job.budget.maxDepth, strength.maxDepth) : job.budget.maxDepth;

    // Step 2. The clock: analysis and pondering run until released, a ponderhit turns a ponder search
    // into one by its limits, counted from the ponderhit; the end of the input ends any search soon.
    std::int64_t lastProgress = job.startMs;
    const std::int64_t searchStart = m_clock.NowMs();
    SearchStopRules rules(WithinStrength(job.budget, strength), job.startMs, searchStart);
    UciSearch search(engine, m_hash.Table());
    auto takeNews = [&] {
        if (const std::int64_t end = m_inputEndMs.load(); end >= 0)
            rules.EndBy(std::max(end, searchStart) + EndOfInputGraceMs);
        if (!rules.Analysing() || !job.limits.ponder)
            return;
        std::lock_guard lock(m_mutex);
        if (m_ponderHit)
            rules.PonderHit(
                WithinStrength(PonderHitBudget(job.limits, job.position.whiteToMove, job.moveOverheadMs),
                               strength),
                m_ponderHitMs);
    };
    auto progress = [&](std::int64_t now) {
        return SearchProgress{search.CurrentDepth(), search.SelDepth(), engine.Nodes(), now - job.startMs,
                              m_hash.Table().Hashfull()};
    };
    engine.OnPoll = [&](const ChessEngine& e) -> std::uint64_t {
        const std::int64_t now = m_clock.NowMs();
        // A GUI shows the move under way and the counters once a second, however long an iteration runs.
        if (now - lastProgress >= ProgressIntervalMs) {
            lastProgress = now;
            m_out.Line(ProgressInfo(progress(now), search.CurrentMove(), search.CurrentMoveNumber()));
        }
        takeNews();
        return rules.NodesBeforeNextLook(now, e.Nodes(), search.FinishedDepth() >= 1);
    };

    // Step 3. Reports as the search goes, and whether to begin another iteration.
    const size_t shownLines = static_cast<size_t>(std::max(job.multiPv, 1));
    // What the last line about a finished iteration said: a final line saying the same is left out.
    std::uint64_t reportedNodes = 0;
    int reportedDepth = 0;
    UciSearchHooks hooks;
    hooks.iterationDone = [&](int depth, const std::vector<RootLine>& lines) {
        const std::int64_t now = m_clock.NowMs();
        SearchProgress p = progress(now);
        p.depth = depth;
        for (size_t k = 0; k < lines.size() && k < shownLines; ++k)
            m_out.Line(LineInfo(p, shownLines > 1 ? static_cast<int>(k) + 1 : 0, lines[k]));
        reportedNodes = engine.Nodes();
        reportedDepth = depth;
    };
    hooks.boundFound = [&](int, const RootLine& line) {
        // Short iterations follow each other too fast for a bound to be worth a line.
        const std::int64_t now = m_clock.NowMs();
        if (shownLines > 1 || now - job.startMs < ProgressIntervalMs)
            return;
        m_out.Line(LineInfo(progress(now), 0, line));
        reportedNodes = engine.Nodes();
    };
    hooks.goOn = [&](int depth, const std::vector<RootLine>& lines) {
        takeNews();
        return rules.BeginNextIteration(m_clock.NowMs(), depth, lines.empty() ? 0 : lines[0].score,
                                        engine.Nodes());
    };

    // Step 4. Search, then wait for the release of an analysis or a ponder search.
    const UciSearchResult result = search.Run(job.position, settings, hooks);
    engine.OnPoll = nullptr;
    takeNews();
    AwaitRelease(rules.Analysing());

    // Step 5. The last word on the search: its lines with the final counters, then the move.
    const std::int64_t now = m_clock.NowMs();
    SearchProgress p = progress(now);
    p.depth = result.improved ? search.CurrentDepth() : std::max(result.depth, 1);
    if (result.depth == 0 && !result.improved) {
        m_out.Line(ProgressInfo(p, 0, 0) + " pv " + MoveToUci(result.lines[0].move));
    } else if (result.improved || result.depth != reportedDepth || engine.Nodes() != reportedNodes) {
        for (size_t k = 0; k < result.lines.size() && k < shownLines; ++k)
            m_out.Line(LineInfo(p, shownLines > 1 ? static_cast<int>(k) + 1 : 0, result.lines[k]));
    }
    const RootLine& played = result.lines[result.depth > 0 ? PickLine(result.lines, strength, m_random) : 0];
    std::string reply = "bestmove " + MoveToUci(played.move);
    if (const EngineMove ponder = PonderMove(played))
        reply += " ponder " + MoveToUci(ponder);
    m_out.Line(reply);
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
