// The board's link to its engines: the built-in engine thread steered by stop and start, the host's
// engine asked through OnCalculateMove, and the cases where a careless order would hang or race.
#include "board/ChessBrd_p.h"
#include "engine/ChessThread.h"

#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Zugwerk;

namespace {

using namespace std::chrono_literals;

// A quiet middlegame, White to move, that keeps a depth-8 search busy for a good while.
const QString Middlegame = "r bq rk "
                           "pp  bppp"
                           "  np n  "
                           "    p   "
                           "  B P   "
                           "  NP N  "
                           "PPP  PPP"
                           "R  Q RK ";

const QString EmptyRow = "        ";

// A position from its eight rows, rank 8 first, eight characters each.
QString Rows(std::initializer_list<const char*> rows) {
    QString s;
    for (const char* r : rows)
        s += *r ? QString::fromLatin1(r) : EmptyRow;
    return s;
}

// Runs the event loop until `done` holds or the time is up.
template <class Pred> bool ProcessUntil(Pred done, std::chrono::milliseconds limit = 60s) {
    return QTest::qWaitFor(done, int(limit.count()));
}
void ProcessFor(std::chrono::milliseconds time) {
    QTest::qWait(int(time.count()));
}
// Runs the event loop until the board's poll timer has ticked `ticks` times more: each tick is where
// the board asks the host's engine by itself.
bool ProcessPollTicks(TChessBrd& board, int ticks) {
    int seen = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&TChessBrdPrivate::get(board)->PollTimer(), &QTimer::timeout, [&] { ++seen; });
    const bool done = QTest::qWaitFor([&] { return seen >= ticks; }, 10000);
    QObject::disconnect(counting);
    return done;
}

// A board whose engine moves and host requests are counted.
struct Fixture {
    std::unique_ptr<TChessBrd> board = std::make_unique<TChessBrd>();
    TChessBrd& b = *board;
    std::vector<std::pair<Square, Square>> moves;
    Fixture() {
        b.SetAnimateMoves(false);
        b.OnLegalMove = [this](TChessBrd*, Square f, Square t) { moves.emplace_back(f, t); };
    }
    TChessThread& Thread() { return *TChessBrdPrivate::get(b)->EngineThread(); }
    // A position with White to move and no castling rights or en-passant square.
    void SetUp(const QString& position) {
        b.SetPosition(position);
        b.SetCastlingAllowed(CastleSet{});
        b.SetWhiteToMove(true);
    }
};

TEST(EngineLink, ConstructionStartsNothing) {
    Fixture f;
    ASSERT_NE(TChessBrdPrivate::get(f.b)->EngineThread(), nullptr);
    ProcessFor(100ms);
    EXPECT_TRUE(f.Thread().Parked());
    EXPECT_EQ(f.Thread().NativeId(), 0);
    EXPECT_FALSE(f.b.Thinking());
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->EnginePaused());
    EXPECT_EQ(f.Thread().HandOvers(), 0u);
}

TEST(EngineLink, PlaysWhiteWhenSwitchedOnWithOneMovePerSearch) {
    Fixture f;
    f.b.SetSearchDepth(2);
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return f.moves.size() == 1; }));
    ProcessFor(300ms);
    EXPECT_EQ(f.moves.size(), 1u);
    EXPECT_EQ(f.Thread().Searches(), 1u);
    EXPECT_FALSE(f.b.WhiteToMove());
    EXPECT_FALSE(f.b.Thinking());
    // The user answers; the engine answers that once.
    ASSERT_TRUE(f.b.MovePiece(Square::E7, Square::E5));
    ASSERT_TRUE(ProcessUntil([&] { return f.moves.size() == 3; }));
    ProcessFor(200ms);
    EXPECT_EQ(f.moves.size(), 3u);
    EXPECT_EQ(f.Thread().Searches(), 2u);
}

TEST(EngineLink, StopDuringASearchHandsOverNoMove) {
    Fixture f;
    f.SetUp(Middlegame);
    f.b.SetSearchDepth(8);
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return f.b.Thinking(); }));
    f.b.StopThinking();
    EXPECT_TRUE(f.Thread().Parked());
    EXPECT_FALSE(f.b.Thinking());
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->EnginePaused());
    ProcessFor(100ms);
    EXPECT_TRUE(f.moves.empty());
    EXPECT_TRUE(f.b.WhiteToMove());
}

