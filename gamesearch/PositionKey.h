// Hash keys of positions (Zobrist keys): one random number per piece on a square, per castling set, per
// en-passant square and for Black to move, combined by exclusive or, so a move updates the key in a few
// steps. Used by the transposition table and to find repeated positions.
#pragma once

#include "engine/EngineTypes.h"

#include <cstdint>

struct PositionKeyTable {
    std::uint64_t piece[2][6][64];
    std::uint64_t castling[16];
    std::uint64_t enPassant[64];
    std::uint64_t blackToMove;
};

constexpr PositionKeyTable MakePositionKeys() {
    PositionKeyTable k{};
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    // splitmix64: fixed, well-spread numbers, the same in every run.
    auto next = [&state]() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (auto& colour : k.piece)
        for (auto& piece : colour)
            for (std::uint64_t& square : piece)
                square = next();
    for (std::uint64_t& c : k.castling)
        c = next();
    for (std::uint64_t& e : k.enPassant)
        e = next();
    k.blackToMove = next();
    return k;
}

inline constexpr PositionKeyTable PositionKeys = MakePositionKeys();

// The key of a whole position.
std::uint64_t KeyOf(const EnginePosition& position);

// What a move's key update needs to know of the position before it.
struct MoveOrigin {
    int side, piece, captured, castleRights, epSquare;
};
MoveOrigin OriginOf(const EnginePosition& before, EngineMove m);
// The key after the move, from the key before it: `after` is the position the move made.
std::uint64_t KeyAfter(std::uint64_t key, EngineMove m, const MoveOrigin& origin,
                       const EnginePosition& after);
