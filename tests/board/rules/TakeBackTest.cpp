// Taking moves back, and the move list that records them.
#include "GameFixtures.h"
#include "board/rules/Fen.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// Everything a take-back must restore, compared whole.
struct Snapshot {
    // The FEN covers placement, side, rights, en-passant square and both counters. The other
    // fields hold what the FEN does not carry.
    std::string fen;
    GameState state;
    std::vector<MoveInfo> history;
    bool threefold;
    int moveCount;

    explicit Snapshot(const ChessGame& g)
        : fen(g.Fen()), state(g.State()), history(g.History()), threefold(g.IsThreefoldRepetition()),
          moveCount(g.MoveCount()) {}
};

// History entries are compared only on placement, castling, both squares and the en-passant
// square. The sizes are checked with ASSERT, so the loop never indexes past the shorter list.
void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& where) {
    EXPECT_EQ(a.fen, b.fen) << where;
    EXPECT_TRUE(a.state == b.state) << where;
    EXPECT_EQ(a.threefold, b.threefold) << where;
    EXPECT_EQ(a.moveCount, b.moveCount) << where;
    ASSERT_EQ(a.history.size(), b.history.size()) << where;
    for (std::size_t i = 0; i < a.history.size(); ++i) {
        const MoveInfo &x = a.history[i], &y = b.history[i];
        EXPECT_TRUE(x.Placement == y.Placement && x.Castling == y.Castling && x.FromSq == y.FromSq &&
                    x.ToSq == y.ToSq && x.EnPassantSq == y.EnPassantSq)
            << where << ": history entry " << i;
    }
}

struct TakeBackCase {
    const char* name;
    const char* fen; // null: a new game
    // Each move is given in coordinates, with a fifth letter for the promotion piece.
    std::vector<const char*> moves;
};

void PrintTo(const TakeBackCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeBackToStart : public testing::TestWithParam<TakeBackCase> {};

// Each move is taken back in turn, and every state on the way back equals the one before that move.
TEST_P(TakeBackToStart, RestoresEveryStateOnTheWay) {
    const auto& c = GetParam();
    RecordingListener rec;
    ChessGame g(&rec);
    if (c.fen) {
        ASSERT_EQ(g.SetFen(c.fen), FenError::None);
    }
    std::vector<Snapshot> before;
    for (const char* m : c.moves) {
        // The snapshot is taken before each move, so before[i] is the state that moves[i] started
        // from.
        before.emplace_back(g);
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2), m[4])) << m;
    }
    ASSERT_EQ(g.MoveCount(), int(c.moves.size()));
    // The test `i-- > 0` checks the old value, so i runs from size-1 down to 0 without wrapping
    // the unsigned counter.
    for (std::size_t i = c.moves.size(); i-- > 0;) {
        // The log is cleared, so each take-back must emit exactly these two events, in this order.
        rec.log.clear();
        ASSERT_TRUE(g.TakeBack());
        EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking", "RepaintAll"}));
        ExpectSame(Snapshot(g), before[i], std::string("before ") + c.moves[i]);
    }
    // Once every move is taken back, the list is empty and further take-backs fail.
    EXPECT_FALSE(g.TakeBack());
    // The game goes on from the start as if nothing had been played.
    ASSERT_TRUE(g.PerformMove(Sq(c.moves[0]), Sq(c.moves[0] + 2), c.moves[0][4]));
}

