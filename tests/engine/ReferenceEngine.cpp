/*
 * Plays positions through plain per-square arrays: SquareColor is 0 for white, 1 for black and 6
 * for empty, and SquarePiece is 0 to 5 in pnbrqk order or 6, with index 0 as a8 and 63 as h1. Walk
 * writes pseudo-legal moves for the current ply into MoveStack between MoveListStart and
 * MoveListEnd. DoMove drops castles through attacked squares and any move that leaves the mover's
 * king attacked, and UndoMove reverses the top of UndoStack. FindBestMove deepens AlphaBeta and
 * CaptureSearch one ply at a time; they order moves through MarkPvMove and PickNextMove and score
 * positions with Evaluate, which needs PrepareSquareValues first.
 */
#include "ReferenceEngine.h"

#include <cstring>

namespace {
// T is a short alias for EngineConstants, which supplies the ray, border, castle-mask and
// evaluation tables read below.
const EngineTables& T = EngineConstants;
}

void ReferenceEngine::LoadPosition(const BoardPosition& board) {
    for (int i = 0; i < 64; ++i) {
        char c = board.squares[i];
        // Uppercase letters from 'B' to 'R' (this covers B, K, N, P, Q and R) get colour 0, the
        // same lowercase range gets colour 1, and anything else is empty (6).
        SquareColor[i] = c >= 'B' && c <= 'R' ? 0 : c >= 'b' && c <= 'r' ? 1 : 6;
        char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const char* kinds = "pnbrqk";
        // A character that is not one of pnbrqk, in either case, leaves the piece at 6.
        SquarePiece[i] = 6;
        for (int k = 0; k < 6; ++k)
            if (lower == kinds[k])
                SquarePiece[i] = k;
    }
    SideToMove = board.whiteToMove ? 0 : 1;
    Opponent = 1 - SideToMove;
    CastleRights = static_cast<int>(board.castling);
    // board.enPassant holds the square plus one, so 0 there becomes -1, the value Walk and DoMove
    // treat as no en passant square.
    EpSquare = board.enPassant - 1;
    SearchPly = 0;
    // Ply 0's list starts at the bottom of MoveStack. Each deeper ply's list starts where Walk
    // ends its parent's.
    MoveListStart[0] = 0;
}

// Converts s to the bordered 10 × 12 index, adds the ray offset d and reads the square back.
// Stepping off the edge yields -1, which ends the ray loops in Walk and SquareAttacked.
int ReferenceEngine::Step(int s, int d) const {
    return T.BorderedBoard[T.BorderedIndex[s] + d];
}

void ReferenceEngine::AddMove(int from, int to, int flags) {
    // A pawn move that reaches index 0 to 7 for white, or 56 to 63 for black, becomes the four
    // promotions instead of one plain move.
    if ((flags & MovePawn) && ((SideToMove == 0 && to <= 7) || (SideToMove == 1 && to >= 56))) {
        AddPromotions(from, to, flags);
        return;
    }
    // Captures are ordered by victim and then by cheapest attacker. For example, a pawn (0) taking
    // a queen (4) scores 1000040, and a queen taking a pawn scores 999996. Quiet moves take their
    // history score at the moment they are generated.
    int score =
        (flags & MoveCapture) ? 1000000 + 10 * SquarePiece[to] - SquarePiece[from] : HistoryScore[from][to];
    MoveStack[MoveListEnd[SearchPly]++] = {EncodeMove(from, to, 0, flags), score};
}

void ReferenceEngine::AddPromotions(int from, int to, int flags) {
    // p runs from 1 to 4, which is knight through queen in the pnbrqk order, so the queen
    // promotion scores 1000040 and is tried first among the four.
    for (int p = 1; p <= 4; ++p)
        MoveStack[MoveListEnd[SearchPly]++] = {EncodeMove(from, to, p, flags + MovePromote),
                                               1000000 + 10 * p};
}

