// The game search's judgement of a position: the evaluation with what endings need on top (a side that
// cannot mate is not ahead; a bare king is driven to the edge or the right corner), and whether a side
// has pieces besides pawns, where a passed turn is safe to try.
#include "gamesearch/GameSearch.h"

#include "gamesearch/GameEvaluation.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

int Manhattan(int a, int b) {
    return std::abs(a / 8 - b / 8) + std::abs(a % 8 - b % 8);
}

// Whether the side's material can mate at all: a pawn, a rook or queen, or two minor pieces.
bool CanMate(const ChessEngine& e, int side) {
    if (e.Pieces(side, EnginePawn) | e.Pieces(side, EngineRook) | e.Pieces(side, EngineQueen))
        return true;
    return std::popcount(e.Pieces(side, EngineKnight) | e.Pieces(side, EngineBishop)) >= 2;
}

// How far the winning side has come against a bare king: its king near, the bare king at the edge.
int MatingProgress(const ChessEngine& e, int winner) {
    const int loserKing = std::countr_zero(e.Pieces(winner ^ 1, EngineKing));
    const int winnerKing = std::countr_zero(e.Pieces(winner, EngineKing));
    int edge;
    const std::uint64_t bishops = e.Pieces(winner, EngineBishop);
    if (std::popcount(bishops) == 1 && std::popcount(e.Pieces(winner, EngineKnight)) == 1 &&
        !(e.Pieces(winner, EnginePawn) | e.Pieces(winner, EngineRook) | e.Pieces(winner, EngineQueen))) {
        // Only the two corners of the bishop's colour can be mated in: a8 and h1 are light, a1 and h8 dark.
        const int bishop = std::countr_zero(bishops);
        const bool light = (bishop / 8 + bishop % 8) % 2 == 0;
        const int corners[2] = {light ? SquareA8 : SquareH8, light ? SquareH1 : SquareA1};
        edge = 14 - std::min(Manhattan(loserKing, corners[0]), Manhattan(loserKing, corners[1]));
        edge *= 2;
    } else {
        const int row = loserKing / 8, file = loserKing % 8;
        edge = std::max(3 - row, row - 4) + std::max(3 - file, file - 4); // 0 in the centre, 6 in a corner
    }
    return 10 * edge + 4 * (14 - Manhattan(winnerKing, loserKing));
}

} // namespace

int GameSearch::Evaluate() const {
    const int side = m_engine.Position().SideToMove, opponent = side ^ 1;
    int score = EvaluateGame(m_engine);
    const bool weCanMate = CanMate(m_engine, side), theyCanMate = CanMate(m_engine, opponent);
    if (!weCanMate)
        score = std::min(score, 0);
    if (!theyCanMate)
        score = std::max(score, 0);
    if (weCanMate && std::popcount(m_engine.ColourSet(opponent)) == 1)
        score += MatingProgress(m_engine, side);
    else if (theyCanMate && std::popcount(m_engine.ColourSet(side)) == 1)
        score -= MatingProgress(m_engine, opponent);
    return std::clamp(score, -EngineMateRange + 1, EngineMateRange - 1);
}

bool GameSearch::HasPieces(int side) const {
    const EnginePosition& p = m_engine.Position();
    for (int s = 0; s < 64; ++s)
        if (p.SquareColor[s] == side && p.SquarePiece[s] != EnginePawn && p.SquarePiece[s] != EngineKing)
            return true;
    return false;
}
