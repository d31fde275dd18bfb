/*
 * Paints the icons and button glyphs with QPainter. Each icon is designed on a 32-unit grid, and
 * every coordinate is multiplied by s = size / 32, so one drawing serves any size. DrawIcon lays a
 * coloured Tile first and then the kind's motif, built from the helpers here and DrawChessPiece.
 * The OK and cancel glyphs build a shape in 18-unit coordinates, and GlyphPair paints it twice,
 * once normal and once engraved.
 */
#include "Icons.h"

#include "IconDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace artgen {
namespace {

// A full-size rounded tile with a soft vertical gradient; every icon sits on one, in a colour of its
// own, so the five tray icons differ at a glance.
void Tile(QPainter& p, int size, const QColor& top, const QColor& bottom) {
    const double s = size / 32.0;
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(170), 1.0 * s));
    p.setBrush(g);
    // The half-unit inset keeps the one-unit border pen wholly inside the image.
    p.drawRoundedRect(QRectF(0.5 * s, 0.5 * s, size - 1.0 * s, size - 1.0 * s), 4 * s, 4 * s);
}

void SmallBoard(QPainter& p, const QRectF& r, int squares, const QColor& light, const QColor& dark) {
    // Each square's side comes from the width and is used in both directions.
    const double side = r.width() / squares;
    for (int y = 0; y < squares; ++y)
        for (int x = 0; x < squares; ++x)
            p.fillRect(QRectF(r.left() + x * side, r.top() + y * side, side, side),
                       (x + y) % 2 ? dark : light);
    // The frame line scales with the board: a 20-unit board at size 32 gets a 0.5-pixel line.
    p.setPen(QPen(QColor(40, 30, 20), r.width() / 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void Pencil(QPainter& p, double s) {
    p.save();
    p.translate(22 * s, 10 * s);
    // Rotating by 45 degrees turns the pencil's local +y, its tip direction, down-left on screen:
    // the tip at local (0, 12) lands near (13.5, 18.5) units.
    p.rotate(45);
    // Body, ferrule and sharpened tip, pointing down-left.
    p.setPen(QPen(QColor(60, 40, 0), 0.8 * s));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-2.5 * s, -10 * s, 5 * s, 16 * s));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(-2.5 * s, -13 * s, 5 * s, 3 * s));
    QPainterPath tip;
    tip.moveTo(-2.5 * s, 6 * s);
    tip.lineTo(2.5 * s, 6 * s);
    tip.lineTo(0, 12 * s);
    tip.closeSubpath();
    p.setBrush(QColor(240, 210, 160));
    p.drawPath(tip);
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    QPainterPath lead;
    // The lead starts at y 9.6, where the tip cone (5 wide at 6, closing at 12) is 2 wide, so the
    // lead's sides lie on the cone's.
    lead.moveTo(-1 * s, 9.6 * s);
    lead.lineTo(1 * s, 9.6 * s);
    lead.lineTo(0, 12 * s);
    p.drawPath(lead);
    p.restore();
}

void Brush(QPainter& p, double s) {
    p.save();
    // The same scheme as the pencil: handle, ferrule and bristles run along local +y, tilted by 20
    // degrees.
    p.translate(25 * s, 13 * s);
    p.rotate(20);
    p.setPen(QPen(QColor(50, 30, 10), 0.8 * s));
    p.setBrush(QColor(150, 90, 40));
    p.drawRoundedRect(QRectF(-1.6 * s, -13 * s, 3.2 * s, 12 * s), 1.5 * s, 1.5 * s);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(-2.2 * s, -1 * s, 4.4 * s, 4 * s));
    QPainterPath bristles;
    bristles.moveTo(-2.2 * s, 3 * s);
    bristles.cubicTo(-2.6 * s, 7 * s, -0.5 * s, 9 * s, 0, 11 * s);
    bristles.cubicTo(0.5 * s, 9 * s, 2.6 * s, 7 * s, 2.2 * s, 3 * s);
    bristles.closeSubpath();
    p.setBrush(QColor(200, 20, 30));
    p.drawPath(bristles);
    p.restore();
}

QPainterPath Gear(QPointF c, double outer, double inner, double hole, int teeth) {
    QPainterPath gear;
    // Four points per tooth around the circle: two on the outer radius form the tooth's top and
    // two on the inner radius the gap. With 8 teeth the points are 11.25 degrees apart.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i / double(teeth * 4)) * 2 * M_PI;
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first point starts the path and the rest extend it.
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath centre;
    centre.addEllipse(c, hole, hole);
    // Subtracting the disc punches the axle hole through the filled gear.
    return gear.subtracted(centre);
}

