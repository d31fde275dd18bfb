// The UCI program's search: position keys kept in step with the moves, the game's history making
// repetitions and the fifty-move rule draws, the transposition table, and mates found.
#include "TestPositions.h"

#include "engine/ChessEngine.h"
#include "gamesearch/EngineNotation.h"
#include "gamesearch/GameSearch.h"
#include "gamesearch/PositionKey.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every move of every line to `depth`: the key updated move by move equals the key computed afresh.
void WalkKeys(ChessEngine& engine, std::uint64_t key, int depth, int& checked) {
    ASSERT_EQ(key, KeyOf(engine.Position()));
    if (depth == 0)
        return;
    const int ply = engine.Position().SearchPly;
    engine.GenerateMoves();
    for (int i = engine.MoveListStart[ply]; i < engine.MoveListEnd[ply]; ++i) {
        const EngineMove m = engine.MoveStack[i].move;
        const MoveOrigin origin = OriginOf(engine.Position(), m);
        if (!engine.DoMove(m))
            continue;
        ++checked;
        WalkKeys(engine, KeyAfter(key, m, origin, engine.Position()), depth - 1, checked);
        engine.UndoMove();
    }
}

TEST(PositionKey, FollowsEveryKindOfMove) {
    // Castling both ways, en passant, promotions with and without capture, rooks taken at home.
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
        auto engine = std::make_unique<ChessEngine>();
        engine->LoadPosition(FenPosition(fen));
        int checked = 0;
        WalkKeys(*engine, KeyOf(engine->Position()), Sanitized ? 2 : 3, checked);
        // Two plies of the quieter positions make a few hundred moves, three plies thousands.
        EXPECT_GT(checked, Sanitized ? 150 : 1000) << fen;
    }
}

TEST(PositionKey, TellsSideCastlingAndEnPassantApart) {
    const BoardPosition start = StartPosition();
    auto key = [](BoardPosition p) {
        auto engine = std::make_unique<ChessEngine>();
        engine->LoadPosition(p);
        return KeyOf(engine->Position());
    };
    BoardPosition blackToMove = start, noCastling = start, enPassant = start;
    blackToMove.whiteToMove = false;
    noCastling.castling = 0;
    enPassant.enPassant = EngineSquare("e3") + 1;
    EXPECT_NE(key(start), key(blackToMove));
    EXPECT_NE(key(start), key(noCastling));
    EXPECT_NE(key(start), key(enPassant));
}

TEST(NullMove, PassesTheTurnAndTakesItBack) {
    auto engine = std::make_unique<ChessEngine>();
    const BoardPosition position =
        FenPosition("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    engine->LoadPosition(position);
    engine->DoNullMove();
    EXPECT_EQ(engine->Position().SideToMove, EngineBlack);
    EXPECT_EQ(engine->Position().EpSquare, -1);
    EXPECT_EQ(engine->Position().SearchPly, 1);
    engine->UndoNullMove();
    EXPECT_EQ(engine->CurrentPosition(), position);
    EXPECT_EQ(engine->Position().SearchPly, 0);
}

struct Outcome {
    EngineMove best = 0;
    int score = 0;
    int depth = 0;
};

Outcome SearchTo(const char* fen, const GameHistory& history, int depth,
                 TranspositionTable* shared = nullptr) {
    auto engine = std::make_unique<ChessEngine>();
    TranspositionTable own(1);
    GameSearch search(*engine, shared ? *shared : own);
    Outcome out;
    search.IterationDone = [&](const IterationReport& r) {
        out.score = r.score;
        out.depth = r.depth;
        return true;
    };
    out.best = search.Run(FenPosition(fen), history, depth);
    return out;
}

// White, a queen down, has one move back into a position the game has seen: the search takes the draw.
const char* const QueenDown = "6k1/8/8/8/8/q7/8/7K w - - 0 1";

TEST(GameSearch, ARepetitionOfTheGameIsADraw) {
    const Outcome lost = SearchTo(QueenDown, GameHistory{}, 4);
    EXPECT_LT(lost.score, -500);

    // The position after Kh1-g1 stood on the board four plies before that move would be made.
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition(QueenDown));
    engine->GenerateMoves();
    std::uint64_t afterKg1 = 0;
    for (int i = engine->MoveListStart[0]; i < engine->MoveListEnd[0]; ++i)
        if (MoveToUci(engine->MoveStack[i].move) == "h1g1" && engine->DoMove(engine->MoveStack[i].move)) {
            afterKg1 = KeyOf(engine->Position());
            engine->UndoMove();
        }
    ASSERT_NE(afterKg1, 0u) << "h1g1 must be legal here";
    GameHistory history;
    history.keys = {afterKg1, 1, 2};
    history.quietPlies = 3;
    const Outcome drawn = SearchTo(QueenDown, history, 4);
    EXPECT_EQ(MoveToUci(drawn.best), "h1g1");
    EXPECT_EQ(drawn.score, 0);

    // A capture or pawn move since then: no repetition.
    history.quietPlies = 2;
    EXPECT_LT(SearchTo(QueenDown, history, 4).score, -500);
}

