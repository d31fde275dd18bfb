/*
 * Turns the chess glyphs of a font file into drawn pieces. ChessGlyph loads one glyph as a path
 * and fits it into a box. DrawChessPiece takes the solid and the outline glyph of a kind, derives
 * a silhouette from the solid one, and layers fills and strokes in an order that depends on the
 * piece's colour.
 */
#include "IconDrawing.h"

#include <QPainter>
#include <QRawFont>
#include <stdexcept>

namespace artgen {

QPainterPath ChessGlyph(const QString& fontFile, char32_t code, const QRectF& box) {
    QRawFont font(fontFile, 400);
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
    // Glyph index 0 is the font's missing-glyph slot, so it counts as absent.
    if (!font.isValid() || glyphs.size() != 1 || glyphs[0] == 0)
        throw std::runtime_error("font lacks a chess glyph: " + fontFile.toStdString());
    QPainterPath path = font.pathForGlyph(glyphs[0]);
    path.setFillRule(Qt::WindingFill);
    const QRectF b = path.boundingRect();
    const double scale = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    // QTransform applies these steps in reverse: it moves the glyph's bounding box to the origin,
    // scales it uniformly by the smaller ratio so it fits both ways, then centres it across the
    // box and rests it on the bottom.
    t.translate(box.center().x() - b.width() * scale / 2, box.bottom() - b.height() * scale);
    t.scale(scale, scale);
    t.translate(-b.left(), -b.top());
    return t.map(path);
}

void DrawChessPiece(QPainter& p, const QString& fontFile, bool white, int kind, const QRectF& box,
                    const QBrush& body, const QColor& line, double stroke) {
    // kind: 0 pawn .. 5 king, as in the piece sets.
    const char32_t outlineCode = char32_t(0x2654 + (5 - kind));
    const char32_t solidCode = char32_t(0x265A + (5 - kind));
    const QPainterPath solid = ChessGlyph(fontFile, solidCode, box);
    const QPainterPath outline = ChessGlyph(fontFile, outlineCode, box);
    // The solid glyph's outer contours give the silhouette; its holes are the inner details.
    const QList<QPolygonF> contours = solid.toSubpathPolygons();
    QPainterPath silhouette;
    silhouette.setFillRule(Qt::WindingFill);
    // A contour whose first point lies inside another contour is taken as a hole and left out, so
    // only outer contours fill the silhouette.
    for (int i = 0; i < contours.size(); ++i) {
        bool inner = false;
        for (int j = 0; j < contours.size() && !inner; ++j)
            inner = j != i && !contours[i].isEmpty() &&
                    contours[j].containsPoint(contours[i].first(), Qt::OddEvenFill);
        if (!inner)
            silhouette.addPolygon(contours[i]);
    }
    p.save();
    p.setPen(Qt::NoPen);
    const QPen pen(line, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (white) {
        p.fillPath(silhouette, body);
        p.fillPath(outline, line);
        if (stroke > 0)
            p.strokePath(outline, pen);
    } else {
        // For Black, the stroked silhouette and its fill in `line` form a rim; the solid glyph
        // then fills in `body` and leaves its holes in the line colour as details.
        if (stroke > 0)
            p.strokePath(silhouette, pen);
        p.fillPath(silhouette, line);
        p.fillPath(solid, body);
    }
    p.restore();
}

} // namespace artgen
