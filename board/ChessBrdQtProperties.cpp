// TChessBrd: the setters of the Qt forms of its properties. A value the board's own setter would not
// take (a bit outside the set, a priority or pen style Qt knows and the board does not) is ignored, as
// it is when the value comes from code.
#include "board/ChessBrd_p.h"

#include <cstring>

using namespace Zugwerk;

// The Qt setters and getters convert between the board's own integer constants and these
// enumerations by plain casts, so the two must keep the same numbers.
static_assert(int(TThreadPriority::tpIdle) == TChessBrd::tpIdle &&
              int(TThreadPriority::tpNormal) == TChessBrd::tpNormal &&
              int(TThreadPriority::tpTimeCritical) == TChessBrd::tpTimeCritical);
// Bit n of each flag constant is the enumerator with value n. This lets a set's Bits() and the
// flag integer stand for each other unchanged.
static_assert(TChessBrd::WhiteKingSide == 1 << int(CanStillCastle::WhiteKingSide) &&
              TChessBrd::BlackQueenSide == 1 << int(CanStillCastle::BlackQueenSide));
static_assert(TChessBrd::West == 1 << int(DisplayCoords::West) &&
              TChessBrd::South == 1 << int(DisplayCoords::South));
static_assert(TChessBrd::E3 == int(Square::E3) && TChessBrd::H6 == int(Square::H6));

namespace {

// A flag value with any bit above the lowest four is refused, because the sets are built from one
// byte.
constexpr int FourBits = 0xF;

} // namespace

void TChessBrd::SetCastlingAllowedFlags(CastleFlags value) {
    // For example, 0x9 passes as bits 0 and 3, while 0x11 has bit 4 set and changes nothing.
    if ((value.toInt() & ~FourBits) == 0)
        SetCastlingAllowed(CastleSet::FromBits(std::uint8_t(value.toInt())));
}

void TChessBrd::SetDisplayCoordsFlags(CoordFlags value) {
    if ((value.toInt() & ~FourBits) == 0)
        SetDisplayCoords(CoordSet::FromBits(std::uint8_t(value.toInt())));
}

// A size of zero or less is ignored. A larger one is capped at MaxSquareSize before the board's
// setter sees it.
void TChessBrd::SetCoordFontPixelSize(int value) {
    if (value <= 0)
        return;
    value = std::min(value, MaxSquareSize);
    // Working on a copy of the current coordinate font keeps its colour and other attributes; only
    // the pixel size is replaced.
    TBoardFont font = d->m_coordFont;
    font.Font.setPixelSize(value);
    SetCoordFont(font);
}

void TChessBrd::SetLineStyleColor(const QColor& value) {
    // The copy of the current pen keeps its width and style while only the colour changes.
    QPen pen = d->m_lineStyle;
    pen.setColor(value);
    SetLineStyle(pen);
}

void TChessBrd::SetLineStyleWidth(int value) {
    // A width of 0 is accepted; to Qt it is a cosmetic pen, drawn one pixel wide.
    if (value < 0)
        return;
    value = std::min(value, MaxBorderSize);
    QPen pen = d->m_lineStyle;
    pen.setWidth(value);
    SetLineStyle(pen);
}

void TChessBrd::SetLineStylePattern(Qt::PenStyle value) {
    // A custom dash needs a pattern that a .ui file cannot give.
    if (value < Qt::NoPen || value > Qt::DashDotDotLine)
        return;
    QPen pen = d->m_lineStyle;
    pen.setStyle(value);
    SetLineStyle(pen);
}

namespace {

// The number an enumeration object holds, read without taking it as a value of its type.
template <class Enum> int RawValue(const Enum& value) {
    // memcpy fills all of raw only when the enumeration has the size of an int.
    static_assert(sizeof(Enum) == sizeof(int));
    int raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
}

} // namespace

