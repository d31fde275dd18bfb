// PGN: writing the game in the export format, reading a game's main line, and both together.
#include "board/rules/Pgn.h"
#include "GameFixtures.h"
#include "board/rules/Fen.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Zugwerk;

namespace {

// The fifth character is the promotion letter: for a four-character move it is the terminating
// NUL, so '\0' is passed, while "b7b8q" passes 'q'.
void Play(ChessGame& g, const std::vector<const char*>& moves) {
    for (const char* m : moves)
        ASSERT_TRUE(g.PerformMove(Sq(m), Sq(m + 2), m[4])) << m;
}

// Index i counts plies from the first move played, so a White move at number n in a game started
// normally is index 2(n − 1).
std::vector<std::string> SanList(const ChessGame& g) {
    std::vector<std::string> out;
    for (int i = 0; i < g.MoveCount(); ++i)
        out.push_back(g.MoveSan(i));
    return out;
}

// These are six of the seven roster tags with their unknown values. Result is left out because
// each test expects its own value right after Black.
const std::string DefaultRoster = "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
                                  "[White \"?\"]\n[Black \"?\"]\n";

// The Opera game, Paris 1858, as a database would give it, with a comment, a variation and NAGs.
const char* OperaGame = R"([Event "Paris"]
[Site "Paris FRA"]
[Date "1858.??.??"]
[Round "?"]
[White "Morphy, Paul"]
[Black "Duke Karl / Count Isouard"]
[Result "1-0"]
[ECO "C41"]

1.e4 e5 2.Nf3 d6 3.d4 Bg4 $6 {This is a weak move already.--Fischer} 4.dxe5
Bxf3 5.Qxf3 dxe5 6.Bc4 Nf6 7.Qb3 Qe7 8.Nc3 c6 9.Bg5 {Black is in what's like a
zugzwang position here.} b5?! (9...Qb4 10.Bxf6 gxf6) 10.Nxb5! cxb5 11.Bxb5+
Nbd7 12.O-O-O Rd8 13.Rxd7 Rxd7 14.Rd1 Qe6 15.Bxd7+ Nxd7 16.Qb8+ !! Nxb8
17.Rd8# 1-0

[Event "Another game, not read"]

1. d4 d5 *
)";

TEST(PgnWrite, SevenTagRosterAndMovesOfANewGame) {
    ChessGame g;
    Play(g, {"e2e4", "e7e5"});
    EXPECT_EQ(WritePgn(g, PgnTags{}), DefaultRoster + "[Result \"*\"]\n\n1. e4 e5 *\n");
}

// The roster tags keep their fixed order whatever order they were set in. Annotator is written
// before Opening although it was set after it. A quote or a backslash in a value gets a backslash
// in front. A name with a space, or an empty name, is refused. The FEN tag the host set is not
// written because this game began at the normal start.
TEST(PgnWrite, HostTagsInTheirPlacesAndEscaped) {
    ChessGame g;
    Play(g, {"d2d4"});
    PgnTags tags;
    EXPECT_TRUE(tags.Set("White", "Anna \"die Schnelle\" K\\"));
    EXPECT_TRUE(tags.Set("Opening", "Damenbauer"));
    EXPECT_TRUE(tags.Set("Annotator", "Zugwerk"));
    EXPECT_TRUE(tags.Set("Event", "Vereinsabend"));
    EXPECT_TRUE(tags.Set("FEN", "4k3/8/8/8/8/8/8/4K3 w - - 0 1")); // the game says where it started
    EXPECT_FALSE(tags.Set("Bad Name", "x"));
    EXPECT_FALSE(tags.Set("", "x"));
    EXPECT_EQ(WritePgn(g, tags),
              "[Event \"Vereinsabend\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
              "[White \"Anna \\\"die Schnelle\\\" K\\\\\"]\n[Black \"?\"]\n[Result \"*\"]\n"
              "[Annotator \"Zugwerk\"]\n[Opening \"Damenbauer\"]\n\n1. d4 *\n");
}

