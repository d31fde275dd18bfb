// Making moves: state changes, history, and the events of one move in their fixed order.
#include "GameFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace Zugwerk;

namespace {

using Log = std::vector<std::string>;

struct Setup {
    const char* fen = nullptr; // placement; null for a new game
    bool whiteToMove = true;
    const char* castling = "KQkq";
};

void Apply(ChessGame& g, const Setup& s) {
    g.NewGame();
    if (s.fen) {
        g.SetPosition(Placement(s.fen));
        g.SetWhiteToMove(s.whiteToMove);
        g.SetCastlingAllowed(Rights(s.castling));
    }
}

// Each move string holds two squares of two characters, so Sq(m) reads the from square and Sq(m +
// 2) the to square; "e2e4" gives e2 and e4. ASSERT_TRUE inside a void helper returns only from
// this helper, so a refused move skips the remaining moves while the calling test keeps running,
// and the refused text is printed.
void Play(ChessGame& g, const std::vector<const char*>& moves) {
    for (const char* m : moves)
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2))) << m;
}

// One row of the MoveEvents table. events is the log expected from the last move alone. unbound
// lists the events the listener reports as having no handler; as PromotionWithoutHandler and
// StaleMateWithoutDrawHandler show, this changes what the move reports.
struct EventCase {
    const char* name;
    Setup setup;
    std::vector<const char*> moves; // the events of the last one are checked
    Log events;
    std::set<GameEvent> unbound = {};
};

// gtest calls PrintTo to show a parameter in failure output and test listings, so a failing row is
// named by its case name instead of a byte dump.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveEvents : public testing::TestWithParam<EventCase> {};

// moves must hold at least one entry, because end() - 1 and back() are used. The log is cleared
// after the earlier moves, so construction, Apply and those moves leave nothing in the compared
// events.
TEST_P(MoveEvents, FireInOrder) {
    const auto& c = GetParam();
    RecordingListener rec;
    rec.unbound = c.unbound;
    ChessGame g(&rec);
    Apply(g, c.setup);
    // For a single-move case this vector is empty and Play does nothing.
    std::vector<const char*> before(c.moves.begin(), c.moves.end() - 1);
    Play(g, before);
    rec.log.clear();
    ASSERT_TRUE(g.PerformMove(Sq(c.moves.back()), Sq(c.moves.back() + 2)));
    EXPECT_EQ(rec.Events(), c.events);
}

