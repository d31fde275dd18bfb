// TChessBrd's link to its engines: the built-in engine thread, steered by stop and start, and the
// host's engine, asked through OnCalculateMove. Everything here runs on the board's thread.
#include "board/BoardWording.h"
#include "board/ChessBrd_p.h"
#include "board/PropertyNotify.h"
#include "engine/ChessThread.h"

#include <QEvent>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <cstdint>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

using namespace Zugwerk;

namespace {

// The engine thread's requests to run a hand-over on the board's thread: the worker bumps an eventfd and
// the board's event loop notices it. Nothing allocated on one thread is read on the other, and the
// requests coalesce (one hand-over is pending at a time).
class HandOverWakeUp {
public:
    explicit HandOverWakeUp(std::function<void()> run)
        : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_notifier(m_fd, QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this, run = std::move(run)] {
            std::uint64_t count = 0;
            (void)!read(m_fd, &count, sizeof count);
            run();
        });
    }
    ~HandOverWakeUp() {
        m_notifier.setEnabled(false);
        close(m_fd);
    }
    HandOverWakeUp(const HandOverWakeUp&) = delete;
    HandOverWakeUp& operator=(const HandOverWakeUp&) = delete;
    // Any thread.
    void Post() {
        const std::uint64_t one = 1;
        (void)!write(m_fd, &one, sizeof one);
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
};

// Reading an enumeration set and a square in place: both are single bytes.
static_assert(sizeof(CastleSet) == 1 && sizeof(Square) == 1);

} // namespace

class TChessBrdPrivate::EngineConnection : public BoardEngineLink {
public:
    explicit EngineConnection(TChessBrdPrivate& board) : d(board), b(*board.q) {
        const ChessGame::LiveFields live = d.m_game.Live();
        TChessThreadLinks links;
        links.Squares = &live.board;
        links.CastlingAllowed = reinterpret_cast<const std::uint8_t*>(&live.castling);
        links.EnPassant = reinterpret_cast<const std::uint8_t*>(&live.enPassant);
        links.WhiteToMove = &live.whiteToMove;
        links.ComputerPlaysWhite = &d.m_computerPlaysWhite;
        links.ComputerPlaysBlack = &d.m_computerPlaysBlack;
        links.SearchDepth = &d.m_searchDepth;
        links.ThinkingPriority = &d.m_thinkingPriority;
        // The engine's own move: its result is ignored, a refused move raises nothing.
        links.MoveCall = [this](int from, int to) {
            d.ReportThinking();
            // A search that ended as the host's engine took over plays nothing.
            if (!d.m_customEngine)
                b.PerformMove(ToSquare(from), ToSquare(to));
        };
        links.CompletionCall = [this] { d.ThinkingDone(); };
        links.PostHandOver = [this] { m_wakeUp.Post(); };
        m_thread = std::make_unique<TChessThread>(std::move(links));
    }

    ~EngineConnection() override {
        // Ends the thread at once, whichever engine is in use; the wake-up outlives it.
        m_thread.reset();
    }

    void StopThinking() override {
        // With the game ended the thread is left alone, as hosts expect of a handler of mate or draw.
        // The thread never reads the board while it changes (the change brackets), so that stays safe.
        if (b.CustomEngine() || b.GameEnded())
            return;
        m_thread->SetStopRequested(true);
        // Returns early inside a handler of the engine's own move: the thread is waiting for that move
        // and parks in its completion call right after it.
        m_thread->WaitUntilParked();
    }

    void StartThinking() override {
        if (!b.CustomEngine()) {
            m_thread->SetStopRequested(false);
            m_thread->Resume();
            return;
        }
        AskHost();
    }

    void PollEngine() override {
        if (!d.EnginePaused() && b.CustomEngine() && ComputerToMove())
            b.StartThinking();
    }

    bool Thinking() const override { return m_thread->ThinkingFlag(); }
    void PriorityChanged(TThreadPriority priority) override { m_thread->SetPriority(priority); }

    void ThinkingDone() override {
        m_thread->SetThinkingFlag(false);
        m_thread->Suspend();
        if (!m_thread->StopRequested())
            b.StartThinking();
    }

    void BeginBoardChange() override { m_thread->BeginBoardChange(); }
    void EndBoardChange(bool affectsSearch) override { m_thread->EndBoardChange(affectsSearch); }
    TChessThread* Thread() const { return m_thread.get(); }
    // Stops the built-in engine whichever engine is in use, as it is being switched off.
    void SilenceBuiltIn() {
        m_thread->SetStopRequested(true);
        m_thread->WaitUntilParked();
    }

private:
    bool ComputerToMove() const {
        return (d.m_computerPlaysWhite && b.WhiteToMove()) || (d.m_computerPlaysBlack && !b.WhiteToMove());
    }

