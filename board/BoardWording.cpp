// The board's words for its squares, pieces and moves: German source texts, translated by the board's
// catalogues.
#include "board/BoardWording.h"

#include <QCoreApplication>

#include <string_view>

namespace Zugwerk {

namespace {

// Lowercases ASCII capitals by adding 32 ('N' 78 becomes 'n' 110) and returns every other
// character as it is, so a blank stays a blank and PieceWord and the "pnbrqk" lookup accept both
// colours.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Only a capital letter counts as White; anything else, a blank included, takes the black wording
// in SquareDescription and MoveAnnouncement::Text.
bool IsWhiteLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

QString SquareWord(Square sq) {
    if (!IsOnBoard(sq))
        return {};
    // The file is counted from 1, so a square on file 5, rank 4 gives 'a' + 4 and '0' + 4, that is
    // "e4".
    return QString(QChar('a' + FileOf(sq) - 1)) + QChar('0' + RankOf(sq));
}

// The letter is folded to lower case, so 'Q' and 'q' both give "Dame"; the colour is added only by
// the callers' whole phrases.
QString PieceWord(char letter) {
    switch (Lower(letter)) {
    case 'p':
        return QCoreApplication::translate("Zugwerk::BoardWording", "Bauer");
    case 'n':
        return QCoreApplication::translate("Zugwerk::BoardWording", "Springer");
    case 'b':
        return QCoreApplication::translate("Zugwerk::BoardWording", "Läufer");
    case 'r':
        return QCoreApplication::translate("Zugwerk::BoardWording", "Turm");
    case 'q':
        return QCoreApplication::translate("Zugwerk::BoardWording", "Dame");
    case 'k':
        return QCoreApplication::translate("Zugwerk::BoardWording", "König");
    default:
        return {};
    }
}

// QT_TRANSLATE_NOOP only marks these texts for the catalogues; the lookup happens at the end,
// under the same context, with the chosen phrase.
QString SquareDescription(Square sq, char letter) {
    // Whole phrases, so each language gives colour and piece in its own grammar (German: the adjective
    // follows the piece's gender).
    static const char* const white[] = {
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weißer Bauer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weißer Springer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weißer Läufer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weißer Turm"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weiße Dame"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "weißer König"),
    };
    // Both arrays follow the order of "pnbrqk" below, so an entry moved here must move there too.
    static const char* const black[] = {
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarzer Bauer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarzer Springer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarzer Läufer"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarzer Turm"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarze Dame"),
        QT_TRANSLATE_NOOP("Zugwerk::BoardWording", "schwarzer König"),
    };
    // For example, 'q' or 'Q' gives index 4, which picks "weiße Dame" or "schwarze Dame"; a blank
    // or an unknown letter gives npos.
    const std::size_t kind = std::string_view("pnbrqk").find(Lower(letter));
    if (kind == std::string_view::npos)
        return QCoreApplication::translate("Zugwerk::BoardWording", "%1, leer").arg(SquareWord(sq));
    const char* phrase = (IsWhiteLetter(letter) ? white : black)[kind];
    return SquareWord(sq) + QStringLiteral(", ") +
           QCoreApplication::translate("Zugwerk::BoardWording", phrase);
}

QString SideToMoveWords(bool whiteToMove) {
    return whiteToMove ? QCoreApplication::translate("Zugwerk::BoardWording", "Weiß am Zug")
                       : QCoreApplication::translate("Zugwerk::BoardWording", "Schwarz am Zug");
}

// mover and target are the letters before the move; the setters below add what the move turned out
// to be.
MoveAnnouncement::MoveAnnouncement(Square from, Square to, char mover, char target)
    : m_from(from), m_to(to), m_mover(mover), m_target(target) {}

// The sentence is built as side, then castling or the piece's move, then check or mate, then each
// draw reason, with "Remis" last.
QString MoveAnnouncement::Text(char landed) const {
    QString text = IsWhiteLetter(m_mover) ? QCoreApplication::translate("Zugwerk::BoardWording", "Weiß: ")
                                          : QCoreApplication::translate("Zugwerk::BoardWording", "Schwarz: ");
    // m_castleTo stays None unless Castle was called; a king arriving on file 7 (g) is castling
    // short, any other file long.
    if (IsOnBoard(m_castleTo)) {
        text += FileOf(m_castleTo) == 7
                    ? QCoreApplication::translate("Zugwerk::BoardWording", "kurze Rochade")
                    : QCoreApplication::translate("Zugwerk::BoardWording", "lange Rochade");
    } else {
        text += PieceWord(m_mover) + QLatin1Char(' ') + SquareWord(m_from);
        // A blank m_captured means no Capture call, so the move is worded as a plain move.
        if (m_captured == ' ')
            text += QCoreApplication::translate("Zugwerk::BoardWording", " nach ") + SquareWord(m_to);
        else if (m_target == ' ') // the pawn taken stood beside the target: en passant
            text += QCoreApplication::translate("Zugwerk::BoardWording", " schlägt en passant ") +
                    SquareWord(m_to);
        else
            text += QCoreApplication::translate("Zugwerk::BoardWording", " schlägt ") +
                    PieceWord(m_captured) + QLatin1Char(' ') + SquareWord(m_to);
        // A promotion is named only when a pawn moved and a different known piece stands on the
        // target afterwards, e.g. mover 'P' and landed 'Q' give ", Umwandlung in Dame".
        if (Lower(m_mover) == 'p' && Lower(landed) != 'p' && !PieceWord(landed).isEmpty())
            text +=
                QCoreApplication::translate("Zugwerk::BoardWording", ", Umwandlung in ") + PieceWord(landed);
    }
    // Mate replaces the check wording rather than adding to it.
    if (m_mate)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", Schachmatt");
    else if (m_check)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", Schach");
    if (m_staleMate)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", Patt");
    if (m_noMatingMaterial)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", ungenügendes Material");
    if (m_threefold)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", dreifache Stellungswiederholung");
    // Several draw reasons may each be named, but "Remis" follows them only once.
    if (m_staleMate || m_noMatingMaterial || m_threefold)
        text += QCoreApplication::translate("Zugwerk::BoardWording", ", Remis");
    return text;
}

} // namespace Zugwerk