void Picture(QPainter& p, double s) {
    const QRectF frame(4 * s, 6 * s, 20 * s, 17 * s);
    p.setPen(QPen(QColor(60, 40, 20), 0.8 * s));
    p.setBrush(QColor(245, 240, 225));
    p.drawRect(frame);
    const QRectF view = frame.adjusted(2 * s, 2 * s, -2 * s, -2 * s);
    p.fillRect(view, QColor(120, 190, 240));
    p.save();
    // Sun and hills are clipped to the picture's inner area; the restore lifts the clip so the
    // magnifier may overlap the frame.
    p.setClipRect(view);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 40));
    p.drawEllipse(QPointF(view.right() - 4 * s, view.top() + 3.5 * s), 2.2 * s, 2.2 * s);
    QPainterPath hills;
    hills.moveTo(view.bottomLeft());
    hills.lineTo(view.left(), view.bottom() - 4 * s);
    hills.lineTo(view.left() + 6 * s, view.top() + 4 * s);
    hills.lineTo(view.left() + 10 * s, view.bottom() - 5 * s);
    hills.lineTo(view.left() + 13 * s, view.bottom() - 7 * s);
    hills.lineTo(view.right(), view.bottom() - 2 * s);
    hills.lineTo(view.bottomRight());
    hills.closeSubpath();
    p.setBrush(QColor(40, 140, 50));
    p.drawPath(hills);
    p.restore();
    // Magnifying glass over the lower right corner.
    p.setPen(QPen(QColor(40, 40, 40), 3 * s, Qt::SolidLine, Qt::RoundCap));
    // The handle comes first so the lens covers its inner end, and the lens's alpha of 170 lets
    // the picture show through.
    p.drawLine(QPointF(24 * s, 24 * s), QPointF(29 * s, 29 * s));
    p.setPen(QPen(QColor(20, 20, 20), 1.6 * s));
    p.setBrush(QColor(200, 230, 255, 170));
    p.drawEllipse(QPointF(21 * s, 21 * s), 5 * s, 5 * s);
}

} // namespace

QImage DrawIcon(IconKind kind, int size, const QString& glyphFont) {
    // Cleared to transparent, so everything outside the tile's rounded corners stays see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Size 16, for example, halves every unit, and size 48 scales each by 1.5.
    const double s = size / 32.0;
    const QColor ink(20, 20, 20);
    switch (kind) {
    case IconKind::MainProgram:
        Tile(p, size, QColor(90, 190, 90), QColor(20, 110, 40));
        SmallBoard(p, QRectF(4 * s, 18 * s, 24 * s, 9 * s).adjusted(0, 0, 0, 0), 1, QColor(230, 210, 170),
                   QColor(230, 210, 170));
        // Two rows of four squares, each 6 x 4.5 units, with colours swapped between the rows so
        // they checker.
        for (int x = 0; x < 4; ++x)
            p.fillRect(QRectF((4 + x * 6) * s, 18 * s, 6 * s, 4.5 * s),
                       x % 2 ? QColor(150, 100, 60) : QColor(235, 215, 175));
        for (int x = 0; x < 4; ++x)
            p.fillRect(QRectF((4 + x * 6) * s, 22.5 * s, 6 * s, 4.5 * s),
                       x % 2 ? QColor(235, 215, 175) : QColor(150, 100, 60));
        DrawChessPiece(p, glyphFont, true, 1, QRectF(6 * s, 3 * s, 20 * s, 21 * s), Qt::white, ink, 0.9 * s);
        break;
    case IconKind::GameEditor:
        Tile(p, size, QColor(110, 160, 240), QColor(20, 60, 150));
        SmallBoard(p, QRectF(4 * s, 8 * s, 20 * s, 20 * s), 4, QColor(240, 225, 190), QColor(140, 95, 55));
        // A Black pawn with a near-black body and light grey lines, drawn without thickening.
        DrawChessPiece(p, glyphFont, false, 0, QRectF(5 * s, 18.5 * s, 8 * s, 8.5 * s), QColor(20, 20, 20),
                       QColor(230, 230, 230));
        Pencil(p, s);
        break;
    case IconKind::SetEditor:
        Tile(p, size, QColor(255, 190, 90), QColor(200, 100, 10));
        // A black and a white knight side by side, the brush still wet from painting them.
        DrawChessPiece(p, glyphFont, false, 1, QRectF(1.5 * s, 9 * s, 15 * s, 19 * s), QColor(20, 20, 20),
                       QColor(240, 240, 240), 0.6 * s);
        DrawChessPiece(p, glyphFont, true, 1, QRectF(9 * s, 11 * s, 14 * s, 17.5 * s), Qt::white, ink,
                       0.8 * s);
        Brush(p, s);
        break;
    case IconKind::ImageBrowser:
        Tile(p, size, QColor(200, 140, 230), QColor(100, 40, 140));
        Picture(p, s);
        break;
    case IconKind::Configuration: {
        // Three setting sliders beside a king: the place where the chess programs are set up.
        Tile(p, size, QColor(200, 210, 222), QColor(84, 100, 118));
        const QColor knobs[3] = {QColor(220, 30, 30), QColor(30, 170, 40), QColor(250, 200, 20)};
        // Knob positions along the slider track, which runs from 4 to 18 units; each knob rect
        // starts 2 units left of its position and is 4.5 wide.
        const double positions[3] = {5, 13, 8};
        for (int i = 0; i < 3; ++i) {
            // Sliders lie at y 8, 16 and 24 units.
            const double y = (8 + 8 * i) * s;
            p.setPen(QPen(QColor(30, 36, 48), 2 * s, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4 * s, y), QPointF(18 * s, y));
            p.setPen(QPen(QColor(20, 20, 20), 0.9 * s));
            p.setBrush(knobs[i]);
            p.drawRoundedRect(QRectF((positions[i] - 2) * s, y - 3.5 * s, 4.5 * s, 7 * s), 1.2 * s, 1.2 * s);
        }
        DrawChessPiece(p, glyphFont, true, 5, QRectF(18 * s, 6 * s, 12 * s, 21 * s), Qt::white, ink, 0.7 * s);
        break;
    }
    case IconKind::ProgramIcon: {
        Tile(p, size, QColor(240, 90, 80), QColor(150, 10, 20));
        p.setPen(QPen(QColor(40, 20, 0), 0.8 * s));
        p.setBrush(QColor(255, 215, 60));
        // The gear is drawn before the king so the piece overlaps it.
        p.drawPath(Gear(QPointF(22 * s, 22 * s), 8.5 * s, 6.5 * s, 2.8 * s, 8));
        DrawChessPiece(p, glyphFont, true, 5, QRectF(3 * s, 2.5 * s, 19 * s, 24 * s), Qt::white, ink,
                       0.7 * s);
        break;
    }
    }
    p.end();
    return image;
}

