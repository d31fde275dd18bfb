/*
 * Runs the host's checks on the installed controls. Expect prints and counts each fault, and every
 * other method sends its conditions through it, so one failure never ends the run. Square
 * positions come from the board's own SquareToPoint through SquareRect. ExpectPiecesShown compares
 * two squares pixel by pixel in a grab of the board. ExpectEngineAnswers sets the On… callbacks
 * and signal connections, plays 1.e4 and waits for the reply, then clears the callbacks, which
 * capture its local lists.
 */
#include "HostChecks.h"

#include <zugwerk/board/ChessBrd.h>

#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Zugwerk::Square;

// The rectangle a square is drawn in, from the board's own square-to-pixel mapping: the distance
// between two neighbouring ranks gives the square's size in either orientation.
QRect SquareRect(const TChessBrd* board, Square square, Square neighbour) {
    // The point from SquareToPoint becomes the top-left corner; std::abs keeps the size positive
    // whichever way the board is turned.
    const QPoint at = board->SquareToPoint(square);
    const int size = std::abs(board->SquareToPoint(neighbour).y() - at.y());
    return QRect(at, QSize(size, size));
}

// Only a's size is used, so both rectangles must lie inside the image; ExpectPiecesShown checks
// this before calling. Two 46 x 46 squares give a count from 0 to 2116.
int DifferingPixels(const QImage& image, const QRect& a, const QRect& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (image.pixel(a.left() + x, a.top() + y) != image.pixel(b.left() + x, b.top() + y))
                ++differing;
    return differing;
}

} // namespace

void HostChecks::Expect(bool ok, const QString& fault) {
    if (ok)
        return;
    // A failed check is printed and counted but never stops the run; Faults() reports the total at
    // the end.
    std::fprintf(stderr, "FAULT: %s\n", qPrintable(fault));
    ++m_faults;
}

void HostChecks::ExpectInsideCell(const QWidget* widget, const QRect& cell, const QString& name) {
    const auto show = [](const QRect& r) {
        // Formats a rectangle as, for example, "10,20 368x368".
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    Expect(widget->width() > 0 && widget->height() > 0, name + " has no size");
    // QRect::contains(QRect) holds only when the whole geometry lies within the cell.
    Expect(cell.contains(widget->geometry()),
           name + " at " + show(widget->geometry()) + " leaves its layout cell " + show(cell));
    const auto* board = qobject_cast<const TChessBrd*>(widget);
    // Only a board has squares to check; the arrow button and the form stop here.
    if (!board)
        return;
    const QRect a8 = SquareRect(board, Square::A8, Square::A7);
    const QRect h1 = SquareRect(board, Square::H1, Square::H2);
    // a8 and h1 are opposite corners in either orientation, so their union spans all 64 squares.
    const QRect squares = a8.united(h1);
    Expect(a8.width() > 0, name + " draws squares of no size");
    Expect(board->rect().contains(squares),
           name + " draws its squares at " + show(squares) + " outside its rectangle " + show(board->rect()));
}

void HostChecks::ExpectPiecesShown(TChessBrd* board, const QString& name) {
    // The grab has the widget's own coordinates, the same ones SquareToPoint gives.
    const QImage image = board->grab().toImage();
    const QRect e2 = SquareRect(board, Square::E2, Square::E3);
    const QRect e4 = SquareRect(board, Square::E4, Square::E5);
    // An empty e2 would make the threshold below zero, so that case is reported here instead of
    // compared.
    if (!image.rect().contains(e2) || !image.rect().contains(e4) || e2.isEmpty()) {
        Expect(false, name + ": e2 or e4 is not inside the board's picture");
        return;
    }
    // A drawn pawn covers a good part of its square; without pieces both squares are alike.
    const int differing = DifferingPixels(image, e2, e4);
    // More than a tenth of the square must differ: for a 46-pixel square, 2116 / 10 = 211, so at
    // least 212 pixels.
    Expect(differing > e2.width() * e2.height() / 10,
           name + QString(" shows no pawn on e2 (%1 pixels differ from the empty e4)").arg(differing));
}

void HostChecks::ExpectEngineAnswers(TChessBrd* board, const QString& name) {
    // Each event and each signal writes its name in a log of its own; the two logs must agree.
    QStringList events;
    QStringList signalNames;
    // The callbacks capture the local lists by reference; they are reset at the end so they never
    // outlive them.
    board->OnLegalMove = [&](TChessBrd*, Square, Square) { events << "legalMove"; };
    board->OnPaint = [&](TChessBrd*) { events << "paint"; };
    board->OnCheck = [&](TChessBrd*, Square, Square) { events << "check"; };
    board->OnCapture = [&](TChessBrd*, Square, Square, char) { events << "capture"; };
    // Destroying the listener at return drops the four connections, whose lambdas also capture the
    // local lists.
    QObject listener; // the connections end with it
    QObject::connect(board, &TChessBrd::legalMove, &listener, [&] { signalNames << "legalMove"; });
    QObject::connect(board, &TChessBrd::paint, &listener, [&] { signalNames << "paint"; });
    QObject::connect(board, &TChessBrd::check, &listener, [&] { signalNames << "check"; });
    QObject::connect(board, &TChessBrd::capture, &listener, [&] { signalNames << "capture"; });
    QSignalSpy moves(board, &TChessBrd::legalMove);
    QSignalSpy positions(board, &TChessBrd::positionChanged);
    QSignalSpy sides(board, &TChessBrd::whiteToMoveChanged);

    Expect(board->MovePiece(Square::E2, Square::E4), name + " refused 1.e4");
    // Up to 60 one-second waits for 1.e4 and the engine's reply; each wait returns early when a
    // move is signalled.
    for (int waited = 0; moves.count() < 2 && waited < 60; ++waited)
        moves.wait(1000);
    Expect(moves.count() == 2,
           name + QString(": %1 moves signalled, expected 1.e4 and a reply").arg(moves.count()));
    if (moves.count() >= 2) {
        // The second legalMove is the reply; its first argument is the square it left.
        const auto from = moves.at(1).at(0).value<Square>();
        // Black's first move is a pawn's from rank 7 or a knight's from rank 8.
        Expect(Zugwerk::RankOf(from) >= 7, name + " replied with a move that does not start on Black's side");
        Expect(board->WhiteToMove(), name + ": White is not to move after the reply");
    }
    Expect(positions.count() >= 2, name + ": positionChanged was not signalled for both moves");
    Expect(sides.count() >= 2, name + ": whiteToMoveChanged was not signalled for both moves");
    // Compares both order and count; the non-empty test keeps two empty logs from passing.
    Expect(!events.isEmpty() && signalNames == events,
           name + ": signals " + signalNames.join(' ') + " do not follow the events " + events.join(' '));
    board->OnLegalMove = nullptr;
    board->OnPaint = nullptr;
    board->OnCheck = nullptr;
    board->OnCapture = nullptr;
}
