// A shown board inside a window, driven by mouse and key events as the window system sends them.
#pragma once

#include "board/ChessBrd_p.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <string>
#include <vector>

using namespace Zugwerk;

// Records what the board asks of its engine; Thinking as the test sets it.
class ScriptedLink : public BoardEngineLink {
public:
    bool thinking = false;
    int polls = 0;
    void StopThinking() override {}
    void StartThinking() override {}
    void PollEngine() override { ++polls; }
    bool Thinking() const override { return thinking; }
    void PriorityChanged(TThreadPriority) override {}
};

struct InputFixture {
    QWidget window;
    TChessBrd* board = new TChessBrd(&window);
    TChessBrd& b = *board;
    std::vector<std::string> log;

    // The board sits away from the window's corner, so board and window coordinates differ.
    explicit InputFixture(bool withEngine = false) {
        window.resize(600, 600);
        b.move(10, 20);
        if (!withEngine)
            b.SetEngineLink(nullptr);
        b.SetAnimateMoves(true);
        window.show();
        b.Paint();
        b.OnLegalMove = [this](TChessBrd*, Square f, Square t) {
            log.push_back("legal " + SquareName(f) + SquareName(t));
        };
        b.OnIllegalMove = [this](TChessBrd*, Square sq) { log.push_back("illegal " + SquareName(sq)); };
    }

    // Sent directly, so that a move carries the buttons held.
    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(pos), QPointF(b.mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
    }
    void Press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, pos, button, button);
    }
    void Move(QPoint pos, Qt::MouseButtons held = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    QPoint Centre(Square sq) const {
        return b.SquareToPoint(sq) + QPoint(b.SizeOfSquare() / 2, b.SizeOfSquare() / 2);
    }
    // Press on `from`, pass the threshold, move to `to` and release there.
    void Drag(Square from, QPoint to) {
        Press(Centre(from));
        Move(Centre(from) + QPoint(6, 0));
        Move(to);
        Release(to);
    }
    void Drag(Square from, Square to) { Drag(from, Centre(to)); }
    QImage Canvas() const { return TChessBrdPrivate::get(b)->Canvas().toImage(); }
    QImage SquarePicture(Square sq) const {
        return Canvas().copy(QRect(b.SquareToPoint(sq), QSize(b.SizeOfSquare(), b.SizeOfSquare())));
    }
    // The floating image as the window shows it, or null.
    QLabel* FloatingImage() const {
        const auto labels = window.findChildren<QLabel*>();
        return labels.isEmpty() ? nullptr : labels.front();
    }
};
