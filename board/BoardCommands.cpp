// The answers to the board's keyboard commands, worked out from the game core.
#include "board/BoardCommands.h"
#include "board/rules/Letters.h"

#include "board/BoardWording.h"
#include "board/rules/GermanNotation.h"

#include <QCoreApplication>

#include <string_view>

namespace Zugwerk {

namespace {

// The board's letters are upper case for White and lower case for Black, as the exact comparison
// in SquaresWith relies on; in ASCII, taking 32 from a lower-case letter gives its capital, so 'n'
// (110) becomes 'N' (78).
char OfSide(char letter, bool white) {
    const char l = Lower(letter);
    return white ? char(l - 32) : l;
}
// Reads exactly size() bytes, so the view need not end in a null byte.
QString Words(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
QString SideWord(bool white) {
    return white ? QCoreApplication::translate("Zugwerk::BoardCommands", "Weiß")
                 : QCoreApplication::translate("Zugwerk::BoardCommands", "Schwarz");
}

// Matches the letter exactly, so 'N' finds only White's knights and 'n' only Black's.
QStringList SquaresWith(const ChessGame& game, char piece) {
    QStringList squares;
    // Files a to h, then ranks 1 to 8, as a player reads a list of squares.
    for (int file = 1; file <= 8; ++file)
        for (int rank = 1; rank <= 8; ++rank)
            if (game.PieceAt(SquareOf(file, rank)) == piece)
                squares << SquareWord(SquareOf(file, rank));
    return squares;
}

// The kinds in the order a player names them, strongest first.
constexpr char Kinds[] = {'k', 'q', 'r', 'b', 'n', 'p'};

// The side to move picks which king is tested, and Square::None for both squares names no move.
bool InCheck(const ChessGame& game) {
    return game.WhiteToMove() ? game.WhiteKingAttackedAfter(Square::None, Square::None)
                              : game.BlackKingAttackedAfter(Square::None, Square::None);
}

// Neither side can mate: kings alone, or kings and a single bishop or knight.
bool NoMatingMaterial(const ChessGame& game) {
    // Counts bishops and knights of both sides together.
    int minors = 0;
    for (char c : game.Board()) {
        const char l = Lower(c);
        // Any pawn, rook or queen of either side leaves mating material, so the answer is no at
        // once.
        if (l == 'p' || l == 'r' || l == 'q')
            return false;
        if (l == 'b' || l == 'n')
            ++minors;
    }
    // King and bishop against king gives 1, so true; king and bishop against king and knight gives
    // 2, so false.
    return minors <= 1;
}

// "a4 bis d4 leer, e4 weißer Bauer, ...": squares in the given order.
QString LineWords(const ChessGame& game, const std::vector<Square>& squares) {
    QStringList parts;
    std::size_t i = 0;
    // Occupied squares are named one by one, and each run of empty squares is joined into one
    // phrase. On rank 4 with only e4 taken, the result is "a4 bis d4 leer, e4 …, f4 bis h4 leer".
    while (i < squares.size()) {
        if (game.PieceAt(squares[i]) != ' ') {
            parts << SquareDescription(squares[i], game.PieceAt(squares[i]));
            ++i;
            continue;
        }
        std::size_t end = i;
        // Extends the run while the next square is still empty; end + 1 < size() keeps it inside
        // the list.
        while (end + 1 < squares.size() && game.PieceAt(squares[end + 1]) == ' ')
            ++end;
        // A single empty square reads "c4 leer", and a longer run names its first and last square.
        parts << (end == i ? SquareWord(squares[i]) +
                                 QCoreApplication::translate("Zugwerk::BoardCommands", " leer")
                           : SquareWord(squares[i]) +
                                 QCoreApplication::translate("Zugwerk::BoardCommands", " bis ") +
                                 SquareWord(squares[end]) +
                                 QCoreApplication::translate("Zugwerk::BoardCommands", " leer"));
        // Continues after the run, so each square is visited once.
        i = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace {

// Whole phrases for each kind ("pnbrqk" order), so each language words number, colour and gender its own
// way. The bare names are in contexts of their own, since German writes some alike in both numbers.
constexpr const char* OneName[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "Bauer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "Turm"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "Dame"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::One", "König"),
};
// The tables' order "pnbrqk" must match the index KindPhrase finds, and each lookup must use the
// same context the table was marked with, or no translation is found.
constexpr const char* ManyName[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Bauern"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Türme"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Damen"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands::Many", "Könige"),
};
constexpr const char* WhiteOne[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weißer Bauer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weißer Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weißer Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weißer Turm"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Dame"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weißer König"),
};
constexpr const char* BlackOne[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarzer Bauer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarzer Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarzer Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarzer Turm"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Dame"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarzer König"),
};
constexpr const char* WhiteMany[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Bauern"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Türme"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Damen"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Weiße Könige"),
};
constexpr const char* BlackMany[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Bauern"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Türme"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Damen"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Schwarze Könige"),
};
constexpr const char* NoWhite[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Bauern"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Türme"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Damen"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine weißen Könige"),
};
constexpr const char* NoBlack[] = {
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Bauern"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Springer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Läufer"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Türme"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Damen"),
    QT_TRANSLATE_NOOP("Zugwerk::BoardCommands", "Keine schwarzen Könige"),
};

