// The game core of the board control: the position, the game state beside it, the move history,
// the rules of movement, making moves and recognising the end of a game. Standard library only.
#pragma once

#include "board/rules/GameListener.h"
#include "board/rules/Square.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zugwerk {

// One recorded position of a game: the position in which one side is to make its n-th move.
struct MoveInfo {
    std::string Placement; // the 64-letter position string; empty when never written
    CastleSet Castling;
    Square FromSq = Square::None; // the move made from this position (recorded, not read)
    Square ToSq = Square::None;
    Square EnPassantSq = Square::None;
};

// Everything a FEN describes: the position and the game state beside it.
struct GameState {
    std::array<char, 64> Board{}; // the 64 letters, a8 first
    bool WhiteToMove = true;
    int CurrentMove = 1;
    CastleSet Castling;
    Square EnPassant = Square::None;
    int HalfMoveClock = 0; // half-moves since the last pawn move or capture
    friend bool operator==(const GameState&, const GameState&) = default;
};

// One move of the move list: its squares, the piece a pawn became, and the state it was made from.
struct MadeMove {
    Square From = Square::None;
    Square To = Square::None;
    char Promotion = '\0'; // 'q', 'r', 'b' or 'n' when a pawn was promoted
    GameState Before;
};

// Why a FEN was not taken; the game stays as it was.
enum class FenError : std::uint8_t {
    None,                  // taken
    Syntax,                // not six fields (or four, without the counters), or a field that cannot be read
    RankCount,             // the placement has not eight ranks
    FileCount,             // a rank does not cover eight files
    UnknownLetter,         // a character in the placement that is no piece letter or digit 1..8
    MissingKing,           // a side without a king
    ExtraKing,             // a side with more than one king
    PawnOnLastRank,        // a pawn on rank 1 or rank 8
    OpponentInCheck,       // the side not to move stands in check
    CastlingWithoutPieces, // a castling right whose king or rook is not on its home square
    ImpossibleEnPassant,   // no double step of the other side can just have passed over that square
    BadCounter,            // half-move clock or move number not a number, or out of range
};

// How the game stands at its current position.
enum class GameEnd : std::uint8_t { None, Mate, StaleMate, ThreefoldRepetition, NoMatingMaterial };

// The 64 letters of the initial position, a8 first.
inline constexpr std::string_view InitialPosition = "rnbqkbnrpppppppp                                "
                                                    "PPPPPPPPRNBQKBNR";

class ChessGame {
public:
    // Letters of a board square: "PNBRQK" White, "pnbrqk" Black, a blank for an empty square.
    using BoardArray = std::array<char, 64>;

    // Starts with a new game. The listener must outlive the game; null means nobody listens.
    explicit ChessGame(GameListener* listener = nullptr);
    // A copy is a separate game that reports to the same listener.

    // --- Position and game state ---------------------------------------------------------------

    // The 64 letters in square order (index = square - 1), contiguous so that a reader can take them
    // as one string.
    const BoardArray& Board() const { return m_board; }
    // The fields an engine thread reads in place; its owner keeps it off them while they change.
    struct LiveFields {
        const BoardArray& board;
        const CastleSet& castling;
        const Square& enPassant;
        const bool& whiteToMove;
    };
    LiveFields Live() const { return {m_board, m_castling, m_enPassant, m_whiteToMove}; }
    // The letter on a square; NUL for None or anything off the board (no piece, not blank either).
    char PieceAt(Square sq) const { return IsOnBoard(sq) ? m_board[ToInt(sq) - 1] : '\0'; }
    // 1 for a letter "B".."R" (White), 0 for "b".."r" (Black), -1 otherwise (empty, off the board).
    int ColorOf(Square sq) const;

    // Reads the 64 letters of the board.
    std::string Position() const;
    // Replaces the board, nothing else: up to 64 characters are read, a NUL ends the string early,
    // each of " PNBRQKpnbrqk" is taken and any other character leaves its square empty. "init" or
    // "newgame" in any mix of case gives the initial position. Stops the engine first and repaints
    // completely afterwards.
    void SetPosition(std::string_view value);
    // Initial position, White to move, move 1, all castling rights, no en-passant square. Stops the
    // engine first; does not repaint and keeps the history and the promotion letter.
    void NewGame();