// A game set up from a FEN writes SetUp and FEN after Result. Black to move on move 5 makes the
// movetext begin "5... Nf6", and White's reply opens "6.".
TEST(PgnWrite, SetUpPositionWithBlackToMove) {
    ChessGame g;
    const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 5";
    ASSERT_EQ(g.SetFen(fen), FenError::None);
    Play(g, {"g8f6", "f1c4", "f8c5"});
    EXPECT_EQ(WritePgn(g, PgnTags{}), DefaultRoster + "[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"" + fen +
                                          "\"]\n\n5... Nf6 6. Bc4 Bc5 *\n");
}

// The game's own outcome wins over the host's Result: after BlackMates the host's draw is written
// as 0-1. In a game still running, a valid result token from the host is used, as in HostResigns,
// while free words such as "lost on time" give "*".
TEST(PgnWrite, ResultFromTheGameOrTheHost) {
    struct Row {
        const char* name;
        const char* fen;
        std::vector<const char*> moves;
        const char* hostResult; // a Result tag the host set
        const char* result;
    };
    for (const Row& r :
         {Row{"WhiteMates", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", {"a1a8"}, "", "1-0"},
          Row{"BlackMates", nullptr, {"f2f3", "e7e5", "g2g4", "d8h4"}, "1/2-1/2", "0-1"},
          Row{"StaleMate", "k7/8/8/8/8/8/8/1Q5K w - - 0 1", {"b1b6"}, "", "1/2-1/2"},
          Row{"Threefold",
              nullptr,
              {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
              "",
              "1/2-1/2"},
          Row{"NoMatingMaterial", "4k3/8/8/8/8/8/3r4/4K1NN w - - 0 1", {"e1d2"}, "", "1/2-1/2"},
          Row{"GoesOn", nullptr, {"e2e4"}, "", "*"}, Row{"HostResigns", nullptr, {"e2e4"}, "0-1", "0-1"},
          Row{"HostWordNoResult", nullptr, {"e2e4"}, "lost on time", "*"}}) {
        ChessGame g;
        if (r.fen) {
            ASSERT_EQ(g.SetFen(r.fen), FenError::None) << r.name;
        }
        Play(g, r.moves);
        PgnTags tags;
        tags.Set("Result", r.hostResult);
        const std::string pgn = WritePgn(g, tags);
        // The result must appear twice: in the tag and as the last token of the movetext.
        EXPECT_NE(pgn.find(std::string("[Result \"") + r.result + "\"]"), std::string::npos) << r.name;
        EXPECT_TRUE(pgn.ends_with(std::string(" ") + r.result + "\n")) << r.name << "\n" << pgn;
    }
}

// Written without host tags, so only the roster and Result come first. The count needs the 7 tags,
// the blank line and at least 3 lines of moves.
TEST(PgnWrite, LinesStayWithinEightyCharacters) {
    ChessGame g;
    ASSERT_TRUE(ReadPgn(OperaGame, g).Ok());
    std::istringstream lines(WritePgn(g, PgnTags{}));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        ++count;
    }
    EXPECT_GE(count, 7 + 1 + 3) << "the moves need several lines";
}

// Only the first game of the text is read, and the listener sees StopThinking and RepaintAll but
// no move events. The main line has 33 plies. White's 12th move is index 22 and White's 17th is
// index 32. MoveGerman shows the rook letter as T. The "!!" standing apart after a check sign is
// accepted.
TEST(PgnRead, RealWorldGameWithCommentsVariationsAndNags) {
    RecordingListener rec;
    ChessGame g(&rec);
    PgnTags tags;
    const PgnReadResult r = ReadPgn(OperaGame, g, &tags);
    ASSERT_TRUE(r.Ok()) << r.token;
    EXPECT_EQ(rec.log, (std::vector<std::string>{"StopThinking", "RepaintAll"})) << "no move events";
    EXPECT_EQ(g.MoveCount(), 33);
    EXPECT_EQ(g.Fen(), "1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5 b k - 1 17");
    EXPECT_EQ(g.HowGameEnded(), GameEnd::Mate);
    EXPECT_EQ(g.MoveSan(22), "O-O-O");
    EXPECT_EQ(g.MoveSan(32), "Rd8#");
    EXPECT_EQ(g.MoveGerman(32), "Td8#");
    EXPECT_EQ(tags.Get("White"), "Morphy, Paul");
    EXPECT_EQ(tags.Get("ECO"), "C41");
    EXPECT_EQ(tags.Get("Event"), "Paris");
    // Taking back walks the game back to its start.
    while (g.TakeBack()) {
    }
    EXPECT_EQ(g.Fen(), InitialFen);
}

// Each row is a different wrapping of the same five plies. In Comments, the ";" comment runs to
// the end of its line, so the "(" inside it opens no variation. In EscapeLine, a line starting
// with '%' is skipped. Check signs where there is no check are accepted and do not appear in the
// SanList.
TEST(PgnRead, SkipsEverythingButTheMainLine) {
    struct Row {
        const char* name;
        const char* text;
    };
    const std::vector<std::string> expected{"e4", "e5", "Nf3", "Nc6", "Bb5"};
    for (Row r :
         {Row{"Plain", "1. e4 e5 2. Nf3 Nc6 3. Bb5 *"}, Row{"NoTagsNoResult", "1.e4 e5 2.Nf3 Nc6 3.Bb5"},
          Row{"Comments", "{start} 1. e4 {best by test} e5 ; a line comment ( e6\n2. Nf3 Nc6 3. Bb5 *"},
          Row{"NestedVariations", "1. e4 (1. d4 d5 (1... Nf6 2. c4 {a (comment) in it}) 2. c4) e5 "
                                  "2. Nf3 (2. f4 exf4) 2... Nc6 3. Bb5 $1 $13 1-0"},
          Row{"Nags", "1. e4 $1 e5 $2 2. Nf3 $14 Nc6 $10 3. Bb5 $18 0-1"},
          Row{"Judgements", "1. e4! e5? 2. Nf3!? Nc6?! 3. Bb5!! 1/2-1/2"},
          Row{"BlackMoveNumbers", "1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 *"},
          Row{"EscapeLine", "%produced by hand\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *"},
          Row{"NeedlessCheckSigns", "1. e4+ e5 2. Nf3 Nc6 3. Bb5+ *"}}) {
        ChessGame g;
        const PgnReadResult res = ReadPgn(r.text, g);
        ASSERT_TRUE(res.Ok()) << r.name << ": " << res.token;
        EXPECT_EQ(SanList(g), expected) << r.name;
    }
}

// The FEN tag is used without a SetUp tag. Zeros for castling and a promotion without '=' are
// read, and SanList writes them as "O-O" and "g8=Q".
TEST(PgnRead, CastlingWithZerosAndPromotionWithoutEquals) {
    ChessGame g;
    const PgnReadResult res = ReadPgn("[FEN \"r3k3/6P1/8/8/8/8/8/R3K2R w KQq - 0 1\"]\n"
                                      "1. 0-0 0-0-0 2. g8Q Kb8 3. Qxd8+ 1-0",
                                      g);
    ASSERT_TRUE(res.Ok()) << res.token;
    EXPECT_EQ(SanList(g), (std::vector<std::string>{"O-O", "O-O-O", "g8=Q", "Kb8", "Qxd8+"}));
}

// The "e.p." after exd3 is accepted. StartState keeps the FEN's move number 40 and its half-move
// clock.
TEST(PgnRead, FromTheFenTagWithEnPassantAndPromotion) {
    ChessGame g;
    const char* text = R"([FEN "4k3/1P6/8/8/4p3/8/3P4/4K3 w - - 0 40"]
[SetUp "1"]

40. d4 exd3 e.p. 41. b8=Q+ Kd7 42. Qb7+ *)";
    ASSERT_TRUE(ReadPgn(text, g).Ok());
    EXPECT_EQ(SanList(g), (std::vector<std::string>{"d4", "exd3", "b8=Q+", "Kd7", "Qb7+"}));
    EXPECT_EQ(WriteFen(g.StartState()), "4k3/1P6/8/8/4p3/8/3P4/4K3 w - - 0 40");
}

