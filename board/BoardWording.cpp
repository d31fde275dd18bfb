// German words for the board's squares, pieces and moves.
#include "board/BoardWording.h"

namespace Zugwerk {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool IsWhiteLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

QString SquareWord(Square sq) {
    if (!IsOnBoard(sq))
        return {};
    return QString(QChar('a' + FileOf(sq) - 1)) + QChar('0' + RankOf(sq));
}

QString PieceWord(char letter) {
    switch (Lower(letter)) {
    case 'p':
        return QStringLiteral("Bauer");
    case 'n':
        return QStringLiteral("Springer");
    case 'b':
        return QStringLiteral("Läufer");
    case 'r':
        return QStringLiteral("Turm");
    case 'q':
        return QStringLiteral("Dame");
    case 'k':
        return QStringLiteral("König");
    default:
        return {};
    }
}

QString SquareDescription(Square sq, char letter) {
    const QString piece = PieceWord(letter);
    if (piece.isEmpty())
        return SquareWord(sq) + QStringLiteral(", leer");
    // The adjective follows the piece's gender: only the queen is feminine.
    const bool feminine = Lower(letter) == 'q';
    const QString colour = IsWhiteLetter(letter) ? QStringLiteral("weiß") : QStringLiteral("schwarz");
    return SquareWord(sq) + QStringLiteral(", ") + colour +
           (feminine ? QStringLiteral("e ") : QStringLiteral("er ")) + piece;
}

QString SideToMoveWords(bool whiteToMove) {
    return whiteToMove ? QStringLiteral("Weiß am Zug") : QStringLiteral("Schwarz am Zug");
}

MoveAnnouncement::MoveAnnouncement(Square from, Square to, char mover, char target)
    : m_from(from), m_to(to), m_mover(mover), m_target(target) {}

QString MoveAnnouncement::Text(char landed) const {
    QString text = IsWhiteLetter(m_mover) ? QStringLiteral("Weiß: ") : QStringLiteral("Schwarz: ");
    if (IsOnBoard(m_castleTo)) {
        text += FileOf(m_castleTo) == 7 ? QStringLiteral("kurze Rochade") : QStringLiteral("lange Rochade");
    } else {
        text += PieceWord(m_mover) + QLatin1Char(' ') + SquareWord(m_from);
        if (m_captured == ' ')
            text += QStringLiteral(" nach ") + SquareWord(m_to);
        else if (m_target == ' ') // the pawn taken stood beside the target: en passant
            text += QStringLiteral(" schlägt en passant ") + SquareWord(m_to);
        else
            text += QStringLiteral(" schlägt ") + PieceWord(m_captured) + QLatin1Char(' ') + SquareWord(m_to);
        if (Lower(m_mover) == 'p' && Lower(landed) != 'p' && !PieceWord(landed).isEmpty())
            text += QStringLiteral(", Umwandlung in ") + PieceWord(landed);
    }
    if (m_mate)
        text += QStringLiteral(", Schachmatt");
    else if (m_check)
        text += QStringLiteral(", Schach");
    if (m_staleMate)
        text += QStringLiteral(", Patt");
    if (m_noMatingMaterial)
        text += QStringLiteral(", ungenügendes Material");
    if (m_threefold)
        text += QStringLiteral(", dreifache Stellungswiederholung");
    if (m_staleMate || m_noMatingMaterial || m_threefold)
        text += QStringLiteral(", Remis");
    return text;
}

} // namespace Zugwerk