// Across the rows the order stays fixed: LegalMove first, then Capture, then Castle or Promotion,
// then Check, then Mate or StaleMate, then NoMatingMaterial and Draw, and Paint last. In
// PromotionCapture, Capture precedes Promotion. MateWithTwoKnights shows that a mate is still
// followed by the material test: king and two knights cannot force mate, so Draw follows Mate.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveEvents,
    testing::Values(
        EventCase{"QuietMove", {}, {"e2e4"}, {"LegalMove(e2,e4)", "Paint"}},
        EventCase{"Capture",
                  {"4k3/8/8/3p4/4P3/8/8/4K3"},
                  {"e4d5"},
                  {"LegalMove(e4,d5)", "Capture(e4,d5,p)", "Paint"}},
        EventCase{"EnPassant",
                  {"4k3/3p4/8/4P3/8/8/8/4K3", false, "-"},
                  {"d7d5", "e5d6"},
                  {"LegalMove(e5,d6)", "Capture(e5,d6,p)", "Paint"}},
        EventCase{"CastleShort",
                  {"r3k2r/8/8/8/8/8/8/R3K2R"},
                  {"e1g1"},
                  {"LegalMove(e1,g1)", "Castle(e1,g1)", "Paint"}},
        EventCase{"CastleLongBlack",
                  {"r3k2r/8/8/8/8/8/8/R3K2R", false},
                  {"e8c8"},
                  {"LegalMove(e8,c8)", "Castle(e8,c8)", "Paint"}},
        EventCase{"CastleRookGivesCheck",
                  {"5k2/8/8/8/8/8/8/4K2R", true, "K"},
                  {"e1g1"},
                  {"LegalMove(e1,g1)", "Castle(e1,g1)", "Check(e1,g1)", "Paint"}},
        EventCase{"PromotionWithHandler",
                  {"4k3/P7/8/8/8/8/8/4K3", true, "-"},
                  {"a7a8"},
                  {"LegalMove(a7,a8)", "Promotion(a7,a8)", "Check(a7,a8)", "Paint"}},
        EventCase{"PromotionWithoutHandler",
                  {"4k3/P7/8/8/8/8/8/4K3", true, "-"},
                  {"a7a8"},
                  {"LegalMove(a7,a8)", "Check(a7,a8)", "Paint"},
                  {GameEvent::Promotion}},
        EventCase{"PromotionCapture",
                  {"1r2k3/P7/8/8/8/8/8/4K3", true, "-"},
                  {"a7b8"},
                  {"LegalMove(a7,b8)", "Capture(a7,b8,r)", "Promotion(a7,b8)", "Check(a7,b8)", "Paint"}},
        EventCase{"FoolsMate",
                  {},
                  {"f2f3", "e7e5", "g2g4", "d8h4"},
                  {"LegalMove(d8,h4)", "Check(d8,h4)", "Mate(d8,h4)", "Paint"}},
        EventCase{"StaleMateThenDraw",
                  {"k7/8/8/8/8/8/8/1Q5K", true, "-"},
                  {"b1b6"},
                  {"LegalMove(b1,b6)", "StaleMate(b1,b6)", "Draw", "Paint"}},
        EventCase{"StaleMateWithoutDrawHandler",
                  {"k7/8/8/8/8/8/8/1Q5K", true, "-"},
                  {"b1b6"},
                  {"LegalMove(b1,b6)", "StaleMate(b1,b6)"},
                  {GameEvent::Draw, GameEvent::Paint}},
        EventCase{"TwoKnightsCannotMate",
                  {"4k3/8/8/8/8/8/3r4/4K1NN", true, "-"},
                  {"e1d2"},
                  {"LegalMove(e1,d2)", "Capture(e1,d2,r)", "NoMatingMaterial", "Draw", "Paint"}},
        EventCase{"KnightAndBishopCanMate",
                  {"4k3/8/8/8/8/8/3r4/4K1NB", true, "-"},
                  {"e1d2"},
                  {"LegalMove(e1,d2)", "Capture(e1,d2,r)", "Paint"}},
        EventCase{"MateWithTwoKnights",
                  {"7k/5K2/5N2/4N3/8/8/8/8", true, "-"},
                  {"e5g6"},
                  {"LegalMove(e5,g6)", "Check(e5,g6)", "Mate(e5,g6)", "NoMatingMaterial", "Draw", "Paint"}}),
    [](const auto& info) { return std::string(info.param.name); });

// e2-e4 sets the en-passant square to e3, the square passed over, and c7-c5 sets it to c6. The
// single knight move g8-f6 resets it to None. CurrentMove stays 1 after White's move and becomes 2
// only once Black has moved.
TEST(PerformMove, FirstMoveUpdatesState) {
    ChessGame g;
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    EXPECT_FALSE(g.WhiteToMove());
    EXPECT_EQ(g.CurrentMove(), 1);
    EXPECT_EQ(g.EnPassant(), Square::E3);
    EXPECT_EQ(g.PieceAt(Square::E4), 'P');
    EXPECT_EQ(g.PieceAt(Square::E2), ' ');
    ASSERT_TRUE(g.PerformMove(Square::G8, Square::F6));
    EXPECT_EQ(g.CurrentMove(), 2);
    EXPECT_EQ(g.EnPassant(), Square::None);
    ASSERT_TRUE(g.PerformMove(Square::D2, Square::D4));
    ASSERT_TRUE(g.PerformMove(Square::C7, Square::C5));
    EXPECT_EQ(g.EnPassant(), Square::C6);
}

