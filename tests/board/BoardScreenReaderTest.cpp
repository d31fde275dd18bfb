// Playing by ear: reports in order, the answers of the command keys, moves typed in German notation.
#include "board/BoardScreenReader.h"
#include "board/BoardAnnouncer.h"
#include "board/BoardCommands.h"
#include "board/ChessBrd_p.h"
#include "board/rules/GermanNotation.h"

#include "KeyboardFixture.h"
#include "board/rules/GameFixtures.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// Collects every text the board's announcer emits, in order. The reader comes from
// BoardScreenReader::For, which returns the same reader each time for one board.
struct ReaderFixture : KeyboardFixture {
    QStringList said;
    BoardScreenReader* reader = BoardScreenReader::For(&b);

    explicit ReaderFixture(bool withEngine = false) : KeyboardFixture(withEngine) {
        QObject::connect(&reader->Announcer(), &BoardAnnouncer::Announced,
                         [this](const QString& text) { said << text; });
    }
    // Sets the placement from the FEN, the castling rights from their string, and White to move.
    void Setup(const char* fen, const char* castling) {
        b.SetPosition(QString::fromStdString(Placement(fen)));
        b.SetCastlingAllowed(Rights(castling));
        b.SetWhiteToMove(true);
    }
    // Clears what was said before, presses the key and returns everything said in answer, joined
    // with " | " so that several reports show up as one string.
    QString Answer(Qt::Key key) {
        said.clear();
        Key(key);
        return said.join(QStringLiteral(" | "));
    }
};

TEST(BoardScreenReader, OneReaderPerBoardAndEachReportOnceInOrder) {
    ReaderFixture f;
    EXPECT_EQ(BoardScreenReader::For(&f.b), f.reader);
    f.Type("e2e4");
    f.Type("e7e5");
    f.Type("Sf3");
    EXPECT_EQ(f.said, (QStringList{"Weiß: Bauer e2 nach e4", "Schwarz: Bauer e7 nach e5",
                                   "Weiß: Springer g1 nach f3"}));
    // Each report is an object of its own, still there to be read when the next one came.
    EXPECT_EQ(f.reader->Announcer().HeldReports(), f.said);
}

// After HeldReportCount + 5 reports, numbered 0 up to HeldReportCount + 4, the five oldest are
// gone. The held list then runs from "5" to the newest report.
TEST(BoardScreenReader, OldReportsAreDroppedNewOnesKept) {
    ReaderFixture f;
    for (int i = 0; i < BoardAnnouncer::HeldReportCount + 5; ++i)
        f.reader->Announcer().Announce(QString::number(i));
    const QStringList held = f.reader->Announcer().HeldReports();
    ASSERT_EQ(held.size(), BoardAnnouncer::HeldReportCount);
    EXPECT_EQ(held.front(), "5");
    EXPECT_EQ(held.back(), QString::number(BoardAnnouncer::HeldReportCount + 4));
}

// The game that ends in mate: its result is a report of its own, right after the mating move.
TEST(BoardScreenReader, MateIsFollowedByTheResult) {
    ReaderFixture f;
    f.Setup("6k1/5ppp/8/8/8/8/8/R5K1", "-");
    f.Type("Ta8");
    EXPECT_EQ(f.said,
              (QStringList{"Weiß: Turm a1 nach a8, Schachmatt", "Partie beendet: Schachmatt, Weiß gewinnt"}));
    // The F4 state key repeats the result once the game has ended.
    EXPECT_EQ(f.Answer(Qt::Key_F4), "Partie beendet: Schachmatt, Weiß gewinnt");
}

// An empty fen keeps the initial position; the castling rights apply only with a fen.
struct EntryCase {
    const char* name;
    const char* fen;
    const char* typed;
    const char* said; // the first report after Enter
    const char* castling = "-";
};

// Gives each case its name in failure output.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class GermanEntry : public testing::TestWithParam<EntryCase> {};

// Whether the move is made or refused, both the reader's German entry and the board's own typed
// move end up empty.
TEST_P(GermanEntry, IsMadeOrRefusedWithAReason) {
    const EntryCase& c = GetParam();
    ReaderFixture f;
    if (*c.fen)
        f.Setup(c.fen, c.castling);
    // Drops what Setup caused to be said, so the first report is the one for the typed move.
    f.said.clear();
    f.Type(c.typed);
    ASSERT_FALSE(f.said.isEmpty());
    EXPECT_EQ(f.said.front(), QString::fromUtf8(c.said));
    EXPECT_TRUE(f.reader->Entry().isEmpty());
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->TypedMove().isEmpty());
}

