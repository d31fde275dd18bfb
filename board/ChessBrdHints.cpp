// TChessBrd: the optional move hints, drawn in each square's drawing step (the last move's squares
// tinted, dots on the legal targets of the piece in hand), and the keyboard's marks, drawn over the
// finished picture (the cursor, the piece picked up, the letters being typed). With the hints off
// and the keyboard unused nothing here paints a pixel.
#include "board/ChessBrd_p.h"
#include "board/PropertyNotify.h"

#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Zugwerk;

bool TChessBrd::ScalePieces() const {
    return d->m_scalePieces;
}

void TChessBrd::SetScalePieces(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ScalePieces(); }, &TChessBrd::scalePiecesChanged);
    if (value == d->m_scalePieces)
        return;
    d->m_scalePieces = value;
    d->BuildPieceImages();
    d->Redraw();
}

void TChessBrd::SetHighlightLastMove(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return HighlightLastMove(); }, &TChessBrd::highlightLastMoveChanged);
    d->m_highlightLastMove = value;
    d->Redraw();
}

void TChessBrd::SetLastMoveColor(const QColor& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return LastMoveColor(); }, &TChessBrd::lastMoveColorChanged);
    d->m_lastMoveColor = value;
    d->Redraw();
}

void TChessBrd::SetShowLegalTargets(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ShowLegalTargets(); }, &TChessBrd::showLegalTargetsChanged);
    d->m_showLegalTargets = value;
    d->MarkTargetsOf(d->m_targetsOf);
}

void TChessBrd::SetLegalTargetColor(const QColor& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return LegalTargetColor(); }, &TChessBrd::legalTargetColorChanged);
    d->m_legalTargetColor = value;
    d->Redraw();
}

std::vector<Square> TChessBrdPrivate::MarkedTargets() const {
    std::vector<Square> out;
    for (int i = 0; i < 64; ++i)
        if (m_targets[std::size_t(i)])
            out.push_back(ToSquare(i + 1));
    return out;
}

void TChessBrdPrivate::MarkTargetsOf(Square from) {
    // The core answers which targets are legal; none while the engine thinks, as no drop is taken then.
    std::array<bool, 64> next{};
    if (m_showLegalTargets && IsOnBoard(from) && !q->Thinking())
        for (int sq = 1; sq <= 64; ++sq)
            next[std::size_t(sq - 1)] = q->IsLegalMove(from, ToSquare(sq));
    m_targetsOf = from;
    const std::array<bool, 64> old = std::exchange(m_targets, next);
    for (int i = 0; i < 64; ++i)
        if (old[std::size_t(i)] != next[std::size_t(i)])
            RedrawSquareAndPiece(ToSquare(i + 1));
}

void TChessBrdPrivate::RedrawSquareAndPiece(Square sq) {
    q->DrawSquare(sq);
    if (m_game.PieceAt(sq) != ' ')
        q->DrawPiece(sq, m_game.PieceAt(sq));
    q->DrawBoardLines();
}

void TChessBrdPrivate::MoveMade(Square from, Square to, const QString& announcement) {
    const Square oldFrom = std::exchange(m_lastMoveFrom, from), oldTo = std::exchange(m_lastMoveTo, to);
    if (m_highlightLastMove)
        for (Square sq : {oldFrom, oldTo, from, to})
            if (IsOnBoard(sq))
                RedrawSquareAndPiece(sq);
    // A piece still in hand (an engine moved meanwhile) has other targets now.
    if (IsOnBoard(m_targetsOf))
        MarkTargetsOf(m_targetsOf);
    Announce(announcement);
}

void TChessBrdPrivate::ForgetLastMove() {
    m_lastMoveFrom = m_lastMoveTo = Square::None;
}

void TChessBrdPrivate::PaintSquareHints(QPainter& p, Square sq, const QRect& r) const {
    if (!IsOnBoard(sq))
        return;
    if (m_highlightLastMove && (sq == m_lastMoveFrom || sq == m_lastMoveTo))
        p.fillRect(r, m_lastMoveColor);
    if (m_showLegalTargets && m_targets[std::size_t(ToInt(sq) - 1)]) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(r).center();
        if (m_game.PieceAt(sq) == ' ') {
            // A dot on an empty target.
            const double radius = std::max(2.0, r.width() / 6.0);
            p.setPen(Qt::NoPen);
            p.setBrush(m_legalTargetColor);
            p.drawEllipse(centre, radius, radius);
        } else {
            // A ring around a piece that can be taken, visible beside the piece image.
            const double width = std::max(2.0, r.width() / 12.0);
            const double radius = r.width() / 2.0 - width / 2.0;
            p.setPen(QPen(m_legalTargetColor, width));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, radius, radius);
        }
        p.restore();
    }
}

void TChessBrdPrivate::PaintKeyboardMarks(QPainter& p) const {
    const int S = m_sizeOfSquare;
    // Each band of a frame is one pixel wide at the default square size and grows with the square when
    // the board scales its pieces.
    const int band = std::max(1, int(std::lround(MarkScale())));
    const auto frame = [&](Square sq, int firstBand, int bands, const QColor& colour) {
        const QRect r(SquareToPoint(sq), QSize(S, S));
        p.setPen(QPen(colour, 1));
        for (int inset = firstBand * band; inset < (firstBand + bands) * band; ++inset)
            p.drawRect(r.adjusted(inset, inset, -1 - inset, -1 - inset));
    };
    p.save();
    p.setBrush(Qt::NoBrush);
    // The piece picked up: a blue frame inside where the cursor's lies.
    if (IsOnBoard(m_pickedUp))
        frame(m_pickedUp, 4, 3, QColor(0, 90, 220));
    // The cursor: black, white, white, black, to stand out on any square.
    if (CursorShown()) {
        frame(m_cursor, 0, 1, Qt::black);
        frame(m_cursor, 1, 2, Qt::white);
        frame(m_cursor, 3, 1, Qt::black);
    }
    // The letters typed so far, at the top-left corner of the squares.
    if (!m_typed.isEmpty() && q->hasFocus()) {
        if (MarkScale() > 1) {
            QFont font = p.font();
            if (font.pixelSize() > 0)
                font.setPixelSize(int(std::lround(font.pixelSize() * MarkScale())));
            else
                font.setPointSizeF(font.pointSizeF() * MarkScale());
            p.setFont(font);
        }
        const QRect text =
            p.fontMetrics().boundingRect(m_typed).adjusted(-4 * band, -2 * band, 4 * band, 2 * band);
        const QRect box(QPoint(m_sizeOfBorder, m_sizeOfBorder), text.size());
        p.fillRect(box, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, m_typed);
    }
    p.restore();
}
