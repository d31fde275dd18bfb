// Reading and writing moves in German notation, one named position per row.
#include "board/rules/GermanNotation.h"

#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

struct Position {
    const char* fen; // placement only
    bool whiteToMove;
    const char* castling;  // as in FEN: "KQkq", "-"
    const char* enPassant; // "d6", or "-" for none
};

// Builds a game by calling the setters in the order placement, side to move, castling rights and
// en-passant square. Placement expands each FEN digit into that many blanks, giving 64 letters
// from a8, and Rights includes one castling right per letter it knows. The game is returned by
// value, so each test works on its own copy.
ChessGame Game(const Position& s) {
    ChessGame g;
    g.SetPosition(Placement(s.fen));
    g.SetWhiteToMove(s.whiteToMove);
    g.SetCastlingAllowed(Rights(s.castling));
    g.SetEnPassant(Sq(s.enPassant));
    return g;
}

// The opening position, with all four castling rights and no en-passant square.
constexpr Position kStart{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", true, "KQkq", "-"};
// Both sides may castle, except White to the long side (the knight on b1 stands between); White's
// knights on b1 and f3 both reach d2.
constexpr Position kCastle{"r3k2r/pppq1ppp/8/8/8/5N2/PPP2PPP/RN2K2R", true, "KQkq", "-"};
// The same placement as kCastle with Black to move, for the black castling cases and for writing
// 0-0-0.
constexpr Position kCastleBlack{"r3k2r/pppq1ppp/8/8/8/5N2/PPP2PPP/RN2K2R", false, "KQkq", "-"};
// Kings and rooks only.
constexpr Position kBare{"r3k2r/8/8/8/8/8/8/R3K2R", true, "KQkq", "-"};
// Pawns on c4 and e4 both take d5; an en-passant capture on f6 is open.
constexpr Position kPawns{"4k3/8/8/3p1pP1/2P1P3/8/8/4K3", true, "-", "f6"};
// A white pawn on b7 promotes by moving to b8 or taking on a8; Black's on g2 the same way.
constexpr Position kPromote{"r3k3/1P6/8/8/8/8/6p1/4K2R", true, "-", "-"};
// kPromote with Black to move: the g2 pawn promotes on g1 or by taking the rook on h1.
constexpr Position kPromoteBlack{"r3k3/1P6/8/8/8/8/6p1/4K2R", false, "-", "-"};
// Rooks on a1 and a5 both reach a3.
constexpr Position kRooks{"4k3/8/8/R7/8/8/8/R3K3", true, "-", "-"};
// Knights on b3, f3 and f5 all reach d4: the one on f3 needs both its file and its rank.
constexpr Position kKnights{"4k3/8/8/5N2/8/1N3N2/8/4K3", true, "-", "-"};
// Three white queens reach e4: the ones on a4 and h4 along the rank, the one on e1 along the file.
constexpr Position kQueens{"4k3/8/8/8/Q6Q/8/8/4Q1K1", true, "-", "-"};
// White in check from the rook on e8: only moves that answer it are legal.
constexpr Position kCheck{"4r1k1/8/8/8/8/8/3N4/4K3", true, "-", "-"};

// One reading case: entry goes to ReadGermanMove on the game built from setup. When move is empty
// a refusal is expected, and reason only has to occur somewhere inside TypedMove::Reason, so a
// fragment such as "Lange Rochade" matches the longer message.
struct ReadCase {
    const char* name;
    Position setup;
    const char* entry;
    const char* move;   // "e2e4", "b7b8r"; empty when the entry must be refused
    const char* reason; // a part of the refusal's reason
};

// gtest prints a parameter through this in test names and failures; quoting the entry keeps blanks
// visible, as in " S f3 ".
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name << " '" << c.entry << "'";
}

class ReadMove : public testing::TestWithParam<ReadCase> {};

// On success the move is rebuilt as from, to and an optional promotion letter and compared with
// the expected text, and IsLegalMove is asked as well, so a result with the right squares but an
// illegal move still fails. On refusal the squares that were read are printed, and the reason is
// found by substring search.
TEST_P(ReadMove, GivesTheMoveOrTheReason) {
    const ReadCase& c = GetParam();
    const ChessGame g = Game(c.setup);
    const std::string before = g.Position();
    const TypedMove m = ReadGermanMove(g, c.entry);
    // Reading must leave the position string exactly as it was before the call.
    EXPECT_EQ(g.Position(), before);
    // Tests for an empty expected move: the first character of "" is the terminating zero.
    if (*c.move) {
        ASSERT_TRUE(m.IsMove()) << m.Reason;
        std::string got = SquareName(m.From) + SquareName(m.To);
        // Promotion is zero when absent, so "b8" with no letter is expected as "b7b8" and not
        // "b7b8q" (the "left to the board" case).
        if (m.Promotion)
            got += m.Promotion;
        EXPECT_EQ(got, c.move);
        EXPECT_TRUE(g.IsLegalMove(m.From, m.To));
    } else {
        // Prints the squares of a wrongly accepted entry, so the failure shows what the reader
        // made of it.
        EXPECT_FALSE(m.IsMove()) << "read as " << SquareName(m.From) << SquareName(m.To);
        EXPECT_NE(m.Reason.find(c.reason), std::string::npos) << m.Reason;
    }
}

