// The board engine's static evaluation: material, square tables, phase, pawn shelter, pawn structure and rook
// files.
#include "ReferenceEngine.h"
#include "TestPositions.h"

#include "engine/ChessEngine.h"

#include <memory>

namespace {

class Evaluation : public ::testing::Test {
protected:
    int EvaluateFen(const std::string& fen) {
        Load(fen);
        return engine->Evaluate();
    }
    void Load(const std::string& fen) {
        engine->LoadPosition(FenPosition(fen));
        engine->PrepareSquareValues();
    }
    std::unique_ptr<ChessEngine> engine = std::make_unique<ChessEngine>();
};

TEST_F(Evaluation, InitialPositionIsBalanced) {
    EXPECT_EQ(EvaluateFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 0);
    EXPECT_EQ(EvaluateFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"), 0);
    // Each side: pawns 6 × 100 + 2 × 80, minor pieces 4 × 280, rooks 1,000, queen 900, king 0; no
    // structure term applies.
    int sum[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        int colour = engine->Position().SquareColor[s];
        if (colour != EngineEmpty)
            sum[colour] += engine->SquareValues[colour][engine->Position().SquarePiece[s]][s];
    }
    EXPECT_EQ(sum[EngineWhite], 3780);
    EXPECT_EQ(sum[EngineBlack], 3780);
}

TEST_F(Evaluation, KnownPositions) {
    // After e2-e4 the e-pawn is worth 108 instead of 80: White 3,808 against 3,780, seen by Black.
    EXPECT_EQ(EvaluateFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"), -28);
    // Pawn e4 108, passed 216, isolated on a file without Black pawns −30, king e1 in the end game −5;
    // Black's king on e8 −5.
    EXPECT_EQ(EvaluateFen("4k3/8/8/8/4P3/8/8/4K3 w - - 0 1"), 294);
    EXPECT_EQ(EvaluateFen("4k3/8/8/8/4P3/8/8/4K3 b - - 0 1"), -294);
}

TEST_F(Evaluation, PhaseBoundaryJudgedByTheOpponentsPieces) {
    // Black queen and rook (1,400): White's king uses the end-game table (g1 −5).
    Load("r2qk3/8/8/8/8/8/8/6K1 w - - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EngineKing][62], -5);
    // Queen, rook and bishop (1,700): middle game (g1 10).
    Load("r2qkb2/8/8/8/8/8/8/6K1 w - - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EngineKing][62], 10);
    // Black's own table is judged by White's pieces: only a king, so the end game (e8 −5).
    EXPECT_EQ(engine->SquareValues[EngineBlack][EngineKing][4], -5);
}

TEST_F(Evaluation, PawnShelterFollowsTheKingsFileInTheMiddleGame) {
    const char* blackArmy = "rnbqkbnr/pppppppp/8/8/8/8/";
    Load(std::string(blackArmy) + "6P1/6K1 w kq - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EnginePawn][54], 120); // g2: 100 + 0 + 20
    EXPECT_EQ(engine->SquareValues[EngineWhite][EnginePawn][49], 100); // b2 gets no queen-side shelter
    Load(std::string(blackArmy) + "6P1/4K3 w kq - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EnginePawn][54], 100);
    Load(std::string(blackArmy) + "1P6/1K6 w kq - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EnginePawn][49], 120);
    // Black reads the tables mirrored: its king on g8 shelters g7.
    Load("6k1/6p1/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineBlack][EnginePawn][14], 120);
    // A side without a king gets no shelter, and nothing fails.
    Load(std::string(blackArmy) + "6P1/8 w kq - 0 1");
    EXPECT_EQ(engine->SquareValues[EngineWhite][EnginePawn][54], 100);
}

TEST_F(Evaluation, PawnStructureAndRookFiles) {
    // White c3 (103) and c4 (106) are doubled (−5 each) and isolated (−20 each; the Black c-pawn spares
    // the −10); king e1 −5: 154. Black c6 (103) isolated −20, king −5: 78.
    EXPECT_EQ(EvaluateFen("4k3/8/2p5/8/2P5/2P5/8/4K3 w - - 0 1"), 76);
    // A rook on a file without pawns: 500 + 15 − 5 (king) against Black's king −5.
    EXPECT_EQ(EvaluateFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1"), 515);
    // Only a Black pawn on the file: the rook gains 10. Black's a7 pawn: 100 − 30 + 200 passed, king −5.
    EXPECT_EQ(EvaluateFen("4k3/p7/8/8/8/8/8/R3K3 w - - 0 1"), 505 - 265);
}

TEST_F(Evaluation, StaysBelowTheMateRange) {
    // Nine queens and every other piece against a bare king: the plain sum lies inside the
    // range of mate scores, where a search would take it for a forced mate. Positions of real games never
    // come near the limit; ReferenceTest compares them with the unlimited sum.
    for (const bool whiteToMove : {true, false}) {
        const std::string fen =
            std::string("k7/8/8/8/8/QQQQQQQQ/Q7/RNB1KBNR ") + (whiteToMove ? "w" : "b") + " - - 0 1";
        auto reference = std::make_unique<ReferenceEngine>();
        reference->LoadPosition(FenPosition(fen));
        reference->PrepareSquareValues();
        const int sign = whiteToMove ? 1 : -1;
        ASSERT_GE(sign * reference->Evaluate(), EngineMateRange);
        EXPECT_EQ(EvaluateFen(fen), sign * (EngineMateRange - 1)) << fen;
    }
}

} // namespace
