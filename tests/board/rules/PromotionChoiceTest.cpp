// A promotion whose piece the mover names with the move: for that move only, the handler still asked.
#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// One row of the table. `named` is the letter passed to PerformMove with the move, and
// `handlerLetter` is what the recording listener puts into promoteTo when it is asked.
struct NamedPromotion {
    const char* name;
    const char* from;
    const char* to;
    char named;
    char handlerLetter; // 0: the handler leaves the letter alone
    // Whether PerformMove is expected to return true. When false, the position and the event log
    // must both stay untouched.
    bool made;
    char placed;         // on `to` afterwards
    char promotionPiece; // PromotionPiece afterwards
    friend void PrintTo(const NamedPromotion& r, std::ostream* os) { *os << r.name; }
};

class PromotionChoice : public ::testing::TestWithParam<NamedPromotion> {};

TEST_P(PromotionChoice, NamesThePieceForOneMove) {
    const NamedPromotion& r = GetParam();
    RecordingListener rec;
    rec.promoteTo = r.handlerLetter;
    ChessGame g(&rec);
    // White pawn a7, Black rook d8, Black king e7, Black pawn h2, White king e1, White knight g1,
    // with White to move. a8 and b8 are empty, so a7-b8 captures nothing and is refused. The
    // knight move g1-f3 is legal, but naming 'n' with it still makes the move fail.
    g.SetPosition(Placement("3r4/P3k3/8/8/8/8/7p/4K1N1"));
    const std::string before = g.Position();
    EXPECT_EQ(g.PerformMove(Sq(r.from), Sq(r.to), r.named), r.made);
    // Only the handler changes PromotionPiece. In the overruling row it ends as 'b', while the
    // letter named with the move is forgotten and the default stays 'q' in the other rows.
    EXPECT_EQ(g.PromotionPiece(), r.promotionPiece);
    if (r.made) {
        EXPECT_EQ(g.PieceAt(Sq(r.to)), r.placed);
        // For a made move, the first event the listener receives is LegalMove with the two
        // coordinates.
        EXPECT_EQ(rec.Events().front(), std::string("LegalMove(") + r.from + "," + r.to + ")");
    } else {
        EXPECT_EQ(g.Position(), before);
        EXPECT_TRUE(rec.Events().empty());
    }
}

// Both 'n' and 'R' are accepted, and '\0' falls back to PromotionPiece, so 'Q' is placed. 'k' is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, PromotionChoice,
    ::testing::Values(NamedPromotion{"KnightForWhite", "a7", "a8", 'n', 0, true, 'N', 'q'},
                      NamedPromotion{"UpperCaseRook", "a7", "a8", 'R', 0, true, 'R', 'q'},
                      NamedPromotion{"HandlerOverrulesAndItsChoiceLasts", "a7", "a8", 'n', 'b', true, 'B',
                                     'b'},
                      NamedPromotion{"NoneNamedTakesPromotionPiece", "a7", "a8", '\0', 0, true, 'Q', 'q'},
                      NamedPromotion{"KingIsNoChoice", "a7", "a8", 'k', 0, false, 'P', 'q'},
                      NamedPromotion{"NotAPromotion", "g1", "f3", 'n', 0, false, 'N', 'q'},
                      NamedPromotion{"IllegalPromotion", "a7", "b8", 'n', 0, false, 'P', 'q'}));

TEST(PromotionChoice, IsPromotionAsksLegality) {
    ChessGame g;
    // This position has no knight on g1. IsPromotion answers true only for a legal move of the
    // side to move that reaches the last rank.
    g.SetPosition(Placement("3r4/P3k3/8/8/8/8/7p/4K3"));
    EXPECT_TRUE(g.IsPromotion(Sq("a7"), Sq("a8")));
    EXPECT_FALSE(g.IsPromotion(Sq("a7"), Sq("b8"))); // nothing to take there
    EXPECT_FALSE(g.IsPromotion(Sq("h2"), Sq("h1"))); // not Black's turn
    // e1-e2 is a legal king move, but it is no promotion.
    EXPECT_FALSE(g.IsPromotion(Sq("e1"), Sq("e2")));
}

} // namespace