    bool WhiteToMove() const { return m_whiteToMove; }
    // Stops the engine, then stores the side to move.
    void SetWhiteToMove(bool value);
    // Full-move number, 1 at the start and raised after each move of Black. Only moves change it.
    int CurrentMove() const { return m_currentMove; }
    CastleSet CastlingAllowed() const { return m_castling; }
    // Stores the rights as they are; does not stop the engine.
    void SetCastlingAllowed(CastleSet value);
    Square EnPassant() const { return m_enPassant; }
    // Takes only a6..h6 and a3..h3, stopping the engine first; anything else, None included, is
    // ignored.
    void SetEnPassant(Square value);
    // The letter of the next promotion; only a promotion handler changes it.
    char PromotionPiece() const { return m_promotionPiece; }
    // Set just before a bound mate or draw event fires; cleared when the next move attempt starts.
    bool GameEnded() const { return m_gameEnded; }
    // Half-moves since the last pawn move or capture: 0 after a new game, a changed position and a
    // pawn move or capture, one more after any other move.
    int HalfMoveClock() const { return m_halfMoveClock; }
    // The position and the state beside it, as a FEN describes them.
    GameState State() const;

    // --- FEN ------------------------------------------------------------------------------------

    // The game as FEN: placement, side to move, castling, en-passant square, half-move clock, move
    // number. Only rights whose king and rook stand at home, and only an en-passant square that a
    // double step of the other side can just have passed over, are written, so what is written reads
    // back.
    std::string Fen() const;
    // Sets the game up from a FEN like a new position: the history and the move list start afresh
    // there and GameEnded is cleared. Stops the engine first and repaints completely afterwards. A FEN that
    // cannot be read or describes an impossible position changes nothing (no engine stop, no repaint) and
    // gives the reason.
    FenError SetFen(std::string_view fen);

    // --- Move list and take-back ----------------------------------------------------------------

    // The moves made since the game was set up (NewGame, a FEN, a PGN, or a setter that changed the
    // position, the side to move, the castling rights or the en-passant square).
    int MoveCount() const { return int(m_moves.size()); }
    // Move i (0 = the first); i must be below MoveCount.
    const MadeMove& MoveAt(int i) const { return m_moves[std::size_t(i)].move; }
    // Move i in standard algebraic notation ("Nf3", "exd5", "O-O", "e8=Q+", "Qxf7#").
    const std::string& MoveSan(int i) const;
    // Move i in German short notation, as WriteGermanMove writes it ("Sf3", "0-0", "e8=D+").
    const std::string& MoveGerman(int i) const;
    // The state the move list starts from: before the first move, or now when there is none.
    GameState StartState() const;
    // Undoes the last move of the move list with all it changed (board, side to move, move number,
    // castling rights, en-passant square, half-move clock and the history entries it wrote) and
    // clears GameEnded, since the game goes on. Stops the engine first and repaints completely
    // afterwards. False, with nothing done, when the list is empty.
    bool TakeBack();
    // Takes over position, state, history and move list of `source` (a game played without a
    // listener, such as one read from a PGN); keeps the listener and the promotion letter and clears
    // GameEnded. Stops the engine first and repaints completely afterwards.
    void SetGame(const ChessGame& source);

    // --- End of the game ------------------------------------------------------------------------

    // How the game stands now: mate or stalemate of the side to move (found without the repetition
    // rule), else threefold repetition, else neither side with mating material, else None.
    GameEnd HowGameEnded() const;
    // The PGN result of that: "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
    std::string ResultToken() const;

    // The history, two entries per move number from 1 (White's, then Black's). It grows with the game
    // and is kept across new games: entries are overwritten, never cleared.
    const std::vector<MoveInfo>& History() const { return m_history; }
    // The entry for move number n (1..) and side (0 White, 1 Black); an empty entry when never written.
    const MoveInfo& HistoryEntry(int n, int side) const;

    // --- Legality -----------------------------------------------------------------------------

    // Whether the side to move may move the piece on `from` to `to`. Changes nothing.
    bool IsLegalMove(Square from, Square to) const;
    // The position recorded for the current move number and side to move has been recorded at least
    // twice before, by either side, back to move 1.
    bool IsThreefoldRepetition() const;
    // Whether that king is attacked once the piece on `from` stands on `to` (from == to: now). A
    // castling king takes its rook along and a pawn taken en passant leaves the board. No white king:
    // false; no black king: true.
    bool WhiteKingAttackedAfter(Square from, Square to) const;
    bool BlackKingAttackedAfter(Square from, Square to) const;

