// Static evaluation: material and square tables folded into SquareValues once per search, then pawn
// structure and rook files at each node.
#include "engine/ChessEngine.h"

#include <bit>

void ChessEngine::PrepareSquareValues() {
    const EngineTables& t = EngineConstants;
    const EnginePosition& p = m_position;
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 64; ++s) {
            int v = c == EngineWhite ? s : t.MirrorSquare[s];
            SquareValues[c][EnginePawn][s] = t.PawnTable[v] + 100;
            SquareValues[c][EngineKnight][s] = t.MinorTable[v] + 300;
            SquareValues[c][EngineBishop][s] = t.MinorTable[v] + 300;
            SquareValues[c][EngineRook][s] = 500;
            SquareValues[c][EngineQueen][s] = 900;
            SquareValues[c][EngineKing][s] = 0;
        }
    }
    for (int c = 0; c < 2; ++c) {
        const int o = c ^ 1;
        // The game phase is judged by the opponent's pieces, pawns and king left out.
        int phaseMaterial = 0, king = -1;
        for (int s = 0; s < 64; ++s) {
            int piece = p.SquarePiece[s];
            if (p.SquareColor[s] == o && piece >= EngineKnight && piece <= EngineQueen)
                phaseMaterial += t.MaterialValue[piece];
            if (p.SquareColor[s] == c && piece == EngineKing)
                king = s;
        }
        const bool endGame = phaseMaterial <= 1400;
        for (int s = 0; s < 64; ++s) {
            int v = c == EngineWhite ? s : t.MirrorSquare[s];
            SquareValues[c][EngineKing][s] = endGame ? t.KingEndTable[v] : t.KingMiddleTable[v];
        }
        // In the middle game the pawns in front of a castled king are worth more. A side without a king
        // has nothing to shelter.
        if (endGame || king < 0)
            continue;
        const int file = king % 8;
        const int* shelter = file >= 5 ? t.KingsideShelter : file <= 2 ? t.QueensideShelter : nullptr;
        if (!shelter)
            continue;
        for (int s = 0; s < 64; ++s)
            SquareValues[c][EnginePawn][s] += shelter[c == EngineWhite ? s : t.MirrorSquare[s]];
    }
}

int ChessEngine::Evaluate() const {
    const EngineTables& t = EngineConstants;
    int score[2] = {0, 0};
    // Pawns per file, files a..h at 1..8 with empty borders at 0 and 9.
    int pawns[2][10] = {};
    for (int c = 0; c < 2; ++c) {
        const std::uint64_t own = m_colorSet[c];
        for (int k = EnginePawn; k <= EngineKing; ++k)
            for (std::uint64_t set = own & m_pieceSet[k]; set; set &= set - 1)
                score[c] += SquareValues[c][k][std::countr_zero(set)];
        for (int f = 0; f < 8; ++f)
            pawns[c][f + 1] = std::popcount(own & m_pieceSet[EnginePawn] & t.FileMask[f]);
    }
    for (int c = 0; c < 2; ++c) {
        const int o = c ^ 1;
        const std::uint64_t own = m_colorSet[c];
        for (std::uint64_t set = own & m_pieceSet[EnginePawn]; set; set &= set - 1) {
            const int s = std::countr_zero(set);
            const int f = s % 8 + 1;
            if (pawns[c][f] > 1)
                score[c] -= 5; // every pawn of a doubled file pays
            if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0) {
                score[c] -= 20;
                if (pawns[o][f] == 0)
                    score[c] -= 10;
            }
            // Passed: no enemy pawn on its own or a neighbouring file, wherever it stands.
            if (pawns[o][f - 1] == 0 && pawns[o][f] == 0 && pawns[o][f + 1] == 0)
                score[c] += 2 * SquareValues[c][EnginePawn][s];
        }
        for (std::uint64_t set = own & m_pieceSet[EngineRook]; set; set &= set - 1) {
            const int f = std::countr_zero(set) % 8 + 1;
            if (pawns[c][f] == 0) {
                score[c] += 10;
                if (pawns[o][f] == 0)
                    score[c] += 5;
            }
        }
    }
    return score[m_position.SideToMove] - score[m_position.Opponent];
}
