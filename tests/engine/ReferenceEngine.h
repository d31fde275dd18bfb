// A slow, literal rendering of the engine's position, move generation, evaluation and search: squares
// scanned from 0 to 63, steps on the 10 × 12 board, the attack test walking every piece of the attacker.
// The fast engine must give exactly its moves, scores and node counts.
#pragma once

#include "engine/EngineTables.h"
#include "engine/EngineTypes.h"

#include <cstdint>

struct ReferenceEngine {
    int SquareColor[64];
    int SquarePiece[64];
    int SideToMove, Opponent, CastleRights, EpSquare, SearchPly;
    ScoredMove MoveStack[EngineMoveStackSize];
    int MoveListStart[EngineMaxPly], MoveListEnd[EngineMaxPly];
    UndoRecord UndoStack[EngineMaxPly];
    int HistoryScore[64][64] = {};
    EngineMove PrincipalVariation[EngineMaxPly][EngineMaxPly] = {};
    int PvLength[EngineMaxPly] = {};
    bool TrackingPv = false;
    int SquareValues[2][6][64] = {};
    std::uint64_t nodes = 0;

    void LoadPosition(const BoardPosition& board);
    void GenerateMoves();
    void GenerateCaptures();
    void AddMove(int from, int to, int flags);
    void AddPromotions(int from, int to, int flags);
    bool DoMove(EngineMove m);
    void UndoMove();
    bool KingInCheck(int side);
    bool SquareAttacked(int sq, int side);
    void PrepareSquareValues();
    int Evaluate();
    int FindBestMove(const BoardPosition& board, int depth); // returns the last iteration's score
    int AlphaBeta(int alpha, int beta, int depth);
    int CaptureSearch(int alpha, int beta);
    void MarkPvMove();
    void PickNextMove(int i);

private:
    void Walk(bool quietToo);
    int Step(int s, int d) const;
};