// The Ambiguous case has rooks on a1 and h1 that both reach d1, so the answer names both squares
// and asks for a file or rank.
INSTANTIATE_TEST_SUITE_P(
    Keys, GermanEntry,
    testing::Values(
        EntryCase{"PawnByTarget", "", "e4", "Weiß: Bauer e2 nach e4"},
        EntryCase{"Knight", "", "Sc3", "Weiß: Springer b1 nach c3"},
        EntryCase{"Coordinates", "", "g1f3", "Weiß: Springer g1 nach f3"},
        EntryCase{"ShortCastling", "r3k2r/8/8/8/8/8/8/R3K2R", "0-0", "Weiß: kurze Rochade", "KQkq"},
        EntryCase{"Promotion", "4k3/1P5p/8/8/8/8/8/4K3", "b8=S",
                  "Weiß: Bauer b7 nach b8, Umwandlung in Springer"},
        EntryCase{"Ambiguous", "4k3/8/8/8/8/8/4K3/R6R", "Td1",
                  "Mehrdeutig: Türme auf a1 und h1 können nach d1 ziehen, bitte Linie oder Reihe angeben"},
        EntryCase{"Illegal", "", "Sd4", "Kein weißer Springer kann nach d4 ziehen"},
        EntryCase{"CaptureWithoutVictim", "", "exe4", "Auf e4 steht nichts zu schlagen"}));

// Backspace removes the last character, and Escape clears the entry and says so.
TEST(BoardScreenReader, EntryKeysEditTheGermanEntry) {
    ReaderFixture f;
    QTest::keyClicks(&f.b, "Sf");
    EXPECT_EQ(f.reader->Entry(), "Sf");
    f.Key(Qt::Key_Backspace);
    EXPECT_EQ(f.reader->Entry(), "S");
    f.Key(Qt::Key_Escape);
    EXPECT_TRUE(f.reader->Entry().isEmpty());
    EXPECT_EQ(f.said.back(), "Eingabe gelöscht");
    // Letters coordinates can take stay the board's; an "x" after them makes the entry German.
    QTest::keyClicks(&f.b, "e2");
    // The coordinate letters go into the board's typed move, not into the reader's entry. The "x"
    // moves everything typed so far over to the reader, giving "e2x".
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "e2");
    QTest::keyClicks(&f.b, "x");
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->TypedMove().isEmpty());
    EXPECT_EQ(f.reader->Entry(), "e2x");
}

struct CommandCase {
    const char* name;
    const char* fen;    // empty: the initial position
    const char* cursor; // the square the cursor walks to
    Qt::Key key;
    const char* answer;
    const char* castling = "-";
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandKey : public testing::TestWithParam<CommandCase> {};

// The cursor walks to the case's square first, because F5, F6 and F7 answer about the square under
// the cursor.
TEST_P(CommandKey, Answers) {
    const CommandCase& c = GetParam();
    ReaderFixture f;
    if (*c.fen)
        f.Setup(c.fen, c.castling);
    f.WalkTo(Sq(c.cursor));
    const std::string before = TChessBrdPrivate::get(f.b)->Game().Position();
    EXPECT_EQ(f.Answer(c.key), QString::fromUtf8(c.answer));
    // A command moves nothing, neither piece nor cursor.
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->Game().Position(), before);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), Sq(c.cursor));
}

// The black queen on d5 keeps the white king off d2.
constexpr const char* kMiddle = "r3k2r/ppp2ppp/2n5/3qp3/4P3/2N2N2/PPP2PPP/R2QK2R";

// In the LegalMovesWithCastling case the king on e1 has Ke2, Kf1 and short castling; long castling
// is not offered because d1 still holds the white queen.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKey,
    testing::Values(
        CommandCase{"StateAtStart", "", "a1", Qt::Key_F4, "Weiß am Zug, Zug 1"},
        CommandCase{"StateInCheck", "4r1k1/8/8/8/8/8/8/4K3", "a1", Qt::Key_F4, "Weiß am Zug, Zug 1, Schach"},
        CommandCase{"NoMoveYet", "", "a1", Qt::Key_F2, "Noch kein Zug"},
        CommandCase{"LegalMovesOfAKnight", "", "g1", Qt::Key_F5, "Springer g1: Sf3, Sh3"},
        CommandCase{"LegalMovesWithCastling", kMiddle, "e1", Qt::Key_F5, "König e1: Ke2, Kf1, 0-0", "KQkq"},
        CommandCase{"PieceCannotMove", "", "a1", Qt::Key_F5, "Turm a1 kann nicht ziehen"},
        CommandCase{"OpponentsPiece", "", "e7", Qt::Key_F5,
                    "Auf e7 steht eine schwarze Figur, Weiß ist am Zug"},
        CommandCase{"EmptySquare", "", "e4", Qt::Key_F5, "e4 ist leer"},
        CommandCase{"Rank", kMiddle, "e4", Qt::Key_F6,
                    "Reihe 4: a4 bis d4 leer, e4, weißer Bauer, f4 bis h4 leer"},
        CommandCase{"File", kMiddle, "d2", Qt::Key_F7,
                    "Linie d: d1, weiße Dame, d2 bis d4 leer, d5, schwarze Dame, d6 bis d8 leer"},
        CommandCase{
            "WhitePieces", kMiddle, "a1", Qt::Key_F8,
            "Weiß: König e1; Dame d1; Türme a1, h1; Springer c3, f3; Bauern a2, b2, c2, e4, f2, g2, h2"},
        CommandCase{"BlackPieces", "4k3/8/8/8/8/8/8/4K3", "a1", Qt::Key_F9, "Schwarz: König e8"},
        CommandCase{"KnightsOfBothSides", "", "b1", Qt::Key_F10,
                    "Weiße Springer: b1, g1. Schwarze Springer: b8, g8"},
        CommandCase{"OneQueenNoneOpposite", "4k3/8/8/8/8/8/8/3QK3", "d1", Qt::Key_F10,
                    "Weiße Dame: d1. Keine schwarzen Damen"}));

