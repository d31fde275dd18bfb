// Move generation, making and taking back checked against the published perft counts of the standard
// test positions. Deeper counts run in bench/.
#include "TestPositions.h"

#include "engine/ChessEngine.h"
#include "gamesearch/EngineNotation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One perft case: the number of leaf nodes reached by every legal move sequence of depth plies
// from fen.
struct PerftRow {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
    bool deep = false; // hundreds of thousands of nodes or more: left to the Release build, too slow under
                       // sanitizers
};

// Each position has a shallow row that runs in every build, and its deep row checks the larger
// count. The mirrored Position4 rows swap the colours and put black to move, and must give the
// same counts as Position4.
const PerftRow PerftRows[] = {
    {"Start1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 20},
    {"Start4", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
    {"Start5", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609, true},
    {"Kiwipete3", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"Kiwipete4", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603, true},
    {"Position3Depth4", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
    {"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624, true},
    {"Position4Depth3", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
    {"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333, true},
    {"Position4MirroredDepth3", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
    {"Position4Mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333,
     true},
    {"Position5Depth3", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487, true},
    {"Position6Depth3", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    {"Position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594,
     true},
};

// GoogleTest uses this to print a row by its name in failure messages, rather than as raw bytes.
void PrintTo(const PerftRow& row, std::ostream* out) {
    *out << row.name;
}

class Perft : public ::testing::TestWithParam<PerftRow> {};

TEST_P(Perft, MatchesPublishedCount) {
    const PerftRow& row = GetParam();
    // Deep rows are skipped when Sanitized is set, while their shallow rows still run.
    if (row.deep && Sanitized)
        GTEST_SKIP() << "counted in the Release build";
    std::string error;
    auto position = ParseFen(row.fen, error);
    ASSERT_TRUE(position) << error;
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(*position);
    // The count must match exactly. Any difference means move generation, making or taking back
    // disagrees with the published tree at some node.
    EXPECT_EQ(engine->Perft(row.depth), row.nodes);
    // Counting takes every move back: the position is the one loaded.
    EXPECT_EQ(engine->CurrentPosition(), *position);
    // The engine's own CheckConsistency must also hold after the whole sequence of making and
    // taking back moves.
    EXPECT_TRUE(engine->CheckConsistency());
}

// Test names come from row.name, so a failure reads, for example, as
// StandardPositions/Perft.MatchesPublishedCount/Kiwipete3.
INSTANTIATE_TEST_SUITE_P(StandardPositions, Perft, ::testing::ValuesIn(PerftRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
