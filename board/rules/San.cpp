// Writing and reading standard algebraic notation against the legal moves of the position.
#include "board/rules/San.h"
#include "board/rules/Letters.h"

#include "board/rules/Castling.h"
#include "board/rules/Disambiguation.h"
#include "board/rules/ScratchGame.h"

#include <vector>

namespace Zugwerk {

namespace {

// The piece SAN names by an upper-case letter, as the lower-case letter of the position string.
char PieceOfSanLetter(char c) {
    switch (c) {
    case 'K':
        return 'k';
    case 'Q':
        return 'q';
    case 'R':
        return 'r';
    case 'B':
        return 'b';
    case 'N':
        return 'n';
    default:
        return '\0';
    }
}
bool IsPromotionPiece(char lower) {
    return lower == 'q' || lower == 'r' || lower == 'b' || lower == 'n';
}

bool IsCastling(const ChessGame& game, Square from, Square to) {
    const CastlingMove* c = CastlingOf(from, to);
    return c && game.PieceAt(from) == c->king;
}

} // namespace

std::string WriteSan(const ChessGame& game, Square from, Square to, char promotion) {
    const char mover = game.PieceAt(from);
    const char piece = Lower(mover);
    const bool promotes = game.IsPromotion(from, to);
    if (promotes && promotion == '\0')
        promotion = game.PromotionPiece();
    std::string text;
    // Step 1. Castling.
    if (IsCastling(game, from, to)) {
        text = FileOf(to) == 7 ? "O-O" : "O-O-O";
    } else {
        // Step 2. A pawn capture names the pawn's file: it changes file only when it takes.
        const bool takes = game.PieceAt(to) != ' ' || (piece == 'p' && FileOf(from) != FileOf(to));
        if (piece == 'p') {
            if (takes)
                text = SquareName(from).substr(0, 1);
        } else {
            // Step 3. A piece: its letter, then its file, else its rank, else both, where a twin of
            // the same kind could go to the same square.
            text = std::string(1, Upper(piece)) + Disambiguation(game, from, to);
        }
        if (takes)
            text += 'x';
        text += SquareName(to);
        if (promotes)
            text += std::string("=") + Upper(promotion);
    }
    // Step 4. Check or mate, by making the move on a scratch game whose empty history cannot turn a
    // repetition into a mate.
    ChessGame scratch = ScratchGame(game.State());
    if (scratch.PerformMove(from, to, promotes ? promotion : '\0')) {
        const bool check = scratch.WhiteToMove() ? scratch.WhiteKingAttackedAfter(Square::None, Square::None)
                                                 : scratch.BlackKingAttackedAfter(Square::None, Square::None);
        if (check)
            text += scratch.HasLegalMove() ? "+" : "#";
    }
    return text;
}

SanMove ReadSan(const ChessGame& game, std::string_view text) {
    SanMove result;
    // Step 1. Drop the marks that only comment on the move: check, mate, judgement, "e.p.".
    std::string s(text);
    for (bool dropped = true; dropped && !s.empty();) {
        dropped = false;
        if (std::string_view("+#!?").find(s.back()) != std::string_view::npos) {
            s.pop_back();
            dropped = true;
        } else if (s.size() > 4 && s.ends_with("e.p.")) {
            s.resize(s.size() - 4);
            dropped = true;
        } else if (s.size() > 2 && s.ends_with("ep") && IsRankDigit(s[s.size() - 3])) {
            s.resize(s.size() - 2);
            dropped = true;
        }
    }

    // Step 2. Castling, written with letters O or zeros.
    const bool white = game.WhiteToMove();
    for (const auto& [written, kingSide] :
         {std::pair{"O-O", true}, {"0-0", true}, {"O-O-O", false}, {"0-0-0", false}}) {
        if (s != written)
            continue;
        const Square from = white ? Square::E1 : Square::E8;
        const Square to = white ? (kingSide ? Square::G1 : Square::C1) : (kingSide ? Square::G8 : Square::C8);
        if (!IsCastling(game, from, to) || !game.IsLegalMove(from, to))
            result.Error = SanError::Illegal;
        else
            result.From = from, result.To = to;
        return result;
    }

    // Step 3. The promotion piece after the target's rank, with or without "=".
    char promotion = '\0';
    if (s.size() >= 3 && IsPromotionPiece(Lower(s.back()))) {
        const char named = Lower(s.back());
        std::string rest = s.substr(0, s.size() - 1);
        if (!rest.empty() && rest.back() == '=')
            rest.pop_back();
        if (!rest.empty() && IsRankDigit(rest.back())) {
            promotion = named;
            s = rest;
        }
    }

    // Step 4. The target square ends what is left; before it may stand a piece letter, the piece's
    // file and rank, and a capture or move sign.
    if (s.size() < 2 || !IsFileLetter(s[s.size() - 2]) || !IsRankDigit(s.back())) {
        result.Error = SanError::Syntax;
        return result;
    }
    const Square to = SquareNamed(std::string_view(s).substr(s.size() - 2));
    std::string head = s.substr(0, s.size() - 2);
    if (!head.empty() && (head.back() == 'x' || head.back() == ':' || head.back() == '-'))
        head.pop_back();
    char piece = 'p';
    if (!head.empty() && PieceOfSanLetter(head[0]) != '\0') {
        piece = PieceOfSanLetter(head[0]);
        head.erase(0, 1);
    }
    int file = 0, rank = 0;
    for (char c : head) {
        if (IsFileLetter(c) && file == 0 && rank == 0)
            file = c - 'a' + 1;
        else if (IsRankDigit(c) && rank == 0)
            rank = c - '0';
        else if (c != 'x' && c != ':' && c != '-') {
            result.Error = SanError::Syntax;
            return result;
        }
    }

    // Step 5. The legal moves that fit; a promotion must name its piece and only a promotion may.
    std::vector<Square> fitting;
    for (Square from : LegalMoversTo(game, piece, to))
        if ((file == 0 || FileOf(from) == file) && (rank == 0 || RankOf(from) == rank) &&
            game.IsPromotion(from, to) == (promotion != '\0'))
            fitting.push_back(from);
    if (fitting.size() != 1) {
        result.Error = fitting.empty() ? SanError::Illegal : SanError::Ambiguous;
        return result;
    }
    result.From = fitting.front();
    result.To = to;
    result.Promotion = promotion;
    return result;
}

} // namespace Zugwerk
