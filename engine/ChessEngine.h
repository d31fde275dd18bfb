// The built-in engine: its own copy of the position, pseudo-legal move generation into one shared move
// stack, making and taking back moves, the static evaluation and an iterative-deepening alpha-beta search.
// Standard library only; the engine thread owns one object and calls FindBestMove. The object is large
// (a few hundred kilobytes of tables): create it on the heap.
#pragma once

#include "engine/EngineTables.h"
#include "engine/EngineTypes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

class ChessEngine {
public:
    ChessEngine();
    ChessEngine(const ChessEngine&) = delete;
    ChessEngine& operator=(const ChessEngine&) = delete;

    // --- Position (EnginePosition.cpp, EngineMakeMove.h) ---

    // Copies the board's position into the engine position; SearchPly and MoveListStart[0] become 0.
    // A letter outside "PNBRQKpnbrqk" is an empty square; an en-passant square outside 1..64 means none.
    void LoadPosition(const BoardPosition& board);
    // The engine position in the board's terms (letters, castling set, en-passant square, side to move).
    BoardPosition CurrentPosition() const;
    const EnginePosition& Position() const { return m_position; }
    // The squares of that colour's pieces of one kind, and of all its pieces.
    std::uint64_t Pieces(int colour, int piece) const { return m_colorSet[colour] & m_pieceSet[piece]; }
    std::uint64_t ColourSet(int colour) const { return m_colorSet[colour]; }

    // Makes a move generated for the current position. False, with the position unchanged, when it is
    // illegal: castling out of check, through an occupied square or over or onto an attacked square, or
    // any move after which the mover's king is attacked.
    bool DoMove(EngineMove m);
    // Takes back the last move that DoMove made.
    void UndoMove();
    // Passes the turn without moving (the null move of a search; never in check), and takes it back.
    void DoNullMove();
    void UndoNullMove();
    // Whether the king of that colour (the first one from a8 on) is attacked; false without a king.
    bool KingInCheck(int side) const;
    // Whether a piece of that colour attacks the square.
    bool SquareAttacked(int square, int side) const;
    // Whether the cached square sets agree with the squares and every field lies in its range.
    bool CheckConsistency() const;

    // --- Move generation (MoveGeneration.cpp) ---

    // Append all pseudo-legal moves (GenerateMoves), or only captures, en-passant captures and pawn steps
    // onto the last rank (GenerateCaptures), of the side to move at the current ply, in the fixed order
    // of squares and directions; then MoveListStart[ply + 1] := MoveListEnd[ply].
    void GenerateMoves();
    void GenerateCaptures();
    // Appends one move with its ordering score, or its four promotions when a pawn reaches its last rank.
    void AddMove(int from, int to, int flags);
    void AddPromotions(int from, int to, int flags);

    // --- Evaluation (BoardEngineEvaluation.cpp) ---

    // Builds SquareValues from the current (root) position: material, base tables, the king's table by
    // the game phase and the pawn shelter by the king's file.
    void PrepareSquareValues();
    // Static score of the current position for the side to move.
    int Evaluate() const;

    // --- Search (BoardEngineSearch.cpp) ---

    // One whole search: LoadPosition, PrepareSquareValues, HistoryScore cleared, then iterations of
    // depth 1 .. searchDepth. Leaves the best move in PrincipalVariation[0][0] (unchanged when the side to
    // move has no legal move). Ends early, with a meaningless line, once StopRequested is set.
    void FindBestMove(const BoardPosition& board, int searchDepth);
    // Steps 1-4 of FindBestMove alone, for searches that run their own root loop over AlphaBeta: the
    // position loaded, square values prepared, history, node count and deepest ply cleared.
    void BeginSearch(const BoardPosition& board);
    int AlphaBeta(int alpha, int beta, int depth);
    int CaptureSearch(int alpha, int beta);
    void MarkPvMove();
    void PickNextMove(int i);

    EngineMove BestMove() const { return PrincipalVariation[0][0]; }
    // AlphaBeta and CaptureSearch calls since the last FindBestMove.
    std::uint64_t Nodes() const { return m_nodes; }
    // The deepest ply any AlphaBeta or CaptureSearch node reached since BeginSearch or ResetDeepestPly.
    int DeepestPly() const { return m_deepestPly; }
    void ResetDeepestPly() { m_deepestPly = 0; }
    // For searches of their own over this engine: counts a node at the current ply (Nodes, DeepestPly)
    // and answers whether the search must stop, asking OnPoll when it is due, as AlphaBeta does.
    bool CountNodeAndPoll() {
        ++m_nodes;
        m_deepestPly = std::max(m_deepestPly, m_position.SearchPly);
        return ShouldStop();
    }