// Each full move n has two entries, (n,0) for White and (n,1) for Black. White's e2-e4 fills (1,0)
// with the placement before the move, its squares and no en-passant square. The same move writes
// the result into (1,1): the placement after the move and e3, with FromSq still None. Black's move
// then sets (1,1).FromSq and writes (2,0) with the new position and the castling rights.
TEST(PerformMove, HistoryGetsTwoWritesPerMove) {
    ChessGame g;
    const std::string start = g.Position();
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    const std::string afterWhite = g.Position();
    const MoveInfo& w1 = g.HistoryEntry(1, 0);
    EXPECT_EQ(w1.Placement, start);
    EXPECT_EQ(w1.FromSq, Square::E2);
    EXPECT_EQ(w1.ToSq, Square::E4);
    EXPECT_EQ(w1.EnPassantSq, Square::None);
    EXPECT_EQ(g.HistoryEntry(1, 1).Placement, afterWhite);
    EXPECT_EQ(g.HistoryEntry(1, 1).FromSq, Square::None);
    EXPECT_EQ(g.HistoryEntry(1, 1).EnPassantSq, Square::E3);
    ASSERT_TRUE(g.PerformMove(Square::E7, Square::E5));
    EXPECT_EQ(g.HistoryEntry(1, 1).FromSq, Square::E7);
    EXPECT_EQ(g.HistoryEntry(2, 0).Placement, g.Position());
    EXPECT_EQ(g.HistoryEntry(2, 0).Castling, AllCastlingRights);
}

// In this test a refused PerformMove changes only GameEnded, which turns from true to false.
// Position, side to move, move number, history size and entries stay as they were, and no listener
// call is logged. A None from-square is refused the same way.
TEST(PerformMove, RefusedMoveChangesNothingButGameEnded) {
    RecordingListener rec;
    ChessGame g(&rec);
    Play(g, {"f2f3", "e7e5", "g2g4", "d8h4"});
    ASSERT_TRUE(g.GameEnded());
    const std::string pos = g.Position();
    const auto history = g.History().size();
    // Fool's mate ends with Black's second move, which by the two-writes rule fills entry (3,0)
    // with the mated position.
    const std::string lastEntry = g.HistoryEntry(3, 0).Placement;
    rec.log.clear();
    EXPECT_FALSE(g.PerformMove(Square::E1, Square::F2)); // mated: nothing is legal
    EXPECT_FALSE(g.PerformMove(Square::None, Square::E4));
    EXPECT_FALSE(g.GameEnded());
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(g.Position(), pos);
    EXPECT_TRUE(g.WhiteToMove());
    EXPECT_EQ(g.CurrentMove(), 3);
    EXPECT_EQ(g.History().size(), history);
    EXPECT_EQ(g.HistoryEntry(3, 0).Placement, lastEntry);
}

// The same mate with the Mate handler unbound leaves GameEnded false, although HasLegalMove shows
// White has no move. GameEnded therefore follows the bound handler, not the position alone.
TEST(PerformMove, GameEndedOnlyWithBoundHandler) {
    RecordingListener rec;
    rec.unbound = {GameEvent::Mate};
    ChessGame g(&rec);
    Play(g, {"f2f3", "e7e5", "g2g4", "d8h4"});
    EXPECT_FALSE(g.GameEnded());
    EXPECT_FALSE(g.HasLegalMove());
}

