/*
 * Builds a position's hash by XOR-ing one table key per occupied square, the castling rights, any
 * en-passant square and Black to move.
 */
#include "engine/PositionKey.h"

std::uint64_t KeyOf(const EnginePosition& p) {
    std::uint64_t key = 0;
    for (int s = 0; s < 64; ++s)
        if (p.SquareColor[s] != EngineEmpty)
            key ^= PositionKeys.piece[p.SquareColor[s]][p.SquarePiece[s]][s];
    key ^= PositionKeys.castling[p.CastleRights & CastleAll];
    if (p.EpSquare >= 0)
        key ^= PositionKeys.enPassant[p.EpSquare];
    if (p.SideToMove == EngineBlack)
        key ^= PositionKeys.blackToMove;
    return key;
}
