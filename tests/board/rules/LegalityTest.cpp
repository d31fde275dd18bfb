// Which moves IsLegalMove accepts, one named position per row.
#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// Holds the four FEN fields the setters take, plus one move in coordinates and the expected
// verdict.
struct LegalityCase {
    const char* name;
    const char* fen; // placement only
    bool whiteToMove;
    const char* castling;  // as in FEN: "KQkq", "-"
    const char* enPassant; // "d6", or "-" for none
    const char* move;      // "e2e4"
    bool legal;
};

void PrintTo(const LegalityCase& c, std::ostream* os) {
    *os << c.name;
}

class Legality : public testing::TestWithParam<LegalityCase> {};

// Sets the game up in the same order as the notation tests, asks once, and checks that the
// position string did not change.
TEST_P(Legality, Verdict) {
    const auto& c = GetParam();
    ChessGame g;
    g.SetPosition(Placement(c.fen));
    g.SetWhiteToMove(c.whiteToMove);
    g.SetCastlingAllowed(Rights(c.castling));
    g.SetEnPassant(Sq(c.enPassant));
    const std::string before = g.Position();
    // c.move + 2 points at the target letters; the "--" in FromNone and ToNone gives a name that
    // is not a square.
    EXPECT_EQ(g.IsLegalMove(Sq(c.move), Sq(c.move + 2)), c.legal);
    EXPECT_EQ(g.Position(), before); // asking changes nothing
}

// The opening placement, paired with "KQkq" in the cases.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// Kings and rooks only, so every castling path is free.
constexpr const char* kCastle = "r3k2r/8/8/8/8/8/8/R3K2R";