    // Number of leaf positions of legal move sequences of that length from the current position.
    // Once StopRequested is set it returns early with a meaningless count.
    std::uint64_t Perft(int depth);

    // Set by another thread to end a search as soon as it looks.
    std::atomic<bool> StopRequested{false};
    // Called after each completed iteration with its depth and score (not after one cut short by a stop).
    std::function<void(ChessEngine& sender, int depth, int score)> OnIterationDone;
    // When set, called on the searching thread at the first node of a search and then whenever the node
    // count reaches what its previous result allowed: it returns how many more nodes may be searched
    // before the next call, or 0 to stop the search as StopRequested does. Clocks and node limits hook in
    // here; an unset hook leaves the search exactly as it is.
    std::function<std::uint64_t(const ChessEngine& sender)> OnPoll;

    // --- Tables (all fixed size; nothing is allocated while searching) ---

    // Move lists of all plies: ply p owns MoveStack[MoveListStart[p] .. MoveListEnd[p] − 1]. The stack has
    // room past its 4,096 entries for one more generation, so a list that starts inside the table always
    // fits; the search cuts off a line whose list ends past entry 4,096.
    ScoredMove MoveStack[EngineMoveStackSize + 2048];
    int MoveListStart[EngineMaxPly + 1];
    int MoveListEnd[EngineMaxPly];
    UndoRecord UndoStack[EngineMaxPly];

    int HistoryScore[64][64];
    EngineMove PrincipalVariation[EngineMaxPly][EngineMaxPly];
    int PvLength[EngineMaxPly];
    bool TrackingPv = false;

    // Written only by PrepareSquareValues: the running material sums and the pawn cache depend on it.
    int SquareValues[2][6][64];

private:
    // Pawn-structure terms of both sides for one placement of the pawns (they change rarely along a
    // line), with the files that hold pawns for the rook terms.
    struct PawnEntry {
        std::uint64_t white = 0, black = 0;
        int score[2] = {0, 0};
        std::uint8_t files[2] = {0, 0};
        bool valid = false;
    };
    static constexpr int PawnCacheBits = 13;
    static constexpr int PawnCacheSize = 1 << PawnCacheBits;
    const PawnEntry& PawnStructure() const;
    void ResetEvaluationCaches();

    template <EngineColour Us> void GenerateAll();
    template <EngineColour Us> void GenerateCapturesOf();
    template <EngineColour Us, bool quietToo> void GenerateWalk();
    template <EngineColour Us, bool quietToo> void AddPawnMoves(int square);
    template <EngineColour Us> void AddPawnMove(int from, int to, int flags);
    template <EngineColour Us> void AddEnPassant();
    // Appends a move that is not a promotion with its ordering score.
    void AddPieceMove(int from, int to, int flags);
    bool AttackedFrom(int square, int by, std::uint64_t attackers, std::uint64_t occupied) const;
    bool HasOneKing(int side) const;
    bool CastlingAllowed(const EngineCastling* castling) const;
    bool LeavesKingSafe(EngineMove m) const;
    // What DoMove would answer, without making the move; the side to move must have exactly one king.
    bool IsLegalWithOneKing(EngineMove m) const;
    void Place(int square, int colour, int piece);
    void Clear(int square);
    bool Occupied(int square) const { return m_occupied >> square & 1; }
    int KingSquare(int side) const;
    bool CheckAround(EngineMove m) const;
    void ReportInconsistency(const char* where) const;
    std::uint64_t PerftInner(int depth);
    // Whether the search must end now: StopRequested, after asking OnPoll when its node count is due.
    bool ShouldStop();

    EnginePosition m_position;
    // Square sets kept in step with SquareColor and SquarePiece, for attack tests and quick scans.
    std::uint64_t m_colorSet[2] = {0, 0};
    std::uint64_t m_pieceSet[6] = {0, 0, 0, 0, 0, 0};
    std::uint64_t m_occupied = 0;
    int m_squareSum[2] = {0, 0}; // SquareValues summed over each side's pieces
    std::uint64_t m_nodes = 0;
    int m_deepestPly = 0;
    std::uint64_t m_nextPoll = UINT64_MAX; // node count at which OnPoll is asked next
    mutable PawnEntry m_pawnCache[PawnCacheSize];
};

#include "engine/EngineMakeMove.h"
