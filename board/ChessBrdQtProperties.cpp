// TChessBrd: the setters of the Qt forms of its properties. A value the board's own setter would not
// take (a bit outside the set, a priority or pen style Qt knows and the board does not) is ignored, as
// it is when the value comes from code.
#include "board/ChessBrd.h"

static_assert(int(TThreadPriority::tpIdle) == TChessBrd::tpIdle &&
              int(TThreadPriority::tpNormal) == TChessBrd::tpNormal &&
              int(TThreadPriority::tpTimeCritical) == TChessBrd::tpTimeCritical);
static_assert(TChessBrd::WhiteKingSide == 1 << int(CanStillCastle::WhiteKingSide) &&
              TChessBrd::BlackQueenSide == 1 << int(CanStillCastle::BlackQueenSide));
static_assert(TChessBrd::West == 1 << int(DisplayCoords::West) &&
              TChessBrd::South == 1 << int(DisplayCoords::South));
static_assert(TChessBrd::E3 == int(Square::E3) && TChessBrd::H6 == int(Square::H6));

namespace {

constexpr int FourBits = 0xF;

} // namespace

void TChessBrd::SetCastlingAllowedFlags(CastleFlags value) {
    if ((value.toInt() & ~FourBits) == 0)
        SetCastlingAllowed(CastleSet::FromBits(std::uint8_t(value.toInt())));
}

void TChessBrd::SetDisplayCoordsFlags(CoordFlags value) {
    if ((value.toInt() & ~FourBits) == 0)
        SetDisplayCoords(CoordSet::FromBits(std::uint8_t(value.toInt())));
}

void TChessBrd::SetCoordFontPixelSize(int value) {
    if (value <= 0)
        return;
    TBoardFont font = m_coordFont;
    font.Font.setPixelSize(value);
    SetCoordFont(font);
}

void TChessBrd::SetLineStyleColor(const QColor& value) {
    QPen pen = m_lineStyle;
    pen.setColor(value);
    SetLineStyle(pen);
}

void TChessBrd::SetLineStyleWidth(int value) {
    if (value < 0)
        return;
    QPen pen = m_lineStyle;
    pen.setWidth(value);
    SetLineStyle(pen);
}

void TChessBrd::SetLineStylePattern(Qt::PenStyle value) {
    // A custom dash needs a pattern that a .ui file cannot give.
    if (value < Qt::NoPen || value > Qt::DashDotDotLine)
        return;
    QPen pen = m_lineStyle;
    pen.setStyle(value);
    SetLineStyle(pen);
}

void TChessBrd::SetThinkingPriorityQt(ThreadPriority value) {
    if (value >= tpIdle && value <= tpTimeCritical)
        SetThinkingPriority(TThreadPriority(value));
}
