// The UCI program's search: iterative deepening with a root loop of its own,
// so the program can offer what a chess GUI asks for and the board's built-in search (FindBestMove) does
// not have: a subset of root moves (searchmoves), several best lines (MultiPV), the root move under way
// (currmove), the deepest ply reached (seldepth), scores that are only bounds, and a move from an
// unfinished iteration once it has found a better one. The tree below the root is the game search's
// (GameSearch): transposition table, the game's history, pruning and reductions.
#pragma once

#include "engine/ChessEngine.h"
#include "gamesearch/GameSearch.h"
#include "gamesearch/TranspositionTable.h"

#include <functional>
#include <vector>

// What a score tells of the root's value.
enum class ScoreBound { Exact, Lower, Upper };

// One root move with the line and score its last search gave.
struct RootLine {
    EngineMove move = 0;
    int score = -EngineInfinity;
    std::vector<EngineMove> pv; // starts with `move`
    ScoreBound bound = ScoreBound::Exact;
};

struct UciSearchSettings {
    int maxDepth = 1;                    // iterations 1..maxDepth
    int lines = 1;                       // how many best lines are searched exactly (MultiPV)
    std::vector<EngineMove> searchMoves; // the root moves to search; empty: all legal moves
    GameHistory history;                 // the game before the position, for repetitions
    bool pruning = true;                 // off: GameSearch::Pruning off, scores independent of windows
};

// Calls the search makes on its own thread while it runs.
struct UciSearchHooks {
    // Iteration `depth` finished: its best lines, best first (at most `lines` of them).
    std::function<void(int depth, const std::vector<RootLine>& lines)> iterationDone;
    // Within iteration `depth` a bound on the root's value became known: a first move that fails its
    // window (Upper or Lower), or a later move that beats the best so far (Lower).
    std::function<void(int depth, const RootLine& line)> boundFound;
    // Root move number `number` (from 1) of iteration `depth` is about to be searched.
    std::function<void(int depth, EngineMove move, int number)> rootMoveStarted;
    // Asked after iteration `depth` finished: false ends the search.
    std::function<bool(int depth, const std::vector<RootLine>& lines)> goOn;
};

struct UciSearchResult {
    // Best first: the lines of the deepest finished iteration, with the best move of an unfinished one in
    // front where it beat them. Empty when the side to move has no legal move (or searchMoves holds none).
    std::vector<RootLine> lines;
    int depth = 0;         // deepest finished iteration
    bool improved = false; // lines[0] comes from the unfinished iteration after it
};

class UciSearch {
public:
    // The tree below the root is the game search's, with its transposition table.
    UciSearch(ChessEngine& engine, TranspositionTable& table) : m_engine(engine), m_tree(engine, table) {}

    // Searches `position` until maxDepth is finished or the engine's StopRequested is set (by a stop or
    // its OnPoll hook).
    UciSearchResult Run(const BoardPosition& position, const UciSearchSettings& settings,
                        const UciSearchHooks& hooks);

    // For the poll hook, on the searching thread: the iteration under way and its root move.
    int CurrentDepth() const { return m_depth; }
    EngineMove CurrentMove() const { return m_currentMove; }
    int CurrentMoveNumber() const { return m_currentNumber; }
    // Iterations finished in the running search.
    int FinishedDepth() const { return m_finished; }
    // The deepest ply reached in the iteration under way (or the last one).
    int SelDepth() const { return m_engine.DeepestPly(); }

private:
    struct Entry {
        RootLine line;
        bool searched = false; // in the iteration under way
        bool exact = false;    // its score is exact, not only an upper bound
    };

    enum class PassEnd { Done, Stopped, FailLow, FailHigh };

    std::vector<Entry> RootMoves(const UciSearchSettings& settings);
    // One pass over the root moves of iteration `depth` in the window (low, high).
    PassEnd SearchPass(int depth, int searchDepth, int low, int high, const UciSearchHooks& hooks);
    // The best move of the iteration under way (exact or a lower bound), or none.
    const Entry* BestOfIteration() const;
    // The score a move must beat to be among the best `m_lines` of this iteration, or −infinity.
    int ScoreToBeat() const;
    // Searches one root move with the window (alpha, beta); false when a stop cut it short.
    bool SearchMove(Entry& entry, int depth, int alpha, int beta, int& score);

    ChessEngine& m_engine;
    std::vector<Entry> m_entries;
    size_t m_lines = 1;
    GameSearch m_tree;
    int m_depth = 0;
    int m_finished = 0;
    EngineMove m_currentMove = 0;
    int m_currentNumber = 0;
};