void ReferenceEngine::Walk(bool quietToo) {
    int ply = SearchPly;
    // Empties this ply's list before filling it. With quietToo false, only captures, promotion
    // pushes and en passant moves are listed.
    MoveListEnd[ply] = MoveListStart[ply];
    for (int i = 0; i < 64; ++i) {
        if (SquareColor[i] != SideToMove)
            continue;
        int k = SquarePiece[i];
        if (k == 0 && SideToMove == 0) {
            // White pawns move toward lower indices. The file checks keep a pawn on file a or h
            // from wrapping onto the far file of the next rank.
            if (i % 8 != 0 && SquareColor[i - 9] == 1)
                AddMove(i, i - 9, 17);
            if (i % 8 != 7 && SquareColor[i - 7] == 1)
                AddMove(i, i - 7, 17);
            // In a capture-only walk a push is kept only from index 8 to 15, where it promotes.
            // The double push is tried only when the single push square is empty, and only from
            // the starting rank 48 to 55.
            if ((quietToo || i <= 15) && SquareColor[i - 8] == 6) {
                AddMove(i, i - 8, 16);
                if (quietToo && i >= 48 && SquareColor[i - 16] == 6)
                    AddMove(i, i - 16, 24);
            }
        } else if (k == 0) {
            if (i % 8 != 0 && SquareColor[i + 7] == 0)
                AddMove(i, i + 7, 17);
            if (i % 8 != 7 && SquareColor[i + 9] == 0)
                AddMove(i, i + 9, 17);
            // This mirrors the white case for black, which pushes toward higher indices, promotes
            // from 48 to 55 and double pushes from 8 to 15.
            if ((quietToo || i >= 48) && SquareColor[i + 8] == 6) {
                AddMove(i, i + 8, 16);
                if (quietToo && i <= 15 && SquareColor[i + 16] == 6)
                    AddMove(i, i + 16, 24);
            }
        } else {
            // Every other piece walks each ray until the edge. The first occupied square ends the
            // ray and is captured only if it holds an opponent piece. A non-sliding piece stops
            // after one step.
            for (int d = 0; d < T.RayCount[k]; ++d) {
                for (int n = Step(i, T.RayOffsets[k][d]); n != -1; n = Step(n, T.RayOffsets[k][d])) {
                    if (SquareColor[n] != 6) {
                        if (SquareColor[n] == Opponent)
                            AddMove(i, n, 1);
                        break;
                    }
                    if (quietToo)
                        AddMove(i, n, 0);
                    if (!T.SlidingPiece[k])
                        break;
                }
            }
        }
    }
    // Castles are listed from the rights bits alone. Empty squares, check and attacked squares are
    // tested in DoMove, so a listed castle can still be refused there.
    if (quietToo) {
        if (SideToMove == 0) {
            if (CastleRights & 1)
                AddMove(60, 62, 2);
            if (CastleRights & 2)
                AddMove(60, 58, 2);
        } else {
            if (CastleRights & 4)
                AddMove(4, 6, 2);
            if (CastleRights & 8)
                AddMove(4, 2, 2);
        }
    }
    int e = EpSquare;
    if (e != -1) {
        // The capturing pawn stands one rank behind the target square on an adjacent file: for
        // white that is e + 7 or e + 9, with the same file checks as above.
        if (SideToMove == 0) {
            if (e % 8 != 0 && SquareColor[e + 7] == 0 && SquarePiece[e + 7] == 0)
                AddMove(e + 7, e, 21);
            if (e % 8 != 7 && SquareColor[e + 9] == 0 && SquarePiece[e + 9] == 0)
                AddMove(e + 9, e, 21);
        } else {
            if (e % 8 != 0 && SquareColor[e - 9] == 1 && SquarePiece[e - 9] == 0)
                AddMove(e - 9, e, 21);
            if (e % 8 != 7 && SquareColor[e - 7] == 1 && SquarePiece[e - 7] == 0)
                AddMove(e - 7, e, 21);
        }
    }
    // The next ply's list begins after this one, so a child's moves stack above the parent's list
    // and leave it intact.
    MoveListStart[ply + 1] = MoveListEnd[ply];
}

void ReferenceEngine::GenerateMoves() {
    Walk(true);
}
void ReferenceEngine::GenerateCaptures() {
    Walk(false);
}

// Tries every piece of side in turn. For rays, n == sq is tested before occupancy, so the first
// occupied square on a ray counts as attacked and the squares behind it do not. Kings use the ray
// tables as non-sliding pieces.
bool ReferenceEngine::SquareAttacked(int sq, int side) {
    for (int i = 0; i < 64; ++i) {
        if (SquareColor[i] != side)
            continue;
        int k = SquarePiece[i];
        if (k == 0) {
            if (side == 0 && ((i % 8 != 0 && i - 9 == sq) || (i % 8 != 7 && i - 7 == sq)))
                return true;
            if (side == 1 && ((i % 8 != 0 && i + 7 == sq) || (i % 8 != 7 && i + 9 == sq)))
                return true;
            continue;
        }
        for (int d = 0; d < T.RayCount[k]; ++d) {
            for (int n = Step(i, T.RayOffsets[k][d]); n != -1; n = Step(n, T.RayOffsets[k][d])) {
                if (n == sq)
                    return true;
                if (SquareColor[n] != 6 || !T.SlidingPiece[k])
                    break;
            }
        }
    }
    return false;
}