TEST(GameSearch, TheFiftyMoveRuleIsADraw) {
    GameHistory history;
    history.quietPlies = 99;
    // Any king move is the hundredth quiet ply.
    EXPECT_EQ(SearchTo(QueenDown, history, 3).score, 0);
    history.quietPlies = 90;
    EXPECT_LT(SearchTo(QueenDown, history, 3).score, -500);
    // A mate on the hundredth quiet ply stands: the game ended before the draw could be claimed.
    history.quietPlies = 99;
    const Outcome mate = SearchTo("6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", history, 3);
    EXPECT_EQ(MoveToUci(mate.best), "a1a8");
    EXPECT_EQ(mate.score, EngineInfinity - 1);
}

TEST(GameSearch, FindsMatesAndPlaysTheMatingMove) {
    struct Row {
        const char* fen;
        const char* move;
        int plies; // mate in this many plies
    };
    for (const Row& r : {Row{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", 1},
                         Row{"k7/8/1K6/8/8/8/8/7R w - - 0 1", "h1h8", 1},
                         Row{"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "f6a6", 5}}) {
        const Outcome out = SearchTo(r.fen, GameHistory{}, 7);
        EXPECT_EQ(MoveToUci(out.best), r.move) << r.fen;
        EXPECT_EQ(out.score, EngineInfinity - r.plies) << r.fen;
    }
}

TEST(GameSearch, EndingsWithoutMatingMaterialAreNotAhead) {
    // A bishop or a knight alone cannot mate: no advantage, whatever the material count says.
    EXPECT_EQ(SearchTo("8/8/8/4k3/8/8/8/2B1K3 w - - 0 1", GameHistory{}, 4).score, 0);
    EXPECT_EQ(SearchTo("8/8/8/4k3/8/8/8/1N2K3 b - - 0 1", GameHistory{}, 4).score, 0);
    // A rook can.
    EXPECT_GT(SearchTo("8/8/8/4k3/8/8/8/R3K3 w - - 0 1", GameHistory{}, 4).score, 300);
}

TEST(GameSearch, BishopAndKnightDriveTheKingToTheBishopsCorner) {
    // Light-squared bishop (f1): the lone king is worse off near h1 than near a1, and both are worse than
    // the centre.
    const int rightCorner = SearchTo("8/8/8/8/8/4NK2/8/5B1k b - - 0 1", GameHistory{}, 1).score;
    const int wrongCorner = SearchTo("8/8/8/8/8/2KN4/8/k4B2 b - - 0 1", GameHistory{}, 1).score;
    const int centre = SearchTo("8/8/8/3k4/8/4NK2/8/5B2 b - - 0 1", GameHistory{}, 1).score;
    EXPECT_LT(rightCorner, wrongCorner);
    EXPECT_LT(wrongCorner, centre);
}

TEST(GameSearch, NoLegalMoveGivesNoMove) {
    EXPECT_EQ(SearchTo("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", GameHistory{}, 3).best, 0u);
}

TEST(TranspositionTable, FillsClearsAndKeepsTheDeeperEntry) {
    TranspositionTable table(1);
    EXPECT_EQ(table.Hashfull(), 0);
    const Outcome first = SearchTo("r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9",
                                   GameHistory{}, Sanitized ? 4 : 6, &table);
    EXPECT_GT(table.Hashfull(), 0);
    EXPECT_NE(first.best, 0u);
    table.Clear();
    EXPECT_EQ(table.Hashfull(), 0);

    table.Store(5, 77, 12, 8, BoundKind::Exact);
    table.Store(5 + (1u << 30), 78, 3, 2, BoundKind::Lower); // same slot, shallower: kept out
    ASSERT_NE(table.Probe(5), nullptr);
    EXPECT_EQ(table.Probe(5)->move, 77u);
    EXPECT_EQ(table.Probe(5 + (1u << 30)), nullptr);
    table.NewSearch(); // an older search's entry gives way
    table.Store(5 + (1u << 30), 78, 3, 2, BoundKind::Lower);
    EXPECT_EQ(table.Probe(5), nullptr);
    EXPECT_EQ(table.Probe(5 + (1u << 30))->score, 3);
}

} // namespace
