// The board's legality against an independent generator, over positions from random legal play.
#include "GameFixtures.h"
#include "ReferenceMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Zugwerk;

namespace {

struct Start {
    const char* fen;
    const char* castling; // as in FEN
    const char* ep;       // "f6", or "-" for none
};

// Published test positions and a few of our own, all with White to move and castling rights that
// match the pieces.
const Start kStarts[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq", "-"},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", "KQkq", "-"},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", "-", "-"},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1", "kq", "-"},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", "KQ", "-"},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR", "KQkq", "f6"},
    {"r3k2r/8/8/8/8/8/8/R3K2R", "KQkq", "-"},
};

std::set<std::pair<int, int>> Expected(const reference::State& s, const std::vector<std::string>& seen) {
    std::set<std::pair<int, int>> out;
    // A position seen for the third time in this game ends it: nothing is legal any more.
    if (std::count(seen.begin(), seen.end() - 1, s.board) >= 2)
        return out;
    for (const auto& m : reference::LegalMoves(s))
        out.insert({m.from + 1, m.to + 1}); // promotions once per pair of squares
    return out;
}

std::set<std::pair<int, int>> Accepted(const ChessGame& g) {
    std::set<std::pair<int, int>> out;
    for (int from = 1; from <= 64; ++from)
        for (int to = 1; to <= 64; ++to)
            if (g.IsLegalMove(ToSquare(from), ToSquare(to)))
                out.insert({from, to});
    return out;
}

TEST(Differential, LegalMovesMatchIndependentGenerator) {
    std::mt19937 rng(20261215);
    ChessGame g;
    int positions = 0;
    for (int round = 0; positions < 2000; ++round) {
        const Start& start = kStarts[round % std::size(kStarts)];
        // The reference counts squares from 0 and keeps the rights as the board's bits.
        reference::State s{Placement(start.fen), true, Rights(start.castling).Bits(),
                           ToInt(Sq(start.ep)) - 1};
        g.NewGame();
        g.SetPosition(s.board);
        g.SetCastlingAllowed(Rights(start.castling));
        g.SetEnPassant(Sq(start.ep));
        std::vector<std::string> seen{s.board};
        for (int ply = 0; ply < 60; ++ply, ++positions) {
            SCOPED_TRACE("round " + std::to_string(round) + " ply " + std::to_string(ply) + " [" + s.board +
                         "]");
            // The board's state after its own moves equals the reference's.
            ASSERT_EQ(g.Position(), s.board);
            ASSERT_EQ(g.WhiteToMove(), s.white);
            ASSERT_EQ(g.CastlingAllowed().Bits(), s.castling);
            ASSERT_EQ(ToInt(g.EnPassant()), s.ep + 1);

            const auto expected = Expected(s, seen);
            ASSERT_EQ(Accepted(g), expected);
            ASSERT_EQ(g.HasLegalMove(), !expected.empty());
            if (expected.empty())
                break;

            // Play a random move; promote to a queen, as the board does without a handler.
            auto moves = reference::LegalMoves(s);
            std::erase_if(moves,
                          [](const reference::Move& m) { return m.promotion && (m.promotion | 32) != 'q'; });
            const auto m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
            ASSERT_TRUE(g.PerformMove(ToSquare(m.from + 1), ToSquare(m.to + 1)));
            s = reference::Play(s, m);
            seen.push_back(s.board);
        }
    }
}

} // namespace