// Before reading, each row has a game of two plies and a White tag. On every error all of that
// stays, and the listener sees nothing. ply is the zero-based ply at which reading stopped: Ke3 is
// the third ply, so 2, and 3.Nd2 is index 4, where both knights can reach d2. Errors in tags, the
// FEN or the absence of any game give 0. The FEN of BadFen has no white king.
TEST(PgnRead, RefusesAGameItCannotPlayWithoutChangingTheBoard) {
    struct Row {
        const char* name;
        const char* text;
        PgnError error;
        int ply;
    };
    for (Row r : {Row{"Illegal", "1. e4 e5 2. Ke3 Nc6 *", PgnError::IllegalMove, 2},
                  Row{"Ambiguous", "1. d4 d5 2. Nf3 Nf6 3. Nd2 *", PgnError::AmbiguousMove, 4},
                  Row{"PromotionWithoutPiece", "[FEN \"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\"]\n1. b8 *",
                      PgnError::IllegalMove, 0},
                  Row{"NullMove", "1. e4 -- 2. d4 *", PgnError::BadMove, 1},
                  Row{"BadFen", "[FEN \"4k3/8/8/8/8/8/8/8 w - - 0 1\"]\n*", PgnError::BadFen, 0},
                  Row{"BadTag", "[Event \"unterminated]\n1. e4 *", PgnError::Syntax, 0},
                  Row{"Nothing", "  \n{just a comment}\n", PgnError::NoGame, 0}}) {
        RecordingListener rec;
        ChessGame g(&rec);
        Play(g, {"d2d4", "d7d5"});
        const std::string fen = g.Fen();
        const std::vector<MoveInfo> history = g.History();
        PgnTags tags;
        tags.Set("White", "kept");
        rec.log.clear();
        const PgnReadResult res = ReadPgn(r.text, g, &tags);
        EXPECT_EQ(res.error, r.error) << r.name;
        EXPECT_EQ(res.ply, r.ply) << r.name;
        EXPECT_EQ(g.Fen(), fen) << r.name;
        EXPECT_EQ(g.MoveCount(), 2) << r.name;
        EXPECT_EQ(g.History().size(), history.size()) << r.name;
        EXPECT_EQ(tags.Get("White"), "kept") << r.name;
        EXPECT_TRUE(rec.log.empty()) << r.name;
    }
}

