// Square numbering, the position string and the writers of the game state.
#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// Files and ranks run 1 to 8, and squares are numbered from a8 row by row. For E1 (file 5, rank 1)
// that is (8 − 1) × 8 + 5 = 61. Any file or rank outside 1 to 8 gives None, whose file and rank
// are both 0.
TEST(SquareFunctions, MapFilesRanksAndSquares) {
    struct Row {
        int file, rank;
        Square sq;
    };
    for (Row r : {Row{1, 8, Square::A8}, Row{8, 8, Square::H8}, Row{5, 1, Square::E1}, Row{1, 1, Square::A1},
                  Row{8, 1, Square::H1}, Row{4, 6, Square::D6}}) {
        EXPECT_EQ(SquareOf(r.file, r.rank), r.sq);
        EXPECT_EQ(FileOf(r.sq), r.file);
        EXPECT_EQ(RankOf(r.sq), r.rank);
    }
    EXPECT_EQ(ToInt(SquareOf(5, 1)), 61);
    for (auto [f, r] : {std::pair{0, 4}, {3, 9}, {9, 1}, {1, 0}, {-1, 3}})
        EXPECT_EQ(SquareOf(f, r), Square::None) << f << "," << r;
    EXPECT_EQ(FileOf(Square::None), 0);
    EXPECT_EQ(RankOf(Square::None), 0);
}

// ColorOf gives 1 for an uppercase letter, 0 for a lowercase one, and −1 for an empty square, for
// None and for a number past 64.
TEST(SquareFunctions, ColorOfFollowsLetterCase) {
    ChessGame g;
    EXPECT_EQ(g.ColorOf(Square::E1), 1);
    EXPECT_EQ(g.ColorOf(Square::E8), 0);
    EXPECT_EQ(g.ColorOf(Square::E4), -1);
    EXPECT_EQ(g.ColorOf(Square::None), -1);
    EXPECT_EQ(g.ColorOf(ToSquare(65)), -1);
}

// Each value sets its own bit; the four castling rights fill the low four bits, 0x0F.
TEST(SquareFunctions, CastleSetUsesBitPerValue) {
    EXPECT_EQ(AllCastlingRights.Bits(), 0x0F);
    EXPECT_EQ(CastleSet{CanStillCastle::BlackKingSide}.Bits(), 4);
    EXPECT_EQ(CoordSet{DisplayCoords::South}.Bits(), 8);
}

TEST(GameState, NewGameDefaults) {
    ChessGame g;
    EXPECT_EQ(g.Position(), std::string(InitialPosition));
    // The string runs from rank 8 down to rank 1, eight characters per rank, with a blank for an
    // empty square.
    EXPECT_EQ(g.Position(), "rnbqkbnrpppppppp" + std::string(32, ' ') + "PPPPPPPPRNBQKBNR");
    EXPECT_TRUE(g.WhiteToMove());
    EXPECT_EQ(g.CurrentMove(), 1);
    EXPECT_EQ(g.CastlingAllowed(), AllCastlingRights);
    EXPECT_EQ(g.EnPassant(), Square::None);
    EXPECT_EQ(g.PromotionPiece(), 'q');
    EXPECT_FALSE(g.GameEnded());
}

struct PositionCase {
    const char* name;
    std::string written;
    std::string expected;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class PositionWrite : public testing::TestWithParam<PositionCase> {};

// The board is emptied first, so a keyword that rebuilds the start position gives a visible
// change. Only the second write's log is compared.
TEST_P(PositionWrite, ReadsBackAsExpected) {
    RecordingListener rec;
    ChessGame g(&rec);
    g.SetPosition("8/8/8/8/8/8/8/8"); // something other than the start, so keywords show
    rec.log.clear();
    g.SetPosition(GetParam().written);
    EXPECT_EQ(g.Position(), GetParam().expected);
    EXPECT_EQ(g.Position().size(), 64u);
    // The engine is stopped before the board changes, the control repaints after.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking", "RepaintAll"}));
}

const std::string kInit(InitialPosition);
std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// The keywords init and newgame are matched in any case. Any other text is read one character per
// square: letters that are not pieces, and digits, become blanks, a NUL ends the input, short
// input is filled with blanks and long input is cut at 64. "init " gives blank, n, and blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionWrite,
    testing::Values(PositionCase{"init", "init", kInit}, PositionCase{"INIT", "INIT", kInit},
                    PositionCase{"Init", "Init", kInit}, PositionCase{"NewGame", "NewGame", kInit},
                    PositionCase{"newgame", "newgame", kInit},
                    // Not a keyword: parsed as letters, only the n is a piece letter.
                    PositionCase{"InitBlank", "init ", " n" + Blanks(62)},
                    PositionCase{"Empty", "", Blanks(64)},
                    PositionCase{"TenLetters", "rnbqkbnrpp", "rnbqkbnrpp" + Blanks(54)},
                    PositionCase{"UnknownLetter", kInit.substr(0, 11) + "x" + kInit.substr(12),
                                 kInit.substr(0, 11) + " " + kInit.substr(12)},
                    PositionCase{"NulEnds", std::string("rn\0bq", 5), "rn" + Blanks(62)},
                    PositionCase{"LongerCut", kInit + "KKKK", kInit},
                    PositionCase{"DigitsAreNotPieces", "r1k", "r k" + Blanks(61)}),
    [](const auto& info) { return std::string(info.param.name); });

// After three plies it is Black's turn in move 2, and writing the start placement keeps that side,
// move number and history.
TEST(GameState, PositionWriteKeepsTheRestOfTheState) {
    ChessGame g;
    ASSERT_TRUE(g.PerformMove(Square::E2, Square::E4));
    ASSERT_TRUE(g.PerformMove(Square::E7, Square::E5));
    ASSERT_TRUE(g.PerformMove(Square::G1, Square::F3));
    const auto historyBefore = g.History().size();
    g.SetPosition("init");
    EXPECT_FALSE(g.WhiteToMove());
    EXPECT_EQ(g.CurrentMove(), 2);
    EXPECT_EQ(g.History().size(), historyBefore);
}

// SetEnPassant accepts only third- and sixth-rank squares such as e3 and h6, and ignores None, e4,
// a8, h2 and numbers past 64. Each accepted write logs StopThinking and a refused one logs
// nothing, which gives the two entries.
TEST(GameState, WritersAcceptOnlyWhatTheyShould) {
    RecordingListener rec;
    ChessGame g(&rec);
    g.SetEnPassant(Square::E3);
    EXPECT_EQ(g.EnPassant(), Square::E3);
    for (Square rejected : {Square::None, Square::E4, Square::A8, Square::H2, ToSquare(65), ToSquare(200)}) {
        g.SetEnPassant(rejected);
        EXPECT_EQ(g.EnPassant(), Square::E3);
    }
    g.SetEnPassant(Square::H6);
    EXPECT_EQ(g.EnPassant(), Square::H6);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking", "StopThinking"}));

    rec.log.clear();
    g.SetWhiteToMove(false);
    EXPECT_FALSE(g.WhiteToMove());
    g.SetCastlingAllowed(CastleSet{CanStillCastle::BlackQueenSide});
    EXPECT_EQ(g.CastlingAllowed().Bits(), 8);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking"})); // castling rights do not stop

    rec.log.clear();
    g.NewGame();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking"})); // and no repaint
    EXPECT_TRUE(g.WhiteToMove());
    EXPECT_EQ(g.EnPassant(), Square::None);
    EXPECT_EQ(g.CastlingAllowed(), AllCastlingRights);
}

} // namespace
