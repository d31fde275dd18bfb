// Which moves IsLegalMove accepts, one named position per row.
#include "GameFixtures.h"

#include <gtest/gtest.h>

namespace {

struct LegalityCase {
    const char* name;
    const char* fen; // placement only
    bool whiteToMove;
    std::uint8_t castling;
    int enPassant;
    int from, to;
    bool legal;
};

void PrintTo(const LegalityCase& c, std::ostream* os) {
    *os << c.name;
}

class Legality : public testing::TestWithParam<LegalityCase> {};

TEST_P(Legality, Verdict) {
    const auto& c = GetParam();
    ChessGame g;
    g.SetPosition(Placement(c.fen));
    g.SetWhiteToMove(c.whiteToMove);
    g.SetCastlingAllowed(CastleSet::FromBits(c.castling));
    if (c.enPassant)
        g.SetEnPassant(ToSquare(c.enPassant));
    const std::string before = g.Position();
    EXPECT_EQ(g.IsLegalMove(ToSquare(c.from), ToSquare(c.to)), c.legal);
    EXPECT_EQ(g.Position(), before); // asking changes nothing
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr const char* kCastle = "r3k2r/8/8/8/8/8/8/R3K2R";

INSTANTIATE_TEST_SUITE_P(
    Cases, Legality,
    testing::Values(
        LegalityCase{"PawnDoubleStep", kStart, true, 15, 0, 53, 37, true},
        LegalityCase{"KnightOut", kStart, true, 15, 0, 63, 46, true},
        LegalityCase{"PawnThreeSteps", kStart, true, 15, 0, 53, 29, false},
        LegalityCase{"BishopBlocked", kStart, true, 15, 0, 62, 35, false},
        LegalityCase{"BlackWhileWhiteToMove", kStart, true, 15, 0, 13, 29, false},
        LegalityCase{"EmptyFrom", kStart, true, 15, 0, 37, 29, false},
        LegalityCase{"OntoOwnPiece", kStart, true, 15, 0, 57, 49, false},
        LegalityCase{"FromNone", kStart, true, 15, 0, 0, 10, false},
        LegalityCase{"ToOffBoard", kStart, false, 15, 0, 10, 65, false},
        LegalityCase{"DoubleStepOverPiece", "4k3/8/8/8/8/4n3/4P3/4K3", true, 0, 0, 53, 37, false},
        LegalityCase{"PawnCapturesDiagonally", "4k3/8/8/8/3p4/4P3/8/4K3", true, 0, 0, 45, 36, true},
        LegalityCase{"PawnCannotCaptureAhead", "4k3/8/8/8/4p3/4P3/8/4K3", true, 0, 0, 45, 37, false},
        LegalityCase{"BlackPawnDoubleStep", kStart, false, 15, 0, 13, 29, true},
        LegalityCase{"EnPassantOntoEmptySquare", "4k3/8/8/3pP3/8/8/8/4K3", true, 0, 20, 29, 20, true},
        LegalityCase{"NoEnPassantWithoutSquare", "4k3/8/8/3pP3/8/8/8/4K3", true, 0, 0, 29, 20, false},
        LegalityCase{"BlackEnPassant", "4k3/8/8/8/3pP3/8/8/4K3", false, 0, 45, 36, 45, true},
        // Taking en passant would open the fifth rank between the rook and the king.
        LegalityCase{"EnPassantExposingKing", "8/8/8/K2pP2r/8/8/8/7k", true, 0, 20, 29, 20, false},
        LegalityCase{"PinnedBishopOffLine", "4k3/4r3/8/8/8/8/4B3/4K3", true, 0, 0, 53, 44, false},
        LegalityCase{"PinnedRookAlongLine", "4k3/4r3/8/8/8/8/4R3/4K3", true, 0, 0, 53, 13, true},
        LegalityCase{"PinnedRookOffLine", "4k3/4r3/8/8/8/8/4R3/4K3", true, 0, 0, 53, 52, false},
        LegalityCase{"KingIntoCheck", "4k3/8/8/8/8/8/3r4/4K3", true, 0, 0, 61, 53, false},
        LegalityCase{"KingTakesUnprotected", "4k3/8/8/8/8/8/3r4/4K3", true, 0, 0, 61, 52, true},
        LegalityCase{"KingNextToKing", "8/8/8/8/8/4k3/8/4K3", true, 0, 0, 61, 53, false},
        LegalityCase{"CastleShort", kCastle, true, 15, 0, 61, 63, true},
        LegalityCase{"CastleLong", kCastle, true, 15, 0, 61, 59, true},
        LegalityCase{"CastleBlackShort", kCastle, false, 15, 0, 5, 7, true},
        LegalityCase{"CastleBlackLong", kCastle, false, 15, 0, 5, 3, true},
        LegalityCase{"CastleF1Attacked", "r3k2r/8/8/8/8/8/5r2/R3K2R", true, 15, 0, 61, 63, false},
        LegalityCase{"CastleG1Attacked", "r3k2r/8/8/8/8/8/7b/R3K2R", true, 15, 0, 61, 63, false},
        LegalityCase{"CastleLongWhileShortSideAttacked", "r3k2r/8/8/8/8/8/7b/R3K2R", true, 15, 0, 61, 59,
                     true},
        LegalityCase{"CastleInCheck", "r3k2r/8/8/4r3/8/8/8/R3K2R", true, 15, 0, 61, 63, false},
        LegalityCase{"CastleNoRookOnH1", "r3k2r/8/8/8/8/8/8/R3K2N", true, 15, 0, 61, 63, false},
        LegalityCase{"CastleRightGone", kCastle, true, 14, 0, 61, 63, false},
        LegalityCase{"CastleLongPieceOnB1", "r3k2r/8/8/8/8/8/8/RN2K2R", true, 15, 0, 61, 59, false},
        LegalityCase{"CastleLongB1Attacked", "r3k2r/8/8/8/8/8/1r6/R3K2R", true, 15, 0, 61, 59, true},
        LegalityCase{"NoBlackKingRefusesBlack", "8/8/8/3p4/8/8/8/4K3", false, 0, 0, 28, 36, false},
        LegalityCase{"NoWhiteKingAllowsWhite", "4k3/8/8/8/8/8/4P3/8", true, 0, 0, 53, 37, true},
        LegalityCase{"CaptureTheKing", "4k3/8/8/8/8/8/8/4R1K1", true, 0, 0, 61, 5, true},
        LegalityCase{"QueenDiagonal", "4k3/8/8/8/8/8/8/Q3K3", true, 0, 0, 57, 1, true},
        LegalityCase{"QueenBlocked", "4k3/8/8/8/8/8/1P6/Q3K3", true, 0, 0, 57, 43, false},
        LegalityCase{"KnightWrongShape", kStart, true, 15, 0, 63, 45, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Legality, ThreefoldRepetitionRefusesEverythingUntilNewGame) {
    RecordingListener rec;
    ChessGame g(&rec);
    const int plies[][2] = {{63, 46}, {7, 22}, {46, 63}, {22, 7}, {63, 46}, {7, 22}, {46, 63}, {22, 7}};
    for (std::size_t i = 0; i < std::size(plies); ++i) {
        EXPECT_FALSE(g.IsThreefoldRepetition()) << "before ply " << i;
        rec.log.clear();
        ASSERT_TRUE(g.PerformMove(ToSquare(plies[i][0]), ToSquare(plies[i][1]))) << "ply " << i;
    }
    EXPECT_EQ(rec.Events(),
              (std::vector<std::string>{"LegalMove(22,7)", "ThreefoldPosition", "Draw", "Paint"}));
    EXPECT_TRUE(g.IsThreefoldRepetition());
    for (int from = 0; from <= 65; ++from)
        for (int to = 0; to <= 65; ++to)
            ASSERT_FALSE(g.IsLegalMove(ToSquare(from), ToSquare(to))) << from << "-" << to;
    EXPECT_FALSE(g.HasLegalMove());
    // A new position alone does not lift it; a new game does.
    g.SetPosition("init");
    EXPECT_FALSE(g.IsLegalMove(Square::E2, Square::E4));
    g.NewGame();
    EXPECT_TRUE(g.IsLegalMove(Square::E2, Square::E4));
}

TEST(Legality, KingAttackTestsWithoutKings) {
    ChessGame g;
    g.SetPosition(Placement("8/8/8/8/8/8/8/8"));
    EXPECT_FALSE(g.WhiteKingAttackedAfter(Square::E1, Square::E1));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E8, Square::E8));
}

TEST(Legality, CastlingRookAndEnPassantCountInTheAttackTest) {
    ChessGame g;
    // After O-O the rook on f1 attacks the king on f8.
    g.SetPosition(Placement("5k2/8/8/8/8/8/8/4K2R"));
    g.SetCastlingAllowed(CastleSet{CanStillCastle::WhiteKingSide});
    EXPECT_FALSE(g.BlackKingAttackedAfter(Square::E1, Square::E1));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E1, Square::G1));
    // Taking en passant on d6 empties d5 and e5: the rook on h5 then sees the king on a5.
    g.SetPosition(Placement("8/8/8/k2pP2R/8/8/8/4K3"));
    g.SetEnPassant(Square::D6);
    EXPECT_FALSE(g.BlackKingAttackedAfter(Square::E5, Square::E6));
    EXPECT_TRUE(g.BlackKingAttackedAfter(Square::E5, Square::D6));
}

} // namespace