TEST(EngineLink, NeitherSideComputerPlayedSearchesNothingAndStaysQuiet) {
    Fixture f;
    f.b.StartThinking();
    ProcessFor(300ms);
    EXPECT_EQ(f.Thread().Searches(), 0u);
    // One look, one completion call, then sleep: no stream of hand-overs.
    EXPECT_LE(f.Thread().HandOvers(), 2u);
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4));
    ProcessFor(100ms);
    EXPECT_EQ(f.Thread().Searches(), 0u);
    EXPECT_LE(f.Thread().HandOvers(), 4u);
}

struct LoadCase {
    Square enPassant;
    CastleSet castling;
    int epSquare;
    int castleRights;
};
class EngineLinkLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(EngineLinkLoad, EngineReadsTheBoardsSquaresAndRights) {
    Fixture f;
    f.b.SetEnPassant(GetParam().enPassant);
    f.b.SetCastlingAllowed(GetParam().castling);
    f.Thread().LoadPosition();
    EXPECT_EQ(f.Thread().Engine().Position().EpSquare, GetParam().epSquare);
    EXPECT_EQ(f.Thread().Engine().Position().CastleRights, GetParam().castleRights);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineLinkLoad,
    ::testing::Values(LoadCase{Square::None, AllCastlingRights, -1, CastleAll},
                      LoadCase{Square::D6, CastleSet{CanStillCastle::BlackQueenSide}, EngineSquare("d6"),
                               CastleBlackQueenSide},
                      LoadCase{Square::E3, CastleSet{CanStillCastle::WhiteKingSide}, EngineSquare("e3"),
                               CastleWhiteKingSide},
                      LoadCase{Square::A3,
                               CastleSet{CanStillCastle::WhiteQueenSide, CanStillCastle::BlackKingSide},
                               EngineSquare("a3"), CastleWhiteQueenSide | CastleBlackKingSide}));

// --- The host's engine -----------------------------------------------------------------------------

struct HostFixture : Fixture {
    int asked = 0;
    std::vector<std::pair<Square, Square>> failed;
    std::function<void(Square&, Square&)> answer;
    HostFixture() {
        b.SetCustomEngine(true);
        b.OnCalculateMove = [this](TChessBrd*, Square& from, Square& to) {
            ++asked;
            if (answer)
                answer(from, to);
        };
        b.OnCalculationFailed = [this](TChessBrd*, Square from, Square to) { failed.emplace_back(from, to); };
    }
};

TEST(EngineLink, HostIsNotAskedAfterConstructionOrNewGameUntilAMovePiece) {
    HostFixture f;
    f.answer = [&](Square& from, Square& to) {
        const bool white = f.b.WhiteToMove();
        from = white ? Square::G1 : Square::E7;
        to = white ? Square::F3 : Square::E5;
    };
    f.b.SetComputerPlaysWhite(true); // White to move: the computer's turn
    f.b.SetComputerPlaysBlack(true);
    f.b.Paint(); // the first paint asks the engine in use and arms the poll timer
    ASSERT_TRUE(ProcessPollTicks(f.b, 1));
    TChessBrdPrivate::get(f.b)->PollEngine();
    EXPECT_EQ(f.asked, 0);
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4));
    EXPECT_EQ(f.asked, 1); // Black's answer, at once
    EXPECT_EQ(f.moves.size(), 2u);
    // White's turn is asked at the next poll.
    ASSERT_TRUE(ProcessUntil([&] { return f.moves.size() == 3; }, 5s));
    // After a new game nothing is asked, although the computer is to move.
    f.b.NewGame();
    const int asked = f.asked;
    ASSERT_TRUE(ProcessPollTicks(f.b, 1));
    TChessBrdPrivate::get(f.b)->PollEngine();
    EXPECT_EQ(f.asked, asked);
    EXPECT_EQ(f.moves.size(), 3u);
}