bool ReferenceEngine::KingInCheck(int side) {
    // Only the first king found for side is tested. A side with no king is never in check.
    for (int i = 0; i < 64; ++i)
        if (SquareColor[i] == side && SquarePiece[i] == 5)
            return SquareAttacked(i, 1 - side);
    return false;
}

bool ReferenceEngine::DoMove(EngineMove m) {
    int from = MoveFrom(m), to = MoveTo(m), flags = MoveFlags(m);
    // A castle is refused while in check, or unless the squares between king and rook are empty
    // and the squares the king crosses and lands on are not attacked. On the queenside, the square
    // next to the rook only has to be empty. A refused castle returns before anything is stored,
    // so the position stays as it was.
    if (flags & MoveCastle) {
        if (KingInCheck(SideToMove))
            return false;
        auto free = [&](int s) { return SquareColor[s] == 6; };
        auto safe = [&](int s) { return !SquareAttacked(s, Opponent); };
        int corner, rookTo;
        if (to == 62 && free(61) && free(62) && safe(61) && safe(62))
            corner = 63, rookTo = 61;
        else if (to == 58 && free(57) && free(58) && free(59) && safe(58) && safe(59))
            corner = 56, rookTo = 59;
        else if (to == 6 && free(5) && free(6) && safe(5) && safe(6))
            corner = 7, rookTo = 5;
        else if (to == 2 && free(1) && free(2) && free(3) && safe(2) && safe(3))
            corner = 0, rookTo = 3;
        else
            return false;
        SquareColor[rookTo] = SideToMove, SquarePiece[rookTo] = 3;
        SquareColor[corner] = 6, SquarePiece[corner] = 6;
    }
    // Stores the piece on the target square (6 when it is empty, as for castles and en passant),
    // together with the rights and en passant square, before any of them change.
    UndoStack[SearchPly] = {m, SquarePiece[to], CastleRights, EpSquare};
    ++SearchPly;
    // Both the from square and the to square mask the rights, so a right is dropped whenever
    // either square's CastleKeep entry clears its bit.
    CastleRights = CastleRights & T.CastleKeep[from] & T.CastleKeep[to];
    // The en passant square is the one the pawn passed. For example, white e2 (52) to e4 (36)
    // gives 44, which is e3.
    EpSquare = (flags & MoveDoublePush) ? (SideToMove == 0 ? to + 8 : to - 8) : -1;
    SquareColor[to] = SideToMove;
    SquarePiece[to] = (flags & MovePromote) ? MovePromotion(m) : SquarePiece[from];
    SquareColor[from] = 6, SquarePiece[from] = 6;
    if (flags & MoveEnPassant) {
        int c = SideToMove == 0 ? to + 8 : to - 8;
        // The pawn taken en passant sits behind the target square, on the mover's starting rank.
        SquareColor[c] = 6, SquarePiece[c] = 6;
    }
    std::swap(SideToMove, Opponent);
    // After the swap, Opponent is the side that just moved. If its king is attacked, the move is
    // taken back and reported as refused.
    if (KingInCheck(Opponent)) {
        UndoMove();
        return false;
    }
    return true;
}

void ReferenceEngine::UndoMove() {
    // Swapping first makes SideToMove the mover again, so the colours written below are correct.
    std::swap(SideToMove, Opponent);
    --SearchPly;
    UndoRecord r = UndoStack[SearchPly];
    CastleRights = r.castleRights;
    EpSquare = r.epSquare;
    int from = MoveFrom(r.move), to = MoveTo(r.move), flags = MoveFlags(r.move);
    SquareColor[from] = SideToMove;
    // A promoted piece turns back into a pawn. Otherwise the piece is read from the target square,
    // which is why this happens before that square is restored.
    SquarePiece[from] = (flags & MovePromote) ? 0 : SquarePiece[to];
    if (r.captured == 6)
        SquareColor[to] = 6, SquarePiece[to] = 6;
    else
        SquareColor[to] = Opponent, SquarePiece[to] = r.captured;
    if (flags & MoveCastle) {
        // The king's target square identifies the castle, which puts the rook back on its corner
        // and clears the square it moved to.
        int corner = to == 2 ? 0 : to == 6 ? 7 : to == 58 ? 56 : 63;
        int other = to == 2 ? 3 : to == 6 ? 5 : to == 58 ? 59 : 61;
        SquareColor[corner] = SideToMove, SquarePiece[corner] = 3;
        SquareColor[other] = 6, SquarePiece[other] = 6;
    }
    if (flags & MoveEnPassant) {
        int c = SideToMove == 0 ? to + 8 : to - 8;
        // Puts back the opponent pawn taken en passant. The target square itself was already
        // cleared because the stored capture is 6.
        SquareColor[c] = Opponent, SquarePiece[c] = 0;
    }
}