// Covers step shapes, blocked paths, and en passant, which needs the en-passant square and must
// not expose the king. It also covers pins, king safety and castling through attacked squares: an
// attacked b1 does not stop long castling because the king never crosses it. With no black king,
// black moves are refused; with no white king, white moves are allowed; taking a king counts as
// legal. The last argument turns each name into the test's name, so names must be valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Legality,
    testing::Values(
        LegalityCase{"PawnDoubleStep", kStart, true, "KQkq", "-", "e2e4", true},
        LegalityCase{"KnightOut", kStart, true, "KQkq", "-", "g1f3", true},
        LegalityCase{"PawnThreeSteps", kStart, true, "KQkq", "-", "e2e5", false},
        LegalityCase{"BishopBlocked", kStart, true, "KQkq", "-", "f1c4", false},
        LegalityCase{"BlackWhileWhiteToMove", kStart, true, "KQkq", "-", "e7e5", false},
        LegalityCase{"EmptyFrom", kStart, true, "KQkq", "-", "e4e5", false},
        LegalityCase{"OntoOwnPiece", kStart, true, "KQkq", "-", "a1a2", false},
        LegalityCase{"FromNone", kStart, true, "KQkq", "-", "--b7", false},
        LegalityCase{"ToNone", kStart, false, "KQkq", "-", "b7--", false},
        LegalityCase{"DoubleStepOverPiece", "4k3/8/8/8/8/4n3/4P3/4K3", true, "-", "-", "e2e4", false},
        LegalityCase{"PawnCapturesDiagonally", "4k3/8/8/8/3p4/4P3/8/4K3", true, "-", "-", "e3d4", true},
        LegalityCase{"PawnCannotCaptureAhead", "4k3/8/8/8/4p3/4P3/8/4K3", true, "-", "-", "e3e4", false},
        LegalityCase{"BlackPawnDoubleStep", kStart, false, "KQkq", "-", "e7e5", true},
        LegalityCase{"EnPassantOntoEmptySquare", "4k3/8/8/3pP3/8/8/8/4K3", true, "-", "d6", "e5d6", true},
        LegalityCase{"NoEnPassantWithoutSquare", "4k3/8/8/3pP3/8/8/8/4K3", true, "-", "-", "e5d6", false},
        LegalityCase{"BlackEnPassant", "4k3/8/8/8/3pP3/8/8/4K3", false, "-", "e3", "d4e3", true},
        // Taking en passant would open the fifth rank between the rook and the king.
        LegalityCase{"EnPassantExposingKing", "8/8/8/K2pP2r/8/8/8/7k", true, "-", "d6", "e5d6", false},
        LegalityCase{"PinnedBishopOffLine", "4k3/4r3/8/8/8/8/4B3/4K3", true, "-", "-", "e2d3", false},
        LegalityCase{"PinnedRookAlongLine", "4k3/4r3/8/8/8/8/4R3/4K3", true, "-", "-", "e2e7", true},
        LegalityCase{"PinnedRookOffLine", "4k3/4r3/8/8/8/8/4R3/4K3", true, "-", "-", "e2d2", false},
        LegalityCase{"KingIntoCheck", "4k3/8/8/8/8/8/3r4/4K3", true, "-", "-", "e1e2", false},
        LegalityCase{"KingTakesUnprotected", "4k3/8/8/8/8/8/3r4/4K3", true, "-", "-", "e1d2", true},
        LegalityCase{"KingNextToKing", "8/8/8/8/8/4k3/8/4K3", true, "-", "-", "e1e2", false},
        LegalityCase{"CastleShort", kCastle, true, "KQkq", "-", "e1g1", true},
        LegalityCase{"CastleLong", kCastle, true, "KQkq", "-", "e1c1", true},
        LegalityCase{"CastleBlackShort", kCastle, false, "KQkq", "-", "e8g8", true},
        LegalityCase{"CastleBlackLong", kCastle, false, "KQkq", "-", "e8c8", true},
        LegalityCase{"CastleF1Attacked", "r3k2r/8/8/8/8/8/5r2/R3K2R", true, "KQkq", "-", "e1g1", false},
        LegalityCase{"CastleG1Attacked", "r3k2r/8/8/8/8/8/7b/R3K2R", true, "KQkq", "-", "e1g1", false},
        LegalityCase{"CastleLongWhileShortSideAttacked", "r3k2r/8/8/8/8/8/7b/R3K2R", true, "KQkq", "-",
                     "e1c1", true},
        LegalityCase{"CastleInCheck", "r3k2r/8/8/4r3/8/8/8/R3K2R", true, "KQkq", "-", "e1g1", false},
        LegalityCase{"CastleNoRookOnH1", "r3k2r/8/8/8/8/8/8/R3K2N", true, "KQkq", "-", "e1g1", false},
        LegalityCase{"CastleRightGone", kCastle, true, "Qkq", "-", "e1g1", false},
        LegalityCase{"CastleLongPieceOnB1", "r3k2r/8/8/8/8/8/8/RN2K2R", true, "KQkq", "-", "e1c1", false},
        LegalityCase{"CastleLongB1Attacked", "r3k2r/8/8/8/8/8/1r6/R3K2R", true, "KQkq", "-", "e1c1", true},
        LegalityCase{"NoBlackKingRefusesBlack", "8/8/8/3p4/8/8/8/4K3", false, "-", "-", "d5d4", false},
        LegalityCase{"NoWhiteKingAllowsWhite", "4k3/8/8/8/8/8/4P3/8", true, "-", "-", "e2e4", true},
        LegalityCase{"CaptureTheKing", "4k3/8/8/8/8/8/8/4R1K1", true, "-", "-", "e1e8", true},
        LegalityCase{"QueenDiagonal", "4k3/8/8/8/8/8/8/Q3K3", true, "-", "-", "a1a8", true},
        LegalityCase{"QueenBlocked", "4k3/8/8/8/8/8/1P6/Q3K3", true, "-", "-", "a1c3", false},
        LegalityCase{"KnightWrongShape", kStart, true, "KQkq", "-", "g1e3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// 65 lies past the 64 squares. The third check shows that b7 to b6 is legal in the default game
// with Black to move, so the two refusals come from the bad number alone.
TEST(Legality, NumbersPastTheBoardAreRefused) {
    ChessGame g;
    g.SetWhiteToMove(false);
    EXPECT_FALSE(g.IsLegalMove(Square::B7, ToSquare(65)));
    EXPECT_FALSE(g.IsLegalMove(ToSquare(65), Square::B6));
    EXPECT_TRUE(g.IsLegalMove(Square::B7, Square::B6));
}

// The knights go out and back twice, so after the eighth ply the start position has stood three
// times: at the start, after ply 4 and after ply 8.
TEST(Legality, ThreefoldRepetitionRefusesEverythingUntilNewGame) {
    RecordingListener rec;
    ChessGame g(&rec);
    const char* plies[] = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"};
    for (std::size_t i = 0; i < std::size(plies); ++i) {
        EXPECT_FALSE(g.IsThreefoldRepetition()) << "before ply " << i;
        // Clearing the log before each ply leaves only the last ply's calls to compare below.
        rec.log.clear();
        ASSERT_TRUE(g.PerformMove(Sq(plies[i]), Sq(plies[i] + 2))) << plies[i];
    }
    // The last move is reported first, then ThreefoldPosition, Draw and Paint in that order.
    EXPECT_EQ(rec.Events(),
              (std::vector<std::string>{"LegalMove(f6,g8)", "ThreefoldPosition", "Draw", "Paint"}));
    EXPECT_TRUE(g.IsThreefoldRepetition());
    // From 0 to 65 includes the numbers just past both ends, and every pair must be refused.
    for (int from = 0; from <= 65; ++from)
        for (int to = 0; to <= 65; ++to)
            ASSERT_FALSE(g.IsLegalMove(ToSquare(from), ToSquare(to))) << from << "-" << to;
    EXPECT_FALSE(g.HasLegalMove());
    // A new position alone does not lift it; a new game does.
    g.SetPosition("init");
    // Setting a position string leaves the repetition in force; only NewGame clears it.
    EXPECT_FALSE(g.IsLegalMove(Square::E2, Square::E4));
    g.NewGame();
    EXPECT_TRUE(g.IsLegalMove(Square::E2, Square::E4));
}

// On an empty board the two tests answer oppositely, the same split as the NoBlackKingRefusesBlack
// and NoWhiteKingAllowsWhite cases.
TEST(Legality, KingAttackTestsWithoutKings) {
    ChessGame g;
    g.SetPosition(Placement("8/8/8/8/8/8/8/8"));
    EXPECT_FALSE(g.WhiteKingAttackedAfter(Square::E1, Square::E1));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E8, Square::E8));
}

// The attack test plays out the whole move, including the castling rook's jump and the removal of
// a pawn taken en passant.
TEST(Legality, CastlingRookAndEnPassantCountInTheAttackTest) {
    ChessGame g;
    // After O-O the rook on f1 attacks the king on f8.
    g.SetPosition(Placement("5k2/8/8/8/8/8/8/4K2R"));
    g.SetCastlingAllowed(CastleSet{CanStillCastle::WhiteKingSide});
    // With from equal to to nothing moves, so this gives the baseline before castling.
    EXPECT_FALSE(g.BlackKingAttackedAfter(Square::E1, Square::E1));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E1, Square::G1));
    // Taking en passant on d6 empties d5 and e5: the rook on h5 then sees the king on a5.
    g.SetPosition(Placement("8/8/8/k2pP2R/8/8/8/4K3"));
    g.SetEnPassant(Square::D6);
    // A plain push to e6 leaves d5 standing between the rook and the king; only the en-passant
    // capture on d6 clears both squares.
    EXPECT_FALSE(g.BlackKingAttackedAfter(Square::E5, Square::E6));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E5, Square::D6));
}

} // namespace
