// Counting the leaves of the legal move tree, the standard check of move generation.
#include "engine/ChessEngine.h"

std::uint64_t ChessEngine::Perft(int depth) {
    // The per-ply tables bound the depth that can be counted from here.
    if (depth <= 0 || m_position.SearchPly + depth > EngineMaxPly - 1)
        return depth == 0 ? 1 : 0;
    const int ply = m_position.SearchPly;
    GenerateMoves();
    std::uint64_t total = 0;
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        if (StopRequested.load(std::memory_order_relaxed))
            return 0;
        if (!DoMove(MoveStack[i].move))
            continue;
        total += depth == 1 ? 1 : PerftInner(depth - 1);
        UndoMove();
    }
    return total;
}

std::uint64_t ChessEngine::PerftInner(int depth) {
    // Leaves' parents are not polled: a stop lands within a few thousand nodes either way.
    if (depth > 1 && StopRequested.load(std::memory_order_relaxed))
        return 0;
    const int ply = m_position.SearchPly;
    GenerateMoves();
    std::uint64_t total = 0;
    // The last ply counts its legal moves without making them, as long as the side has the one king the
    // test needs.
    if (depth == 1 && HasOneKing(m_position.SideToMove)) {
        for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i)
            total += IsLegalWithOneKing(MoveStack[i].move);
        return total;
    }
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        if (!DoMove(MoveStack[i].move))
            continue;
        total += depth == 1 ? 1 : PerftInner(depth - 1);
        UndoMove();
    }
    return total;
}