// recordDrawing puts the drawing calls into the log. LegalMove and Paint are unbound, so the
// castle and capture events show where they fall among the redraws. For castling, the king is
// fully redrawn first, then h1 is cleared and the rook drawn on f1, and only after that does the
// Castle event fire.
TEST(PerformMove, RedrawOrderOfCastlingAndEnPassant) {
    RecordingListener rec;
    rec.recordDrawing = true;
    rec.unbound = {GameEvent::LegalMove, GameEvent::Paint};
    ChessGame g(&rec);
    // No side is set here: the constructor leaves White to move with all four castling rights,
    // which is why the black rights survive below.
    g.SetPosition(Placement("r3k2r/8/8/8/8/8/8/R3K2R"));
    rec.log.clear();
    ASSERT_TRUE(g.PerformMove(Square::E1, Square::G1));
    EXPECT_EQ(rec.log, (Log{"DrawSquare(e1)", "AnimateMove(e1,g1)", "DrawSquare(g1)", "DrawPiece(g1,K)",
                            "DrawBoardLines", "DrawSquare(h1)", "DrawPiece(f1,R)", "DrawBoardLines",
                            "Castle(e1,g1)"}));
    EXPECT_EQ(g.Position(), Placement("r3k2r/8/8/8/8/8/8/R4RK1"));
    EXPECT_EQ(g.CastlingAllowed(),
              (CastleSet{CanStillCastle::BlackKingSide, CanStillCastle::BlackQueenSide}));

    // The pawn taken en passant goes after the capture event.
    g.SetPosition(Placement("4k3/8/8/3pP3/8/8/8/4K3"));
    g.SetWhiteToMove(true);
    // d6 is accepted because a black pawn stands on d5 with d7 empty, as the HostEnPassant rows
    // require.
    g.SetEnPassant(Square::D6);
    rec.log.clear();
    ASSERT_TRUE(g.PerformMove(Square::E5, Square::D6));
    EXPECT_EQ(rec.log, (Log{"DrawSquare(e5)", "AnimateMove(e5,d6)", "DrawSquare(d6)", "DrawPiece(d6,P)",
                            "DrawBoardLines", "Capture(e5,d6,p)", "DrawSquare(d5)", "DrawBoardLines"}));
    EXPECT_EQ(g.PieceAt(Square::D5), ' ');
    EXPECT_EQ(g.EnPassant(), Square::None);
}

// An en-passant square written by the host counts only where the other side's pawn can just have passed
// over it; otherwise the diagonal step onto the empty square is no move at all.
struct HostEnPassantCase {
    const char* name;
    const char* fen;
    bool whiteToMove;
    const char* enPassant;
    const char* move;
    const char* after; // nullptr: the move is refused
};

void PrintTo(const HostEnPassantCase& c, std::ostream* os) {
    *os << c.name;
}

class HostEnPassant : public testing::TestWithParam<HostEnPassantCase> {};

// The ASSERT_EQ shows that SetEnPassant stores the host's square even in rows whose move is
// refused: the check happens when the move is tried, not when the square is written. For a refused
// row, IsLegalMove agrees with PerformMove, and the position, side to move and events stay
// unchanged.
TEST_P(HostEnPassant, TakesOnlyAPawnThatPassedOver) {
    const auto& c = GetParam();
    RecordingListener rec;
    ChessGame g(&rec);
    g.SetPosition(Placement(c.fen));
    g.SetWhiteToMove(c.whiteToMove);
    g.SetCastlingAllowed(Rights("-"));
    g.SetEnPassant(Sq(c.enPassant));
    ASSERT_EQ(g.EnPassant(), Sq(c.enPassant));
    const std::string before = g.Position();
    rec.log.clear();
    // The two halves of the move text build the expected log strings; "e5d6" gives
    // "LegalMove(e5,d6)" and "Capture(e5,d6,p)".
    const std::string from(c.move, 2), to(c.move + 2, 2);
    if (!c.after) {
        EXPECT_FALSE(g.IsLegalMove(Sq(c.move), Sq(c.move + 2)));
        EXPECT_FALSE(g.PerformMove(Sq(c.move), Sq(c.move + 2)));
        EXPECT_EQ(g.Position(), before);
        EXPECT_TRUE(rec.Events().empty());
        EXPECT_EQ(g.WhiteToMove(), c.whiteToMove);
        return;
    }
    ASSERT_TRUE(g.PerformMove(Sq(c.move), Sq(c.move + 2)));
    EXPECT_EQ(g.Position(), Placement(c.after));
    // The captured piece is always a pawn of the side not to move, so it is lowercase when White
    // takes.
    const char taken = c.whiteToMove ? 'p' : 'P';
    EXPECT_EQ(rec.Events(), (Log{"LegalMove(" + from + "," + to + ")",
                                 "Capture(" + from + "," + to + "," + std::string(1, taken) + ")", "Paint"}));
    EXPECT_EQ(g.EnPassant(), Square::None);
}

