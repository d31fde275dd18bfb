// The board engine's built-in search: mate and stalemate scores, ordering ties, the best line, limits and
// stopping.
#include "TestPositions.h"

#include "bench/EngineBenchPositions.h"
#include "engine/ChessEngine.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

struct SearchResult {
    EngineMove move;
    int score;
    std::uint64_t nodes;
};

SearchResult Search(ChessEngine& engine, const std::string& fen, int depth) {
    int score = 0;
    engine.OnIterationDone = [&](ChessEngine&, int, int s) { score = s; };
    engine.FindBestMove(FenPosition(fen), depth);
    return {engine.BestMove(), score, engine.Nodes()};
}

TEST(Search, MateInOneAtDepthOne) {
    auto engine = std::make_unique<ChessEngine>();
    const SearchResult r = Search(*engine, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1);
    EXPECT_EQ(MoveToUci(r.move), "a1a8");
    EXPECT_EQ(r.score, 9999);
}

TEST(Search, MoveAllowingMateInOneScoresMinus9998) {
    auto engine = std::make_unique<ChessEngine>();
    // Black can only push the a-pawn; either push allows Rh8 mate.
    const SearchResult r = Search(*engine, "k7/p1K5/8/8/8/4B3/8/7R b - - 0 1", 2);
    EXPECT_EQ(r.score, -9998);
    EXPECT_EQ(MoveFrom(r.move), EngineSquare("a7"));
}

TEST(Search, StalemateSeenByAlphaBetaOnly) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition("7k/8/5Q1K/8/8/8/8/8 w - - 0 1"));
    engine->PrepareSquareValues();
    ASSERT_TRUE(engine->DoMove(EncodeMove(EngineSquare("f6"), EngineSquare("f7"), 0,
                                          0))); // Qf6-f7: Black has no move and is not in check
    // Below the horizon (a depth-1 search of the move) Black stands on its evaluation ...
    const int evaluation = engine->Evaluate();
    EXPECT_LT(evaluation, -800);
    EXPECT_EQ(engine->CaptureSearch(-EngineInfinity, EngineInfinity), evaluation);
    // ... one ply more (depth 2) recognises the stalemate.
    EXPECT_EQ(engine->AlphaBeta(-EngineInfinity, EngineInfinity, 1), 0);
}

TEST(Search, PromotionStepFoundBelowTheHorizon) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition("7k/P7/8/8/8/8/8/K7 w - - 0 1"));
    engine->PrepareSquareValues();
    const int standing = engine->Evaluate();
    EXPECT_GT(engine->CaptureSearch(-EngineInfinity, EngineInfinity), standing + 500);
    EXPECT_EQ(MoveToUci(engine->PrincipalVariation[0][0]), "a7a8q");
}

TEST(Search, EqualScoresPickedEarliestStandingFirst) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(StartPosition());
    engine->HistoryScore[50][42] = 5; // C: c2-c3
    engine->MoveListEnd[0] = engine->MoveListStart[0];
    engine->AddMove(48, 40, MovePawn); // A: a2-a3, score 0
    engine->AddMove(49, 41, MovePawn); // B: b2-b3, score 0
    engine->AddMove(50, 42, MovePawn); // C
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        engine->PickNextMove(i);
        order.push_back(MoveToUci(engine->MoveStack[i].move));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c2c3", "b2b3", "a2a3"}));
}

TEST(Search, MarkPvMoveRaisesThePreviousLinesMove) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(StartPosition());
    engine->PrincipalVariation[0][0] = EncodeMove(EngineSquare("g1"), EngineSquare("f3"), 0, 0);
    engine->GenerateMoves();
    engine->MarkPvMove();
    EXPECT_TRUE(engine->TrackingPv);
    EXPECT_EQ(engine->MoveStack[18].score, 10000000);
    engine->PrincipalVariation[0][0] =
        EncodeMove(EngineSquare("g1"), EngineSquare("g3"), 0, 0); // not a move here: the line is lost
    engine->GenerateMoves();
    engine->MarkPvMove();
    EXPECT_FALSE(engine->TrackingPv);
}

class RepeatedSearch : public ::testing::TestWithParam<NamedFen> {};