TEST(EngineLink, HostLeavingBothSquaresEmptyIsReportedAndAskedAgainOnPoll) {
    HostFixture f;
    f.b.SetComputerPlaysBlack(true);
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4));
    ASSERT_EQ(f.failed.size(), 1u);
    EXPECT_EQ(f.failed[0], std::make_pair(Square::None, Square::None));
    TChessBrdPrivate::get(f.b)->PollEngine();
    EXPECT_EQ(f.asked, 2);
    EXPECT_EQ(f.failed.size(), 2u);
    EXPECT_FALSE(f.b.WhiteToMove());
}

TEST(EngineLink, HostCallingNewGameHasItsAnswerDropped) {
    HostFixture f;
    f.b.SetComputerPlaysBlack(true);
    f.answer = [&](Square& from, Square& to) {
        from = Square::E7, to = Square::E5;
        f.b.NewGame();
    };
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4));
    EXPECT_EQ(f.asked, 1);
    EXPECT_EQ(f.moves.size(), 1u); // only the user's move
    EXPECT_TRUE(f.failed.empty());
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->EnginePaused());
    EXPECT_EQ(f.b.Position().toStdString(), std::string(InitialPosition));
}

TEST(EngineLink, HostRemovingTheLinkWhileAskedHasItsAnswerDropped) {
    HostFixture f;
    f.b.SetComputerPlaysBlack(true);
    f.answer = [&](Square& from, Square& to) {
        from = Square::E7, to = Square::E5;
        f.b.SetEngineLink(nullptr);
    };
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4));
    EXPECT_EQ(f.asked, 1);
    EXPECT_EQ(f.moves.size(), 1u); // only the user's move: the link that asked is gone
    EXPECT_TRUE(f.failed.empty());
    EXPECT_FALSE(f.b.WhiteToMove());
    TChessBrdPrivate::get(f.b)->PollEngine();
    EXPECT_EQ(f.asked, 1);
}

TEST(EngineLink, HostIsNotAskedAgainWhileItAnswers) {
    HostFixture f;
    f.b.SetComputerPlaysWhite(true);
    f.b.SetComputerPlaysBlack(true);
    f.b.Paint();
    int depth = 0, deepest = 0;
    f.answer = [&](Square& from, Square& to) {
        ++depth;
        deepest = std::max(deepest, depth);
        // A host that keeps its window alive while it thinks: the board gets events meanwhile, the
        // poll timer's tick among them.
        QCoreApplication::postEvent(&f.b, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        TChessBrdPrivate::get(f.b)->PollEngine();
        const bool white = f.b.WhiteToMove();
        from = white ? Square::G1 : Square::G8;
        to = white ? Square::F3 : Square::F6;
        if (f.b.Position()[ToInt(from) - 1] == ' ')
            std::swap(from, to);
        --depth;
    };
    ASSERT_TRUE(f.b.MovePiece(Square::E2, Square::E4)); // a user's move clears the pause
    ASSERT_TRUE(ProcessUntil([&] { return f.asked >= 3; }, 10s));
    EXPECT_EQ(deepest, 1);
}

// --- Sound behaviour -------------------------------------------------------------------------------

TEST(EngineLink, DestructionDuringADeepSearchReturnsAtOnce) {
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "host's engine in use" : "built-in engine in use");
        auto f = std::make_unique<Fixture>();
        f->SetUp(Middlegame);
        f->b.SetSearchDepth(8);
        f->b.SetComputerPlaysWhite(true);
        ASSERT_TRUE(ProcessUntil([&] { return f->b.Thinking(); }));
        const int tid = f->Thread().NativeId();
        ASSERT_GT(tid, 0);
        f->b.SetCustomEngine(custom); // the host's engine in use: the thread still ends
        const auto start = std::chrono::steady_clock::now();
        f.reset();
        // The search had seconds of work left; the stop is seen at its next node (bench_engine_link
        // measures how soon).
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_FALSE(std::filesystem::exists("/proc/self/task/" + std::to_string(tid)));
        // Anything still queued for the board must be dropped.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Counts the change brackets a link receives.
class BracketCountingLink : public BoardEngineLink {
public:
    int begun = 0, ended = 0;
    void StopThinking() override {}
    void StartThinking() override {}
    void PollEngine() override {}
    bool Thinking() const override { return false; }
    void PriorityChanged(TThreadPriority) override {}
    void BeginBoardChange() override { ++begun; }
    void EndBoardChange(bool) override { ++ended; }
};

// A handler of the engine's own move removes the engine or installs another link: the move call, and the
// change it brackets, return into a board whose engine thread is gone.
TEST(EngineLink, HandlerOfTheEnginesMoveMayRemoveOrReplaceTheLink) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "removed");
        Fixture f;
        BracketCountingLink* installed = nullptr;
        int fired = 0;
        f.b.OnLegalMove = [&](TChessBrd*, Square, Square) {
            ++fired;
            auto link = replace ? std::make_unique<BracketCountingLink>() : nullptr;
            installed = link.get();
            f.b.SetEngineLink(std::move(link));
        };
        f.b.SetComputerPlaysWhite(true);
        ASSERT_TRUE(ProcessUntil([&] { return fired > 0; }));
        ProcessFor(100ms);
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(f.b.WhiteToMove()); // the engine's move stands
        EXPECT_EQ(TChessBrdPrivate::get(f.b)->EngineThread(), nullptr);
        // A link installed in the middle of a change is closed by that change's end.
        if (installed) {
            EXPECT_EQ(installed->begun, 1);
            EXPECT_EQ(installed->ended, 1);
        }
        // The board plays on without the built-in engine.
        f.b.OnLegalMove = nullptr;
        EXPECT_TRUE(f.b.MovePiece(Square::E7, Square::E5));
        ProcessFor(50ms);
        EXPECT_TRUE(f.b.WhiteToMove());
        if (installed) {
            EXPECT_EQ(installed->begun, installed->ended);
        }
    }
}

