// Move generation order and scores, making and taking back moves, and positions outside the rules that
// the board can hand over.
#include "TestPositions.h"

#include "engine/ChessEngine.h"

#include <memory>
#include <vector>

namespace {

// The ply is read before generating because the generator fills the MoveStack slice for the
// current SearchPly. The copy outlives later generation, DoMove or LoadPosition calls on the same
// engine.
std::vector<ScoredMove> Generated(ChessEngine& engine, bool capturesOnly = false) {
    const int ply = engine.Position().SearchPly;
    capturesOnly ? engine.GenerateCaptures() : engine.GenerateMoves();
    return {engine.MoveStack + engine.MoveListStart[ply], engine.MoveStack + engine.MoveListEnd[ply]};
}

// UCI strings make the generation order comparable as a readable list.
std::vector<std::string> Texts(const std::vector<ScoredMove>& moves) {
    std::vector<std::string> texts;
    for (const ScoredMove& m : moves)
        texts.push_back(MoveToUci(m.move));
    return texts;
}

// Returns the first match as a pointer into the vector passed in, so it is valid only while that
// vector lives; returns nullptr when no move has that text.
const ScoredMove* Find(const std::vector<ScoredMove>& moves, const std::string& text) {
    for (const ScoredMove& m : moves)
        if (MoveToUci(m.move) == text)
            return &m;
    return nullptr;
}

TEST(MoveGeneration, InitialPositionInSquareAndDirectionOrder) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(StartPosition());
    const auto moves = Generated(*engine);
    // The expected list fixes the order: pawns from file a to h with the single step before the
    // double, then b1 before g1, then kingside before queenside castling. Both castling moves are
    // generated although blocked.
    const std::vector<std::string> expected = {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4",
                                               "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4",
                                               "b1a3", "b1c3", "g1f3", "g1h3", "e1g1", "e1c1"};
    EXPECT_EQ(Texts(moves), expected);
    EXPECT_EQ(MoveFlags(moves[0].move), MovePawn);
    EXPECT_EQ(MoveFlags(moves[1].move), MovePawn | MoveDoublePush);
    EXPECT_EQ(MoveFlags(moves[20].move), MoveCastle);
    // Legality comes only from DoMove returning true; each accepted move is undone before the next
    // is tried, so every move starts from the initial position.
    int legal = 0;
    for (const ScoredMove& m : moves)
        if (engine->DoMove(m.move)) {
            ++legal;
            engine->UndoMove();
        }
    // 20 is the 16 pawn moves plus the 4 knight moves.
    EXPECT_EQ(legal, 20); // both castling moves refused: the squares between are occupied
}

TEST(MoveGeneration, PromotionsOnTheLastRankOnly) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition("7k/P7/P7/8/8/8/8/K7 w - - 0 1"));
    const auto moves = Generated(*engine);
    std::vector<std::pair<int, int>> fromA7; // (promotion piece, flags)
    // Engine square 0 is a8 and squares run along each rank from a to h, rank 8 first, so square 8
    // is a7.
    for (const ScoredMove& m : moves)
        if (MoveFrom(m.move) == 8) {
            fromA7.emplace_back(MovePromotion(m.move), MoveFlags(m.move));
            // A promotion's score is 1000000 plus ten times its promotion value, so the four moves
            // score 1000010 to 1000040.
            EXPECT_EQ(m.score, 1000000 + 10 * MovePromotion(m.move));
        }
    EXPECT_EQ(fromA7, (std::vector<std::pair<int, int>>{{1, 48}, {2, 48}, {3, 48}, {4, 48}}));
    const ScoredMove* step = Find(moves, "a6a7");
    EXPECT_EQ(step, nullptr); // a7 is occupied
    // With a7 empty, a6a7 is a plain step: a7 is not the last rank, so there is no promotion and
    // the flags show only MovePawn.
    engine->LoadPosition(FenPosition("7k/8/P7/8/8/8/8/K7 w - - 0 1"));
    const auto afterStep = Generated(*engine);
    const ScoredMove* quiet = Find(afterStep, "a6a7");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(MoveFlags(quiet->move), MovePawn);
    EXPECT_EQ(MovePromotion(quiet->move), 0);
}

TEST(MoveGeneration, CaptureScoresVictimFirst) {
    auto engine = std::make_unique<ChessEngine>();
    // White pawn e5 may take d5 en passant or the queen on f6; the queen on h4 may take the pawn on h7.
    engine->LoadPosition(FenPosition("4k3/7p/5q2/3pP3/7Q/8/8/4K3 w - d6 0 1"));
    const auto moves = Generated(*engine);
    ASSERT_TRUE(Find(moves, "e5d6") && Find(moves, "e5f6") && Find(moves, "h4h7"));
    // The exact scores and the flag value are pinned. The en passant capture scores highest, pawn
    // takes queen next, and queen takes pawn scores below 1000000.
    EXPECT_EQ(Find(moves, "e5d6")->score, 1000060);
    EXPECT_EQ(MoveFlags(Find(moves, "e5d6")->move), 21);
    EXPECT_EQ(Find(moves, "e5f6")->score, 1000040);
    EXPECT_EQ(Find(moves, "h4h7")->score, 999996);
    // The capture generator: captures, en passant and steps onto the last rank, nothing quiet.
    EXPECT_EQ(Texts(Generated(*engine, true)), (std::vector<std::string>{"e5f6", "h4f6", "h4h7", "e5d6"}));
}