void TChessBrd::SetLineStylePatternQt(const Qt::PenStyle& value) {
    // A raw number outside NoPen..DashDotDotLine never reaches the cast or the setter. For
    // example, CustomDashLine (256) is dropped.
    const int raw = RawValue(value);
    if (raw >= Qt::NoPen && raw <= Qt::DashDotDotLine)
        SetLineStylePattern(Qt::PenStyle(raw));
}

void TChessBrd::SetDragCursorQt(const Qt::CursorShape& value) {
    const int raw = RawValue(value);
    // Shapes numbered above LastCursor, such as BitmapCursor, are dropped here.
    if (raw >= Qt::ArrowCursor && raw <= Qt::LastCursor)
        SetDragCursor(Qt::CursorShape(raw));
}

void TChessBrd::SetThinkingPriorityQt(ThreadPriority value) {
    // The range check and the cast rely on the two priority enumerations sharing numbers, which
    // the static_assert at the top checks.
    if (value >= tpIdle && value <= tpTimeCritical)
        SetThinkingPriority(TThreadPriority(value));
}

QPixmap TChessBrd::BorderBitmapPixmap() const {
    return QPixmap::fromImage(d->m_borderBitmap);
}
void TChessBrd::SetBorderBitmapPixmap(const QPixmap& value) {
    SetBorderBitmap(value.toImage());
}
TChessBrd::CastleFlags TChessBrd::CastlingAllowedFlags() const {
    return CastleFlags::fromInt(CastlingAllowed().Bits());
}
QFont TChessBrd::CoordFontQt() const {
    return d->m_coordFont.Font;
}
void TChessBrd::SetCoordFontQt(const QFont& value) {
    // resolve() takes the attributes the given font leaves unset from the current font. The
    // coordinate colour stays as it was.
    SetCoordFont({value.resolve(d->m_coordFont.Font), d->m_coordFont.Color});
}
QColor TChessBrd::CoordFontColor() const {
    return d->m_coordFont.Color;
}
void TChessBrd::SetCoordFontColor(const QColor& value) {
    SetCoordFont({d->m_coordFont.Font, value});
}
int TChessBrd::CoordFontPixelSize() const {
    // pixelSize() gives -1 for a font sized in points, which this getter reports as 0.
    return std::max(d->m_coordFont.Font.pixelSize(), 0);
}
QPixmap TChessBrd::CustomPieceSetPixmap() const {
    return QPixmap::fromImage(d->m_customPieceSet);
}
void TChessBrd::SetCustomPieceSetPixmap(const QPixmap& value) {
    SetCustomPieceSet(value.toImage());
}
TChessBrd::CoordFlags TChessBrd::DisplayCoordsFlags() const {
    return CoordFlags::fromInt(d->m_displayCoords.Bits());
}
TChessBrd::EnPassantSquare TChessBrd::EnPassantSquareQt() const {
    // The square's number is passed through unchanged, so the Qt enumeration and Square keep one
    // numbering.
    return EnPassantSquare(ToInt(EnPassant()));
}
void TChessBrd::SetEnPassantSquareQt(EnPassantSquare value) {
    SetEnPassant(ToSquare(int(value)));
}
QColor TChessBrd::LineStyleColor() const {
    return d->m_lineStyle.color();
}
int TChessBrd::LineStyleWidth() const {
    return d->m_lineStyle.width();
}
Qt::PenStyle TChessBrd::LineStylePattern() const {
    return d->m_lineStyle.style();
}
QPixmap TChessBrd::SquareDarkPixmap() const {
    return QPixmap::fromImage(d->m_squareDark);
}
void TChessBrd::SetSquareDarkPixmap(const QPixmap& value) {
    SetSquareDark(value.toImage());
}
QPixmap TChessBrd::SquareLightPixmap() const {
    return QPixmap::fromImage(d->m_squareLight);
}
void TChessBrd::SetSquareLightPixmap(const QPixmap& value) {
    SetSquareLight(value.toImage());
}
TChessBrd::ThreadPriority TChessBrd::ThinkingPriorityQt() const {
    return ThreadPriority(d->m_thinkingPriority);
}
