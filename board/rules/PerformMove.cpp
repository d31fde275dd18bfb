// Making a move: history, redraws, side effects, events and the end of the game.
#include "board/rules/Castling.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Material.h"
#include "board/rules/SquareIndex.h"

namespace Zugwerk {

namespace {
using square_index::File;
using square_index::Rank;
using square_index::SqAt;

bool IsPromotionLetter(char c) {
    return c == 'q' || c == 'r' || c == 'b' || c == 'n' || c == 'Q' || c == 'R' || c == 'B' || c == 'N';
}

// The piece a pawn became on this move, for the move list; '\0' when it was no promotion.
char RecordedPromotion(const MadeMove& move, char landed) {
    const char mover = move.Before.Board[std::size_t(ToInt(move.From) - 1)];
    if ((mover != 'P' && mover != 'p') || (RankOf(move.To) != 8 && RankOf(move.To) != 1))
        return '\0';
    return landed >= 'A' && landed <= 'Z' ? char(landed + 32) : landed;
}

// Rights lost when a piece leaves, or something lands on, the home square of a king or rook.
void RemoveRightsFor(Square sq, CastleSet& rights) {
    for (const CastlingMove& c : Castlings)
        if (sq == c.kingFrom || sq == c.rookFrom)
            rights.Exclude(c.right);
}
} // namespace

bool ChessGame::PerformMove(Square fromSq, Square toSq) {
    // Steps 1-2. Every attempt starts a fresh game-end verdict; a refused move changes nothing else.
    m_gameEnded = false;
    if (!IsLegalMove(fromSq, toSq))
        return false;
    const int from = ToInt(fromSq), to = ToInt(toSq);
    // Step 12 needs the square as it was before this move.
    const Square enPassantBefore = m_enPassant;

    // Step 3. Whether the move gives check. The mover's own king is safe after a legal move, so this is
    // whether it attacks the other.
    bool givesCheck = KingAttackedAfter(true, from, to) || KingAttackedAfter(false, from, to);

    // Step 4. Keep the move for the move list, with what taking it back restores; then record the
    // position before the move, with the move, in the mover's history entry.
    const unsigned generation = ++m_generation;
    m_moves.push_back(RecordBefore(fromSq, toSq));
    WriteHistory(m_currentMove, m_whiteToMove ? 0 : 1,
                 MoveInfo{Position(), m_castling, fromSq, toSq, m_enPassant}, true);

    // Steps 5-6. The origin shows empty; the owner may slide the piece to its target.
    m_listener->DrawSquare(fromSq);
    m_listener->AnimateMove(fromSq, toSq);

    // Step 7. The piece lands, taking what stood there.
    const char captured = At(to);
    Put(to, At(from));
    Put(from, ' ');
    m_listener->DrawSquare(toSq);
    m_listener->DrawPiece(toSq, At(to));
    m_listener->DrawBoardLines();

    // Step 8. Move number, half-move clock and side to move. A pawn move or a capture cannot be undone
    // on the board, so the clock counts from it.
    m_halfMoveClock = captured != ' ' || At(to) == 'P' || At(to) == 'p' ? 0 : m_halfMoveClock + 1;
    if (!m_whiteToMove)
        ++m_currentMove;
    m_whiteToMove = !m_whiteToMove;

    // Steps 9-10. Report the move, then the piece it took.
    if (Bound(GameEvent::LegalMove))
        m_listener->FireLegalMove(fromSq, toSq);
    if (captured != ' ' && Bound(GameEvent::Capture))
        m_listener->FireCapture(fromSq, toSq, captured);

    // Step 11. Promotion, asking the host for the piece first; the new piece may give check.
    if ((At(to) == 'p' || At(to) == 'P') && (Rank(to) == 8 || Rank(to) == 1)) {
        if (Bound(GameEvent::Promotion)) {
            char newPiece = m_promotionPiece;
            m_listener->FirePromotion(fromSq, toSq, newPiece);
            // Only a piece a pawn may become: anything else would put a second king or a letter
            // without rules on the board.
            if (IsPromotionLetter(newPiece))
                m_promotionPiece = newPiece;
        }
        PromotePawn(toSq);
        givesCheck = KingAttackedAfter(true, to, to) || KingAttackedAfter(false, to, to);
    }

    // Step 12. En passant: the pawn that passed over `to` is taken, reported while it still stands there.
    if (toSq == enPassantBefore) {
        int victim = 0;
        if (Rank(to) == 6 && At(to) == 'P' && At(SqAt(File(to), 5)) == 'p')
            victim = SqAt(File(to), 5);
        else if (Rank(to) == 3 && At(to) == 'p' && At(SqAt(File(to), 4)) == 'P')
            victim = SqAt(File(to), 4);
        if (victim != 0) {
            if (Bound(GameEvent::Capture))
                m_listener->FireCapture(fromSq, toSq, At(victim));
            Put(victim, ' ');
            m_listener->DrawSquare(ToSquare(victim));
            m_listener->DrawBoardLines();
        }
    }

    // Step 13. A double step leaves the square it passed over open to en passant.
    if ((At(to) == 'P' && Rank(from) == 2 && Rank(to) == 4) ||
        (At(to) == 'p' && Rank(from) == 7 && Rank(to) == 5))
        m_enPassant = ToSquare((from + to) / 2);
    else
        m_enPassant = Square::None;

    // Step 14. Castling: the rook jumps over the king, without animation.
    if (const CastlingMove* c = CastlingOf(fromSq, toSq); c && At(to) == c->king) {
        Put(ToInt(c->rookTo), c->rook);
        Put(ToInt(c->rookFrom), ' ');
        m_listener->DrawSquare(c->rookFrom);
        m_listener->DrawPiece(c->rookTo, c->rook);
        m_listener->DrawBoardLines();
        if (Bound(GameEvent::Castle))
            m_listener->FireCastle(fromSq, toSq);
    }

    // Step 15. Castling rights, by the square left and the square landed on (a rook taken at home).
    RemoveRightsFor(fromSq, m_castling);
    RemoveRightsFor(toSq, m_castling);

    // Steps 16-17. Mate and stalemate, for the side now to move.
    const bool noLegalMove = !HasLegalMove();
    bool drawn = false;
    if (givesCheck) {
        if (Bound(GameEvent::Check))
            m_listener->FireCheck(fromSq, toSq);
        if (noLegalMove && Bound(GameEvent::Mate)) {
            m_gameEnded = true;
            m_listener->FireMate(fromSq, toSq);
        }
    } else if (noLegalMove) {
        if (Bound(GameEvent::StaleMate))
            m_listener->FireStaleMate(fromSq, toSq);
        drawn = true;
    }

    // Step 18. Mating material: both sides under five points.
    if (LacksMatingMaterial(m_board)) {
        if (Bound(GameEvent::NoMatingMaterial))
            m_listener->FireNoMatingMaterial();
        drawn = true;
    }

    // Step 19. Record the position after the move, without a move, in the entry of the side now to move.
    WriteHistory(m_currentMove, m_whiteToMove ? 0 : 1, MoveInfo{Position(), m_castling, {}, {}, m_enPassant},
                 false);

    // Steps 20-21. Repetition, then one draw event for all of the reasons.
    if (IsThreefoldRepetition()) {
        if (Bound(GameEvent::ThreefoldPosition))
            m_listener->FireThreefoldPosition();
        drawn = true;
    }
    if (drawn && Bound(GameEvent::Draw)) {
        m_gameEnded = true;
        m_listener->FireDraw();
    }

    // Step 22. Keep the move in the move list only when nothing but this move changed the game: a
    // handler that set up another game or made a move of its own leaves a game that these moves no
    // longer lead to.
    if (m_generation != generation)
        StartOver();
    else
        m_moves.back().move.Promotion = RecordedPromotion(m_moves.back().move, At(to));

    // Steps 23-24. Tell the host the move is complete, then report it made.
    if (Bound(GameEvent::Paint))
        m_listener->FirePaint();
    return true;
}

void ChessGame::PromotePawn(Square sq) {
    if (!IsOnBoard(sq))
        return;
    const char upper =
        m_promotionPiece >= 'a' && m_promotionPiece <= 'z' ? char(m_promotionPiece - 32) : m_promotionPiece;
    if (RankOf(sq) == 8)
        Put(ToInt(sq), upper);
    else if (RankOf(sq) == 1)
        Put(ToInt(sq), char(upper + 32));
    m_listener->DrawSquare(sq);
    m_listener->DrawPiece(sq, PieceAt(sq));
    m_listener->DrawBoardLines();
}

bool ChessGame::HasLegalMove() const {
    // The answer equals trying every pair of squares with IsLegalMove. The repetition verdict is the
    // same for every pair, so it is asked once; and only squares that the piece's movement could
    // reach are tried, since IsLegalMove refuses every other target anyway.
    if (IsThreefoldRepetition())
        return false;
    const int side = m_whiteToMove ? 1 : 0;
    for (int from = 1; from <= 64; ++from) {
        if (ColorOf(ToSquare(from)) != side)
            continue;
        const int f = File(from), r = Rank(from);
        const auto tryTo = [&](int to) { return to != 0 && IsLegalAfterRepetitionCheck(from, to); };
        const auto trySlides = [&](bool diagonal, bool straight) {
            static constexpr int kDirs[8][3] = {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1},
                                                {-1, 0, 0},  {1, 0, 0},  {0, -1, 0}, {0, 1, 0}};
            for (const auto& dir : kDirs) {
                if ((dir[2] && !diagonal) || (!dir[2] && !straight))
                    continue;
                for (int d = 1; d <= 7; ++d) {
                    const int s = SqAt(f + dir[0] * d, r + dir[1] * d);
                    if (s == 0)
                        break;
                    if (IsLegalAfterRepetitionCheck(from, s))
                        return true;
                    if (At(s) != ' ')
                        break;
                }
            }
            return false;
        };
        const char letter = At(from);
        switch (letter >= 'A' && letter <= 'Z' ? char(letter + 32) : letter) {
        case 'p': {
            const int forward = letter == 'P' ? 1 : -1;
            if (tryTo(SqAt(f, r + forward)) || tryTo(SqAt(f - 1, r + forward)) ||
                tryTo(SqAt(f + 1, r + forward)) || tryTo(SqAt(f, r + 2 * forward)))
                return true;
            break;
        }
        case 'n': {
            static constexpr int kJumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
            for (const auto& j : kJumps)
                if (tryTo(SqAt(f + j[0], r + j[1])))
                    return true;
            break;
        }
        case 'b':
            if (trySlides(true, false))
                return true;
            break;
        case 'r':
            if (trySlides(false, true))
                return true;
            break;
        case 'q':
            if (trySlides(true, true))
                return true;
            break;
        case 'k':
            for (int df = -1; df <= 1; ++df)
                for (int dr = -1; dr <= 1; ++dr)
                    if ((df != 0 || dr != 0) && tryTo(SqAt(f + df, r + dr)))
                        return true;
            // The castlings are tied to fixed squares, not to the colour of the king standing there.
            for (const CastlingMove& c : Castlings)
                if (from == ToInt(c.kingFrom) && tryTo(ToInt(c.kingTo)))
                    return true;
            break;
        default:
            for (int to = 1; to <= 64; ++to)
                if (tryTo(to))
                    return true;
            break;
        }
    }
    return false;
}

} // namespace Zugwerk
