// Static evaluation: material and square tables folded into SquareValues once per search, then pawn
// structure and rook files at each node.
#include "engine/ChessEngine.h"

#include <algorithm>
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
    ResetEvaluationCaches();
}

void ChessEngine::ResetEvaluationCaches() {
    m_squareSum[0] = m_squareSum[1] = 0;
    for (int s = 0; s < 64; ++s) {
        int colour = m_position.SquareColor[s];
        if (colour != EngineEmpty)
            m_squareSum[colour] += SquareValues[colour][m_position.SquarePiece[s]][s];
    }
    for (PawnEntry& entry : m_pawnCache)
        entry.valid = false;
}

const ChessEngine::PawnEntry& ChessEngine::PawnStructure() const {
    const std::uint64_t white = m_pieceSet[EnginePawn] & m_colorSet[EngineWhite];
    const std::uint64_t black = m_pieceSet[EnginePawn] & m_colorSet[EngineBlack];
    const std::uint64_t mix =
        white * 0x9E3779B97F4A7C15ull ^ (black + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    PawnEntry& entry = m_pawnCache[mix >> (64 - PawnCacheBits)];
    if (entry.valid && entry.white == white && entry.black == black)
        return entry;

    // Pawns per file, files a..h at 1..8 with empty borders at 0 and 9.
    int pawns[2][10] = {};
    const std::uint64_t sets[2] = {white, black};
    entry.files[0] = entry.files[1] = 0;
    for (int c = 0; c < 2; ++c)
        for (std::uint64_t set = sets[c]; set; set &= set - 1) {
            const int file = std::countr_zero(set) % 8;
            ++pawns[c][file + 1];
            entry.files[c] |= static_cast<std::uint8_t>(1u << file);
        }
    for (int c = 0; c < 2; ++c) {
        const int o = c ^ 1;
        int score = 0;
        for (std::uint64_t set = sets[c]; set; set &= set - 1) {
            const int s = std::countr_zero(set);
            const int f = s % 8 + 1;
            if (pawns[c][f] > 1)
                score -= 5; // every pawn of a doubled file pays
            if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0) {
                score -= 20;
                if (pawns[o][f] == 0)
                    score -= 10;
            }
            // Passed: no enemy pawn on its own or a neighbouring file, wherever it stands.
            if (pawns[o][f - 1] == 0 && pawns[o][f] == 0 && pawns[o][f + 1] == 0)
                score += 2 * SquareValues[c][EnginePawn][s];
        }
        entry.score[c] = score;
    }
    entry.white = white;
    entry.black = black;
    entry.valid = true;
    return entry;
}

int ChessEngine::Evaluate() const {
    // Material and squares are summed as pieces move; the pawn terms come from the cache.
    const PawnEntry& structure = PawnStructure();
    int score[2];
    for (int c = 0; c < 2; ++c) {
        score[c] = m_squareSum[c] + structure.score[c];
        // A rook gains on a file without own pawns, more without any pawns.
        for (std::uint64_t set = m_colorSet[c] & m_pieceSet[EngineRook]; set; set &= set - 1) {
            const unsigned file = 1u << (std::countr_zero(set) % 8);
            if (!(structure.files[c] & file)) {
                score[c] += 10;
                if (!(structure.files[c ^ 1] & file))
                    score[c] += 5;
            }
        }
    }
    // Kept below the mate range: nine queens and the other pieces against a bare king would otherwise
    // score like a mate, and a search would take a standing position for a forced win. No position of a
    // real game comes near the limit, so its scores are untouched.
    constexpr int limit = EngineMateRange - 1;
    return std::clamp(score[m_position.SideToMove] - score[m_position.Opponent], -limit, limit);
}
