/*
 * Keeps the game's position, its moves in UCI notation and a count of every position reached, and
 * uses one ChessEngine to check moves. Each use of the engine starts with
 * LoadPosition(m_position), because the engine is shared between calls. Outcome applies the ending
 * rules in this order: no legal move (mate or stalemate), third repetition, 100 quiet plies, then
 * too little material.
 */
#include "tools/uci-match/MatchGame.h"

#include "gamesearch/EngineNotation.h"

MatchGame::MatchGame() : m_engine(std::make_unique<ChessEngine>()), m_position(StartPosition()) {
    // The start position counts as its own first occurrence.
    m_seen[FormatFen(m_position)] = 1;
}

MatchGame::MatchGame(const BoardPosition& start)
    : m_engine(std::make_unique<ChessEngine>()), m_startFen(FormatFen(start)), m_position(start) {
    m_seen[FormatFen(m_position)] = 1;
}

bool MatchGame::Play(const std::string& move) {
    m_engine->LoadPosition(m_position);
    const std::optional<EngineMove> m = FindLegalMove(*m_engine, move);
    if (!m)
        return false;
    m_engine->DoMove(*m);
    m_position = m_engine->CurrentPosition();
    m_moves.push_back(move);
    // A capture or pawn move resets the count; 100 quiet plies means fifty moves by each side.
    m_quietPlies = (MoveFlags(*m) & (MoveCapture | MovePawn)) ? 0 : m_quietPlies + 1;
    ++m_seen[FormatFen(m_position)];
    return true;
}

std::string MatchGame::PositionCommand() const {
    std::string command = m_startFen.empty() ? "position startpos" : "position fen " + m_startFen;
    if (!m_moves.empty())
        command += " moves";
    for (const std::string& move : m_moves)
        command += ' ' + move;
    return command;
}

bool MatchGame::HasLegalMove() {
    m_engine->LoadPosition(m_position);
    m_engine->GenerateMoves();
    // Tries the generated moves of ply 0 one by one; the first one DoMove accepts is undone at
    // once.
    for (int i = m_engine->MoveListStart[0]; i < m_engine->MoveListEnd[0]; ++i)
        if (m_engine->DoMove(m_engine->MoveStack[i].move)) {
            m_engine->UndoMove();
            return true;
        }
    return false;
}

bool MatchGame::TooLittleMaterial() const {
    // Kings alone, or a king with one knight or bishop against a bare king.
    int minors = 0;
    for (char c : m_position.squares) {
        if (c == ' ' || c == 'K' || c == 'k')
            continue;
        if (c == 'N' || c == 'n' || c == 'B' || c == 'b')
            ++minors;
        else
            return false;
    }
    // A rook, queen or pawn means there is enough material, and so does a second minor piece, even
    // when each side has one.
    return minors <= 1;
}

std::optional<std::pair<std::string, std::string>> MatchGame::Outcome() {
    if (!HasLegalMove()) {
        m_engine->LoadPosition(m_position);
        if (!m_engine->KingInCheck(m_engine->Position().SideToMove))
            return std::pair<std::string, std::string>{"1/2-1/2", "stalemate"};
        // The side to move is mated, so White to move means Black won.
        return std::pair<std::string, std::string>{m_position.whiteToMove ? "0-1" : "1-0", "mate"};
    }
    if (m_seen[FormatFen(m_position)] >= 3)
        return std::pair<std::string, std::string>{"1/2-1/2", "threefold repetition"};
    if (m_quietPlies >= 100)
        return std::pair<std::string, std::string>{"1/2-1/2", "fifty-move rule"};
    if (TooLittleMaterial())
        return std::pair<std::string, std::string>{"1/2-1/2", "too little material"};
    return std::nullopt;
}