TEST(MoveGeneration, CapturesOnlyKeepsPromotionSteps) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition("1n5k/P7/8/8/8/8/8/K7 w - - 0 1"));
    // Captures onto b8 come before the straight steps onto a8, and each group is in increasing
    // promotion value.
    EXPECT_EQ(
        Texts(Generated(*engine, true)),
        (std::vector<std::string>{"a7b8n", "a7b8b", "a7b8r", "a7b8q", "a7a8n", "a7a8b", "a7a8r", "a7a8q"}));
}

TEST(MakeMove, CastlingThroughAnAttackedSquareIsRefusedUntouched) {
    auto engine = std::make_unique<ChessEngine>();
    // The Black rook on f8 attacks f1, which the king would cross.
    engine->LoadPosition(FenPosition("4kr2/8/8/8/8/8/8/4K2R w K - 0 1"));
    const EnginePosition before = engine->Position();
    // A refused move returns false and needs no UndoMove: the whole position, compared field by
    // field, is unchanged.
    EXPECT_FALSE(engine->DoMove(EncodeMove(EngineSquare("e1"), EngineSquare("g1"), 0, MoveCastle)));
    EXPECT_EQ(engine->Position(), before);
    EXPECT_TRUE(engine->CheckConsistency());
    // Without the attacker the same move is made and puts the rook on f1.
    engine->LoadPosition(FenPosition("4k3/8/8/8/8/8/8/4K2R w K - 0 1"));
    // Here the FEN grants only K, so after castling no rights remain.
    ASSERT_TRUE(engine->DoMove(EncodeMove(EngineSquare("e1"), EngineSquare("g1"), 0, MoveCastle)));
    EXPECT_EQ(engine->Position().SquarePiece[EngineSquare("f1")], EngineRook);
    EXPECT_EQ(engine->Position().SquareColor[EngineSquare("h1")], EngineEmpty);
    EXPECT_EQ(engine->Position().CastleRights, 0);
}

TEST(MakeMove, CapturingTheRookOnH8EndsThatRight) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
    // The move is built by hand with EncodeMove. Leaving h1 removes White's kingside right and
    // taking the rook on h8 removes Black's, leaving both queenside rights.
    ASSERT_TRUE(engine->DoMove(EncodeMove(EngineSquare("h1"), EngineSquare("h8"), 0, MoveCapture)));
    EXPECT_EQ(engine->Position().CastleRights, CastleWhiteQueenSide | CastleBlackQueenSide);
}

TEST(MakeMove, KingInCheckWithoutAKingIsFalse) {
    auto engine = std::make_unique<ChessEngine>();
    // Black has no king. The queen on a1 attacks a8 (square 0) along the file. Perft 23 is 20
    // queen moves (7 up the file, 6 along the rank up to the own king, 7 on the diagonal) plus 3
    // king moves.
    engine->LoadPosition(FenPosition("8/8/8/8/8/8/8/Q6K w - - 0 1"));
    EXPECT_FALSE(engine->KingInCheck(EngineBlack));
    EXPECT_TRUE(engine->SquareAttacked(0, EngineWhite));
    EXPECT_EQ(engine->Perft(1), 23u);
}

// DoMove and UndoMove of every move, legal or refused, two plies deep from every test position leave
// every field as it was.
class MakeUnmake : public ::testing::TestWithParam<NamedFen> {};

// Moves are taken from MoveStack by index, so the nested generation at the next ply must not
// overwrite this ply's slice. An ASSERT failure returns only from the current call, so the outer
// loops keep going.
void ExpectRestored(ChessEngine& engine, int depth) {
    const int ply = engine.Position().SearchPly;
    engine.GenerateMoves();
    for (int i = engine.MoveListStart[ply]; i < engine.MoveListEnd[ply]; ++i) {
        const EnginePosition before = engine.Position();
        const EngineMove m = engine.MoveStack[i].move;
        if (engine.DoMove(m)) {
            EXPECT_EQ(engine.Position().SearchPly, ply + 1);
            EXPECT_TRUE(engine.CheckConsistency());
            if (depth > 1)
                ExpectRestored(engine, depth - 1);
            engine.UndoMove();
        }
        // The snapshot is compared after every move, accepted or refused, so a refused DoMove must
        // also leave no trace.
        ASSERT_EQ(engine.Position(), before) << MoveToUci(m);
        ASSERT_TRUE(engine.CheckConsistency()) << MoveToUci(m);
    }
}