// The start FEN's counters "5 10" must come back through the FEN comparison. In the
// promotion-with-check row, "a7a8" has no fifth letter, so the default piece is used. In the
// threefold row, the start position recurs after the fourth and the eighth move, so the verdict
// holds at the end and must clear as moves are undone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeBackToStart,
    testing::Values(
        TakeBackCase{"CastlingBothSides",
                     "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 5 10",
                     {"e1g1", "e8c8", "f1e1", "c8b8"}},
        TakeBackCase{"EnPassant", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d7d5", "e5d6", "e8d7"}},
        TakeBackCase{"EnPassantByBlack", nullptr, {"e2e4", "d7d5", "e4e5", "d5d4", "c2c4", "d4c3", "b2c3"}},
        TakeBackCase{"PromotionWithCapture", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7b8n", "e8e7", "b8c6"}},
        TakeBackCase{"PromotionToQueenGivesCheck", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7a8", "e8d7"}},
        TakeBackCase{"CapturesInTheOpening",
                     nullptr,
                     {"e2e4", "d7d5", "e4d5", "d8d5", "b1c3", "d5a5", "d2d4", "c7c6", "g1f3", "c8g4"}},
        TakeBackCase{"RookTakenAtHome", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8", "e8e7", "a8h8"}},
        TakeBackCase{"Threefold", nullptr, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// New games keep the history of earlier ones: a take-back restores those entries as they were, and
// an entry a set-up left different from the board.
TEST(TakeBack, RestoresEntriesOfEarlierGamesAndAfterASetUp) {
    ChessGame g;
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
    // The moves of the earlier game stay in the history. The set-up then starts the move list
    // over, so taking back stops at this position.
    g.NewGame();
    g.SetPosition(Placement("r3k2r/8/8/8/8/8/8/R3K2R"));
    std::vector<Snapshot> before;
    // White castles short, then the rooks on a8 and a1 are exchanged, which clears both sides'
    // queen-side rights and leaves an entry whose castling differs from the board's set-up.
    for (const char* m : {"e1g1", "a8a1", "f1a1", "e8e7"}) {
        before.emplace_back(g);
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2))) << m;
    }
    for (std::size_t i = before.size(); i-- > 0;) {
        ASSERT_TRUE(g.TakeBack());
        ExpectSame(Snapshot(g), before[i], "after taking back move " + std::to_string(i + 1));
    }
    EXPECT_FALSE(g.TakeBack());
}

TEST(TakeBack, UndoesTheThreefoldVerdictAndTheMateFlag) {
    RecordingListener rec;
    ChessGame g(&rec);
    // f3, e5, g4, Qh4 is the shortest mate. After the take-back, Black's queen is back on d8 and
    // may play elsewhere.
    for (const char* m : {"f2f3", "e7e5", "g2g4", "d8h4"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
    ASSERT_TRUE(g.GameEnded());
    EXPECT_EQ(g.HowGameEnded(), GameEnd::Mate);
    ASSERT_TRUE(g.TakeBack());
    EXPECT_FALSE(g.GameEnded()) << "the engine must be waited for again";
    EXPECT_EQ(g.HowGameEnded(), GameEnd::None);
    EXPECT_TRUE(g.PerformMove(Square::D8, Square::G5));
}

TEST(MoveList, StartsOverWhenTheGameIsSetUp) {
    struct Row {
        const char* name;
        void (*setUp)(ChessGame&);
        int movesLeft;
    };
    // A set-up that changes the game starts the list over. Setting the same position, the side
    // already to move, or the en-passant square e4 (which is ignored) leaves both moves listed.
    // After e4 e5, White is to move.
    for (Row r :
         {Row{"NewGame", [](ChessGame& g) { g.NewGame(); }, 0},
          Row{"OtherPosition", [](ChessGame& g) { g.SetPosition(Placement("4k3/8/8/8/8/8/8/4K3")); }, 0},
          Row{"SamePosition", [](ChessGame& g) { g.SetPosition(g.Position()); }, 2},
          Row{"OtherSide", [](ChessGame& g) { g.SetWhiteToMove(false); }, 0},
          Row{"SameSide", [](ChessGame& g) { g.SetWhiteToMove(true); }, 2},
          Row{"Castling", [](ChessGame& g) { g.SetCastlingAllowed(CastleSet{}); }, 0},
          Row{"EnPassant", [](ChessGame& g) { g.SetEnPassant(Square::E3); }, 0},
          Row{"EnPassantIgnored", [](ChessGame& g) { g.SetEnPassant(Square::E4); }, 2}}) {
        ChessGame g;
        ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
        ASSERT_TRUE(g.PerformMove(Square::E7, Square::E5));
        r.setUp(g);
        EXPECT_EQ(g.MoveCount(), r.movesLeft) << r.name;
        // TakeBack succeeds exactly when a listed move remains.
        EXPECT_EQ(g.TakeBack(), r.movesLeft > 0) << r.name;
    }
}

// A handler may set up another game or make a move of its own in the middle of a move; the move
// being made then no longer leads to the game, and the list starts over wherever the handler left it.
TEST(MoveList, AMoveWhoseHandlerChangedTheGameIsNotListed) {
    struct Row {
        const char* name;
        GameEvent at;
        void (*handler)(ChessGame&);
    };
    for (Row r : {Row{"NewGameAtLegalMove", GameEvent::LegalMove, [](ChessGame& g) { g.NewGame(); }},
                  Row{"PositionAtCapture", GameEvent::Capture,
                      [](ChessGame& g) { g.SetPosition(Placement("4k3/8/8/8/8/8/8/4K3")); }},
                  Row{"MoveAtLegalMove", GameEvent::LegalMove,
                      [](ChessGame& g) { g.PerformMove(Square::G8, Square::F6); }},
                  Row{"TakeBackAtCapture", GameEvent::Capture, [](ChessGame& g) { g.TakeBack(); }}}) {
        RecordingListener rec;
        ChessGame g(&rec);
        for (const char* m : {"e2e4", "d7d5"})
            ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
        // The handler runs only at the first matching event. A handler that plays g8-f6 itself
        // would otherwise fire LegalMove again and recurse.
        bool once = true;
        rec.hook = [&](GameEvent e) {
            if (e == r.at && once) {
                once = false;
                r.handler(g);
            }
        };
        // The capture e4xd5 still reports success, even though the handler replaced the game
        // underneath it.
        ASSERT_TRUE(g.PerformMove(Square::E4, Square::D5)) << r.name;
        // Cleared so that no later event reaches the handler, which refers to this iteration's row
        // and game.
        rec.hook = nullptr;
        EXPECT_EQ(g.MoveCount(), 0) << r.name;
        EXPECT_FALSE(g.TakeBack()) << r.name;
        // The list restarts wherever the handler left the game, so the start state equals the
        // current state.
        EXPECT_EQ(g.StartState(), g.State()) << r.name;
    }
}

TEST(MoveList, AHandlerSeesTheMoveListedAndMayTakeItBackAtTheEnd) {
    RecordingListener rec;
    ChessGame g(&rec);
    int countAtLegalMove = -1;
    const std::string start = g.Fen();
    // LegalMove arrives after the move is already listed, with a count of 1. The take-back at
    // Paint then empties the list and restores the starting FEN.
    rec.hook = [&](GameEvent e) {
        if (e == GameEvent::LegalMove)
            countAtLegalMove = g.MoveCount();
        if (e == GameEvent::Paint) {
            EXPECT_TRUE(g.TakeBack());
        }
    };
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    EXPECT_EQ(countAtLegalMove, 1);
    EXPECT_EQ(g.Fen(), start);
    EXPECT_EQ(g.MoveCount(), 0);
}

TEST(MoveList, ListsEachMoveInBothNotations) {
    ChessGame g;
    ASSERT_EQ(g.SetFen("4k2r/1P6/8/8/8/8/8/R3K1NR w Kk - 0 1"), FenError::None);
    // g1-f3 opens White's king side, Black castles short, b7-b8 promotes to a rook, Black's king
    // steps to g7, and White castles short.
    for (const char* m : {"g1f3", "e8g8", "b7b8r", "g8g7", "e1g1"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2), m[4])) << m;
    std::vector<std::string> san, german;
    for (int i = 0; i < g.MoveCount(); ++i) {
        san.push_back(g.MoveSan(i));
        german.push_back(g.MoveGerman(i));
    }
    EXPECT_EQ(san, (std::vector<std::string>{"Nf3", "O-O", "b8=R", "Kg7", "O-O"}));
    // The second notation uses other piece letters, such as S for the knight and T for the rook,
    // and writes castling with zeros.
    EXPECT_EQ(german, (std::vector<std::string>{"Sf3", "0-0", "b8=T", "Kg7", "0-0"}));
    EXPECT_EQ(g.MoveAt(2).Promotion, 'r');
    // StartState keeps the FEN that was set, unchanged by the moves played since.
    EXPECT_EQ(WriteFen(g.StartState()), "4k2r/1P6/8/8/8/8/8/R3K1NR w Kk - 0 1");
}

} // namespace
