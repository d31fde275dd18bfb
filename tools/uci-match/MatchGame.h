// The referee's view of one game: the moves so far, whose turn it is, and whether the game has ended
// by the rules (mate, stalemate, threefold repetition, fifty moves, too little material to mate).
#pragma once

#include "engine/ChessEngine.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MatchGame {
public:
    MatchGame();
    // A game from a set-up position; the engines are told its FEN.
    explicit MatchGame(const BoardPosition& start);

    // Makes a move given in UCI notation; false, with nothing changed, when it is not legal.
    bool Play(const std::string& move);
    bool WhiteToMove() const { return m_position.whiteToMove; }
    // "position startpos moves …" (or "position fen … moves …") for the engines.
    std::string PositionCommand() const;
    size_t Plies() const { return m_moves.size(); }
    // "1-0", "0-1" or "1/2-1/2" with the reason, or nothing while the game goes on.
    std::optional<std::pair<std::string, std::string>> Outcome();

private:
    bool HasLegalMove();
    bool TooLittleMaterial() const;

    std::unique_ptr<ChessEngine> m_engine;
    std::string m_startFen; // empty for the standard start
    BoardPosition m_position;
    std::vector<std::string> m_moves;
    std::map<std::string, int> m_seen; // positions (placement, side, rights, en passant) and how often
    int m_quietPlies = 0;              // plies since the last capture or pawn move
};
