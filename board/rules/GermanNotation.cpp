// German notation: reading a typed move against the legal moves of the position, and writing one.
#include "board/rules/GermanNotation.h"
#include "board/rules/Disambiguation.h"
#include "board/rules/Letters.h"

#include <array>
#include <vector>

namespace Zugwerk {

namespace {

// One table per mapping: the position string's letter, the German letter, name and plural.
struct PieceNames {
    char letter; // lower case, as Black's pieces are written
    std::string_view german, name, plural;
};
constexpr std::array<PieceNames, 6> Pieces{{
    {'p', "", "Bauer", "Bauern"},
    {'n', "S", "Springer", "Springer"},
    {'b', "L", "Läufer", "Läufer"},
    {'r', "T", "Turm", "Türme"},
    {'q', "D", "Dame", "Damen"},
    {'k', "K", "König", "Könige"},
}};

const PieceNames* NamesOf(char letter) {
    for (const PieceNames& p : Pieces)
        if (p.letter == Lower(letter))
            return &p;
    return nullptr;
}

// The piece a German letter names, as a lower-case letter of the position string; '\0' for none.
// Lower-case s, t, l and k are taken too (they are no file letters); a lower-case d is the d-file.
char PieceOfGermanLetter(char c) {
    for (const PieceNames& p : Pieces)
        if (!p.german.empty() && (c == p.german[0] || (c != 'd' && Upper(c) == p.german[0])))
            return p.letter;
    return '\0';
}

// The piece a promotion suffix names: German letters in either case, and the English ones the
// coordinate entry has always taken (q, r, b, n).
char PromotionOf(char c) {
    switch (Lower(c)) {
    case 'd':
    case 'q':
        return 'q';
    case 't':
    case 'r':
        return 'r';
    case 'l':
    case 'b':
        return 'b';
    case 's':
    case 'n':
        return 'n';
    default:
        return '\0';
    }
}

std::string Side(bool white) {
    return white ? "Weiß" : "Schwarz";
}

// "weißer Springer", "schwarze Dame": the adjective follows the piece's gender (only the queen is
// feminine).
std::string ColouredPiece(bool white, char piece) {
    const bool feminine = Lower(piece) == 'q';
    return std::string(white ? "weiß" : "schwarz") + (feminine ? "e " : "er ") +
           std::string(GermanPieceName(piece));
}

bool HasPiece(const ChessGame& game, char piece) {
    const char own = game.WhiteToMove() ? Upper(piece) : Lower(piece);
    for (int n = 1; n <= 64; ++n)
        if (game.PieceAt(ToSquare(n)) == own)
            return true;
    return false;
}

TypedMove Refused(std::string reason) {
    TypedMove m;
    m.Reason = std::move(reason);
    return m;
}

// Whether from -> to takes something: a piece on the target, or a pawn changing its file (en passant).
bool Takes(const ChessGame& game, Square from, Square to) {
    return game.PieceAt(to) != ' ' || (Lower(game.PieceAt(from)) == 'p' && FileOf(from) != FileOf(to));
}

// Step 1 of reading: castling, written with zeros or the letter O, with or without hyphens.
bool ReadCastling(const ChessGame& game, std::string_view s, TypedMove& out) {
    std::string zeros;
    for (char c : s) {
        if (c == '0' || c == 'O' || c == 'o')
            zeros.push_back('0');
        else if (c != '-')
            return false;
    }
    if (zeros != "00" && zeros != "000")
        return false;
    const bool kingSide = zeros == "00";
    const bool white = game.WhiteToMove();
    const Square from = white ? Square::E1 : Square::E8;
    const Square to = white ? (kingSide ? Square::G1 : Square::C1) : (kingSide ? Square::G8 : Square::C8);
    if (Lower(game.PieceAt(from)) != 'k' || !game.IsLegalMove(from, to)) {
        out = Refused(std::string(kingSide ? "Kurze" : "Lange") + " Rochade ist jetzt nicht erlaubt");
        return true;
    }
    out = TypedMove{from, to, '\0', {}};
    return true;
}

// Checks a move whose squares are known: a piece of the side to move on `from`, a legal move, and a
// promotion piece only on a promotion.
TypedMove CheckSquares(const ChessGame& game, Square from, Square to, char promotion) {
    const bool white = game.WhiteToMove();
    const char piece = game.PieceAt(from);
    const std::string move = SquareName(from) + " nach " + SquareName(to);
    if (piece == ' ')
        return Refused("Auf " + SquareName(from) + " steht keine Figur");
    if (game.ColorOf(from) != (white ? 1 : 0))
        return Refused("Auf " + SquareName(from) + " steht eine " + (white ? "schwarze" : "weiße") +
                       " Figur, " + Side(white) + " ist am Zug");
    if (!game.IsLegalMove(from, to))
        return Refused(std::string(GermanPieceName(piece)) + " " + move + " ist nicht erlaubt");
    if (promotion != '\0' && !game.IsPromotion(from, to))
        return Refused(move + " ist keine Umwandlung");
    return TypedMove{from, to, promotion, {}};
}

} // namespace

std::string_view GermanPieceLetter(char letter) {
    const PieceNames* p = NamesOf(letter);
    return p ? p->german : std::string_view();
}

std::string_view GermanPieceName(char letter) {
    const PieceNames* p = NamesOf(letter);
    return p ? p->name : std::string_view();
}

std::string_view GermanPieceNamePlural(char letter) {
    const PieceNames* p = NamesOf(letter);
    return p ? p->plural : std::string_view();
}

TypedMove ReadGermanMove(const ChessGame& game, std::string_view entry) {
    // Step 1. Drop blanks and the marks that only comment on the move.
    std::string s;
    for (char c : entry)
        if (c != ' ' && c != '\t')
            s.push_back(c);
    while (!s.empty() && std::string_view("+#!?").find(s.back()) != std::string_view::npos)
        s.pop_back();
    if (s.empty())
        return Refused("Kein Zug eingegeben");

    // Step 2. Castling.
    TypedMove castling;
    if (ReadCastling(game, s, castling))
        return castling;

    // Step 3. The promotion piece at the end: after the target's rank, with or without "=".
    char promotion = '\0';
    if (s.size() >= 3 && !IsRankDigit(s.back())) {
        promotion = PromotionOf(s.back());
        s.pop_back();
        if (!s.empty() && s.back() == '=')
            s.pop_back();
        if (promotion == '\0' || s.empty() || !IsRankDigit(s.back()))
            return Refused("Unbekannte Eingabe " + std::string(entry));
    }

    // Step 4. The target square ends what is left.
    if (s.size() < 2 || !IsFileLetter(s[s.size() - 2]) || !IsRankDigit(s.back()))
        return Refused("Unbekannte Eingabe " + std::string(entry) + ", das Zielfeld fehlt");
    const Square to = SquareNamed(std::string_view(s).substr(s.size() - 2));
    std::string head = s.substr(0, s.size() - 2);
    bool captureMarked = false;
    if (!head.empty() && (head.back() == 'x' || head.back() == ':' || head.back() == '-')) {
        captureMarked = head.back() != '-';
        head.pop_back();
    }

    // Step 5. Coordinates: a whole square before the target names the piece's square.
    if (head.size() == 2 && IsFileLetter(head[0]) && IsRankDigit(head[1])) {
        const Square from = SquareNamed(head);
        TypedMove m = CheckSquares(game, from, to, promotion);
        if (m.IsMove() && captureMarked && !Takes(game, from, to))
            return Refused("Auf " + SquareName(to) + " steht nichts zu schlagen");
        return m;
    }

    // Step 6. Short notation: a piece letter (none for a pawn), then the file and/or rank of the piece
    // where several could go.
    char piece = 'p';
    if (!head.empty() && PieceOfGermanLetter(head[0]) != '\0') {
        piece = PieceOfGermanLetter(head[0]);
        head.erase(0, 1);
    }
    int file = 0, rank = 0;
    for (char c : head) {
        if (IsFileLetter(c) && file == 0)
            file = c - 'a' + 1;
        else if (IsRankDigit(c) && rank == 0)
            rank = c - '0';
        else
            return Refused("Unbekannte Eingabe " + std::string(entry));
    }

    // Step 7. Find the pieces that fit and may go there.
    const bool white = game.WhiteToMove();
    std::vector<Square> fitting;
    for (Square from : LegalMoversTo(game, piece, to))
        if ((file == 0 || FileOf(from) == file) && (rank == 0 || RankOf(from) == rank))
            fitting.push_back(from);
    if (fitting.empty()) {
        // The accusative: "keine Dame", "keinen Bauern", "keinen Springer".
        if (!HasPiece(game, piece))
            return Refused(Side(white) + (piece == 'q' ? " hat keine Dame"
                                          : piece == 'p'
                                              ? " hat keinen Bauern"
                                              : " hat keinen " + std::string(GermanPieceName(piece))));
        return Refused((piece == 'q' ? "Keine " : "Kein ") + ColouredPiece(white, piece) + " kann nach " +
                       SquareName(to) + " ziehen");
    }
    if (fitting.size() > 1) {
        std::string squares;
        for (std::size_t i = 0; i < fitting.size(); ++i)
            squares += (i == 0 ? "" : i + 1 == fitting.size() ? " und " : ", ") + SquareName(fitting[i]);
        return Refused("Mehrdeutig: " + std::string(GermanPieceNamePlural(piece)) + " auf " + squares +
                       " können nach " + SquareName(to) + " ziehen, bitte Linie oder Reihe angeben");
    }
    const Square from = fitting.front();
    // A pawn that changes its file captures, so its own file is part of the notation ("exd5").
    if (piece == 'p' && FileOf(from) != FileOf(to) && file == 0)
        return Refused("Schlagzug eines Bauern: bitte die Linie des Bauern angeben, etwa " +
                       SquareName(from).substr(0, 1) + "x" + SquareName(to));
    if (captureMarked && !Takes(game, from, to))
        return Refused("Auf " + SquareName(to) + " steht nichts zu schlagen");
    if (promotion != '\0' && !game.IsPromotion(from, to))
        return Refused("Nur ein Bauer auf der letzten Reihe wird umgewandelt");
    return TypedMove{from, to, promotion, {}};
}

std::string WriteGermanMove(const ChessGame& game, Square from, Square to, char promotion) {
    const char mover = game.PieceAt(from);
    std::string text;
    // Step 1. Castling: the king moving two files.
    if (Lower(mover) == 'k' && (FileOf(to) - FileOf(from) == 2 || FileOf(from) - FileOf(to) == 2)) {
        text = FileOf(to) == 7 ? "0-0" : "0-0-0";
    } else {
        // Step 2. The piece letter, and the file or rank that tells it from a twin that may go there.
        const bool takes = Takes(game, from, to);
        if (Lower(mover) == 'p') {
            if (takes)
                text = SquareName(from).substr(0, 1);
        } else {
            text = std::string(GermanPieceLetter(mover)) + Disambiguation(game, from, to);
        }
        // Step 3. Capture sign, target, promotion piece.
        if (takes)
            text += "x";
        text += SquareName(to);
        if (game.IsPromotion(from, to))
            text += "=" + std::string(GermanPieceLetter(promotion == '\0' ? 'q' : promotion));
    }
    // Step 4. Check or mate, found by making the move on a scratch game that reports to nobody.
    ChessGame scratch;
    scratch.SetPosition(game.Position());
    scratch.SetWhiteToMove(game.WhiteToMove());
    scratch.SetCastlingAllowed(game.CastlingAllowed());
    scratch.SetEnPassant(game.EnPassant());
    if (scratch.PerformMove(from, to, promotion)) {
        const bool check = scratch.WhiteToMove() ? scratch.WhiteKingAttackedAfter(Square::None, Square::None)
                                                 : scratch.BlackKingAttackedAfter(Square::None, Square::None);
        if (check)
            text += scratch.HasLegalMove() ? "+" : "#";
    }
    return text;
}

} // namespace Zugwerk