TEST_P(MakeUnmake, RestoresEveryField) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition(GetParam().fen));
    ExpectRestored(*engine, 2);
}

// The parameter names become test names, so they must be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Positions, MakeUnmake, ::testing::ValuesIn(VariedPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions the board's Position property can create although no game reaches them.
TEST(OutsideTheRules, PawnsOnTheirOwnLastRankHaveNoMove) {
    auto engine = std::make_unique<ChessEngine>();
    // A White pawn stands on a8 (square 0) and a Black pawn on h1 (square 63); neither may produce
    // a move. The king step switches the side so Black's pawn is checked too.
    engine->LoadPosition(FenPosition("P3k3/8/8/8/8/8/8/4K2p w - - 0 1"));
    for (const ScoredMove& m : Generated(*engine))
        EXPECT_NE(MoveFrom(m.move), 0) << MoveToUci(m.move);
    ASSERT_TRUE(engine->DoMove(EncodeMove(EngineSquare("e1"), EngineSquare("e2"), 0, 0)));
    for (const ScoredMove& m : Generated(*engine))
        EXPECT_NE(MoveFrom(m.move), 63) << MoveToUci(m.move);
    engine->UndoMove();
    EXPECT_TRUE(engine->CheckConsistency());
}

TEST(OutsideTheRules, CastlingNeedsKingAndRookAtHome) {
    auto engine = std::make_unique<ChessEngine>();
    // All rights claimed, but the White rooks have left and the Black king stands on d8.
    engine->LoadPosition(FenPosition("r2k3r/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1"));
    for (const ScoredMove& m : Generated(*engine))
        EXPECT_FALSE(MoveFlags(m.move) & MoveCastle) << MoveToUci(m.move);
    engine->LoadPosition(FenPosition("r2k3r/8/8/8/8/8/8/1R2K1R1 b KQkq - 0 1"));
    for (const ScoredMove& m : Generated(*engine))
        EXPECT_FALSE(MoveFlags(m.move) & MoveCastle) << MoveToUci(m.move);
}

TEST(OutsideTheRules, StrayEnPassantSquareMakesNoMove) {
    auto engine = std::make_unique<ChessEngine>();
    BoardPosition position = FenPosition("4k3/8/8/3P4/8/8/8/4K3 w - - 0 1");
    // Board values are 1-based and engine squares 0-based. With no Black pawn beside d5, every
    // target loads as given yet none yields an en passant move.
    for (int board = 1; board <= 64; ++board) {
        position.enPassant = board;
        engine->LoadPosition(position);
        EXPECT_EQ(engine->Position().EpSquare, board - 1);
        for (const ScoredMove& m : Generated(*engine))
            EXPECT_FALSE(MoveFlags(m.move) & MoveEnPassant) << MoveToUci(m.move);
    }
    // A value past 64, such as 200, loads as no en passant square.
    position.enPassant = 200;
    engine->LoadPosition(position);
    EXPECT_EQ(engine->Position().EpSquare, -1);
}

TEST(OutsideTheRules, UnknownLettersAreEmptySquares) {
    auto engine = std::make_unique<ChessEngine>();
    BoardPosition position = StartPosition();
    // 'C' on d5 and 'x' on e5 load as empty squares, and the counts that CheckConsistency verifies
    // stay in step.
    position.squares[27] = 'C';
    position.squares[28] = 'x';
    engine->LoadPosition(position);
    EXPECT_EQ(engine->Position().SquareColor[27], EngineEmpty);
    EXPECT_EQ(engine->Position().SquarePiece[27], EngineEmpty);
    EXPECT_EQ(engine->Position().SquareColor[28], EngineEmpty);
    EXPECT_TRUE(engine->CheckConsistency());
}

TEST(LoadPosition, BoardValuesBecomeEngineValues) {
    auto engine = std::make_unique<ChessEngine>();
    BoardPosition position = StartPosition();
    position.castling = 8;   // BlackQueenSide only
    position.enPassant = 20; // d6
    position.whiteToMove = false;
    engine->LoadPosition(position);
    const EnginePosition& p = engine->Position();
    // The castling value passes through unchanged, while the en passant value drops by one to the
    // 0-based square.
    EXPECT_EQ(p.CastleRights, 8);
    EXPECT_EQ(p.EpSquare, 19);
    EXPECT_EQ(p.SideToMove, EngineBlack);
    EXPECT_EQ(p.Opponent, EngineWhite);
    EXPECT_EQ(p.SearchPly, 0);
    EXPECT_EQ(p.SquarePiece[4], EngineKing);
    EXPECT_EQ(p.SquareColor[4], EngineBlack);
    EXPECT_EQ(p.SquarePiece[59], EngineQueen);
    EXPECT_EQ(p.SquareColor[59], EngineWhite);
    // Reading the position back gives the very BoardPosition that was loaded.
    EXPECT_EQ(engine->CurrentPosition(), position);
}

} // namespace
