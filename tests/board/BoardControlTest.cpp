// The board control's public face: defaults, writer rules, events with the board as sender, and
// the engine seam.
#include "board/ChessBrd_p.h"

#include <QChildEvent>
#include <QMoveEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Zugwerk;

namespace {

TEST(BoardControl, Defaults) {
    TChessBrd b;
    EXPECT_TRUE(b.AnimateMoves());
    EXPECT_EQ(b.AnimationDelay(), 0);
    EXPECT_FALSE(b.BoardLines());
    EXPECT_TRUE(b.BorderBitmap().isNull());
    EXPECT_EQ(b.BorderColor(), QColor(0, 0, 0));
    EXPECT_EQ(b.CastlingAllowed(), AllCastlingRights);
    EXPECT_FALSE(b.ComputerPlaysBlack());
    EXPECT_FALSE(b.ComputerPlaysWhite());
    EXPECT_FALSE(b.Thinking());
    EXPECT_EQ(b.CoordFont().Color, QColor(Qt::white));
    EXPECT_EQ(b.CoordFont().Font.family(), "Arial");
    EXPECT_EQ(b.CoordFont().Font.pointSize(), 7);
    EXPECT_EQ(b.CurrentMove(), 1);
    EXPECT_TRUE(b.CustomPieceSet().isNull());
    EXPECT_TRUE(b.DisplayCoords().IsEmpty());
    EXPECT_FALSE(b.CustomEngine());
    EXPECT_EQ(b.EnPassant(), Square::None);
    EXPECT_EQ(b.LineStyle(), QPen());
    EXPECT_EQ(b.Position(), "rnbqkbnrpppppppp" + QString(32, ' ') + "PPPPPPPPRNBQKBNR");
    EXPECT_FALSE(b.Resizable());
    EXPECT_EQ(b.ResizeMinSize(), 100);
    EXPECT_EQ(b.ResizeMaxSize(), 1000);
    EXPECT_EQ(b.SearchDepth(), 1);
    EXPECT_EQ(b.SizeOfBorder(), 24);
    EXPECT_EQ(b.SizeOfSquare(), 40);
    EXPECT_EQ(b.SquareColorDark(), QColor(128, 128, 128));
    EXPECT_EQ(b.SquareColorLight(), QColor(192, 192, 192));
    EXPECT_TRUE(b.SquareDark().isNull());
    EXPECT_TRUE(b.SquareLight().isNull());
    EXPECT_FALSE(b.WhiteOnTop());
    EXPECT_TRUE(b.WhiteToMove());
    EXPECT_EQ(b.ThinkingPriority(), TThreadPriority::tpNormal);
    EXPECT_TRUE(b.Version().isEmpty());
    EXPECT_EQ(b.PromotionPiece(), 'q');
    EXPECT_FALSE(TChessBrdPrivate::get(b)->FirstPaintDone());
    EXPECT_TRUE(
        TChessBrdPrivate::get(b)->EnginePaused()); // the new game at construction stops the (absent) engine
}

TEST(BoardControl, WriterRules) {
    TChessBrd b;
    // Read-only: a form or a host writing them through the property system changes nothing.
    EXPECT_FALSE(b.setProperty("CurrentMove", 7));
    EXPECT_EQ(b.CurrentMove(), 1);
    EXPECT_FALSE(b.setProperty("Version", QStringLiteral("2.0")));
    EXPECT_TRUE(b.Version().isEmpty());
    EXPECT_FALSE(b.setProperty("Thinking", true));
    EXPECT_FALSE(b.Thinking());
    for (auto [in, out] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 8}}) {
        b.SetSearchDepth(in);
        EXPECT_EQ(b.SearchDepth(), out) << in;
    }
    b.SetResizeMinSize(2000);
    EXPECT_EQ(b.ResizeMinSize(), 1000);
    b.SetResizeMinSize(100);
    b.SetResizeMaxSize(50);
    EXPECT_EQ(b.ResizeMaxSize(), 100);
    b.SetEnPassant(Square::E4);
    EXPECT_EQ(b.EnPassant(), Square::None);
    b.SetEnPassant(Square::E3);
    EXPECT_EQ(b.EnPassant(), Square::E3);
    // Characters outside Latin-1 are unknown letters.
    b.SetPosition(QString::fromUtf8("rк") + "k");
    EXPECT_EQ(b.Position(), "r k" + QString(61, ' '));
    b.SetPosition("NewGame");
    EXPECT_EQ(b.Position().left(8), "rnbqkbnr");
    // Pictures are copies.
    QImage texture(8, 8, QImage::Format_RGB32);
    texture.fill(Qt::red);
    b.SetSquareLight(texture);
    texture.fill(Qt::blue);
    EXPECT_EQ(b.SquareLight().pixelColor(0, 0), QColor(Qt::red));
}