    void AskHost() {
        // Not again while the host is being asked (its handler may run an event loop, a dialog say, and
        // every event polls), nor in the middle of a change of the board.
        if (*m_askingHost || d.m_openBoardChanges > 0)
            return;
        if (!ComputerToMove() || !b.OnCalculateMove || d.m_enginePaused)
            return;
        // From here on only locals: the handler may replace the link and so destroy this object. The flag
        // is shared with this frame for that reason; its owners are this object and this frame.
        TChessBrd& board = b;
        TChessBrdPrivate& boardPrivate = d;
        const std::shared_ptr<bool> asking = m_askingHost;
        *asking = true;
        const auto reset = qScopeGuard([&asking] { *asking = false; });
        Square oldsq = Square::None, newsq = Square::None;
        const TThinkEvent handler = board.OnCalculateMove;
        handler(&board, oldsq, newsq);
        Q_EMIT board.calculateMove(oldsq, newsq);
        // A handler that stopped the engine (a new game, a new position) has made its answer stale; one
        // that removed or replaced the link has taken the question back.
        if (boardPrivate.m_enginePaused || asking.use_count() == 1)
            return;
        if (!board.PerformMove(oldsq, newsq)) {
            if (const TMoveEvent failed = board.OnCalculationFailed)
                failed(&board, oldsq, newsq);
            Q_EMIT board.calculationFailed(oldsq, newsq);
        }
    }

    TChessBrdPrivate& d;
    TChessBrd& b;
    HandOverWakeUp m_wakeUp{[this] {
        if (m_thread)
            m_thread->RunHandOver();
    }};
    std::unique_ptr<TChessThread> m_thread;
    std::shared_ptr<bool> m_askingHost = std::make_shared<bool>(false);
};

std::unique_ptr<BoardEngineLink> TChessBrdPrivate::MakeEngineLink() {
    return std::make_unique<EngineConnection>(*this);
}

void TChessBrdPrivate::BeginBoardChange() {
    ++m_openBoardChanges;
    if (m_engineLink)
        m_engineLink->BeginBoardChange();
}

void TChessBrdPrivate::EndBoardChange(bool affectsSearch) {
    --m_openBoardChanges;
    if (m_engineLink)
        m_engineLink->EndBoardChange(affectsSearch);
}

void TChessBrd::SetEngineLink(std::unique_ptr<BoardEngineLink> link) {
    // The old link goes at once, its thread with it; a hand-over running further up the stack returns
    // into state it owns.
    d->m_engineLink = std::move(link);
    if (!d->m_engineLink)
        return;
    // Installed in the middle of changes (by a handler): it enters them, so that their ends balance.
    for (int i = 0; i < d->m_openBoardChanges; ++i)
        d->m_engineLink->BeginBoardChange();
    d->m_engineLink->PriorityChanged(d->m_thinkingPriority);
}

bool TChessBrd::PerformMove(Square from, Square to) {
    return PerformMove(from, to, '\0');
}

bool TChessBrd::PerformMove(Square from, Square to, char promotion) {
    // The core's events during this move are gathered for its spoken report; a move that a handler
    // makes meanwhile gathers its own.
    MoveAnnouncement announcement(from, to, d->m_game.PieceAt(from), d->m_game.PieceAt(to));
    MoveAnnouncement* outer = std::exchange(d->m_announcing, &announcement);
    bool made = false;
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        made = d->m_game.PerformMove(from, to, promotion);
        // A refused move changes nothing the engine reads: it need not look again.
        change.SetAffectsSearch(made);
    }
    d->m_announcing = outer;
    if (made) {
        d->MoveMade(from, to, announcement.Text(d->m_game.PieceAt(to)));
        d->ReportGameChanges();
    }
    return made;
}

bool TChessBrd::MovePiece(Square from, Square to) {
    return MovePiece(from, to, '\0');
}

bool TChessBrd::MovePiece(Square from, Square to, char promotion) {
    StopThinking();
    const bool result = PerformMove(from, to, promotion);
    d->m_enginePaused = false;
    StartThinking();
    return result;
}

TChessThread* TChessBrdPrivate::EngineThread() const {
    const auto* builtIn = dynamic_cast<const EngineConnection*>(m_engineLink.get());
    return builtIn ? builtIn->Thread() : nullptr;
}

void TChessBrd::SetCustomEngine(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return CustomEngine(); }, &TChessBrd::customEngineChanged);
    if (value == d->m_customEngine)
        return;
    // The built-in engine falls silent before the switch: a search under way ends without its move, so
    // only the host's engine plays from here on. Whether the engines are paused stays as it was.
    // Switched first, so a move the engine hands over while it is being stopped is not made.
    const bool paused = d->m_enginePaused;
    d->m_customEngine = value;
    if (value)
        if (auto* builtIn = dynamic_cast<TChessBrdPrivate::EngineConnection*>(d->m_engineLink.get()))
            builtIn->SilenceBuiltIn();
    d->m_enginePaused = paused;
    d->ReportThinking();
}

void TChessBrdPrivate::ThinkingDone() {
    if (m_engineLink)
        m_engineLink->ThinkingDone();
    ReportThinking();
}

namespace {

// Events that tell of the board or its window going away. A host window being destroyed sends them from
// QWidget's destructor, when the host's own members are already gone, so they ask nothing of the host;
// the poll timer asks again while the board lives on.
bool TellsOfLeaving(QEvent::Type type) {
    switch (type) {
    case QEvent::ActivationChange:
    case QEvent::WindowDeactivate:
    case QEvent::FocusAboutToChange:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::Close:
    case QEvent::Leave:
    case QEvent::ParentAboutToChange:
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TChessBrd::event(QEvent* e) {
    const QEvent::Type type = e->type();
    const bool handled = QWidget::event(e);
    if (!TellsOfLeaving(type))
        d->PollEngine();
    return handled;
}