namespace {

QImage GlyphPair(const QPainterPath& shape, const QColor& fill, const QColor& edge, int factor) {
    // Two 18-unit cells side by side; scaling by factor keeps the path coordinates the same at 2x.
    QImage image(36 * factor, 18 * factor, QImage::Format_ARGB32);
    image.fill(factor == 1 ? QColor(192, 192, 192) : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(factor, factor);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(shape);
    // The disabled form, engraved: a white copy one pixel down and right under a grey copy.
    p.translate(18, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white copy comes first and the grey on top, so only the white's lower-right offset edge
    // shows as a highlight.
    p.drawPath(shape.translated(1, 1));
    p.setBrush(QColor(128, 128, 128));
    p.drawPath(shape);
    p.end();
    return image;
}

} // namespace

QImage DrawOkGlyph(int factor) {
    QPainterPath tick;
    // One closed outline of both arms, meeting at the bottom point (7.5, 15) of the 18-unit cell.
    tick.moveTo(2, 9.5);
    tick.lineTo(5, 6.5);
    tick.lineTo(7.5, 9);
    tick.lineTo(14, 2.5);
    tick.lineTo(17, 5.5);
    tick.lineTo(7.5, 15);
    tick.closeSubpath();
    return GlyphPair(tick, QColor(0, 160, 0), QColor(0, 70, 0), factor);
}

QImage DrawCancelGlyph(int factor) {
    QPainterPath cross;
    // Each bar is a parallelogram along a diagonal from (a, a) to (b, b), w wide at each end.
    const double a = 2.5, b = 15.5, w = 2.2;
    QPainterPath bar1, bar2;
    bar1.moveTo(a, a + w);
    bar1.lineTo(a + w, a);
    bar1.lineTo(b, b - w);
    bar1.lineTo(b - w, b);
    bar1.closeSubpath();
    bar2.moveTo(b - w, a);
    bar2.lineTo(b, a + w);
    bar2.lineTo(a + w, b);
    bar2.lineTo(a, b - w);
    bar2.closeSubpath();
    // Uniting the bars gives one outline, so the edge pen traces the cross once instead of drawing
    // crossing lines in the middle.
    cross = bar1.united(bar2);
    return GlyphPair(cross, QColor(210, 20, 20), QColor(100, 0, 0), factor);
}

} // namespace artgen
