// A shown, focused board played with real key events, and a log of the events a host sees.
#pragma once

#include "InputFixture.h"
#include "board/ChessBrd_p.h"

#include <QLineEdit>
#include <QTest>

using namespace Zugwerk;

struct KeyboardFixture : InputFixture {
    // Somewhere else for the focus to go.
    QLineEdit* other = new QLineEdit(&window);

    explicit KeyboardFixture(bool withEngine = false) : InputFixture(withEngine) {
        other->move(400, 500);
        other->show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, 2000);
        b.OnCapture = [this](TChessBrd*, Square f, Square t, char c) {
            log.push_back("capture " + SquareName(f) + SquareName(t) + " " + c);
        };
        b.OnCastle = [this](TChessBrd*, Square f, Square t) {
            log.push_back("castle " + SquareName(f) + SquareName(t));
        };
        b.OnCheck = [this](TChessBrd*, Square f, Square t) {
            log.push_back("check " + SquareName(f) + SquareName(t));
        };
        b.OnPromotion = [this](TChessBrd*, Square f, Square t, char& piece) {
            piece = promoteTo ? promoteTo : piece;
            log.push_back("promotion " + SquareName(f) + SquareName(t) + " " + piece);
        };
        // Activation gave the board the focus without a reason to show the cursor; Tab gives one.
        other->setFocus(Qt::OtherFocusReason);
        b.setFocus(Qt::TabFocusReason);
    }

    char promoteTo = 0; // the promotion handler's choice; 0 leaves the piece offered

    void Key(Qt::Key key) { QTest::keyClick(&b, key); }
    // The letters, then Enter.
    void Type(const char* move) {
        QTest::keyClicks(&b, move);
        Key(Qt::Key_Return);
    }
    // The cursor walked there by arrow keys.
    void WalkTo(Square sq) {
        const QPoint from = TChessBrdPrivate::get(b)->ScreenCell(TChessBrdPrivate::get(b)->CursorSquare()),
                     to = TChessBrdPrivate::get(b)->ScreenCell(sq);
        for (int i = from.x(); i < to.x(); ++i)
            Key(Qt::Key_Right);
        for (int i = from.x(); i > to.x(); --i)
            Key(Qt::Key_Left);
        for (int i = from.y(); i < to.y(); ++i)
            Key(Qt::Key_Down);
        for (int i = from.y(); i > to.y(); --i)
            Key(Qt::Key_Up);
    }
    // Picked up with Space on `from`, put down with Space on `to`.
    void PickAndDrop(Square from, Square to) {
        WalkTo(from);
        Key(Qt::Key_Space);
        WalkTo(to);
        Key(Qt::Key_Space);
    }
    // The board as the screen shows it, keyboard marks included.
    QImage Screen() { return b.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage CanvasRgb() const { return Canvas().convertToFormat(QImage::Format_RGB32); }
    QRgb ScreenPixel(Square sq, int dx, int dy) {
        return Screen().pixel(b.SquareToPoint(sq) + QPoint(dx, dy)) & 0xFFFFFFu;
    }
    QRgb CanvasPixel(Square sq, int dx, int dy) const {
        return Canvas().pixel(b.SquareToPoint(sq) + QPoint(dx, dy)) & 0xFFFFFFu;
    }
};

inline Square Sq(const std::string& name) {
    return SquareOf(name[0] - 'a' + 1, name[1] - '0');
}
