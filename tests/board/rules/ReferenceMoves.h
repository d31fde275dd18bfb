// A small move generator written only for the tests, to check the board's legality against.
// It works the other way round from the board: it generates moves piece by piece, plays each on a
// copy and asks whether any enemy piece then attacks the king.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace reference {

// Index 0 is a8, 63 is h1, as in the board's position string.
struct State {
    // Each square holds ' ' when empty, an upper-case letter for a White piece or a lower-case
    // letter for a Black piece.
    std::string board;      // 64 letters
    bool white = true;      // side to move
    unsigned castling = 15; // 1 K, 2 Q, 4 k, 8 q
    // Play sets this to the midpoint of a double step. For example, e2 (52) to e4 (36) gives 44,
    // which is e3.
    int ep = -1;            // index of the square passed over, or -1
};

struct Move {
    int from, to;
    // Play writes this letter onto the target square in place of the pawn, so its case must match
    // the mover's colour.
    char promotion; // 0, or the piece letter
};

inline int Col(int i) {
    return i % 8;
}
inline int Row(int i) {
    return i / 8;
} // 0 is rank 8
inline bool Inside(int c, int r) {
    return c >= 0 && c < 8 && r >= 0 && r < 8;
}
inline bool IsWhite(char p) {
    return p >= 'A' && p <= 'Z';
}
inline bool IsBlack(char p) {
    return p >= 'a' && p <= 'z';
}
inline bool Mine(char p, bool white) {
    return white ? IsWhite(p) : IsBlack(p);
}
inline bool Theirs(char p, bool white) {
    return white ? IsBlack(p) : IsWhite(p);
}

// Every square that the piece on i attacks (not moves to: pawns attack diagonally only).
inline std::vector<int> Attacks(const std::string& b, int i) {
    std::vector<int> out;
    const char p = b[i];
    const int c = Col(i), r = Row(i);
    // Keeps a single step only if it lands on the board. It is used for pawns, knights and kings.
    auto add = [&](int dc, int dr) {
        if (Inside(c + dc, r + dr))
            out.push_back((r + dr) * 8 + c + dc);
    };
    // Walks one ray and includes the first occupied square of either colour before stopping.
    // Callers drop their own pieces themselves.
    auto slide = [&](int dc, int dr) {
        for (int cc = c + dc, rr = r + dr; Inside(cc, rr); cc += dc, rr += dr) {
            out.push_back(rr * 8 + cc);
            if (b[rr * 8 + cc] != ' ')
                break;
        }
    };
    // OR-ing with 32 folds both colours to lower case. An empty square (' ' | 32 == ' ') falls to
    // the default branch and matches neither 'b' nor 'r', so it attacks nothing.
    switch (p | 32) {
    case 'p': {
        // A White pawn attacks toward row 0, which is rank 8.
        const int dr = IsWhite(p) ? -1 : 1;
        add(-1, dr);
        add(1, dr);
        break;
    }
    case 'n':
        for (auto [dc, dr] :
             {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}})
            add(dc, dr);
        break;
    case 'k':
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc || dr)
                    add(dc, dr);
        break;
    default:
        if ((p | 32) == 'b' || (p | 32) == 'q')
            for (auto [dc, dr] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
                slide(dc, dr);
        if ((p | 32) == 'r' || (p | 32) == 'q')
            for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                slide(dc, dr);
    }
    return out;
}

// Scans all 64 squares and every square each piece of the given colour attacks. It returns at the
// first hit.
inline bool Attacked(const std::string& b, int sq, bool byWhite) {
    for (int i = 0; i < 64; ++i)
        if (b[i] != ' ' && IsWhite(b[i]) == byWhite)
            for (int a : Attacks(b, i))
                if (a == sq)
                    return true;
    return false;
}

inline bool InCheck(const std::string& b, bool white) {
    const auto k = b.find(white ? 'K' : 'k');
    // A board without that king is never in check.
    return k != std::string::npos && Attacked(b, int(k), !white);
}

