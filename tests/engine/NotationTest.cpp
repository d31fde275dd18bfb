// FEN and UCI move text, as the front end and the tests use them.
#include "TestPositions.h"

#include "gamesearch/EngineNotation.h"

#include <memory>

namespace {

// Each position in VariedPositions is parsed, written back with FormatFen and parsed again; the
// two parses must compare equal, so every field ParseFen reads has to survive FormatFen.
TEST(Notation, FenRoundTrip) {
    for (const NamedFen& row : VariedPositions) {
        std::string error;
        auto position = ParseFen(row.fen, error);
        ASSERT_TRUE(position) << row.name << ": " << error;
        auto again = ParseFen(FormatFen(*position), error);
        ASSERT_TRUE(again) << FormatFen(*position);
        EXPECT_EQ(*again, *position) << row.name;
    }
}

// Each string must be refused and must leave a message in error; the empty string, a word in the
// half-move field and a slash after the eighth rank are refused as well as the commented rows.
TEST(Notation, BrokenFenRefused) {
    const char* broken[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",           // seven ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // nine squares
        "rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // unknown piece
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",  // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1",  // castling
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1", // en passant on the wrong rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - zero 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1",
    };
    for (const char* fen : broken) {
        std::string error;
        EXPECT_FALSE(ParseFen(fen, error)) << fen;
        EXPECT_FALSE(error.empty()) << fen;
    }
}

TEST(Notation, FenCountersAreRead) {
    struct Row {
        const char* fen;
        int quietPlies, moveNumber;
    };
    // Missing counters read as 0 quiet plies and move 1, and a move number as large as 123456789
    // must be read whole.
    for (const Row& r : {Row{"Q7/8/8/1K6/8/8/8/1k6 w - - 99 51", 99, 51},
                         Row{"Q7/8/8/1K6/8/8/8/1k6 w - - 7", 7, 1}, Row{"Q7/8/8/1K6/8/8/8/1k6 w - -", 0, 1},
                         Row{"Q7/8/8/1K6/8/8/8/1k6 b - - 0 123456789", 0, 123456789}}) {
        std::string error;
        // Both fields start at -1, so a counter that ParseFen leaves unwritten shows up as a
        // mismatch.
        FenCounters counters{-1, -1};
        ASSERT_TRUE(ParseFen(r.fen, error, &counters)) << r.fen << ": " << error;
        EXPECT_EQ(counters.quietPlies, r.quietPlies) << r.fen;
        EXPECT_EQ(counters.moveNumber, r.moveNumber) << r.fen;
    }
}

TEST(Notation, MovesByText) {
    auto engine = std::make_unique<ChessEngine>();
    // White may castle on both sides and the b7 pawn can take the a8 rook, so both castling text
    // and capture-promotion text are checked.
    engine->LoadPosition(FenPosition("r3k3/1P6/8/8/8/8/8/R3K2R w KQq - 0 1"));
    const EnginePosition before = engine->Position();
    auto castle = FindLegalMove(*engine, "e1g1");
    ASSERT_TRUE(castle);
    EXPECT_EQ(MoveFlags(*castle), MoveCastle);
    auto promotion = FindLegalMove(*engine, "b7a8r");
    ASSERT_TRUE(promotion);
    EXPECT_EQ(MovePromotion(*promotion), EngineRook);
    EXPECT_EQ(MoveToUci(*promotion), "b7a8r");
    // Refused here: a promotion with no piece letter, a promotion to a king, a square the king
    // cannot reach, trailing text, a file outside a to h, too little text and too much.
    for (const char* bad : {"b7a8", "b7a8k", "e1e3", "e1c1x", "i1a1", "e1", "", "e2e4e5"})
        EXPECT_FALSE(FindLegalMove(*engine, bad)) << bad;
    // Looking moves up must leave the loaded position unchanged.
    EXPECT_EQ(engine->Position(), before);
}

} // namespace
