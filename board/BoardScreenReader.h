// Playing the board by ear: the board's reports go out through the announcer, the keyboard commands
// that answer questions about the game, move entry in German notation, and the accessibility events
// that keep a reader's picture of the squares current.
//
// Keys while the board has the focus (none of them moves the cursor or types a move):
//   F1 the keys, F2 the last move, F3 the move list, F4 whose turn and the state of the game,
//   F5 the legal moves of the piece under the cursor, F6 the cursor's rank, F7 its file,
//   F8 White's pieces, F9 Black's pieces, F10 the pieces of the kind under the cursor.
// A move is typed in German notation (Sf3, Lxe5, 0-0, e8=D) or as coordinates (e2e4) and made with
// Enter; Backspace takes back a letter, Escape clears the entry.
#pragma once

#include "board/BoardCommands.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class TChessBrd;
class QKeyEvent;
class QTimer;

namespace Zugwerk {

class BoardAnnouncer;

class BoardScreenReader : public QObject {
    Q_OBJECT
public:
    // The reader of a board, made the first time it is asked for; it lives as long as the board.
    static BoardScreenReader* For(TChessBrd* board);

    BoardAnnouncer& Announcer() const { return *m_announcer; }
    // A report of the board: spoken; when a move led to it, the move joins the move list and an ended
    // game gets its result spoken after it.
    void Report(const QString& text);
    // The German entry being typed.
    const QString& Entry() const { return m_entry; }
    const MoveList& Moves() const { return m_moves; }
    // The answer a command key gives, without speaking it; empty for a key that is no command.
    QString CommandAnswer(int key) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoardScreenReader(TChessBrd* board);
    bool KeyPressed(QKeyEvent* key);
    bool EntryKey(const QString& text);
    void CommitEntry();
    // Empties the board's own coordinate entry once the letters went over to the German one.
    void ClearBoardEntry();
    // Sends what changed since the last look: cell names after a move, the selected cell, busy.
    void SendChanges();

    QPointer<TChessBrd> m_board;
    BoardAnnouncer* m_announcer;
    MoveList m_moves;
    QString m_entry;
    bool m_forwarding = false;
    QTimer* m_watch;
    std::string m_seenPosition;
    Square m_seenPickedUp = Square::None;
    bool m_seenThinking = false;
    QElapsedTimer m_thinkingSince;
    bool m_thinkingSaid = false;
};

} // namespace Zugwerk