void ReferenceEngine::PrepareSquareValues() {
    // Each colour's tables are read through MirrorSquare for black, so both colours share
    // white-oriented tables. Knights and bishops share MinorTable.
    std::memset(SquareValues, 0, sizeof SquareValues);
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s) {
            int t = c == 0 ? s : T.MirrorSquare[s];
            SquareValues[c][0][s] = T.PawnTable[t] + 100;
            SquareValues[c][1][s] = T.MinorTable[t] + 300;
            SquareValues[c][2][s] = T.MinorTable[t] + 300;
            SquareValues[c][3][s] = 500;
            SquareValues[c][4][s] = 900;
        }
    for (int c = 0; c < 2; ++c) {
        // phase sums MaterialValue over the opponent's knights through queens. k is this colour's
        // king square, or -1 if it has none.
        int o = 1 - c, phase = 0, k = -1;
        for (int s = 0; s < 64; ++s) {
            if (SquareColor[s] == o && SquarePiece[s] >= 1 && SquarePiece[s] <= 4)
                phase += T.MaterialValue[SquarePiece[s]];
            if (SquareColor[s] == c && SquarePiece[s] == 5)
                k = s;
        }
        for (int s = 0; s < 64; ++s) {
            int t = c == 0 ? s : T.MirrorSquare[s];
            // When the opponent has at most 1400 material, the king uses the endgame table.
            // Otherwise it uses the middlegame table, and its pawns gain shelter values when the
            // king is on files f to h or a to c; files d and e get none. The tables stay fixed
            // until the next call.
            if (phase <= 1400) {
                SquareValues[c][5][s] = T.KingEndTable[t];
            } else {
                SquareValues[c][5][s] = T.KingMiddleTable[t];
                if (k >= 0 && k % 8 >= 5)
                    SquareValues[c][0][s] += T.KingsideShelter[t];
                if (k >= 0 && k % 8 <= 2)
                    SquareValues[c][0][s] += T.QueensideShelter[t];
            }
        }
    }
}

int ReferenceEngine::Evaluate() {
    // Pawn counts are stored at file + 1, so columns 0 and 9 stay zero and f - 1 and f + 1 can be
    // read for edge files.
    int score[2] = {0, 0}, pawns[2][10] = {};
    for (int s = 0; s < 64; ++s) {
        int c = SquareColor[s], k = SquarePiece[s];
        if (c == 6)
            continue;
        if (k == 0)
            pawns[c][s % 8 + 1] += 1;
        score[c] += SquareValues[c][k][s];
    }
    for (int s = 0; s < 64; ++s) {
        int c = SquareColor[s], k = SquarePiece[s], f = s % 8 + 1;
        if (c == 6)
            continue;
        int o = 1 - c;
        if (k == 0) {
            // Each pawn on a file holding more than one own pawn costs 5, so two doubled pawns
            // cost 10 together.
            if (pawns[c][f] > 1)
                score[c] -= 5;
            // A pawn with no own pawns on the adjacent files is isolated and costs 20, plus 10
            // more when no enemy pawn shares its file.
            if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0) {
                score[c] -= 20;
                if (pawns[o][f] == 0)
                    score[c] -= 10;
            }
            // A pawn with no enemy pawns on its own or adjacent files, on any rank, counts its
            // square value twice more. For example, a lone pawn worth 110 ends at 110 − 30 + 220 =
            // 300.
            if (pawns[o][f - 1] == 0 && pawns[o][f] == 0 && pawns[o][f + 1] == 0)
                score[c] += 2 * SquareValues[c][0][s];
        } else if (k == 3 && pawns[c][f] == 0) {
            score[c] += 10;
            if (pawns[o][f] == 0)
                score[c] += 5;
        }
    }
    // The score is from the side to move's view, as negamax needs.
    return score[SideToMove] - score[Opponent];
}

int ReferenceEngine::FindBestMove(const BoardPosition& board, int depth) {
    LoadPosition(board);
    PrepareSquareValues();
    // History is cleared for each search, but PrincipalVariation is not. The first iteration is
    // therefore ordered by the line the previous search left.
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    nodes = 0;
    TrackingPv = true;
    int score = 0;
    // Each depth turns TrackingPv back on, so the line from the previous depth is searched first.
    // A depth of 0 runs nothing and returns 0.
    for (int d = 1; d <= depth; ++d) {
        TrackingPv = true;
        score = AlphaBeta(-10000, 10000, d);
    }
    return score;
}

