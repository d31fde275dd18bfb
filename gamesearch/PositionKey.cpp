/*
 * Builds position hash keys: KeyOf XORs the keys of every occupied square, the castling set, any
 * en-passant square and Black to move. OriginOf records the before-move state that KeyAfter needs,
 * so it must be read before DoMove. KeyAfter then changes only what the move touched.
 */
#include "gamesearch/PositionKey.h"

MoveOrigin OriginOf(const EnginePosition& p, EngineMove m) {
    return {p.SideToMove, p.SquarePiece[MoveFrom(m)], p.SquarePiece[MoveTo(m)], p.CastleRights, p.EpSquare};
}

std::uint64_t KeyAfter(std::uint64_t key, EngineMove m, const MoveOrigin& o, const EnginePosition& after) {
    const auto& k = PositionKeys;
    const int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    const int side = o.side;
    // The mover leaves from and arrives at to, as the promoted piece if it promotes.
    key ^= k.blackToMove ^ k.piece[side][o.piece][from] ^
           k.piece[side][(flags & MovePromote) ? MovePromotion(m) : o.piece][to];
    // For en passant the target square is empty, so captured is EngineEmpty here and the pawn is
    // removed below.
    if (o.captured != EngineEmpty)
        key ^= k.piece[side ^ 1][o.captured][to];
    if (flags & MoveCastle) {
        const EngineCastling& c = *EngineCastlingTo(to);
        key ^= k.piece[side][EngineRook][c.rookFrom] ^ k.piece[side][EngineRook][c.rookTo];
    }
    if (flags & MoveEnPassant)
        key ^= k.piece[side ^ 1][EnginePawn][side == EngineWhite ? to + 8 : to - 8];
    // When castling rights are unchanged, these two keys cancel out.
    key ^= k.castling[o.castleRights] ^ k.castling[after.CastleRights];
    if (o.epSquare >= 0)
        key ^= k.enPassant[o.epSquare];
    if (after.EpSquare >= 0)
        key ^= k.enPassant[after.EpSquare];
    return key;
}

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
