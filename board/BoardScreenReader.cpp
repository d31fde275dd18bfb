// The board's reader support: commands on keys, German move entry, reports and the events of the cells.
#include "board/BoardScreenReader.h"

#include "board/BoardAnnouncer.h"
#include "board/BoardWording.h"
#include "board/ChessBrd_p.h"
#include "board/rules/GermanNotation.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace Zugwerk {

namespace {

// How often the reader looks for changes no report tells of: a piece put back, the engine starting
// or ending its search.
constexpr int WatchIntervalMs = 100;
// A search longer than this is said.
constexpr int LongSearchMs = 2000;

QString HelpWords() {
    return QCoreApplication::translate(
        "Zugwerk::BoardScreenReader",
        "Tasten: Pfeiltasten bewegen den Cursor, Leertaste oder Eingabe nimmt eine Figur auf und setzt sie. "
        "Züge auch als Text, etwa Sf3, Lxe5, 0-0, e8=D oder e2e4, mit Eingabe. "
        "F2 letzter Zug, F3 Zugliste, F4 Spielstand, F5 Züge der Figur am Cursor, F6 Reihe, F7 Linie, "
        "F8 weiße Figuren, F9 schwarze Figuren, F10 Figuren dieser Art, F1 diese Hilfe");
}

// The characters of a typed move: German piece letters, files, ranks, capture and promotion signs,
// castling zeros, and the English promotion letters the coordinate entry has always taken.
bool IsEntryCharacter(QChar c) {
    return QStringLiteral("abcdefgh12345678KDTLSstlkxX:=-0Oo+#qrn").contains(c);
}

// The first letter of an entry that coordinates cannot begin with: a piece letter or castling.
bool StartsGermanEntry(QChar c) {
    return QStringLiteral("KDTLSstlk0Oo").contains(c);
}

// Whether the board's coordinate entry takes c after typed: file, rank, file, rank, promotion piece.
bool FitsCoordinates(const QString& typed, QChar c) {
    const qsizetype n = typed.size();
    const char l = c.toLower().toLatin1();
    return ((n == 0 || n == 2) && l >= 'a' && l <= 'h') || ((n == 1 || n == 3) && l >= '1' && l <= '8') ||
           (n == 4 && (l == 'n' || l == 'b' || l == 'r' || l == 'q'));
}

void Send(QAccessibleEvent& event) {
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

const TChessBrdPrivate& Inside(const TChessBrd& board) {
    return *TChessBrdPrivate::get(board);
}

int CellIndex(const TChessBrd& board, Square sq) {
    const QPoint cell = Inside(board).ScreenCell(sq);
    return cell.y() * 8 + cell.x();
}

} // namespace

BoardScreenReader* BoardScreenReader::For(TChessBrd* board) {
    if (auto* reader = board->findChild<BoardScreenReader*>(QString(), Qt::FindDirectChildrenOnly))
        return reader;
    return new BoardScreenReader(board);
}

BoardScreenReader::BoardScreenReader(TChessBrd* board)
    : QObject(board), m_board(board), m_announcer(new BoardAnnouncer(board)), m_watch(new QTimer(this)) {
    m_moves.Restart(Inside(*board).Game());
    m_seenPosition = Inside(*board).Game().Position();
    board->installEventFilter(this);
    m_watch->setInterval(WatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &BoardScreenReader::SendChanges);
    m_watch->start();
}

void BoardScreenReader::Report(const QString& text) {
    if (!m_board)
        return;
    const bool moved = m_moves.Follow(Inside(*m_board).Game());
    SendChanges();
    m_announcer->Announce(text);
    // The result follows the move that ended the game, as a report of its own.
    if (moved)
        m_announcer->Announce(GameResultWords(Inside(*m_board).Game()));
}

QString BoardScreenReader::CommandAnswer(int key) const {
    const ChessGame& game = Inside(*m_board).Game();
    const Square cursor = Inside(*m_board).CursorSquare();
    switch (key) {
    case Qt::Key_F1:
        return HelpWords();
    case Qt::Key_F2:
        return m_moves.LastMoveWords();
    case Qt::Key_F3:
        return m_moves.ListWords();
    case Qt::Key_F4:
        return GameStateWords(game) +
               (m_board->Thinking()
                    ? QCoreApplication::translate("Zugwerk::BoardScreenReader", ", der Computer denkt nach")
                    : QString());
    case Qt::Key_F5:
        return LegalMovesWords(game, cursor);
    case Qt::Key_F6:
        return RankWords(game, cursor);
    case Qt::Key_F7:
        return FileWords(game, cursor);
    case Qt::Key_F8:
        return PiecesOfSideWords(game, true);
    case Qt::Key_F9:
        return PiecesOfSideWords(game, false);
    case Qt::Key_F10: {
        const char piece = game.PieceAt(cursor);
        if (piece == ' ')
            return SquareWord(cursor) +
                   QCoreApplication::translate("Zugwerk::BoardScreenReader", " ist leer");
        return PiecesOfKindWords(game, true, piece) +
               QCoreApplication::translate("Zugwerk::BoardScreenReader", ". ") +
               PiecesOfKindWords(game, false, piece);
    }
    default:
        return {};
    }
}

bool BoardScreenReader::eventFilter(QObject* watched, QEvent* event) {
    // Compared as QObject: a board being destroyed still sends events (its focus leaving) from
    // ~QWidget, when it is no longer a TChessBrd.
    if (watched != parent())
        return false;
    if (event->type() == QEvent::KeyPress)
        return KeyPressed(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut)
        m_entry.clear();
    return false;
}

bool BoardScreenReader::KeyPressed(QKeyEvent* key) {
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_forwarding || !m_board->KeyboardPlay() || !plain)
        return false;
    const QString answer = CommandAnswer(key->key());
    if (!answer.isEmpty()) {
        m_announcer->Announce(answer);
        return true;
    }
    const QString typed = Inside(*m_board).TypedMove();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Letters the board took that make no whole coordinate move are read as German notation
        // ("e4", "ed5"); a whole one stays the board's.
        if (m_entry.isEmpty() && !typed.isEmpty() && typed.size() < 4) {
            m_entry = typed;
            ClearBoardEntry();
        }
        if (m_entry.isEmpty())
            return false;
        CommitEntry();
        return true;
    case Qt::Key_Backspace:
        if (m_entry.isEmpty())
            return false;
        m_entry.chop(1);
        return true;
    case Qt::Key_Escape:
        if (m_entry.isEmpty())
            return false;
        m_entry.clear();
        m_announcer->Announce(QCoreApplication::translate("Zugwerk::BoardScreenReader", "Eingabe gelöscht"));
        return true;
    default:
        return EntryKey(key->text());
    }
}

