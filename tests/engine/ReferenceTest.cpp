// The fast engine against a literal rendering of its algorithms: the same move lists with the same
// scores, the same attack tests and evaluations, and searches with the same score, best line, history
// and node count.
#include "ReferenceEngine.h"
#include "TestPositions.h"

#include "engine/ChessEngine.h"

#include <memory>

namespace {

// Both engines live on the heap; ReferenceEngine alone holds a move stack and an EngineMaxPly by
// EngineMaxPly line table.
struct Pair {
    std::unique_ptr<ChessEngine> fast = std::make_unique<ChessEngine>();
    std::unique_ptr<ReferenceEngine> slow = std::make_unique<ReferenceEngine>();
};

// Compares each square's colour and piece, the side to move, castling rights, en passant square
// and ply. The first difference stops this helper.
void ExpectSamePosition(const ChessEngine& fast, const ReferenceEngine& slow) {
    const EnginePosition& p = fast.Position();
    for (int s = 0; s < 64; ++s) {
        ASSERT_EQ(p.SquareColor[s], slow.SquareColor[s]) << "square " << s;
        ASSERT_EQ(p.SquarePiece[s], slow.SquarePiece[s]) << "square " << s;
    }
    ASSERT_EQ(p.SideToMove, slow.SideToMove);
    ASSERT_EQ(p.CastleRights, slow.CastleRights);
    ASSERT_EQ(p.EpSquare, slow.EpSquare);
    ASSERT_EQ(p.SearchPly, slow.SearchPly);
}

// Walks the legal move tree to the given depth, comparing at every node.
void CompareTree(Pair& e, int depth) {
    ExpectSamePosition(*e.fast, *e.slow);
    // Every node checks both kings and all 128 square-and-side attack queries before the
    // evaluation.
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(e.fast->KingInCheck(side), e.slow->KingInCheck(side));
        for (int s = 0; s < 64; ++s)
            ASSERT_EQ(e.fast->SquareAttacked(s, side), e.slow->SquareAttacked(s, side))
                << s << " by " << side;
    }
    ASSERT_EQ(e.fast->Evaluate(), e.slow->Evaluate());
    const int ply = e.fast->Position().SearchPly;
    // The capture list is compared first. The full list is then generated over the same slots at
    // this ply and compared in the second pass, including where the next ply's list would start.
    e.fast->GenerateCaptures();
    e.slow->GenerateCaptures();
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(e.fast->MoveListEnd[ply] - e.fast->MoveListStart[ply],
                  e.slow->MoveListEnd[ply] - e.slow->MoveListStart[ply]);
        for (int i = 0; i < e.fast->MoveListEnd[ply] - e.fast->MoveListStart[ply]; ++i) {
            const ScoredMove& a = e.fast->MoveStack[e.fast->MoveListStart[ply] + i];
            const ScoredMove& b = e.slow->MoveStack[e.slow->MoveListStart[ply] + i];
            ASSERT_EQ(a.move, b.move) << MoveToUci(a.move) << " vs " << MoveToUci(b.move);
            ASSERT_EQ(a.score, b.score) << MoveToUci(a.move);
        }
        ASSERT_EQ(e.fast->MoveListStart[ply + 1], e.slow->MoveListStart[ply + 1]);
        if (pass == 0) {
            e.fast->GenerateMoves();
            e.slow->GenerateMoves();
        }
    }
    if (depth == 0)
        return;
    // Children come from the fast engine's full list, which the second pass proved identical in
    // order and score to the reference's.
    for (int i = e.fast->MoveListStart[ply]; i < e.fast->MoveListEnd[ply]; ++i) {
        const EngineMove m = e.fast->MoveStack[i].move;
        const bool made = e.fast->DoMove(m);
        ASSERT_EQ(made, e.slow->DoMove(m)) << MoveToUci(m);
        // A refused move must be refused by both engines and leave both positions unchanged.
        if (!made) {
            ExpectSamePosition(*e.fast, *e.slow);
            continue;
        }
        CompareTree(e, depth - 1);
        // Each child is taken back in both engines, and the positions are compared again before
        // the next sibling.
        e.fast->UndoMove();
        e.slow->UndoMove();
        ExpectSamePosition(*e.fast, *e.slow);
    }
}

class AgreesWithReference : public ::testing::TestWithParam<NamedFen> {};

TEST_P(AgreesWithReference, AlongTheMoveTree) {
    Pair e;
    const BoardPosition position = FenPosition(GetParam().fen);
    e.fast->LoadPosition(position);
    e.slow->LoadPosition(position);
    // Square values are built once from the root and not rebuilt during the walk, so evaluations
    // deeper in the tree use the root's tables in both engines.
    e.fast->PrepareSquareValues();
    e.slow->PrepareSquareValues();
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 6; ++k)
            for (int s = 0; s < 64; ++s)
                ASSERT_EQ(e.fast->SquareValues[c][k][s], e.slow->SquareValues[c][k][s]);
    // Quiet moves take their ordering score from the history table: give it some content.
    for (int from = 0; from < 64; ++from)
        for (int to = 0; to < 64; ++to)
            e.fast->HistoryScore[from][to] = e.slow->HistoryScore[from][to] = (from * 7 + to * 3) % 11;
    // Two plies of moves are made, and lists, attacks and evaluations are compared at all three
    // levels.
    CompareTree(e, 2);
}

TEST_P(AgreesWithReference, InSearchesOfEachDepth) {
    Pair e;
    const BoardPosition position = FenPosition(GetParam().fen);
    int lastScore = 0;
    // After a search, lastScore holds the score reported for the deepest iteration, which is what
    // the reference returns.
    e.fast->OnIterationDone = [&](ChessEngine&, int, int score) { lastScore = score; };
    // Each search starts from the best line the one before left, as in play.
    for (int depth = 1; depth <= (Sanitized ? 2 : 3); ++depth) {
        e.fast->FindBestMove(position, depth);
        const int slowScore = e.slow->FindBestMove(position, depth);
        ASSERT_EQ(lastScore, slowScore) << "depth " << depth;
        // Node counts must agree exactly, so both engines must order moves, cut off and extend at
        // the same nodes.
        ASSERT_EQ(e.fast->Nodes(), e.slow->nodes) << "depth " << depth;
        ASSERT_EQ(e.fast->PvLength[0], e.slow->PvLength[0]);
        // The whole of row 0 is compared, not only up to PvLength, so entries left beyond the
        // current line must also match.
        for (int j = 0; j < EngineMaxPly; ++j)
            ASSERT_EQ(e.fast->PrincipalVariation[0][j], e.slow->PrincipalVariation[0][j]) << "entry " << j;
        for (int from = 0; from < 64; ++from)
            for (int to = 0; to < 64; ++to)
                ASSERT_EQ(e.fast->HistoryScore[from][to], e.slow->HistoryScore[from][to]);
        // Both engines must end the search in the same position.
        ExpectSamePosition(*e.fast, *e.slow);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, AgreesWithReference, ::testing::ValuesIn(VariedPositions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