int ReferenceEngine::AlphaBeta(int alpha, int beta, int depth) {
    ++nodes;
    if (depth == 0)
        return CaptureSearch(alpha, beta);
    int ply = SearchPly;
    // Marks this ply's line as empty until a move raises alpha.
    PvLength[ply] = ply;
    bool inCheck = KingInCheck(SideToMove);
    // A side in check searches one ply deeper.
    if (inCheck)
        depth += 1;
    GenerateMoves();
    if (TrackingPv)
        MarkPvMove();
    bool anyLegal = false;
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        PickNextMove(i);
        EngineMove m = MoveStack[i].move;
        if (!DoMove(m))
            continue;
        anyLegal = true;
        int x = -AlphaBeta(-beta, -alpha, depth - 1);
        UndoMove();
        if (x > alpha) {
            // Every move that raises alpha, including one that then cuts off, adds the current
            // depth (after any check extension) to its history score.
            HistoryScore[MoveFrom(m)][MoveTo(m)] += depth;
            // The search is fail-hard: results are clamped to beta and alpha.
            if (x >= beta)
                return beta;
            alpha = x;
            // Builds this ply's line from the move followed by the child's line.
            PrincipalVariation[ply][ply] = m;
            for (int j = ply + 1; j < PvLength[ply + 1]; ++j)
                PrincipalVariation[ply][j] = PrincipalVariation[ply + 1][j];
            PvLength[ply] = PvLength[ply + 1];
        }
    }
    if (!anyLegal)
        return inCheck ? ply - 10000 : 0;
    return alpha;
}

int ReferenceEngine::CaptureSearch(int alpha, int beta) {
    ++nodes;
    int ply = SearchPly;
    PvLength[ply] = ply;
    // This search has no depth limit. In check, every move is searched with no stand-pat.
    // Otherwise the static evaluation bounds the result and only captures and promotion pushes are
    // tried.
    bool inCheck = KingInCheck(SideToMove);
    if (inCheck) {
        GenerateMoves();
    } else {
        int x = Evaluate();
        if (x >= beta)
            return beta;
        if (x > alpha)
            alpha = x;
        GenerateCaptures();
    }
    if (TrackingPv)
        MarkPvMove();
    bool anyLegal = false;
    for (int i = MoveListStart[ply]; i < MoveListEnd[ply]; ++i) {
        PickNextMove(i);
        EngineMove m = MoveStack[i].move;
        if (!DoMove(m))
            continue;
        anyLegal = true;
        int x = -CaptureSearch(-beta, -alpha);
        UndoMove();
        if (x > alpha) {
            if (x >= beta)
                return beta;
            alpha = x;
            PrincipalVariation[ply][ply] = m;
            for (int j = ply + 1; j < PvLength[ply + 1]; ++j)
                PrincipalVariation[ply][j] = PrincipalVariation[ply + 1][j];
            PvLength[ply] = PvLength[ply + 1];
        }
    }
    // Checkmate is scored only in check. Running out of captures returns the stand-pat result.
    if (!anyLegal && inCheck)
        return ply - 10000;
    return alpha;
}

void ReferenceEngine::MarkPvMove() {
    // Compares only the from and to squares of PrincipalVariation[0][ply]. The first match gains
    // 10000000, placing it above every capture and promotion. If nothing matches, TrackingPv stays
    // false for the rest of the iteration, because only FindBestMove turns it back on.
    TrackingPv = false;
    EngineMove p = PrincipalVariation[0][SearchPly];
    for (int i = MoveListStart[SearchPly]; i < MoveListEnd[SearchPly]; ++i)
        if (MoveFrom(MoveStack[i].move) == MoveFrom(p) && MoveTo(MoveStack[i].move) == MoveTo(p)) {
            MoveStack[i].score += 10000000;
            TrackingPv = true;
            return;
        }
}

void ReferenceEngine::PickNextMove(int i) {
    // One step of selection sort: the highest score from i onward is swapped into slot i. Strict >
    // keeps the earliest of equal scores, and best starts at −1 so a score of 0 can still win.
    // Sorting one slot per loop step means a cutoff skips sorting the rest.
    int best = -1, bestIndex = i;
    for (int j = i; j < MoveListEnd[SearchPly]; ++j)
        if (MoveStack[j].score > best)
            best = MoveStack[j].score, bestIndex = j;
    std::swap(MoveStack[i], MoveStack[bestIndex]);
}