// F2 names the side and the last move in German notation; F3 lists all moves with move numbers.
TEST(BoardScreenReader, LastMoveAndMoveListFollowTheGame) {
    ReaderFixture f;
    for (const char* move : {"e4", "e5", "Sf3", "Sc6", "Lb5"})
        f.Type(move);
    EXPECT_EQ(f.Answer(Qt::Key_F2), "Letzter Zug: Weiß, Lb5");
    EXPECT_EQ(f.Answer(Qt::Key_F3), "Züge: 1. e4 e5 2. Sf3 Sc6 3. Lb5");
    // A new position starts the list over.
    f.b.NewGame();
    f.Type("d4");
    EXPECT_EQ(f.Answer(Qt::Key_F3), "Züge: 1. d4");
}

// The help must name F2 to F10, and each of those keys must answer with its own non-empty text.
TEST(BoardScreenReader, HelpNamesEveryCommandKey) {
    ReaderFixture f;
    const QString help = f.Answer(Qt::Key_F1);
    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"})
        EXPECT_TRUE(help.contains(QLatin1String(key))) << key;
    // Every key the help names answers with something else than the help.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
                        Qt::Key_F9, Qt::Key_F10}) {
        const QString answer = f.Answer(key);
        EXPECT_FALSE(answer.isEmpty());
        EXPECT_NE(answer, help);
    }
}

} // namespace

namespace {

// While the engine thinks, a typed move is refused with a report, but the entry is kept and the
// position stays the initial one.
TEST(BoardScreenReader, WhileTheEngineThinksTheEntryWaitsAndALongSearchIsSaid) {
    ReaderFixture f;
    auto link = std::make_unique<ScriptedLink>();
    ScriptedLink& engine = *link;
    f.b.SetEngineLink(std::move(link));
    engine.thinking = true;
    f.Type("Sf3");
    EXPECT_EQ(f.said.back(), "Der Computer denkt nach");
    EXPECT_EQ(f.reader->Entry(), "Sf3"); // kept for when the engine is done
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->Game().Position(), std::string(InitialPosition));
    // A search that goes on is said once, without a key: not at once, and not again at the reader's
    // later looks at the board (its watch timer's ticks).
    f.said.clear();
    QElapsedTimer clock;
    clock.start();
    // Looks up the reader's QTimer child as its watch timer; the ticks are counted from here on.
    auto* watch = f.reader->findChild<QTimer*>();
    ASSERT_NE(watch, nullptr);
    int ticks = 0;
    QObject::connect(watch, &QTimer::timeout, [&] { ++ticks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.said.isEmpty(); }, 10000));
    // The report may come only after at least a second has passed since the search was noticed.
    EXPECT_GE(clock.elapsed(), 1000);
    const int saidAt = ticks;
    // Three more ticks after the report must not repeat it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= saidAt + 3; }, 5000));
    EXPECT_EQ(f.said, QStringList{"Der Computer denkt nach"});
    // Once the engine is done, Return submits the kept entry and the knight move is made.
    engine.thinking = false;
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.said.back(), "Weiß: Springer g1 nach f3");
}

} // namespace

namespace {

// What a screen reader fetches when a report appears: a notification named by the report, a child of
// the board, showing while the board is.
TEST(BoardAnnouncer, EachReportIsAShowingNotificationOfTheBoard) {
    // Each announced text becomes its own BoardReport child of the announcer.
    ReaderFixture f;
    f.reader->Announcer().Announce(QStringLiteral("Weiß: Bauer e2 nach e4"));
    f.reader->Announcer().Announce(QStringLiteral("Schwarz: Bauer e7 nach e5"));
    const QList<BoardReport*> reports = f.reader->Announcer().findChildren<BoardReport*>();
    ASSERT_EQ(reports.size(), 2);
    QStringList names;
    for (BoardReport* report : reports) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(report);
        ASSERT_NE(iface, nullptr);
        // The accessible interface must have the Notification role, be visible, and name the board
        // as its parent, so that a screen reader finds it under the board.
        EXPECT_EQ(iface->role(), QAccessible::Notification);
        EXPECT_FALSE(iface->state().invisible);
        EXPECT_EQ(iface->parent(), QAccessible::queryAccessibleInterface(&f.b));
        names << iface->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"Weiß: Bauer e2 nach e4", "Schwarz: Bauer e7 nach e5"}));
    // Hiding the window marks the reports invisible as well.
    f.window.hide();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(reports.front())->state().invisible);
}

} // namespace