TEST(BoardControl, EventsCarryTheBoardAndTheirArguments) {
    TChessBrd b;
    std::vector<std::string> log;
    const auto square = [](Square s) { return std::to_string(ToInt(s)); };
    b.OnLegalMove = [&](TChessBrd* s, Square f, Square t) {
        EXPECT_EQ(s, &b);
        log.push_back("legal " + square(f) + "-" + square(t));
    };
    b.OnCapture = [&](TChessBrd* s, Square, Square, char c) {
        EXPECT_EQ(s, &b);
        log.push_back(std::string("capture ") + c);
    };
    b.OnPromotion = [&](TChessBrd* s, Square, Square, char& piece) {
        EXPECT_EQ(s, &b);
        piece = 'n';
        log.push_back("promotion");
    };
    b.OnCheck = [&](TChessBrd*, Square, Square) { log.push_back("check"); };
    b.OnPaint = [&](TChessBrd* s) {
        EXPECT_EQ(s, &b);
        log.push_back("paint");
    };
    b.SetPosition("    k   P" + QString(54, ' ') + "K"); // white pawn a7, black king e8, white king h1
    log.clear();
    ASSERT_TRUE(b.PerformMove(Square::A7, Square::A8));
    EXPECT_EQ(log, (std::vector<std::string>{"legal 9-1", "promotion", "paint"}));
    EXPECT_EQ(b.Board()[0], 'N');
    EXPECT_EQ(b.PromotionPiece(), 'n');
}

TEST(BoardControl, MateEndsTheGameOnlyWithAHandler) {
    for (bool bound : {false, true}) {
        TChessBrd b;
        int mates = 0;
        if (bound)
            b.OnMate = [&](TChessBrd*, Square, Square) { ++mates; };
        for (auto [f, t] : {std::pair{Square::F2, Square::F3},
                            {Square::E7, Square::E5},
                            {Square::G2, Square::G4},
                            {Square::D8, Square::H4}})
            ASSERT_TRUE(b.PerformMove(f, t));
        EXPECT_EQ(b.GameEnded(), bound);
        EXPECT_EQ(mates, bound ? 1 : 0);
    }
}

// Records what the board asks of its engine.
class FakeLink : public BoardEngineLink {
public:
    std::vector<std::string>& log;
    explicit FakeLink(std::vector<std::string>& l) : log(l) {}
    void StopThinking() override { log.push_back("stop"); }
    void StartThinking() override { log.push_back("start"); }
    void PollEngine() override { log.push_back("poll"); }
    bool Thinking() const override { return true; }
    void PriorityChanged(TThreadPriority p) override { log.push_back("priority " + std::to_string(int(p))); }
};

TEST(BoardControl, EngineSeam) {
    std::vector<std::string> log;
    TChessBrd b;
    b.SetEngineLink(std::make_unique<FakeLink>(log));
    EXPECT_TRUE(b.Thinking());
    log.clear();
    // Writers that change what the engine reads stop it first; the computer's sides restart it.
    b.SetWhiteToMove(true);
    b.SetEnPassant(Square::E4); // refused: no stop
    b.SetEnPassant(Square::E3);
    b.SetCastlingAllowed(CastleSet{});
    b.SetSearchDepth(3);
    b.SetCustomEngine(true);
    b.SetComputerPlaysBlack(true);
    b.SetThinkingPriority(TThreadPriority::tpHighest);
    b.NewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "stop", "stop", "start", "priority 5", "stop"}));
    // The first paint starts the engine and arms the poll timer; loading holds both back.
    log.clear();
    b.BeginLoading();
    b.Paint();
    b.StartThinking();
    EXPECT_TRUE(log.empty());
    b.EndLoading(); // never shown: nothing to paint on yet
    EXPECT_TRUE(log.empty());
    b.Paint();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(TChessBrdPrivate::get(b)->PollTimer().isActive());
    b.Paint();
    EXPECT_EQ(log.size(), 1u); // once in the board's life
}

} // namespace