TEST_P(RepeatedSearch, SameStartSameMoveAndNodes) {
    // Two engines with the same leftover line (none) and the same depth, then a second search each,
    // starting from the line the first left.
    auto first = std::make_unique<ChessEngine>();
    auto second = std::make_unique<ChessEngine>();
    for (int round = 0; round < 2; ++round) {
        const SearchResult a = Search(*first, GetParam().fen, Sanitized ? 2 : 3);
        const SearchResult b = Search(*second, GetParam().fen, Sanitized ? 2 : 3);
        EXPECT_EQ(a.move, b.move);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(first->Position(), second->Position());
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, RepeatedSearch, ::testing::ValuesIn(VariedPositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Search, NoLegalMoveLeavesTheLineAsItWas) {
    auto engine = std::make_unique<ChessEngine>();
    Search(*engine, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2);
    const EngineMove before = engine->BestMove();
    const SearchResult mated = Search(*engine, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 3);
    EXPECT_EQ(mated.move, before);
    // A fresh engine has never found a move: a8-a8.
    auto fresh = std::make_unique<ChessEngine>();
    EXPECT_EQ(Search(*fresh, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 2).move, 0u);
}

TEST(Search, LineAtThePlyLimitStopsWithTheEvaluation) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(StartPosition());
    engine->PrepareSquareValues();
    // Knights out and back until 61 plies are made.
    const EngineMove shuffle[4] = {EncodeMove(EngineSquare("g1"), EngineSquare("f3"), 0, 0),
                                   EncodeMove(EngineSquare("g8"), EngineSquare("f6"), 0, 0),
                                   EncodeMove(EngineSquare("f3"), EngineSquare("g1"), 0, 0),
                                   EncodeMove(EngineSquare("f6"), EngineSquare("g8"), 0, 0)};
    for (int ply = 0; ply < 61; ++ply)
        ASSERT_TRUE(engine->DoMove(shuffle[ply % 4]));
    engine->TrackingPv = false;
    const int score = engine->AlphaBeta(-EngineInfinity, EngineInfinity, 6);
    EXPECT_GT(score, -EngineInfinity);
    EXPECT_LT(score, EngineInfinity);
    EXPECT_EQ(engine->Position().SearchPly, 61);
    EXPECT_TRUE(engine->CheckConsistency());
    for (int ply = 0; ply < 61; ++ply)
        engine->UndoMove();
    EXPECT_EQ(engine->CurrentPosition(), StartPosition());
}

TEST(Search, StopEndsTheSearchWithoutAnIteration) {
    auto engine = std::make_unique<ChessEngine>();
    std::atomic<int> iterations{0};
    engine->OnIterationDone = [&](ChessEngine&, int, int) { ++iterations; };
    engine->StopRequested = true;
    engine->FindBestMove(StartPosition(), 8);
    EXPECT_EQ(iterations, 0);
    EXPECT_EQ(engine->BestMove(), 0u);
    // A stop from another thread ends a search that would otherwise run very long.
    engine->StopRequested = false;
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        while (iterations < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->StopRequested = true;
        done = true;
    });
    engine->FindBestMove(FenPosition(VariedPositions[1].fen), 60);
    stopper.join();
    EXPECT_TRUE(done);
    EXPECT_LT(iterations, 60);
}

// The engine is deterministic: the node total of bench_engine's positions at a fixed depth changes only
// when the search's behaviour does. A change that is meant to change it records the new totals here.
TEST(Search, NodeTotalOfTheBenchPositionsIsRecorded) {
    struct Row {
        int depth;
        std::uint64_t total;
    };
    // bench_engine's closing line at depth 6 reads 19,049,705.
    for (Row r : {Row{3, 139853}, Row{4, 650273}, Row{5, 3905214}}) {
        if (Sanitized && r.depth > 4)
            continue;
        std::uint64_t total = 0;
        for (const EngineBenchPosition& position : EngineBenchPositions) {
            auto engine = std::make_unique<ChessEngine>();
            engine->FindBestMove(FenPosition(position.fen), r.depth);
            total += engine->Nodes();
        }
        EXPECT_EQ(total, r.total) << "depth " << r.depth;
    }
}

// Black and White queens packed so tight that a depth-1 search spends many minutes in one capture search.
const char* const QueenThicket = "k7/8/1qqqqqqq/1QQQQQQQ/1qqqqqqq/1QQQQQQQ/8/7K w - - 0 1";

TEST(Search, StopIsNoticedInsideTheCaptureSearch) {
    auto engine = std::make_unique<ChessEngine>();
    // The hook is asked at every node and stops the search at node 5,000, deep in a capture search:
    // no node is searched after that.
    engine->OnPoll = [](const ChessEngine& e) -> std::uint64_t { return e.Nodes() >= 5000 ? 0 : 1; };
    engine->FindBestMove(FenPosition(QueenThicket), 1);
    EXPECT_EQ(engine->Nodes(), 5000u);
    EXPECT_EQ(engine->CurrentPosition(), FenPosition(QueenThicket));
    // A stop from another thread ends it as well, once it runs (the hook's first call says so; it
    // lets the search go on as without it).
    std::atomic<bool> searching{false};
    engine->OnPoll = [&](const ChessEngine&) -> std::uint64_t {
        searching = true;
        return std::uint64_t{1} << 40;
    };
    engine->StopRequested = false;
    std::thread stopper([&] {
        while (!searching)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->StopRequested = true;
    });
    engine->FindBestMove(FenPosition(QueenThicket), 1);
    stopper.join();
    EXPECT_TRUE(engine->CheckConsistency());
}

class PollHook : public ::testing::TestWithParam<NamedFen> {};

TEST_P(PollHook, ThatNeverStopsLeavesTheSearchAsItIs) {
    auto plain = std::make_unique<ChessEngine>();
    auto hooked = std::make_unique<ChessEngine>();
    std::uint64_t polls = 0;
    hooked->OnPoll = [&](const ChessEngine&) -> std::uint64_t { return ++polls % 7 + 1; };
    const SearchResult a = Search(*plain, GetParam().fen, Sanitized ? 2 : 3);
    const SearchResult b = Search(*hooked, GetParam().fen, Sanitized ? 2 : 3);
    EXPECT_EQ(a.move, b.move);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_GT(polls, 0u);
}

INSTANTIATE_TEST_SUITE_P(Positions, PollHook, ::testing::ValuesIn(VariedPositions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
