// Standard algebraic notation: writing a move as PGN writes it, and reading what PGN writers write.
#include "board/rules/San.h"
#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// Uses EXPECT rather than ASSERT, so a FEN the game refuses is reported with its text while the
// case still runs on whatever game results.
ChessGame GameAt(const char* fen) {
    ChessGame g;
    EXPECT_EQ(g.SetFen(fen), FenError::None) << fen;
    return g;
}

struct SanCase {
    const char* name;
    const char* fen;
    // c.move points at the from square and c.move + 2 at the to square. c.move[4] is the promotion
    // letter, or the terminating '\0' for four letters.
    const char* move; // coordinates, with the promotion piece as a fifth letter
    const char* san;
};

void PrintTo(const SanCase& c, std::ostream* os) {
    *os << c.name;
}

class SanWrite : public testing::TestWithParam<SanCase> {};

TEST_P(SanWrite, AsPgnWritesIt) {
    const auto& c = GetParam();
    const ChessGame g = GameAt(c.fen);
    EXPECT_EQ(WriteSan(g, Sq(c.move), Sq(c.move + 2), c.move[4]), c.san);
}

// Every written move reads back as itself.
TEST_P(SanWrite, ReadsBackAsTheSameMove) {
    const auto& c = GetParam();
    const ChessGame g = GameAt(c.fen);
    // Reads the expected text back on the same game and expects the exact squares and promotion
    // letter it was written from.
    const SanMove m = ReadSan(g, c.san);
    EXPECT_EQ(m.Error, SanError::None);
    EXPECT_EQ(m.From, Sq(c.move));
    EXPECT_EQ(m.To, Sq(c.move + 2));
    EXPECT_EQ(m.Promotion, c.move[4]);
}

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Knights on b1 and f1 and rooks on a1 and a5 can each reach the same squares; three queens reach e1.
constexpr const char* Twins = "7k/8/8/R7/8/8/8/RN1K1N2 w - - 0 1";
// Queens on a1, h1 and h4 all reach e1. The one on a1 alone needs its file. The one on h4 shares
// its file with h1, so it needs its rank. The one on h1 shares its file with h4 and its rank with
// a1, so it needs both.
constexpr const char* Queens = "8/8/1k6/8/7Q/2K5/8/Q6Q w - - 0 1";