inline State Play(const State& s, const Move& m) {
    State n = s;
    std::string& b = n.board;
    const char p = b[m.from];
    b[m.to] = m.promotion ? m.promotion : p;
    b[m.from] = ' ';
    // The pawn taken en passant stands on the mover's row and the target's column. For example, e5
    // (28) takes on d6 (19), which clears 3*8+3 = 27, which is d5.
    if ((p | 32) == 'p' && m.to == s.ep)
        b[Row(m.from) * 8 + Col(m.to)] = ' ';
    // A king moving two squares is castling. Short castling moves the rook from from+3 to from+1
    // (h1 63 to f1 61), and long castling moves it from from-4 to from-1 (a1 56 to d1 59).
    if ((p | 32) == 'k' && std::abs(m.to - m.from) == 2) {
        const bool shortSide = m.to > m.from;
        const int rookFrom = shortSide ? m.from + 3 : m.from - 4,
                  rookTo = shortSide ? m.from + 1 : m.from - 1;
        b[rookTo] = b[rookFrom];
        b[rookFrom] = ' ';
    }
    n.ep = (p | 32) == 'p' && std::abs(m.to - m.from) == 16 ? (m.to + m.from) / 2 : -1;
    // A move from or to a1, e1, h1, a8, e8 or h8 clears the matching rights. This also covers a
    // rook captured on its home square.
    for (int sq : {m.from, m.to}) {
        if (sq == 56 || sq == 60)
            n.castling &= ~2u;
        if (sq == 63 || sq == 60)
            n.castling &= ~1u;
        if (sq == 0 || sq == 4)
            n.castling &= ~8u;
        if (sq == 7 || sq == 4)
            n.castling &= ~4u;
    }
    n.white = !s.white;
    return n;
}

// Collects pseudo-legal moves first, then drops every move after which the mover's own king is
// attacked.
inline std::vector<Move> LegalMoves(const State& s) {
    std::vector<Move> pseudo;
    const std::string& b = s.board;
    for (int i = 0; i < 64; ++i) {
        const char p = b[i];
        if (!Mine(p, s.white))
            continue;
        if ((p | 32) == 'p') {
            const int dr = s.white ? -1 : 1, c = Col(i), r = Row(i);
            const int lastRow = s.white ? 0 : 7, startRow = s.white ? 6 : 1;
            // A step onto the last row is expanded into four moves, one for each promotion letter
            // in the mover's case.
            auto push = [&](int to) {
                if (Row(to) == lastRow)
                    for (char q : std::string(s.white ? "QRBN" : "qrbn"))
                        pseudo.push_back({i, to, q});
                else
                    pseudo.push_back({i, to, 0});
            };
            if (Inside(c, r + dr) && b[(r + dr) * 8 + c] == ' ') {
                push((r + dr) * 8 + c);
                // The double step is only tried inside the single-step branch, so both squares in
                // front of the pawn must be empty.
                if (r == startRow && b[(r + 2 * dr) * 8 + c] == ' ')
                    push((r + 2 * dr) * 8 + c);
            }
            for (int dc : {-1, 1})
                if (Inside(c + dc, r + dr)) {
                    const int to = (r + dr) * 8 + c + dc;
                    // The en-passant square is empty, so it needs its own test next to the capture
                    // test.
                    if (Theirs(b[to], s.white) || to == s.ep)
                        push(to);
                }
            continue;
        }
        for (int to : Attacks(b, i))
            if (!Mine(b[to], s.white))
                pseudo.push_back({i, to, 0});
        if ((p | 32) == 'k') {
            const int home = s.white ? 60 : 4;
            const unsigned kingSide = s.white ? 1u : 4u, queenSide = s.white ? 2u : 8u;
            const char rook = s.white ? 'R' : 'r';
            // The king may not castle out of check or across an attacked square. On the long side,
            // the b-file square must be empty but may be attacked.
            if (i == home && !InCheck(b, s.white)) {
                if ((s.castling & kingSide) && b[home + 3] == rook && b[home + 1] == ' ' &&
                    b[home + 2] == ' ' && !Attacked(b, home + 1, !s.white) &&
                    !Attacked(b, home + 2, !s.white))
                    pseudo.push_back({i, home + 2, 0});
                if ((s.castling & queenSide) && b[home - 4] == rook && b[home - 1] == ' ' &&
                    b[home - 2] == ' ' && b[home - 3] == ' ' && !Attacked(b, home - 1, !s.white) &&
                    !Attacked(b, home - 2, !s.white))
                    pseudo.push_back({i, home - 2, 0});
            }
        }
    }
    std::vector<Move> legal;
    // The final filter also rejects a castling move whose landing square is attacked.
    for (const Move& m : pseudo)
        if (!InCheck(Play(s, m).board, s.white))
            legal.push_back(m);
    return legal;
}

} // namespace reference
