// Containers that set the board's geometry without a layout: a splitter, a resizable scroll area and a
// host that places it from its own resizeEvent. Each keeps the rectangle it gives; the board is the
// largest square that fits, centred, with every square drawn inside the control and the container.
#include "board/ChessBrd_p.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Zugwerk;

namespace {

const QColor kLight(40, 220, 40), kDark(30, 40, 200);

// An empty board with squares of two plain colours that nothing else on screen has.
TChessBrd* PlainBoard() {
    auto* b = new TChessBrd;
    b->SetEngineLink(nullptr);
    b->SetPosition("");
    b->SetSquareColorLight(kLight);
    b->SetSquareColorDark(kDark);
    return b;
}

// The drawn board, frame included, in the control's coordinates.
QRect DrawnBoard(const TChessBrd& b) {
    const int border = b.SizeOfBorder(), side = 8 * b.SizeOfSquare() + 2 * border;
    return QRect(b.SquareToPoint(Square::A8) - QPoint(border, border), QSize(side, side));
}

// The control's picture as the screen gets it: inside `pane` (in the board's parent's coordinates),
// as large as fits, centred, and every square in its colour at its corners and its centre.
void ExpectWholeBoardInside(TChessBrd& b, const QRect& pane) {
    const QImage shown = b.grab().toImage();
    const QRect drawn = DrawnBoard(b);
    EXPECT_EQ(b.SizeOfSquare(), std::max(1, (std::min(b.width(), b.height()) - 2 * b.SizeOfBorder()) / 8));
    EXPECT_TRUE(b.rect().contains(drawn)) << drawn.x() << "," << drawn.y() << " side " << drawn.width()
                                          << " in " << b.width() << "x" << b.height();
    EXPECT_TRUE(pane.contains(drawn.translated(b.pos())))
        << "pane " << pane.width() << "x" << pane.height() << ", board at " << b.x() << "," << b.y();
    EXPECT_LE(std::abs((b.width() - 1 - drawn.right()) - drawn.left()), 1);
    EXPECT_LE(std::abs((b.height() - 1 - drawn.bottom()) - drawn.top()), 1);
    const int s = b.SizeOfSquare();
    for (int n = 1; n <= 64; ++n) {
        const Square sq = ToSquare(n);
        const QColor expected = TChessBrdPrivate::get(b)->IsLightSquare(sq) ? kLight : kDark;
        const QPoint corner = b.SquareToPoint(sq);
        for (const QPoint at :
             {corner + QPoint(1, 1), corner + QPoint(s - 1, s - 1), corner + QPoint(s / 2, s / 2),
              corner + QPoint(s - 1, 1), corner + QPoint(1, s - 1)}) {
            ASSERT_TRUE(shown.rect().contains(at)) << SquareName(sq);
            ASSERT_EQ(QColor(shown.pixel(at)), expected)
                << SquareName(sq) << " at " << at.x() << "," << at.y();
        }
    }
}

class TestSplitter : public QSplitter {
public:
    using QSplitter::moveSplitter;
};

TEST(BoardPlacement, InASplitterTheBoardStaysInItsPane) {
    QWidget window;
    auto* splitter = new TestSplitter;
    splitter->setParent(&window);
    TChessBrd* board = PlainBoard();
    auto* text = new QLabel(QStringLiteral("Partie"));
    splitter->addWidget(board);
    splitter->addWidget(text);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        EXPECT_FALSE(board->geometry().intersects(text->geometry()));
        ExpectWholeBoardInside(*board, QRect(QPoint(), splitter->size()) & board->geometry());
        // Nothing of the board reaches the neighbouring pane.
        EXPECT_LE(board->x() + DrawnBoard(*board).right(), text->x());
    };
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"wider than tall", QSize(700, 300)},
                 {"taller than wide", QSize(420, 640)},
                 {"small", QSize(240, 200)}};
    for (const auto& size : sizes) {
        splitter->resize(size.size);
        check(size.name);
    }
    splitter->resize(800, 500);
    splitter->setSizes({293, 500});
    check("pane of 293");
    splitter->moveSplitter(520, 1);
    check("handle dragged to 520");
    splitter->moveSplitter(150, 1);
    check("handle dragged to 150");
}

TEST(BoardPlacement, InAResizableScrollAreaTheBoardFitsTheViewport) {
    QScrollArea area;
    area.setWidgetResizable(true);
    TChessBrd* board = PlainBoard();
    area.setWidget(board);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"wider than tall", QSize(486, 375)},
                 {"taller than wide", QSize(320, 560)},
                 {"square", QSize(430, 430)}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        area.resize(size.size);
        QApplication::processEvents();
        const QRect viewport = area.viewport()->rect();
        // No scrolling: the board takes the viewport as it is.
        EXPECT_FALSE(area.verticalScrollBar()->isVisible());
        EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
        EXPECT_EQ(board->size(), viewport.size());
        ExpectWholeBoardInside(*board, viewport);
    }
}

TEST(BoardPlacement, InADockTheBoardStaysInTheDock) {
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Partie")));
    auto* dock = new QDockWidget(QStringLiteral("Brett"));
    TChessBrd* board = PlainBoard();
    dock->setWidget(board);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QSize size : {QSize(900, 420), QSize(600, 800)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.resizeDocks({dock}, {size.width() / 2}, Qt::Horizontal);
        QApplication::processEvents();
        ExpectWholeBoardInside(*board, QRect(QPoint(), dock->size()));
    }
}

// A host that lays its children out itself, as many older programs do.
class HostPlacingByHand : public QWidget {
public:
    TChessBrd* board = PlainBoard();
    HostPlacingByHand() { board->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override { board->setGeometry(10, 10, width() - 120, height() - 20); }
};

TEST(BoardPlacement, AHostPlacingItFromItsResizeEventKeepsItsRectangle) {
    HostPlacingByHand host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const QSize size : {QSize(640, 300), QSize(300, 520), QSize(500, 400)}) {
        SCOPED_TRACE(size.width());
        host.resize(size);
        QApplication::processEvents();
        const QRect given(10, 10, size.width() - 120, size.height() - 20);
        EXPECT_EQ(host.board->geometry(), given);
        ExpectWholeBoardInside(*host.board, given);
        // Painting again changes nothing: no paint moves the board.
        host.board->repaint();
        EXPECT_EQ(host.board->geometry(), given);
    }
}

// The board's own resizes (the size setters, the corner drag) still square it from the mean of width
// and height at the next paint; a fixed square placement gives that same board.
TEST(BoardPlacement, OnlyTheBoardsOwnResizeSquaresItFromTheMean) {
    QWidget window;
    window.resize(700, 700);
    TChessBrd* b = PlainBoard();
    b->setParent(&window);
    b->setGeometry(0, 0, 416, 416);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    b->repaint();
    EXPECT_EQ(b->size(), QSize(416, 416));
    EXPECT_EQ(b->SizeOfSquare(), 46);
    EXPECT_EQ(DrawnBoard(*b), QRect(0, 0, 416, 416));
    b->SetSizeOfSquare(60); // the width becomes 528; the paint averages it with the height
    b->repaint();
    EXPECT_EQ(b->size(), QSize(472, 472));
    EXPECT_EQ(b->SizeOfSquare(), 53);
    // The host sets a rectangle again: it is kept.
    b->setGeometry(5, 5, 500, 300);
    b->repaint();
    EXPECT_EQ(b->geometry(), QRect(5, 5, 500, 300));
    EXPECT_EQ(b->SizeOfSquare(), 31);
    EXPECT_EQ(DrawnBoard(*b), QRect(102, 2, 296, 296));
}

} // namespace