// Entries use German letters (S knight, D queen, T rook, L bishop), also in lower case; blanks and
// a check sign are skipped, and coordinates with or without a hyphen are read. A twin is picked
// out by its file, its rank or its full square. "Sxe5" is a refusal because nothing stands on e5.
INSTANTIATE_TEST_SUITE_P(Legal, ReadMove,
                         testing::Values(ReadCase{"pawn push", kStart, "e4", "e2e4", ""},
                                         ReadCase{"pawn single step", kStart, "e3", "e2e3", ""},
                                         ReadCase{"knight", kStart, "Sf3", "g1f3", ""},
                                         ReadCase{"knight lower case", kStart, "sc3", "b1c3", ""},
                                         ReadCase{"check mark ignored", kStart, "Sf3+", "g1f3", ""},
                                         ReadCase{"blanks ignored", kStart, " S f3 ", "g1f3", ""},
                                         ReadCase{"coordinates", kStart, "g1f3", "g1f3", ""},
                                         ReadCase{"coordinates with hyphen", kStart, "e2-e4", "e2e4", ""},
                                         ReadCase{"long form with piece", kStart, "Sg1-f3", "g1f3", ""},
                                         ReadCase{"pawn capture", kPawns, "cxd5", "c4d5", ""},
                                         ReadCase{"pawn capture with colon", kPawns, "e:d5", "e4d5", ""},
                                         ReadCase{"pawn capture without sign", kPawns, "ed5", "e4d5", ""},
                                         ReadCase{"en passant", kPawns, "gxf6", "g5f6", ""},
                                         ReadCase{"knight told by file", kCastle, "Sbd2", "b1d2", ""},
                                         ReadCase{"knight told by square", kCastle, "Sf3d2", "f3d2", ""},
                                         ReadCase{"queen told by file", kQueens, "Dee4", "e1e4", ""},
                                         ReadCase{"queen told by square", kQueens, "Dh4e4", "h4e4", ""},
                                         ReadCase{"capture", kCastle, "Sxe5", "", "nichts zu schlagen"},
                                         ReadCase{"answer to check", kCheck, "Se4", "d2e4", ""},
                                         ReadCase{"rook told by rank", kRooks, "T5a3", "a5a3", ""},
                                         ReadCase{"knight told by file and rank", kKnights, "Sf3d4", "f3d4",
                                                  ""},
                                         ReadCase{"knight told by rank", kKnights, "S5d4", "f5d4", ""}));

// Castling is read with zeros or the letter O, with or without hyphens, and "Kg1" is read as
// castling too. Each refusal names the short or the long side. "right lost" builds kBare's
// placement inline with White's queen-side right left out.
INSTANTIATE_TEST_SUITE_P(
    Castling, ReadMove,
    testing::Values(
        ReadCase{"short", kCastle, "0-0", "e1g1", ""}, ReadCase{"long", kBare, "0-0-0", "e1c1", ""},
        ReadCase{"letter O", kCastle, "O-O", "e1g1", ""}, ReadCase{"no hyphens", kBare, "000", "e1c1", ""},
        ReadCase{"black short", kCastleBlack, "0-0", "e8g8", ""},
        ReadCase{"black long", kCastleBlack, "0-0-0", "e8c8", ""},
        ReadCase{"king steps as castling", kCastle, "Kg1", "e1g1", ""},
        ReadCase{"blocked", kStart, "0-0", "", "Kurze Rochade ist jetzt nicht erlaubt"},
        ReadCase{"long blocked by knight", kCastle, "0-0-0", "", "Lange Rochade ist jetzt nicht erlaubt"},
        ReadCase{"right lost", {kBare.fen, true, "Kkq", "-"}, "0-0-0", "", "Lange Rochade"},
        ReadCase{"out of check", kCheck, "0-0", "", "Kurze Rochade"}));

