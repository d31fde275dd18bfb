// The UCI program's search: iterative deepening with aspiration windows over a principal-variation
// search that knows the game's earlier positions (a repetition or the fifty-move rule is a draw inside
// the tree) and keeps what it learns in a transposition table. Move ordering: the table's move, captures
// by victim and attacker, two killer moves per ply, then quiet moves by history. A side in check is
// searched one ply deeper; null-move pruning, late-move reductions and pruning near the leaves cut the
// rest. It uses the engine's move generation and making of moves with an evaluation of its own
// (GameEvaluation); the board's built-in search (FindBestMove) and evaluation are different ones and stay
// as they are. GameSearchMoves.cpp holds the moves and their order, GameSearchEndings.cpp the evaluation
// with what endings need.
#pragma once

#include "engine/ChessEngine.h"
#include "gamesearch/TranspositionTable.h"

#include <cstdint>
#include <functional>
#include <vector>

// The game before the position to search: the keys (KeyOf) of the positions it went through, oldest
// first, without the current one, and the plies since the last capture or pawn move up to the current
// position.
struct GameHistory {
    std::vector<std::uint64_t> keys;
    int quietPlies = 0;
};

struct IterationReport {
    int depth = 0;
    int selDepth = 0; // the deepest ply reached
    int score = 0;    // as ChessEngine's: a pawn is 100, mates near ±EngineInfinity
    std::vector<EngineMove> pv;
    std::uint64_t nodes = 0;
    int hashfull = 0; // per mille
};

class GameSearch {
public:
    GameSearch(ChessEngine& engine, TranspositionTable& table) : m_engine(engine), m_table(table) {}

    // Searches until maxDepth is finished, the engine stops (StopRequested, or its OnPoll hook, which is
    // asked as in the engine's own search) or IterationDone returns false. Returns the best move of the
    // deepest finished iteration (0 when the side to move has no legal move or no iteration finished).
    EngineMove Run(const BoardPosition& position, const GameHistory& history, int maxDepth);
    // After each finished iteration: false ends the search.
    std::function<bool(const IterationReport&)> IterationDone;

    // For a root loop of its own: Begin loads the position and clears the search's tables (the engine's
    // node count too), then SearchRootMove searches the tree after one legal root move to depth − 1 within
    // (alpha, beta), from the root side's view, and gives the line that follows the move. Its score is
    // meaningless once Stopped().
    void Begin(const BoardPosition& position, const GameHistory& history);
    int SearchRootMove(EngineMove m, int alpha, int beta, int depth, std::vector<EngineMove>& line);
    bool Stopped() const { return m_stopped; }
    // The deepest iteration the engine's per-ply tables leave room for (with extensions and the capture
    // search below it).
    static constexpr int MaxDepth = EngineMaxPly / 2;
    // Off, the search prunes and reduces nothing (null move, reductions, futility and the capture
    // search's cuts), so that a score no longer depends on the window it was searched with: a plain
    // principal-variation search, far slower, for checking what is built on top of it.
    bool Pruning = true;

private:
    int Search(int alpha, int beta, int depth, bool nullAllowed);
    int CaptureSearch(int alpha, int beta);
    bool MakeMove(EngineMove m);
    void UndoMove();
    void MakeNullMove();
    void UndoNullMove();
    // The fifty-move rule or a repetition (of the line or of the game) makes the position a draw.
    bool IsDraw();
    // Whether the side to move has a legal move (generated at the current ply).
    bool HasLegalMove();
    // The engine's evaluation with what endings need: a side that cannot mate does not count as ahead,
    // and a side mating a bare king is drawn to drive it to the edge (with bishop and knight, to a
    // corner of the bishop's colour) and to bring its own king near.
    int Evaluate() const;
    bool HasPieces(int side) const;
    void OrderMoves(int ply, EngineMove tableMove);
    void RememberQuiet(int ply, EngineMove m, int depth);
    void UpdatePv(int ply, EngineMove m);
    bool CountNode();

    ChessEngine& m_engine;
    TranspositionTable& m_table;
    // Keys of the game's positions and then of the line searched, with the quiet plies at each.
    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_quiet;
    EngineMove m_killers[EngineMaxPly][2] = {};
    EngineMove m_pv[EngineMaxPly][EngineMaxPly] = {};
    int m_pvLength[EngineMaxPly] = {};
    bool m_stopped = false;
};