// The phrase of a kind from one of the tables above; empty for a letter that is no piece.
QString KindPhrase(const char* const (&table)[6], const char* context, char letter) {
    // The case of the letter does not matter: 'Q' and 'q' both give index 4, the queen's phrase in
    // each table.
    const std::size_t kind = std::string_view("pnbrqk").find(Lower(letter));
    return kind == std::string_view::npos ? QString() : QCoreApplication::translate(context, table[kind]);
}

} // namespace

QString PiecesOfKindWords(const ChessGame& game, bool white, char letter) {
    // OfSide turns the letter into the case of the asked side, so the caller may pass either case.
    const QStringList squares = SquaresWith(game, OfSide(letter, white));
    constexpr const char* context = "Zugwerk::BoardCommands";
    // With none of that kind on the board, the answer is the "Keine …" phrase, such as "Keine
    // weißen Türme".
    if (squares.isEmpty())
        return KindPhrase(white ? NoWhite : NoBlack, context, letter);
    // "Weißer König", "Weiße Dame", "Weiße Springer": one piece takes the singular.
    const QString head = squares.size() == 1 ? KindPhrase(white ? WhiteOne : BlackOne, context, letter)
                                             : KindPhrase(white ? WhiteMany : BlackMany, context, letter);
    // Two white knights on b1 and g1 give "Weiße Springer: b1, g1", with the squares in
    // SquaresWith's file-then-rank order.
    return head + QStringLiteral(": ") + squares.join(QStringLiteral(", "));
}

