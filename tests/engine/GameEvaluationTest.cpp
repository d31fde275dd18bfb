// The UCI program's evaluation: the same for both colours, and right about the judgements a player
// makes at a glance.
#include "TestPositions.h"

#include "engine/ChessEngine.h"
#include "gamesearch/GameEvaluation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <sstream>

namespace {

// Each call builds its own engine from the FEN, so nothing from an earlier position reaches the
// evaluation; the tests only compare Score results with each other.
int Score(const std::string& fen) {
    auto engine = std::make_unique<ChessEngine>();
    engine->LoadPosition(FenPosition(fen));
    return EvaluateGame(*engine);
}

// The same position with the board turned over and the colours swapped.
std::string Mirrored(const std::string& fen) {
    // The four leading fields are read word by word; for example "8/8/8/4k3/8/8/8/R3K3 b Q - 0 1"
    // becomes "r3k3/8/8/8/4K3/8/8/8 w q - 0 1".
    std::istringstream in(fen);
    std::string board, side, castling, ep, rest;
    in >> board >> side >> castling >> ep;
    // getline keeps the space before the move counters, which is why the return puts no space in
    // front of rest.
    std::getline(in, rest);
    std::vector<std::string> ranks;
    std::istringstream rows(board);
    for (std::string row; std::getline(rows, row, '/');)
        ranks.insert(ranks.begin(), row);
    std::string out;
    for (const std::string& row : ranks) {
        if (!out.empty())
            out += '/';
        // Case is swapped letter by letter; digits go through toupper and stay as they are.
        for (char c : row)
            out += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                               : static_cast<char>(std::toupper(c));
    }
    std::string swapped;
    for (char c : castling)
        swapped += c == '-'                                      ? c
                   : std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                 : static_cast<char>(std::toupper(c));
    // The file stays and the rank flips, so f6 becomes f3; any rank other than 3 becomes 3.
    if (ep != "-")
        ep[1] = ep[1] == '3' ? '6' : '3';
    return out + (side == "w" ? " b " : " w ") + swapped + " " + ep + rest;
}

// Equality, not negation, is expected: the mirror also hands the move to the other side, so both
// positions look the same to the side to move.
TEST(GameEvaluation, IsTheSameForBothColours) {
    for (const char* fen : {
             "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
             "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9",
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
             "6k1/5ppp/8/3B4/8/8/5PPP/2b3K1 w - - 0 1",
             "8/8/8/4k3/8/8/8/R3K3 b Q - 0 1",
             "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
             // Without kings (a set-up position judged on its own): no square stands in for one.
             "8/2p5/8/8/8/8/5PPP/6NR w - - 0 1",
         }) {
        SCOPED_TRACE(fen);
        EXPECT_EQ(Score(fen), Score(Mirrored(fen)));
    }
}

TEST(GameEvaluation, JudgesAsAPlayerWould) {
    struct Case {
        const char* why;
        const char* better; // both from White's view, White to move
        const char* worse;
    };
    // Each pair differs in little more than the feature its why names, and the better one must
    // score strictly higher.
    const Case cases[] = {
        {"a passed pawn is worth more the further it has come", "8/1P6/8/8/8/k7/8/K7 w - - 0 1",
         "8/8/8/8/8/kP6/8/K7 w - - 0 1"},
        {"a rook belongs on the open file", "6k1/pp3ppp/8/8/8/8/PP3PPP/3R2K1 w - - 0 1",
         "6k1/pp3ppp/8/8/8/8/PP3PPP/R5K1 w - - 0 1"},
        {"the castled king keeps its pawns", "r4rk1/ppp2ppp/8/8/8/8/PPP2PPP/R4RK1 w - - 0 1",
         "r4rk1/ppp2ppp/8/8/8/8/PPP3PP/R4RK1 w - - 0 1"},
        {"two bishops outdo bishop and knight", "4k3/pppp1ppp/8/8/8/8/PPPP1PPP/2B1KB2 w - - 0 1",
         "4k3/pppp1ppp/8/8/8/8/PPPP1PPP/2B1K1N1 w - - 0 1"},
        {"a knight in the centre beats one in the corner", "4k3/pppp1ppp/8/8/4N3/8/PPPP1PPP/4K3 w - - 0 1",
         "4k3/pppp1ppp/8/8/8/8/PPPP1PPP/4K2N w - - 0 1"},
        {"pieces attacking the king count", "6k1/5ppp/8/6NQ/8/8/5PPP/6K1 w - - 0 1",
         "6k1/5ppp/8/8/8/2N5/5PPP/Q5K1 w - - 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_GT(Score(c.better), Score(c.worse));
    }
}

TEST(GameEvaluation, ALeadOfAMinorPieceWithoutPawnsIsNearlyEven) {
    // Rook against bishop without pawns must stay within 60 either way. Queen against rook, also
    // without pawns, must still score above 300, so a pawnless lead is not flattened in every
    // case.
    EXPECT_LT(std::abs(Score("8/8/4k3/8/3b4/8/3RK3/8 w - - 0 1")), 60);
    EXPECT_GT(Score("8/8/4k3/8/3r4/8/3QK3/8 w - - 0 1"), 300);
}

} // namespace