bool BoardScreenReader::EntryKey(const QString& text) {
    if (text.size() != 1 || !IsEntryCharacter(text[0]))
        return false;
    const QChar c = text[0];
    // A piece in hand is moved by the cursor; the board's own entry puts it back when a move is typed.
    if (m_entry.isEmpty() && IsOnBoard(Inside(*m_board).PickedUpSquare()))
        return false;
    if (m_entry.isEmpty()) {
        // Coordinates are the board's own entry as long as they fit it; a piece letter, castling, or a
        // sign coordinates have no room for makes the entry German.
        const QString typed = Inside(*m_board).TypedMove();
        if (typed.isEmpty() ? !StartsGermanEntry(c) : FitsCoordinates(typed, c))
            return false;
        m_entry = typed;
        if (!typed.isEmpty())
            ClearBoardEntry();
    }
    m_entry += c;
    return true;
}

void BoardScreenReader::ClearBoardEntry() {
    m_forwarding = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_board.data(), &escape);
    m_forwarding = false;
}

void BoardScreenReader::CommitEntry() {
    // The letters stay until the engine has moved, as the board's own entry does.
    if (m_board->Thinking()) {
        m_announcer->Announce(
            QCoreApplication::translate("Zugwerk::BoardScreenReader", "Der Computer denkt nach"));
        return;
    }
    const QString entry = std::exchange(m_entry, QString());
    const TypedMove move = ReadGermanMove(Inside(*m_board).Game(), entry.toStdString());
    if (!move.IsMove()) {
        m_announcer->Announce(QString::fromStdString(move.Reason));
        return;
    }
    // Made as a dropped piece is made: the board reports it, and the engine answers.
    m_board->MovePiece(move.From, move.To, move.Promotion);
}

void BoardScreenReader::SendChanges() {
    if (!m_board)
        return;
    // Step 1. After a move, the cells whose piece changed have a new name.
    const std::string position = Inside(*m_board).Game().Position();
    if (position != m_seenPosition) {
        for (int i = 0; i < 64 && std::size_t(i) < position.size(); ++i) {
            if (std::size_t(i) < m_seenPosition.size() &&
                position[std::size_t(i)] == m_seenPosition[std::size_t(i)])
                continue;
            QAccessibleEvent renamed(m_board.data(), QAccessible::NameChanged);
            renamed.setChild(CellIndex(*m_board, ToSquare(i + 1)));
            Send(renamed);
        }
        m_seenPosition = position;
    }
    // Step 2. The piece in hand is the selected cell; the event makes the reader ask the cell again.
    const Square pickedUp = Inside(*m_board).PickedUpSquare();
    if (pickedUp != m_seenPickedUp) {
        for (Square sq : {m_seenPickedUp, pickedUp}) {
            if (!IsOnBoard(sq))
                continue;
            QAccessibleEvent selection(m_board.data(), QAccessible::Selection);
            selection.setChild(CellIndex(*m_board, sq));
            Send(selection);
        }
        m_seenPickedUp = pickedUp;
    }
    // Step 3. The board is busy while the engine thinks. A search that takes long is also said once,
    // so the player knows the reply is on its way; a quick reply needs no word before it.
    const bool thinking = m_board->Thinking();
    if (thinking != m_seenThinking) {
        m_seenThinking = thinking;
        m_thinkingSince.start();
        m_thinkingSaid = false;
        QAccessible::State busy;
        busy.busy = true;
        QAccessibleStateChangeEvent changed(m_board.data(), busy);
        Send(changed);
    }
    if (thinking && !m_thinkingSaid && m_thinkingSince.elapsed() >= LongSearchMs) {
        m_thinkingSaid = true;
        m_announcer->Announce(
            QCoreApplication::translate("Zugwerk::BoardScreenReader", "Der Computer denkt nach"));
    }
}

} // namespace Zugwerk