// Positions in which the engine (White, depth 1) makes a move that raises the event under test.
struct OwnMoveCase {
    const char* name;
    QString position;
};
class EngineLinkOwnMove : public ::testing::TestWithParam<OwnMoveCase> {};

// A handler of the engine's own move starting a new game (which stops the engine) must not wait for the
// thread that is waiting for that very move.
TEST_P(EngineLinkOwnMove, HandlerStartingANewGameDoesNotHang) {
    Fixture f;
    f.SetUp(GetParam().position);
    int fired = 0;
    auto newGame = [&] {
        ++fired;
        f.b.NewGame();
    };
    const std::string name = GetParam().name;
    if (name == "LegalMove")
        f.b.OnLegalMove = [&](TChessBrd*, Square, Square) { newGame(); };
    else if (name == "Capture")
        f.b.OnCapture = [&](TChessBrd*, Square, Square, char) { newGame(); };
    else if (name == "Check")
        f.b.OnCheck = [&](TChessBrd*, Square, Square) { newGame(); };
    else if (name == "Promotion")
        f.b.OnPromotion = [&](TChessBrd*, Square, Square, char&) { newGame(); };
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return fired > 0; }));
    ASSERT_TRUE(ProcessUntil([&] { return f.Thread().Parked(); }));
    // A new game stops the engine; nothing restarts it until the next move from outside.
    ProcessFor(200ms);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(f.b.WhiteToMove());
    EXPECT_EQ(f.Thread().Searches(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EngineLinkOwnMove,
    ::testing::Values(
        // Any first move.
        OwnMoveCase{"LegalMove", "init"},
        // An undefended queen to take.
        OwnMoveCase{"Capture", Rows({"      k ", "   q    ", "", "", "", "", "", "   R  K "})},
        // A pawn that promotes with check.
        OwnMoveCase{"Check", Rows({"       k", "P       ", "", "", "", "", "", "      K "})},
        OwnMoveCase{"Promotion", Rows({"       k", "P       ", "", "", "", "", "", "      K "})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineLink, HandlerWritingThePositionDuringTheEnginesMoveDoesNotHang) {
    Fixture f;
    int fired = 0;
    f.b.OnLegalMove = [&](TChessBrd*, Square, Square) {
        ++fired;
        f.b.SetPosition("init");
        f.b.SetWhiteToMove(true);
    };
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return fired > 0 && f.Thread().Parked(); }));
    EXPECT_EQ(f.b.Position().toStdString(), std::string(InitialPosition));
}

