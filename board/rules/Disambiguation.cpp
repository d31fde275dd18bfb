// Pieces that may go to a square, and the file or rank that tells one of them apart.
#include "board/rules/Disambiguation.h"

namespace Zugwerk {

std::vector<Square> LegalMoversTo(const ChessGame& game, char piece, Square to) {
    // The letter's case is folded, then set by the side to move: 'N' or 'n' with Black to move
    // looks for 'n'.
    const char lower = piece >= 'A' && piece <= 'Z' ? char(piece + 32) : piece;
    const char own = game.WhiteToMove() ? char(lower - 32) : lower;
    std::vector<Square> found;
    for (int n = 1; n <= 64; ++n)
        if (game.PieceAt(ToSquare(n)) == own && game.IsLegalMove(ToSquare(n), to))
            found.push_back(ToSquare(n));
    return found;
}

std::string Disambiguation(const ChessGame& game, Square from, Square to) {
    bool twin = false, sameFile = false, sameRank = false;
    // The moving piece is itself among the movers when its move is legal, so it is skipped and
    // only twins count.
    for (Square other : LegalMoversTo(game, game.PieceAt(from), to)) {
        if (other == from)
            continue;
        twin = true;
        sameFile = sameFile || FileOf(other) == FileOf(from);
        sameRank = sameRank || RankOf(other) == RankOf(from);
    }
    const std::string square = SquareName(from);
    if (!twin)
        return {};
    // Knights on b1 and f1 both reaching d2: the twin stands on another file, so "b"; twins on
    // both the file and the rank give the whole square.
    if (!sameFile)
        return square.substr(0, 1);
    if (!sameRank)
        return square.substr(1, 1);
    return square;
}

} // namespace Zugwerk
