// The UCI program's evaluation: material and squares blended between middle game and ending by the
// pieces left, mobility, king safety, pawn structure with passed pawns by rank, rooks on open files and
// the bishop pair. It reads the engine's square sets and keeps no state, so the board's own evaluation
// (ChessEngine::Evaluate, fixed by the board's recorded searches) stays as it is.
#pragma once

class ChessEngine;

// The score of the engine's current position for the side to move; a pawn is about 100.
int EvaluateGame(const ChessEngine& engine);
