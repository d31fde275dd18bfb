// FEN: writing and reading the game, refusing impossible positions, and the half-move clock.
#include "board/rules/Fen.h"
#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// FENs that read back exactly as they were written.
class FenRoundTrip : public testing::TestWithParam<const char*> {};

// SetFen must report no error and Fen must write the identical string.
TEST_P(FenRoundTrip, WritesBackWhatItRead) {
    ChessGame g;
    ASSERT_EQ(g.SetFen(GetParam()), FenError::None);
    EXPECT_EQ(g.Fen(), GetParam());
}

// The positions cover both sides to move, partial and absent castling rights, en-passant squares
// for either side, clocks up to 99 and a move number of 9999.
INSTANTIATE_TEST_SUITE_P(
    Positions, FenRoundTrip,
    testing::Values(InitialFen.data(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                    "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2",
                    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 3 17",
                    "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 12 40", "r3k2r/8/8/8/8/8/8/R3K2R b - - 99 100",
                    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 31", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 9",
                    "8/5k2/8/8/8/8/1K6/8 w - - 49 9999"));

TEST(Fen, GameWritesItsStateAsItMoves) {
    struct Row {
        const char* move;
        const char* fen;
    };
    ChessGame g;
    // A new game writes the initial position.
    EXPECT_EQ(g.Fen(), InitialFen);
    // Traced through the rows: the pawn move sets e3 and a clock of 0; the knight moves raise the
    // clock to 1 and then 2, and the full-move number goes up after Black's move; the capture on
    // e4 resets the clock to 0; the rook leaving h1 drops the K right.
    for (Row r : {Row{"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
                  Row{"g8f6", "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2"},
                  Row{"g1f3", "rnbqkb1r/pppppppp/5n2/8/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 2 2"},
                  Row{"f6e4", "rnbqkb1r/pppppppp/8/8/4n3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3"},
                  Row{"h1g1", "rnbqkb1r/pppppppp/8/8/4n3/5N2/PPPP1PPP/RNBQKBR1 b Qkq - 1 3"}}) {
        // The move's first two characters name the square it leaves and the next two the square it
        // reaches.
        ASSERT_TRUE(g.PerformMove(Sq(r.move), Sq(r.move + 2))) << r.move;
        EXPECT_EQ(g.Fen(), r.fen) << r.move;
    }
}

TEST(Fen, WritesOnlyRightsAndSquaresThatCanBe) {
    // A host may write castling rights and an en-passant square that the board does not bear out.
    ChessGame g;
    // With only a rook on a1 beside the king on e1, only Q can be written, and e3 becomes "-"
    // since no white pawn stands on e4; the result reads back without error.
    g.SetPosition(Placement("4k3/8/8/8/8/8/8/R3K3"));
    g.SetEnPassant(Square::E3);
    EXPECT_EQ(g.Fen(), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    ChessGame back;
    EXPECT_EQ(back.SetFen(g.Fen()), FenError::None);
}

// One refused FEN: the name for the test's label, the text, and the reason SetFen must give.
struct Refusal {
    const char* name;
    const char* fen;
    FenError reason;
};

// Lets the test framework print a case by its name.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class FenRefusal : public testing::TestWithParam<Refusal> {};

// After e2e4, a refused FEN must leave the written state, the history length and the move count as
// they were.
TEST_P(FenRefusal, ChangesNothingAndSaysWhy) {
    RecordingListener rec;
    ChessGame g(&rec);
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    const std::string fen = g.Fen();
    const auto history = g.History().size();
    // Clears the log so that only calls caused by SetFen are checked.
    rec.log.clear();
    EXPECT_EQ(g.SetFen(GetParam().fen), GetParam().reason);
    EXPECT_EQ(g.Fen(), fen);
    EXPECT_EQ(g.History().size(), history);
    EXPECT_EQ(g.MoveCount(), 1);
    EXPECT_TRUE(rec.log.empty()) << "no engine stop, no repaint";
}

// The cases are ordered roughly as the reasons are checked; a digit 9 counts as an unknown letter
// rather than a file count, and the en-passant cases refuse a square on the wrong rank, for the
// wrong side, without the pawn that moved, with its start square filled, or with the square itself
// occupied.
INSTANTIATE_TEST_SUITE_P(
    Cases, FenRefusal,
    testing::Values(
        Refusal{"Empty", "", FenError::Syntax},
        Refusal{"FiveFields", "4k3/8/8/8/8/8/8/4K3 w - - 0", FenError::Syntax},
        Refusal{"SideLetter", "4k3/8/8/8/8/8/8/4K3 x - - 0 1", FenError::Syntax},
        Refusal{"CastlingLetter", "4k3/8/8/8/8/8/8/4K3 w X - 0 1", FenError::Syntax},
        Refusal{"CastlingTwice", "r3k3/8/8/8/8/8/8/4K3 w qq - 0 1", FenError::Syntax},
        Refusal{"EnPassantName", "4k3/8/8/8/8/8/8/4K3 w - e9 0 1", FenError::Syntax},
        Refusal{"SevenRanks", "4k3/8/8/8/8/8/4K3 w - - 0 1", FenError::RankCount},
        Refusal{"NineRanks", "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", FenError::RankCount},
        Refusal{"SevenFiles", "4k3/8/8/7/8/8/8/4K3 w - - 0 1", FenError::FileCount},
        Refusal{"NineFiles", "4k3/8/8/8/p8/8/8/4K3 w - - 0 1", FenError::FileCount},
        Refusal{"UnknownLetter", "4k3/8/8/8/3X4/8/8/4K3 w - - 0 1", FenError::UnknownLetter},
        Refusal{"DigitNine", "4k3/8/8/9/8/8/8/4K3 w - - 0 1", FenError::UnknownLetter},
        Refusal{"NoWhiteKing", "4k3/8/8/8/8/8/8/8 w - - 0 1", FenError::MissingKing},
        Refusal{"NoBlackKing", "8/8/8/8/8/8/8/4K3 w - - 0 1", FenError::MissingKing},
        Refusal{"TwoBlackKings", "4k2k/8/8/8/8/8/8/4K3 w - - 0 1", FenError::ExtraKing},
        Refusal{"PawnOnRankEight", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", FenError::PawnOnLastRank},
        Refusal{"PawnOnRankOne", "4k3/8/8/8/8/8/8/p3K3 b - - 0 1", FenError::PawnOnLastRank},
        Refusal{"SideNotToMoveInCheck", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", FenError::OpponentInCheck},
        Refusal{"WhiteInCheckBlackToMove", "4k3/8/8/8/8/3n4/8/4K3 b - - 0 1", FenError::OpponentInCheck},
        Refusal{"RightWithoutRook", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", FenError::CastlingWithoutPieces},
        Refusal{"RightWithKingAway", "r3k3/8/8/8/8/8/8/R4K2 w Q - 0 1", FenError::CastlingWithoutPieces},
        Refusal{"BlackRightWithoutRook", "4k3/8/8/8/8/8/8/R3K2R w KQq - 0 1",
                FenError::CastlingWithoutPieces},
        Refusal{"EnPassantWrongRank", "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1", FenError::ImpossibleEnPassant},
        Refusal{"EnPassantWrongSide", "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1", FenError::ImpossibleEnPassant},
        Refusal{"EnPassantNoPawnBeyond", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", FenError::ImpossibleEnPassant},
        Refusal{"EnPassantStartOccupied", "4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1",
                FenError::ImpossibleEnPassant},
        Refusal{"EnPassantSquareOccupied", "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1",
                FenError::ImpossibleEnPassant},
        Refusal{"ClockNotANumber", "4k3/8/8/8/8/8/8/4K3 w - - x 1", FenError::BadCounter},
        Refusal{"ClockNegative", "4k3/8/8/8/8/8/8/4K3 w - - -1 1", FenError::BadCounter},
        Refusal{"MoveNumberZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 0", FenError::BadCounter},
        Refusal{"MoveNumberTooLarge", "4k3/8/8/8/8/8/8/4K3 w - - 0 10000", FenError::BadCounter}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a FEN must behave like a new game: the engine is stopped, everything is repainted, and
// no move can be taken back.
TEST(Fen, ReadingSetsUpLikeANewPosition) {
    RecordingListener rec;
    ChessGame g(&rec);
    // A previous game whose positions must not count towards a repetition in the new one.
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
    rec.log.clear();
    // The counters give a clock of 4 and a move number of 3.
    ASSERT_EQ(g.SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 4 3"), FenError::None);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking", "RepaintAll"}));
    EXPECT_EQ(g.MoveCount(), 0);
    EXPECT_FALSE(g.TakeBack());
    EXPECT_EQ(g.CurrentMove(), 3);
    EXPECT_EQ(g.HalfMoveClock(), 4);
    // The history holds this position and nothing before it.
    ASSERT_EQ(g.History().size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(g.History()[std::size_t(i)].Placement.empty());
    EXPECT_EQ(g.HistoryEntry(3, 0).Placement, g.Position());
    // So the knights' dance needs two more rounds for the third occurrence, not one.
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
    // After one round of the knights' dance, the start position has been seen twice, so it is not
    // yet a threefold repetition.
    EXPECT_FALSE(g.IsThreefoldRepetition());
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"})
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2)));
    // The second round brings the third occurrence.
    EXPECT_TRUE(g.IsThreefoldRepetition());
}

// Leading, trailing and repeated spaces are accepted, and missing counters become 0 and 1.
TEST(Fen, FourFieldsTakeDefaultCounters) {
    ChessGame g;
    ASSERT_EQ(g.SetFen("  4k3/8/8/8/8/8/8/4K3   b -  - "), FenError::None);
    EXPECT_EQ(g.Fen(), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
}

TEST(HalfMoveClock, CountsFromPawnMovesAndCaptures) {
    struct Row {
        const char* move;
        int clock;
    };
    ChessGame g;
    // The clock starts at 7: the rook move makes it 8, d7d5 resets it, castling and the king's
    // move raise it to 1 and then 2, e5e6 and the capture d7e6 reset it, and a2a3 makes it 1.
    ASSERT_EQ(g.SetFen("4k3/3p4/8/4P3/8/8/8/R3K2R w KQ - 7 20"), FenError::None);
    for (Row r : {Row{"a1a2", 8}, Row{"d7d5", 0}, Row{"e1g1", 1}, Row{"e8d7", 2}, Row{"e5e6", 0},
                  Row{"d7e6", 0}, Row{"a2a3", 1}}) {
        ASSERT_TRUE(g.PerformMove(Sq(r.move), Sq(r.move + 2))) << r.move;
        EXPECT_EQ(g.HalfMoveClock(), r.clock) << r.move;
    }
    // A new game resets the clock.
    g.NewGame();
    EXPECT_EQ(g.HalfMoveClock(), 0);
}

TEST(HalfMoveClock, ANewPositionStartsItAtZeroTheSameOneKeepsIt) {
    ChessGame g;
    ASSERT_EQ(g.SetFen("4k3/8/8/8/8/8/8/4K3 w - - 30 40"), FenError::None);
    // Setting the same placement keeps the clock at 30, while a different placement restarts it at
    // 0.
    g.SetPosition(g.Position());
    EXPECT_EQ(g.HalfMoveClock(), 30);
    g.SetPosition(Placement("4k3/8/8/8/8/8/8/3K4"));
    EXPECT_EQ(g.HalfMoveClock(), 0);
}

} // namespace
