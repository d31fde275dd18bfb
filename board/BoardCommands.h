// The answers to the board's keyboard commands for people who listen: where the pieces stand, a rank or
// file in one go, the moves of one piece, the state of the game. Each answer is one sentence, written in
// German and translated by the board's catalogues; moves stay in German notation.
#pragma once

#include "board/rules/ChessGame.h"

#include <QString>
#include <QStringList>

namespace Zugwerk {

// "Weiße Springer: b1, g1", "Weißer König: e1", "Keine schwarzen Damen". letter names the kind in
// either case; white chooses the side.
QString PiecesOfKindWords(const ChessGame& game, bool white, char letter);
// All pieces of one side by kind, king first: "Weiß: König e1; Dame d1; Türme a1, h1; ...".
QString PiecesOfSideWords(const ChessGame& game, bool white);
// The eight squares of the rank or file of sq, a to h or 1 to 8, with runs of empty squares put
// together: "Reihe 4: a4 bis d4 leer, e4 weißer Bauer, f4 bis h4 leer".
QString RankWords(const ChessGame& game, Square sq);
QString FileWords(const ChessGame& game, Square sq);
// The legal targets of the piece on sq: "Springer g1 kann nach f3 und h3 ziehen",
// "Bauer e2 kann nicht ziehen", "e4 ist leer", "Auf d7 steht eine schwarze Figur, Weiß ist am Zug".
QString LegalMovesWords(const ChessGame& game, Square sq);
// Whose turn and how the game stands: "Weiß am Zug, Zug 3", "Schwarz am Zug, Schach",
// "Partie beendet: Schachmatt, Weiß gewinnt", "Partie beendet: Patt, Remis".
QString GameStateWords(const ChessGame& game);
// The result when the game is over, as GameStateWords gives it; empty while it goes on.
QString GameResultWords(const ChessGame& game);

// The moves of a game in German notation, as a player reads them out: "1. e4 e5 2. Sf3".
class MoveList {
public:
    // Starts the list over from the game's position as it stands.
    void Restart(const ChessGame& game);
    // Called after anything may have changed the position: a move the history explains is added, any
    // other change starts the list over. Returns whether a move was added.
    bool Follow(const ChessGame& game);

    int Count() const { return int(m_moves.size()); }
    // "Letzter Zug: Schwarz, Sc6" or "Noch kein Zug".
    QString LastMoveWords() const;
    // The last maxMoves full moves: "Züge: 1. e4 e5 2. Sf3 Sc6"; "Noch kein Zug" without any.
    QString ListWords(int maxMoves = 10) const;

private:
    struct Entry {
        int number;
        bool white;
        QString written;
    };
    std::string m_position;
    bool m_whiteToMove = true;
    int m_currentMove = 1;
    std::vector<Entry> m_moves;
};

} // namespace Zugwerk