// In the Twins position, knights b1 and f1 both reach d2, but only f1 reaches g3. Rooks a1 and a5
// share a file, so their rank decides. In the pinned case, the g1 knight may not leave the line
// between the rook on h1 and the king on e1, so c1-e2 needs no letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SanWrite,
    testing::Values(SanCase{"PawnStep", Start, "e2e4", "e4"}, SanCase{"Knight", Start, "g1f3", "Nf3"},
                    SanCase{"PawnCapture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
                    SanCase{"EnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
                    SanCase{"DisambiguateByFile", Twins, "b1d2", "Nbd2"},
                    SanCase{"DisambiguateByRank", Twins, "a5a3", "R5a3"},
                    SanCase{"OtherRookByRank", Twins, "a1a3", "R1a3"},
                    SanCase{"NoNeedWhenOnlyOneReaches", Twins, "f1g3", "Ng3"},
                    SanCase{"DisambiguateByBoth", Queens, "h1e1", "Qh1e1"},
                    SanCase{"QueenByFile", Queens, "a1e1", "Qae1"},
                    SanCase{"QueenByRank", Queens, "h4e1", "Q4e1"},
                    SanCase{"PinnedTwinNeedsNoLetter", "k7/8/8/8/8/2n5/8/2N1K1Nr w - - 0 1", "c1e2", "Ne2"},
                    SanCase{"CastleShort", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
                    SanCase{"CastleLong", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
                    SanCase{"CastleWithCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
                    SanCase{"Check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
                    SanCase{"Mate", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8#"},
                    SanCase{"PromotionQueen", "8/P3k3/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", "a8=Q"},
                    SanCase{"PromotionCaptureCheck", "1r5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q", "axb8=Q+"},
                    SanCase{"BlackUnderPromotionCheck", "8/8/8/8/8/5K2/6p1/7k b - - 0 1", "g2g1n", "g1=N+"},
                    SanCase{"KnightPromotionCheck", "8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N+"},
                    SanCase{"BlackPawnCapture", "4k3/8/8/8/3p4/4P3/8/4K3 b - - 0 1", "d4e3", "dxe3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    const char* fen;
    const char* text;
    // The first four letters are the squares. A fifth letter gives the promotion in lower case,
    // even where the text wrote an upper-case piece.
    const char* move; // expected coordinates
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class SanRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SanRead, TakesWhatWritersWrite) {
    const auto& c = GetParam();
    const ChessGame g = GameAt(c.fen);
    const SanMove m = ReadSan(g, c.text);
    ASSERT_EQ(m.Error, SanError::None) << c.text;
    // Builds the coordinates from both square names and compares them with only the first four
    // letters of the expected move.
    EXPECT_EQ(SquareName(m.From) + SquareName(m.To), std::string(c.move, 4));
    EXPECT_EQ(m.Promotion, c.move[4]);
}

// Shows which extras the reader tolerates: missing or added check signs, judgement marks, zeros in
// castling, an "e.p." suffix, a missing '=', lower-case promotion letters, a from square with or
// without a dash, and plain coordinates. An upper-case B reads as a bishop, while a lower-case b
// reads as a pawn file.
INSTANTIATE_TEST_SUITE_P(
    Lenient, SanRead,
    testing::Values(ReadCase{"WithoutCheckSign", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8", "a1a8"},
                    ReadCase{"WithJudgement", Start, "Nf3!?", "g1f3"},
                    ReadCase{"CastleWithZeros", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1c1"},
                    ReadCase{"CastleWithCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "O-O+", "e1g1"},
                    ReadCase{"EnPassantMarked", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6e.p.", "e5d6"},
                    ReadCase{"PromotionWithoutEquals", "1r5k/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8Q+", "a7b8q"},
                    ReadCase{"PromotionLowerCase", "8/P3k3/8/8/8/8/8/4K3 w - - 0 1", "a8=n", "a7a8n"},
                    ReadCase{"LongNotation", Start, "Ng1-f3", "g1f3"},
                    ReadCase{"Coordinates", Start, "e2e4", "e2e4"},
                    ReadCase{"MoreThanNeeded", Twins, "Nb1d2", "b1d2"},
                    ReadCase{"BishopNotBFile", "4k3/8/8/8/8/1P6/8/2B1K3 w - - 0 1", "Bb2", "c1b2"},
                    ReadCase{"BFilePawn", "4k3/8/8/8/8/1P6/8/2B1K3 w - - 0 1", "b4", "b3b4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SanRead, RefusesWhatNoOrSeveralLegalMovesFit) {
    struct Row {
        const char* fen;
        const char* text;
        SanError error;
    };
    // "Qhe1" is ambiguous because h1 and h4 share the h file, and "Q1e1" because a1 and h1 share
    // rank 1. A pawn reaching a8 without a named piece, or naming a piece on a non-promotion, is
    // illegal. Empty text, an unknown letter and "--" are syntax errors.
    for (Row r : {Row{Start, "Nd4", SanError::Illegal}, Row{Start, "e5", SanError::Illegal},
                  Row{Start, "O-O", SanError::Illegal}, Row{Start, "Ke2", SanError::Illegal},
                  Row{Twins, "Nd2", SanError::Ambiguous}, Row{Twins, "Ra3", SanError::Ambiguous},
                  Row{Queens, "Qe1", SanError::Ambiguous}, Row{Queens, "Qhe1", SanError::Ambiguous},
                  Row{Queens, "Q1e1", SanError::Ambiguous},
                  Row{"8/P3k3/8/8/8/8/8/4K3 w - - 0 1", "a8", SanError::Illegal},
                  Row{Start, "e4=Q", SanError::Illegal}, Row{Start, "", SanError::Syntax},
                  Row{Start, "Zf3", SanError::Syntax}, Row{Start, "--", SanError::Syntax}})
        EXPECT_EQ(ReadSan(GameAt(r.fen), r.text).Error, r.error) << r.fen << " " << r.text;
}

// Every legal move of a few busy positions is written so that it reads back as itself.
TEST(SanRoundTrip, EveryLegalMoveReadsBackAsItself) {
    for (const char* fen :
         {Start, Twins, Queens, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
          "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"}) {
        const ChessGame g = GameAt(fen);
        // Squares are numbered 1 to 64 through ToSquare, and every pair is tried. Only the pairs
        // IsLegalMove accepts go further.
        for (int from = 1; from <= 64; ++from)
            for (int to = 1; to <= 64; ++to) {
                if (!g.IsLegalMove(ToSquare(from), ToSquare(to)))
                    continue;
                // A promotion is written and read once for each piece letter. Any other move is
                // written once, with '\0'.
                for (char promotion : g.IsPromotion(ToSquare(from), ToSquare(to)) ? std::string("qrbn")
                                                                                  : std::string(1, '\0')) {
                    const std::string san = WriteSan(g, ToSquare(from), ToSquare(to), promotion);
                    const SanMove m = ReadSan(g, san);
                    EXPECT_EQ(m.Error, SanError::None) << fen << " " << san;
                    EXPECT_EQ(m.From, ToSquare(from)) << fen << " " << san;
                    EXPECT_EQ(m.To, ToSquare(to)) << fen << " " << san;
                    EXPECT_EQ(m.Promotion, promotion) << fen << " " << san;
                }
            }
    }
}

} // namespace