// Entries name the piece with a German letter, with or without "=", but the expected move ends in
// the English q, r, b or n. A coordinate entry takes either alphabet, and K is refused as an
// unknown entry.
INSTANTIATE_TEST_SUITE_P(
    Promotions, ReadMove,
    testing::Values(ReadCase{"queen named", kPromote, "b8=D", "b7b8q", ""},
                    ReadCase{"rook named", kPromote, "b8=T", "b7b8r", ""},
                    ReadCase{"bishop without equals", kPromote, "b8L", "b7b8b", ""},
                    ReadCase{"knight with capture", kPromote, "bxa8=S", "b7a8n", ""},
                    ReadCase{"left to the board", kPromote, "b8", "b7b8", ""},
                    ReadCase{"coordinates, English letter", kPromote, "b7b8n", "b7b8n", ""},
                    ReadCase{"coordinates, German letter", kPromote, "b7b8=T", "b7b8r", ""},
                    ReadCase{"black", kPromoteBlack, "g1=D", "g2g1q", ""},
                    ReadCase{"black takes a rook", kPromoteBlack, "gxh1=S+", "g2h1n", ""},
                    ReadCase{"not a promotion", kStart, "e4=D", "", "umgewandelt"},
                    ReadCase{"coordinates, not a promotion", kStart, "e2e4q", "", "keine Umwandlung"},
                    ReadCase{"unknown piece", kPromote, "b8=K", "", "Unbekannte Eingabe"}));

// An ambiguous entry is refused with every candidate listed, in the a8-first order of the
// placement string: f3 before b1, and a4, h4 before e1. A rank or file hint that still leaves two
// pieces ("D4e4", "Sfd4") lists the two that remain.
INSTANTIATE_TEST_SUITE_P(
    Ambiguous, ReadMove,
    testing::Values(ReadCase{"two knights", kCastle, "Sd2", "", "Springer auf f3 und b1 können nach d2"},
                    ReadCase{"two pawns take", kPawns, "d5", "", "Bauern auf c4 und e4"},
                    ReadCase{"three queens", kQueens, "De4", "", "Damen auf a4, h4 und e1"},
                    ReadCase{"rank leaves two", kQueens, "D4e4", "", "Damen auf a4 und h4"},
                    ReadCase{"two rooks on a file", kRooks, "Ta3", "", "Türme auf a5 und a1"},
                    ReadCase{"file leaves two", kKnights, "Sfd4", "", "Springer auf f5 und f3"}));

// Refusals cover a blank entry, unknown text, a missing target square, and a piece type that is
// present but cannot reach versus one the side does not have at all. They also cover coordinates
// from an empty square or the opponent's piece, "f6" for an en-passant capture whose reason
// suggests "gxf6", a capture sign onto an empty square, and a capture from the wrong file.
INSTANTIATE_TEST_SUITE_P(
    Illegal, ReadMove,
    testing::Values(ReadCase{"empty", kStart, "  ", "", "Kein Zug eingegeben"},
                    ReadCase{"nonsense", kStart, "hallo", "", "Unbekannte Eingabe"},
                    ReadCase{"no target", kStart, "S", "", "Zielfeld fehlt"},
                    ReadCase{"knight cannot reach", kStart, "Sd4", "", "Kein weißer Springer kann nach d4"},
                    ReadCase{"no queen", kPromote, "Dd4", "", "Weiß hat keine Dame"},
                    ReadCase{"no knight", kPromote, "Sd4", "", "Weiß hat keinen Springer"},
                    ReadCase{"queen blocked", kStart, "Dd3", "", "Keine weiße Dame kann"},
                    ReadCase{"pawn three steps", kStart, "e5", "", "Kein weißer Bauer"},
                    ReadCase{"knight leaves the check", kCheck, "Sf3", "", "Kein weißer Springer"},
                    ReadCase{"empty square", kStart, "e4e5", "", "Auf e4 steht keine Figur"},
                    ReadCase{"opponent's piece", kStart, "e7e5", "", "schwarze Figur, Weiß ist am Zug"},
                    ReadCase{"coordinates illegal", kStart, "g1g3", "",
                             "Springer g1 nach g3 ist nicht erlaubt"},
                    ReadCase{"black's turn", kCastleBlack, "Sd2", "", "Schwarz hat keinen Springer"},
                    ReadCase{"pawn capture without file", kPawns, "f6", "", "etwa gxf6"},
                    ReadCase{"capture sign on empty", kStart, "exe4", "", "Auf e4 steht nichts zu schlagen"},
                    ReadCase{"wrong file for capture", kPawns, "axd5", "", "Kein weißer Bauer"}));

