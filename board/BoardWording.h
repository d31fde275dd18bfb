// The board's words for people who listen rather than look: squares, pieces and moves, written in German
// and translated by the board's catalogues (BoardTranslations.h).
#pragma once

#include "board/rules/Square.h"

#include <QString>

namespace Zugwerk {

// "e4"; empty for None.
QString SquareWord(Square sq);
// "Springer" for "N" or "n"; empty for a blank or an unknown letter.
QString PieceWord(char letter);
// "e4, weißer Bauer", "d8, schwarze Dame", "e4, leer".
QString SquareDescription(Square sq, char letter);
// "Weiß am Zug" / "Schwarz am Zug".
QString SideToMoveWords(bool whiteToMove);

// What the game core reported while it made one move, gathered from its events and worded as one
// sentence: "Weiß: Springer g1 nach f3, Schach".
class MoveAnnouncement {
public:
    // The mover's letter and what stood on the target, before the move.
    MoveAnnouncement(Square from, Square to, char mover, char target);

    void Capture(char captured) { m_captured = captured; }
    void Castle(Square kingTo) { m_castleTo = kingTo; }
    void Check(bool mate) {
        m_check = true;
        m_mate = mate;
    }
    void StaleMate() { m_staleMate = true; }
    void NoMatingMaterial() { m_noMatingMaterial = true; }
    void ThreefoldPosition() { m_threefold = true; }

    // The sentence, given the letter on the target once the move is over (a promoted piece shows there).
    QString Text(char landed) const;

private:
    Square m_from, m_to;
    char m_mover, m_target;
    char m_captured = ' ';
    Square m_castleTo = Square::None;
    bool m_check = false, m_mate = false, m_staleMate = false, m_noMatingMaterial = false,
         m_threefold = false;
};

} // namespace Zugwerk