    // Whether a pawn of the side to move stepping from `from` onto the en-passant square takes a pawn
    // there: only when a pawn of the other side stands beyond it and could have just made the double
    // step over it (its starting square is empty). A host may write any square of ranks 3 and 6.
    bool CanTakeEnPassant(Square from, Square to) const;

    // Movement of the piece on `from`, for a `from` holding a piece of the side to move and a `to`
    // that does not.
    bool CanPawnMove(Square from, Square to) const;
    bool CanKnightMove(Square from, Square to) const;
    bool CanBishopMove(Square from, Square to) const;
    bool CanRookMove(Square from, Square to) const;
    bool CanQueenMove(Square from, Square to) const;
    bool CanKingMove(Square from, Square to) const;

    // --- Making moves -------------------------------------------------------------------------

    // Makes the move when it is legal, with its redraws and events; false (with nothing changed but
    // GameEnded cleared, and no event) when it is not.
    bool PerformMove(Square from, Square to);
    // Puts the promotion piece on a square of rank 8 (White) or rank 1 (Black) and redraws it.
    void PromotePawn(Square sq);
    // A pawn move onto the last rank that IsLegalMove allows.
    bool IsPromotion(Square from, Square to) const;
    // A move whose mover names the piece a pawn becomes (n, b, r or q, either case; 0 names none and
    // is PerformMove(from, to)). The named piece replaces PromotionPiece for this move only; a
    // promotion handler still sees it and may choose another, which then lasts as always. A named
    // piece on a move that is not a promotion, or a letter that names no such piece, refuses the move
    // as an illegal one is refused.
    bool PerformMove(Square from, Square to, char promotion);
    // The side to move has at least one legal move.
    bool HasLegalMove() const;

private:
    using Copy = BoardArray;

    // A move of the move list with what taking it back restores beyond its state: the history's length
    // and the two entries the move wrote, the mover's (entry index from the state) and the next one.
    // The mover's entry usually held the position the move was made from, as the move before or the
    // set-up wrote it; then only its move squares are kept. Any other entry is kept whole.
    struct MoveRecord {
        MadeMove move;
        std::size_t historySize = 0;
        bool moverEntryHeldBefore = false;
        Square moverFromSq = Square::None, moverToSq = Square::None;
        std::vector<std::pair<std::size_t, MoveInfo>> kept;
        mutable std::string san, german; // written when first asked for
    };

    // The game was set up anew: the move list starts from here.
    void StartOver();
    // The record of the move from -> to about to be made from the current state.
    MoveRecord RecordBefore(Square from, Square to) const;
    void SetUp(const GameState& state);
    // The position and the state beside it, nothing else (no history, no listener call).
    void TakeState(const GameState& state);

    bool IsLegalAfterRepetitionCheck(int from, int to) const;
    bool KingAttackedAfter(bool white, int from, int to) const;
    bool SlideReaches(int from, int to, bool diagonal, bool straight) const;
    bool CastlingAllowedNow(int from, int to) const;
    // The square of the pawn that a pawn move from -> to takes en passant on `board`, or 0.
    int EnPassantVictim(const Copy& board, int from, int to, int enPassant) const;
    void WriteHistory(int n, int side, const MoveInfo& info, bool withMove);
    bool Bound(GameEvent e) const { return m_listener->HasHandler(e); }

    char At(int sq) const { return sq >= 1 && sq <= 64 ? m_board[sq - 1] : '\0'; }
    void Put(int sq, char letter) { m_board[sq - 1] = letter; }

    GameListener* m_listener;
    BoardArray m_board{};
    bool m_whiteToMove = true;
    int m_currentMove = 1;
    CastleSet m_castling = AllCastlingRights;
    Square m_enPassant = Square::None;
    char m_promotionPiece = 'q';
    bool m_gameEnded = false;
    int m_halfMoveClock = 0;
    std::vector<MoveInfo> m_history;
    std::deque<MoveRecord> m_moves; // grows without moving its records, however long the game
    // Raised whenever the game changes other than by the move being made, so that a move whose
    // handlers set up another game or made another move is not kept in the move list.
    unsigned m_generation = 0;
};

} // namespace Zugwerk