QString PiecesOfSideWords(const ChessGame& game, bool white) {
    QStringList parts;
    // Walks the kinds king first (Kinds order), not in the tables' order, and leaves out kinds
    // with no piece.
    for (char kind : Kinds) {
        const QStringList squares = SquaresWith(game, OfSide(kind, white));
        if (squares.isEmpty())
            continue;
        // The names carry no colour, since the side word leads the whole answer: "Weiß: König e1;
        // Bauern a2, b2".
        const QString name = squares.size() == 1 ? KindPhrase(OneName, "Zugwerk::BoardCommands::One", kind)
                                                 : KindPhrase(ManyName, "Zugwerk::BoardCommands::Many", kind);
        parts << name + QLatin1Char(' ') + squares.join(QStringLiteral(", "));
    }
    // A side with no pieces at all gets "Weiß: keine Figuren".
    if (parts.isEmpty())
        return SideWord(white) + QCoreApplication::translate("Zugwerk::BoardCommands", ": keine Figuren");
    return SideWord(white) + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

QString RankWords(const ChessGame& game, Square sq) {
    if (!IsOnBoard(sq))
        return {};
    std::vector<Square> squares;
    // The squares a to h of the given square's rank, left to right.
    for (int file = 1; file <= 8; ++file)
        squares.push_back(SquareOf(file, RankOf(sq)));
    return QCoreApplication::translate("Zugwerk::BoardCommands", "Reihe %1: ").arg(RankOf(sq)) +
           LineWords(game, squares);
}

QString FileWords(const ChessGame& game, Square sq) {
    if (!IsOnBoard(sq))
        return {};
    std::vector<Square> squares;
    for (int rank = 1; rank <= 8; ++rank)
        squares.push_back(SquareOf(FileOf(sq), rank));
    // The file is named by the first character of the square's word, "e" for e4.
    return QCoreApplication::translate("Zugwerk::BoardCommands", "Linie ") + SquareWord(sq).left(1) +
           QStringLiteral(": ") + LineWords(game, squares);
}

QString LegalMovesWords(const ChessGame& game, Square sq) {
    const char piece = game.PieceAt(sq);
    if (!IsOnBoard(sq))
        return {};
    if (piece == ' ')
        return SquareWord(sq) + QCoreApplication::translate("Zugwerk::BoardCommands", " ist leer");
    // Only a piece of the side to move is listed; the other side's piece gets an answer saying
    // whose turn it is.
    if (game.ColorOf(sq) != (game.WhiteToMove() ? 1 : 0))
        return QCoreApplication::translate("Zugwerk::BoardCommands", "Auf ") + SquareWord(sq) +
               (game.WhiteToMove()
                    ? QCoreApplication::translate("Zugwerk::BoardCommands",
                                                  " steht eine schwarze Figur, Weiß ist am Zug")
                    : QCoreApplication::translate("Zugwerk::BoardCommands",
                                                  " steht eine weiße Figur, Schwarz ist am Zug"));
    QStringList targets;
    // Tries every one of the 64 squares as a target and writes each legal move in German notation
    // from the current position.
    for (int n = 1; n <= 64; ++n)
        if (game.IsLegalMove(sq, ToSquare(n)))
            targets << Words(WriteGermanMove(game, sq, ToSquare(n)));
    const QString who = PieceWord(piece) + QLatin1Char(' ') + SquareWord(sq);
    // A piece of the side to move with no legal move, such as a pinned one, gets "kann nicht
    // ziehen".
    if (targets.isEmpty())
        return who + QCoreApplication::translate("Zugwerk::BoardCommands", " kann nicht ziehen");
    return who + QStringLiteral(": ") + targets.join(QStringLiteral(", "));
}

QString GameResultWords(const ChessGame& game) {
    const bool check = InCheck(game);
    // With no legal move, check decides between mate and stalemate; the winner of a mate is the
    // side that just moved, not the side to move.
    if (!game.HasLegalMove())
        return check ? QCoreApplication::translate("Zugwerk::BoardCommands", "Partie beendet: Schachmatt, ") +
                           SideWord(!game.WhiteToMove()) +
                           QCoreApplication::translate("Zugwerk::BoardCommands", " gewinnt")
                     : QCoreApplication::translate("Zugwerk::BoardCommands", "Partie beendet: Patt, Remis");
    // Mate and stalemate are tested first, so they take the place of a material or repetition
    // draw.
    if (NoMatingMaterial(game))
        return QCoreApplication::translate("Zugwerk::BoardCommands",
                                           "Partie beendet: ungenügendes Material, Remis");
    if (game.IsThreefoldRepetition())
        return QCoreApplication::translate("Zugwerk::BoardCommands",
                                           "Partie beendet: dreifache Stellungswiederholung, Remis");
    // An empty string means the game goes on, and GameStateWords relies on that.
    return {};
}

QString GameStateWords(const ChessGame& game) {
    const QString result = GameResultWords(game);
    if (!result.isEmpty())
        return result;
    // A running game reads as side to move, move number and, when the king is attacked, ",
    // Schach".
    QString text = SideToMoveWords(game.WhiteToMove()) +
                   QCoreApplication::translate("Zugwerk::BoardCommands", ", Zug %1").arg(game.CurrentMove());
    if (InCheck(game))
        text += QCoreApplication::translate("Zugwerk::BoardCommands", ", Schach");
    return text;
}

void MoveList::Restart(const ChessGame& game) {
    // Forgets every move and takes the game's current position, side to move and move number as
    // the point that Follow compares against.
    m_moves.clear();
    m_position = game.Position();
    m_whiteToMove = game.WhiteToMove();
    m_currentMove = game.CurrentMove();
}

bool MoveList::Follow(const ChessGame& game) {
    // The same position with the same side to move means no move was made since the last call.
    if (game.Position() == m_position && game.WhiteToMove() == m_whiteToMove)
        return false;
    // Step 1. The history holds the position the last move was made from. Its entries outlive new
    // games, so the entry only counts when its move, made again, gives the position on the board.
    const bool whiteMoved = !game.WhiteToMove();
    // After a move by White, CurrentMove still holds that move's number; after a move by Black it
    // has already gone up by one. After 1.e4 it is 1, and after 1...e5 it is 2, so both give
    // history number 1.
    const int number = whiteMoved ? game.CurrentMove() : game.CurrentMove() - 1;
    const MoveInfo& made = game.HistoryEntry(number, whiteMoved ? 0 : 1);
    ChessGame before;
    before.SetPosition(made.Placement);
    before.SetWhiteToMove(whiteMoved);
    before.SetCastlingAllowed(made.Castling);
    before.SetEnPassant(made.EnPassantSq);
    ChessGame after = before;
    // For a promotion the piece now on the target square shows what was chosen, lowered to the
    // form PerformMove takes.
    const char promotion = before.IsPromotion(made.FromSq, made.ToSq) ? Lower(game.PieceAt(made.ToSq)) : '\0';
    // Replays the entry on a rebuilt position; an empty entry, a failed move or a different result
    // makes the list start over from the board as it stands.
    if (made.Placement.empty() || !after.PerformMove(made.FromSq, made.ToSq, promotion) ||
        after.Position() != game.Position()) {
        Restart(game);
        return false;
    }
    // Step 2. A move from a position set up meanwhile starts the list over with it.
    if (made.Placement != m_position || whiteMoved != m_whiteToMove)
        m_moves.clear();
    m_moves.push_back(
        {number, whiteMoved, Words(WriteGermanMove(before, made.FromSq, made.ToSq, promotion))});
    // The new snapshot lets the next call tell whether the board changed again.
    m_position = game.Position();
    m_whiteToMove = game.WhiteToMove();
    m_currentMove = game.CurrentMove();
    return true;
}

QString MoveList::LastMoveWords() const {
    if (m_moves.empty())
        return QCoreApplication::translate("Zugwerk::BoardCommands", "Noch kein Zug");
    const Entry& last = m_moves.back();
    return QCoreApplication::translate("Zugwerk::BoardCommands", "Letzter Zug: ") + SideWord(last.white) +
           QStringLiteral(", ") + last.written;
}

QString MoveList::ListWords(int maxMoves) const {
    if (m_moves.empty())
        return QCoreApplication::translate("Zugwerk::BoardCommands", "Noch kein Zug");
    // The last maxMoves move numbers, each with White's and Black's move as far as they were made.
    const int lastNumber = m_moves.back().number;
    QStringList parts;
    int shownNumber = 0;
    for (const Entry& e : m_moves) {
        // Keeps only the last maxMoves numbers: with a last number of 12 and maxMoves 3, numbers
        // 10 to 12 remain. A maxMoves of 0 or less leaves only "Züge: ".
        if (e.number <= lastNumber - maxMoves)
            continue;
        // shownNumber starts at 0, below any move number, so the first kept entry always gets its
        // number.
        if (e.number != shownNumber) {
            // A number whose first kept move is Black's shows as "10. ...", so the move is not
            // read as White's.
            parts << QStringLiteral("%1.").arg(e.number) + (e.white ? QString() : QStringLiteral(" ..."));
            shownNumber = e.number;
        }
        parts << e.written;
    }
    return QCoreApplication::translate("Zugwerk::BoardCommands", "Züge: ") + parts.join(QLatin1Char(' '));
}

} // namespace Zugwerk