// After the engine's mate the game-ended mark leaves the thread running (a mate handler may start a new
// game without waiting); the engine then reads the new game only once it is complete and plays on.
TEST(EngineLink, AfterItsMateTheEngineReadsOnlyCompleteChangesAndPlaysOn) {
    Fixture f;
    // White mates with Ra8.
    f.SetUp(Rows({"      k ", "     ppp", "", "", "", "", "", "R     K "}));
    bool mated = false;
    f.b.OnMate = [&](TChessBrd*, Square, Square) { mated = true; };
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return mated; }));
    EXPECT_TRUE(f.b.GameEnded());
    // Changes while the game is marked ended do not stop the engine; it sees each only when whole.
    for (int i = 0; i < 20 && f.b.GameEnded(); ++i) {
        f.b.SetPosition(i % 2 ? "init" : "newgame");
        f.b.SetWhiteToMove(false);
        ProcessFor(5ms);
    }
    f.b.NewGame(); // White to move: the engine, never stopped, takes its turn
    ASSERT_TRUE(ProcessUntil([&] { return f.moves.size() == 2; }));
    EXPECT_FALSE(f.b.WhiteToMove());
}

TEST(EngineLink, PlaysBothSidesAtDepthTwoUntilTheGameEnds) {
    Fixture f;
    bool ended = false;
    auto end = [&] {
        ended = true;
        f.b.SetComputerPlaysWhite(false);
        f.b.SetComputerPlaysBlack(false);
    };
    f.b.OnMate = [&](TChessBrd*, Square, Square) { end(); };
    f.b.OnDraw = [&](TChessBrd*) { end(); };
    f.b.SetSearchDepth(2);
    f.b.SetComputerPlaysBlack(true); // first the side not to move: no search is cut short
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return ended; }, 300s)) << f.moves.size() << " moves made";
    const std::size_t made = f.moves.size();
    ProcessFor(200ms);
    EXPECT_EQ(f.moves.size(), made);
    EXPECT_GT(made, 4u);
    EXPECT_EQ(f.Thread().Searches(), made);
}

TEST(EngineLink, PriorityWrittenDuringASearchTakesEffectAtOnce) {
    Fixture f;
    f.SetUp(Middlegame);
    f.b.SetSearchDepth(8);
    f.b.SetComputerPlaysWhite(true);
    ASSERT_TRUE(ProcessUntil([&] { return f.b.Thinking(); }));
    f.b.SetThinkingPriority(TThreadPriority::tpLowest);
    EXPECT_EQ(f.b.ThinkingPriority(), TThreadPriority::tpLowest);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(f.Thread().NativeId()));
    EXPECT_GE(nice, 10);
    f.b.StopThinking();
}

// A host window whose engine plays both sides with animated moves is closed and destroyed mid-game. By
// then the host's own members are gone: the events of the closing window must not ask it for a move,
// nor slide a piece over the window being destroyed. The host's state lives outside the window, so the
// test itself reads nothing destroyed.
TEST(EngineLink, DestroyingTheHostWindowMidGameAsksTheHostNothingMore) {
    struct HostState {
        bool windowGoing = false;
        int askedAfterClose = 0;
        std::size_t next = 0;
    } host;
    struct HostWindow : QWidget {
        explicit HostWindow(HostState& state) : m_state(state) {}
        ~HostWindow() override { m_state.windowGoing = true; }
        HostState& m_state;
    };
    const std::vector<std::pair<Square, Square>> shuffle{{Square::G1, Square::F3},
                                                         {Square::G8, Square::F6},
                                                         {Square::F3, Square::G1},
                                                         {Square::F6, Square::G8}};
    auto* window = new HostWindow(host);
    auto* board = new TChessBrd(window);
    board->SetCustomEngine(true);
    board->SetAnimateMoves(true);
    board->OnCalculateMove = [&host, &shuffle](TChessBrd*, Square& from, Square& to) {
        if (host.windowGoing) {
            ++host.askedAfterClose;
            return;
        }
        std::tie(from, to) = shuffle[host.next++ % shuffle.size()];
    };
    board->SetComputerPlaysWhite(true);
    board->SetComputerPlaysBlack(true);
    window->resize(400, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(board->MovePiece(Square::E2, Square::E4)); // the host plays on from here
    EXPECT_TRUE(ProcessUntil([&] { return host.next > 1; }, 10s));
    delete window;
    EXPECT_EQ(host.askedAfterClose, 0);
}

} // namespace