// Together the refused rows show the conditions for a host square to count. It must lie behind an
// opposing pawn, so d6 needs a black pawn on d5, and a white knight or a black knight there is not
// enough. That pawn's start square must be empty. The square must belong to the side not to move.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostEnPassant,
    testing::Values(
        HostEnPassantCase{"WhiteTakes", "4k3/8/8/3pP3/8/8/8/4K3", true, "d6", "e5d6",
                          "4k3/8/3P4/8/8/8/8/4K3"},
        HostEnPassantCase{"BlackTakes", "4k3/8/8/8/3pP3/8/8/4K3", false, "e3", "d4e3",
                          "4k3/8/8/8/8/4p3/8/4K3"},
        HostEnPassantCase{"NothingBehind", "4k3/8/8/4P3/8/8/8/4K3", true, "d6", "e5d6", nullptr},
        HostEnPassantCase{"OwnPieceBehind", "4k3/8/8/3NP3/8/8/8/4K3", true, "d6", "e5d6", nullptr},
        HostEnPassantCase{"KnightBehind", "4k3/8/8/3nP3/8/8/8/4K3", true, "d6", "e5d6", nullptr},
        HostEnPassantCase{"BlackOverNothing", "4k3/8/8/8/3p4/8/8/4K3", false, "e3", "d4e3", nullptr},
        // The pawn on d5 cannot have come from d7: a piece stands there.
        HostEnPassantCase{"StartSquareTaken", "4k3/3b4/8/3pP3/8/8/8/4K3", true, "d6", "e5d6", nullptr},
        // Written for the wrong side: White to move with a square that Black's pawns would take on.
        HostEnPassantCase{"SquareOfTheSideToMove", "4k3/8/8/8/3Pp3/8/8/4K3", true, "d3", "e4d3", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Rights go with the home squares. A king or rook leaving its square clears the matching rights,
// and so does a capture on a rook's square: h8xh1 clears Black's k by leaving h8 and White's K by
// taking on h1, leaving "Qq".
TEST(PerformMove, CastlingRightsFollowHomeSquares) {
    struct Row {
        const char* fen;
        bool white;
        const char* move;
        const char* rightsAfter;
    };
    for (Row r : {Row{"r3k2r/8/8/8/8/8/8/R3K2R", true, "h1h5", "Qkq"},
                  Row{"r3k2r/8/8/8/8/8/8/R3K2R", true, "a1a8", "Kk"}, // also takes black's a8 rook
                  Row{"r3k2r/8/8/8/8/8/8/R3K2R", true, "e1e2", "kq"},
                  Row{"r3k2r/8/8/8/8/8/8/R3K2R", false, "h8h1", "Qq"},
                  Row{"r3k2r/8/8/8/8/8/8/R3K2R", false, "e8d8", "KQ"},
                  // A rook leaving e1 while the king stands elsewhere still clears both rights.
                  Row{"r3k2r/8/8/8/8/8/8/R3R1K1", true, "e1e2", "kq"}}) {
        ChessGame g;
        g.SetPosition(Placement(r.fen));
        g.SetWhiteToMove(r.white);
        ASSERT_TRUE(g.PerformMove(Sq(r.move), Sq(r.move + 2))) << r.move;
        EXPECT_EQ(g.CastlingAllowed(), Rights(r.rightsAfter)) << r.move;
    }
    // A rook reaching h1 later does not bring the right back.
    ChessGame g;
    g.SetPosition(Placement("r3k2r/8/8/8/8/8/7R/R3K2R"));
    g.SetWhiteToMove(false);
    // Black's rook takes the white rook on h2, and the h1 rook retakes, leaving its home square.
    // Black then makes a waiting move and the rook returns to h1.
    ASSERT_TRUE(g.PerformMove(Square::H8, Square::H2));
    ASSERT_TRUE(g.PerformMove(Square::H1, Square::H2));
    ASSERT_TRUE(g.PerformMove(Square::A8, Square::B8));
    ASSERT_TRUE(g.PerformMove(Square::H2, Square::H1));
    EXPECT_FALSE(g.CastlingAllowed().Contains(CanStillCastle::WhiteKingSide));
    EXPECT_FALSE(g.IsLegalMove(Square::E1, Square::G1));
}

// The handler's letter is read in either case: 'n' gives N and n, and 'R' gives R and r. The
// letters 'k' and 'x' and a zero letter fall back to the queen, the default PromotionPiece. After
// a letter is accepted, the later black promotion with no letter from the handler uses the same
// piece.
TEST(PerformMove, PromotionLetterFromHandlerLastsAndIsChecked) {
    struct Row {
        char handlerLetter;
        char white, black;
    };
    for (Row r : {Row{'n', 'N', 'n'}, Row{'R', 'R', 'r'}, Row{'k', 'Q', 'q'}, Row{'x', 'Q', 'q'},
                  Row{'\0', 'Q', 'q'}}) {
        RecordingListener rec;
        rec.promoteTo = r.handlerLetter;
        ChessGame g(&rec);
        g.SetPosition(Placement("8/P7/4k3/8/8/8/7p/4K3"));
        ASSERT_TRUE(g.PerformMove(Square::A7, Square::A8));
        EXPECT_EQ(g.PieceAt(Square::A8), r.white);
        rec.promoteTo = 0; // the letter stays for the other side's promotion
        ASSERT_TRUE(g.PerformMove(Square::H2, Square::H1));
        EXPECT_EQ(g.PieceAt(Square::H1), r.black);
    }
}

// The hook runs inside PerformMove when LegalMove fires and starts a new game there. The move is
// still reported as performed.
TEST(PerformMove, HandlerStartingNewGameMidMove) {
    RecordingListener rec;
    ChessGame g(&rec);
    rec.hook = [&](GameEvent e) {
        if (e == GameEvent::LegalMove)
            g.NewGame();
    };
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    // The later steps work on the new game: no en-passant square from a pawn that is gone, no repetition.
    EXPECT_EQ(g.Position(), std::string(InitialPosition));
    EXPECT_TRUE(g.WhiteToMove());
    EXPECT_EQ(g.CurrentMove(), 1);
    EXPECT_EQ(g.EnPassant(), Square::None);
    EXPECT_EQ(rec.Events(), (Log{"LegalMove(e2,e4)", "Paint"}));
    rec.hook = nullptr;
    // With the hook removed, e2-e4 is legal again, so the reset board is a normal start position
    // to play from.
    EXPECT_TRUE(g.PerformMove(Square::E2, Square::E4));
}

TEST(PerformMove, HandlersMayRewriteTheBoardAtEveryEvent) {
    // Whatever a handler leaves behind, the rest of the move runs on it without reading out of bounds.
    const std::vector<std::string> boards = {"", "init", std::string(64, 'P'), std::string(64, 'k'),
                                             Placement("K7/8/8/8/8/8/8/7k")};
    // For each event and each board, the once flag lets the hook act only at the first firing of
    // that event. It writes the board and tries a8-a7 from inside the handler, ignoring whether
    // that nested move is refused. An event that neither move below fires leaves the hook unused
    // for that pass.
    for (GameEvent at : {GameEvent::LegalMove, GameEvent::Capture, GameEvent::Promotion, GameEvent::Castle,
                         GameEvent::Check, GameEvent::Mate}) {
        for (const auto& board : boards) {
            RecordingListener rec;
            ChessGame g(&rec);
            bool once = false;
            rec.hook = [&](GameEvent e) {
                if (e == at && !once) {
                    once = true;
                    g.SetPosition(board);
                    g.PerformMove(Square::A8, Square::A7);
                }
            };
            g.SetPosition(Placement("r3k2r/1P6/8/8/8/8/8/R3K2R"));
            // b7xa8 is a promotion capture with the rook on a8, reaching LegalMove, Capture and
            // Promotion. The castling move below reaches Castle.
            EXPECT_TRUE(g.PerformMove(Square::B7, Square::A8));
            // The whole setup is written again because the first move, and possibly the hook,
            // changed the board and the side to move.
            g.SetPosition(Placement("r3k2r/8/8/8/8/8/8/R3K2R"));
            g.SetWhiteToMove(true);
            EXPECT_TRUE(g.PerformMove(Square::E1, Square::G1));
            // Whatever board a handler wrote, "" or "init" included, the position stays 64
            // characters, in line with the PositionWrite cases.
            EXPECT_EQ(g.Position().size(), 64u);
        }
    }
}

} // namespace

namespace {

// A random legal move (squares tried in random order), or false when there is none.
bool RandomMove(const ChessGame& g, std::mt19937& rng, Square& from, Square& to) {
    // Squares are numbered 1 to 64 through ToSquare. froms keeps the squares whose ColorOf matches
    // the side to move (1 for White, 0 for Black, -1 for empty). tos is shuffled again for each
    // from-square, so up to 64 targets are tried per piece and the first legal pair is returned.
    std::vector<int> froms, tos(64);
    for (int s = 1; s <= 64; ++s)
        if (g.ColorOf(ToSquare(s)) == (g.WhiteToMove() ? 1 : 0))
            froms.push_back(s);
    std::iota(tos.begin(), tos.end(), 1);
    std::shuffle(froms.begin(), froms.end(), rng);
    for (int f : froms) {
        std::shuffle(tos.begin(), tos.end(), rng);
        for (int t : tos)
            if (g.IsLegalMove(ToSquare(f), ToSquare(t))) {
                from = ToSquare(f);
                to = ToSquare(t);
                return true;
            }
    }
    return false;
}

// Seeds 1 to 199 are tried in turn, and a game with no random move left before move 300 is
// skipped. The first game that reaches move 300 stops with White to move at move 300. Its entry
// (300,0) therefore holds the current placement, (301,0) is still empty, and (257,1) shows that
// entries beyond 256 are kept. Only if no seed gets there does the test fail.
TEST(PerformMove, HistoryGrowsPastMove256) {
    for (unsigned seed = 1; seed < 200; ++seed) {
        ChessGame g;
        std::mt19937 rng(seed);
        const std::string start = g.Position();
        Square from, to;
        while (g.CurrentMove() < 300 && RandomMove(g, rng, from, to))
            ASSERT_TRUE(g.PerformMove(from, to));
        if (g.CurrentMove() < 300)
            continue; // this game ended early; try another
        EXPECT_EQ(g.HistoryEntry(300, 0).Placement, g.Position());
        EXPECT_EQ(g.HistoryEntry(1, 0).Placement, start);
        EXPECT_FALSE(g.HistoryEntry(257, 1).Placement.empty());
        EXPECT_TRUE(g.HistoryEntry(301, 0).Placement.empty());
        return;
    }
    FAIL() << "no random game reached move 300";
}

} // namespace
