// Positions shared by the engine tests.
#pragma once

#include "gamesearch/EngineNotation.h"

#include <gtest/gtest.h>

#include <string>

// Sanitizer builds run the unit suite too, many times slower: the heaviest cases are cut there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

inline BoardPosition FenPosition(const std::string& fen) {
    std::string error;
    auto position = ParseFen(fen, error);
    EXPECT_TRUE(position) << fen << ": " << error;
    return position.value_or(BoardPosition{});
}

struct NamedFen {
    const char* name;
    const char* fen;
};

inline void PrintTo(const NamedFen& row, std::ostream* out) {
    *out << row.name;
}

// A spread of positions: openings and middle games with castling and en passant, promotions, checks,
// mates and stalemates close by, and end games.
inline const NamedFen VariedPositions[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"Position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"EnPassantBlack", "rnbqkbnr/ppp1p1pp/8/8/3pPp2/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3"},
    {"EnPassantWhite", "rnbqkbnr/pp1p1ppp/8/2pPp3/8/8/PPP1PPPP/RNBQKBNR w KQkq c6 0 3"},
    {"Promotions", "8/P1k5/8/8/8/8/1K4p1/8 w - - 0 1"},
    {"BlackPromotes", "4k3/8/8/8/8/8/6p1/R3K2R b KQ - 0 1"},
    {"InCheck", "rnbqk1nr/pppp1ppp/8/4p3/1b1PP3/8/PPP2PPP/RNBQKBNR w KQkq - 1 3"},
    {"Mated", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"},
    {"MateInOne", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"},
    {"StalemateNear", "7k/8/6QK/8/8/8/8/8 w - - 0 1"},
    {"RookEnding", "8/8/3k4/8/2PK4/8/6r1/1R6 b - - 0 1"},
    {"QueenSide", "r3k2r/ppp2ppp/2nq1n2/3pp3/3PP3/2NQ1N2/PPP2PPP/R3K2R b KQkq - 0 1"},
    {"KingsOnly", "8/8/4k3/8/8/3K4/8/8 w - - 0 1"},
};