namespace {

// Where the floating piece image goes: the top-left corner of every widget the window gains, each time
// it moves.
class FloatingImageTrail : public QObject {
public:
    explicit FloatingImageTrail(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    std::vector<QPoint> trail;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        } else if (watched != &m_window && event->type() == QEvent::Move) {
            const QPoint at = static_cast<QMoveEvent*>(event)->pos();
            if (trail.empty() || trail.back() != at)
                trail.push_back(at);
        }
        return false;
    }

private:
    QWidget& m_window;
};

// The corners a slide passes, without repeats: one pixel per frame along the longer axis, the other
// coordinate following as a fraction; a knight along its row first, then its column.
std::vector<QPoint> SlidePath(QPoint a, QPoint b, bool knight) {
    std::vector<QPoint> path;
    const auto add = [&](QPoint p) {
        if (path.empty() || path.back() != p)
            path.push_back(p);
    };
    const auto line = [&](QPoint from, QPoint to) {
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int i = 0; i <= steps; ++i)
            add(from + (to - from) * i / std::max(steps, 1));
    };
    if (knight) {
        line(a, QPoint(b.x(), a.y()));
        line(QPoint(b.x(), a.y()), b);
    } else {
        line(a, b);
    }
    return path;
}

TEST(BoardAnimation, FramesFollowTheLongerAxis) {
    struct Row {
        const char* position; // FEN placement
        Square from, to;
        long long frames;
    };
    // Squares of 46 pixels: one frame per pixel along the longer axis, both ends included.
    for (Row r : {Row{"4k3/8/8/8/8/8/4P3/4K3", Square::E2, Square::E4, 93},
                  Row{"4k3/8/8/8/8/8/8/B3K3", Square::A1, Square::H8, 323},
                  Row{"4k3/8/8/8/8/8/8/1N2K3", Square::B1, Square::C3, 47 + 93},
                  Row{"4k3/8/8/8/8/8/8/4K2R", Square::H1, Square::H8, 323},
                  Row{"4k3/8/8/8/8/8/8/R3K3", Square::A1, Square::D1, 139}}) {
        SCOPED_TRACE(SquareName(r.from) + SquareName(r.to));
        QWidget window;
        TChessBrd b(&window);
        b.resize(416, 416);
        window.show();
        b.Paint();
        std::string placement;
        for (const char* c = r.position; *c; ++c)
            if (*c >= '1' && *c <= '8')
                placement.append(std::size_t(*c - '0'), ' ');
            else if (*c != '/')
                placement.push_back(*c);
        b.SetPosition(QString::fromStdString(placement));
        ASSERT_EQ(b.SizeOfSquare(), 46);
        const long long before = TChessBrdPrivate::get(b)->AnimationFrameCount();
        FloatingImageTrail trail(window);
        ASSERT_TRUE(b.PerformMove(r.from, r.to));
        EXPECT_EQ(TChessBrdPrivate::get(b)->AnimationFrameCount() - before, r.frames);
        // The built-in cells of 40 pixels are drawn centred in the squares of 46: the image travels from
        // where the piece stands to where it will stand, without a jump at either end.
        const QPoint inset(3, 3);
        EXPECT_EQ(trail.trail, SlidePath(b.SquareToPoint(r.from) + inset, b.SquareToPoint(r.to) + inset,
                                         r.from == Square::B1));
        EXPECT_FALSE(TChessBrdPrivate::get(b)->FloatingImageShown());
    }
}

TEST(BoardAnimation, DroppedMoveIsNotAnimated) {
    TChessBrd b;
    b.show();
    b.Paint();
    b.SetAnimateMoves(true);
    const long long before = TChessBrdPrivate::get(b)->AnimationFrameCount();
    // The piece was put on e4 by hand.
    TChessBrdPrivate::get(b)->SetDragSquare(Square::E2);
    TChessBrdPrivate::get(b)->SetDropSquare(Square::E4);
    ASSERT_TRUE(b.PerformMove(Square::E2, Square::E4));
    EXPECT_EQ(TChessBrdPrivate::get(b)->AnimationFrameCount(), before);
    ASSERT_TRUE(b.PerformMove(Square::E7, Square::E5));
    EXPECT_EQ(TChessBrdPrivate::get(b)->AnimationFrameCount(), before + 81);
    // Hidden, nothing slides.
    b.hide();
    ASSERT_TRUE(b.PerformMove(Square::G1, Square::F3));
    EXPECT_EQ(TChessBrdPrivate::get(b)->AnimationFrameCount(), before + 81);
}

} // namespace
