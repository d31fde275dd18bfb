#include "tools/zugwerk-engine/UciPosition.h"

#include "gamesearch/EngineNotation.h"
#include "gamesearch/PositionKey.h"

std::optional<std::string> ImpossiblePosition(ChessEngine& scratch, const BoardPosition& position) {
    int kings[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const char c = position.squares[s];
        if (c == 'K' || c == 'k')
            ++kings[c == 'k'];
        // Rank 8 is squares 0..7, rank 1 squares 56..63: a pawn there has no move the engine knows.
        if ((c == 'P' || c == 'p') && (s < 8 || s >= 56))
            return std::string("a pawn stands on the first or last rank");
    }
    if (kings[0] != 1 || kings[1] != 1)
        return std::string("each side needs exactly one king");
    scratch.LoadPosition(position);
    const int mover = scratch.Position().SideToMove;
    if (scratch.KingInCheck(mover ^ 1))
        return std::string("the side not to move is in check");
    return std::nullopt;
}

PositionResult ReadPosition(ChessEngine& scratch, const std::vector<std::string>& words) {
    PositionResult result;
    size_t at = 1;
    BoardPosition position;
    if (at < words.size() && words[at] == "startpos") {
        position = StartPosition();
        ++at;
    } else if (at < words.size() && words[at] == "fen") {
        std::string fen;
        for (++at; at < words.size() && words[at] != "moves"; ++at)
            fen += words[at] + ' ';
        std::string error;
        FenCounters counters;
        const std::optional<BoardPosition> parsed = ParseFen(fen, error, &counters);
        if (!parsed) {
            result.notes.push_back("bad FEN: " + error + ", position unchanged");
            return result;
        }
        position = *parsed;
        // The fifty-move count goes on from the FEN's.
        result.history.quietPlies = counters.quietPlies;
        if (const auto problem = ImpossiblePosition(scratch, position)) {
            result.notes.push_back("impossible position: " + *problem + ", position unchanged");
            return result;
        }
    } else {
        result.notes.push_back("position needs startpos or fen, position unchanged");
        return result;
    }
    if (at < words.size() && words[at] != "moves") {
        result.notes.push_back("unexpected word in position command: " + words[at] + ", position unchanged");
        return result;
    }
    // Each move is made and the result loaded again as a new root, so a long game never runs into the
    // engine's ply limit. GUIs expect the position after the last legal move when a later one is bad.
    for (++at; at < words.size(); ++at) {
        scratch.LoadPosition(position);
        const std::optional<EngineMove> move = FindLegalMove(scratch, words[at]);
        if (!move) {
            result.notes.push_back("illegal or malformed move: " + words[at] +
                                   ", position after the moves before it");
            break;
        }
        result.history.keys.push_back(KeyOf(scratch.Position()));
        result.history.quietPlies =
            (MoveFlags(*move) & (MoveCapture | MovePawn)) ? 0 : result.history.quietPlies + 1;
        scratch.DoMove(*move);
        position = scratch.CurrentPosition();
    }
    result.position = position;
    return result;
}