// What the board writes it reads back as the same game, and writes again the same.
TEST(PgnRoundTrip, WrittenGamesReadBackAsThemselves) {
    struct Row {
        const char* name;
        const char* fen;
        std::vector<const char*> moves;
    };
    // The rows cover Black castling first, promotion to queen and to knight, castling long after a
    // capture on f8, a black en-passant capture and promotion to a rook. The host tags include a
    // non-ASCII letter, and writing the read-back game must reproduce the text exactly.
    for (const Row& r :
         {Row{"Opening",
              nullptr,
              {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3", "a7a6"}},
          Row{"CastlingAndPromotion",
              "r3k2r/1P6/8/8/8/8/6p1/R3K2R b KQkq - 0 30",
              {"e8g8", "b7b8q", "g2h1n", "b8f8", "g8f8", "e1c1"}},
          Row{"EnPassantFromBlack",
              "4k3/8/8/8/2p5/8/3P4/4K3 w - - 10 60",
              {"d2d4", "c4d3", "e1f1", "d3d2", "f1g2", "d2d1r"}}}) {
        ChessGame g;
        if (r.fen) {
            ASSERT_EQ(g.SetFen(r.fen), FenError::None) << r.name;
        }
        Play(g, r.moves);
        PgnTags tags;
        tags.Set("White", "Weiß");
        tags.Set("Date", "2026.12.18");
        const std::string pgn = WritePgn(g, tags);
        ChessGame back;
        PgnTags backTags;
        const PgnReadResult res = ReadPgn(pgn, back, &backTags);
        ASSERT_TRUE(res.Ok()) << r.name << ": " << res.token << "\n" << pgn;
        EXPECT_EQ(back.Fen(), g.Fen()) << r.name;
        EXPECT_TRUE(back.StartState() == g.StartState()) << r.name;
        EXPECT_EQ(SanList(back), SanList(g)) << r.name;
        EXPECT_EQ(WritePgn(back, backTags), pgn) << r.name;
    }
}

} // namespace