// move has four letters, or five when a fifth English letter names the promotion piece.
struct WriteCase {
    const char* name;
    Position setup;
    const char* move; // "e2e4", "b7b8r"
    const char* written;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteMove : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteMove, AsAPlayerWritesIt) {
    const WriteCase& c = GetParam();
    const ChessGame g = Game(c.setup);
    const std::string move = c.move;
    // A four-letter move passes '\0'; "promotion to the queen" still expects "=D", so the writer
    // chooses the queen then.
    const char promotion = move.size() == 5 ? move[4] : '\0';
    // c.move + 2 points at the target square's two letters.
    EXPECT_EQ(WriteGermanMove(g, Sq(c.move), Sq(c.move + 2), promotion), c.written);
}

// Expected writing: x marks a capture, en passant included, and + and # mark check and mate. A
// twin is told apart by file when that suffices ("Dhe4+"), by rank when the twins share the file
// ("T1a3"), and by full square when neither alone suffices ("Sf3d4"). Castling is written with
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteMove,
    testing::Values(WriteCase{"pawn", kStart, "e2e4", "e4"}, WriteCase{"knight", kStart, "g1f3", "Sf3"},
                    WriteCase{"pawn capture", kPawns, "c4d5", "cxd5"},
                    WriteCase{"en passant", kPawns, "g5f6", "gxf6"},
                    WriteCase{"twin by file", kCastle, "f3d2", "Sfd2"},
                    WriteCase{"twins on the rank", kQueens, "h4e4", "Dhe4+"},
                    WriteCase{"twins on other files", kQueens, "e1e4", "Dee4+"},
                    WriteCase{"twin on the same file", kRooks, "a1a3", "T1a3"},
                    WriteCase{"twins on file and rank", kKnights, "f3d4", "Sf3d4"},
                    WriteCase{"short castling", kCastle, "e1g1", "0-0"},
                    WriteCase{"long castling", kCastleBlack, "e8c8", "0-0-0"},
                    WriteCase{"promotion to the queen", kPromote, "b7b8", "b8=D+"},
                    WriteCase{"promotion to a knight", kPromote, "b7a8n", "bxa8=S"},
                    WriteCase{"black promotion check", kPromoteBlack, "g2h1q", "gxh1=D+"},
                    WriteCase{"mate", {"6k1/5ppp/8/8/8/8/8/R5K1", true, "-", "-"}, "a1a8", "Ta8#"},
                    WriteCase{"scholar's mate",
                              {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR", true, "KQkq", "-"},
                              "h5f7",
                              "Dxf7#"}));

// Whatever is written is read back as the same move, for every legal move of varied positions.
TEST(GermanNotationRoundTrip, EveryLegalMoveReadsBackAsItself) {
    // Covers every named position above, including ones with castling, en passant, promotions,
    // twins and a check.
    for (const Position& s : {kStart, kBare, kCastle, kCastleBlack, kPawns, kPromote, kPromoteBlack, kQueens,
                              kRooks, kKnights, kCheck}) {
        const ChessGame g = Game(s);
        int moves = 0;
        // Squares are numbered 1 to 64 through ToSquare, and all 4096 pairs are tried; illegal
        // ones are skipped.
        for (int f = 1; f <= 64; ++f)
            for (int t = 1; t <= 64; ++t) {
                if (!g.IsLegalMove(ToSquare(f), ToSquare(t)))
                    continue;
                // A promotion is written once for each of the four pieces. Any other move runs
                // once through the one-letter string "-", which the next line maps to '\0'.
                for (char promotion : std::string(g.IsPromotion(ToSquare(f), ToSquare(t)) ? "qrbn" : "-")) {
                    const char p = promotion == '-' ? '\0' : promotion;
                    // Writing and reading use the same unchanged game, so the text must name
                    // exactly this move in this position.
                    const std::string written = WriteGermanMove(g, ToSquare(f), ToSquare(t), p);
                    const TypedMove m = ReadGermanMove(g, written);
                    ASSERT_TRUE(m.IsMove()) << s.fen << " " << written << ": " << m.Reason;
                    EXPECT_EQ(m.From, ToSquare(f)) << s.fen << " " << written;
                    EXPECT_EQ(m.To, ToSquare(t)) << s.fen << " " << written;
                    // A written promotion always names its piece.
                    EXPECT_EQ(m.Promotion, p == '\0' && g.IsPromotion(ToSquare(f), ToSquare(t)) ? 'q' : p)
                        << s.fen << " " << written;
                    ++moves;
                }
            }
        // Fails a setup with no legal move at all, which would otherwise pass without checking
        // anything.
        EXPECT_GT(moves, 0) << s.fen;
    }
}

} // namespace
