#include "PieceVectors.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace artgen {
namespace {

// Units of one cell in the document: fine enough that a piece 400 device pixels high shows no steps
// from the rounded coordinates, and large enough that Qt flattens curves finely in boolean operations.
constexpr double kUnits = 1000;

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// Largest distance, in document units, by which a run of straight segments may be simplified: a fifth
// of a device pixel on a piece 300 pixels high. Boolean operations return their curves flattened into
// many short segments; most of them lie on a line with their neighbours.
constexpr double kTolerance = 0.7;

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    if (length2 == 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Douglas-Peucker: the points of the polyline that keep it within the tolerance (ends included).
void Simplify(const QList<QPointF>& points, int first, int last, QList<QPointF>& out) {
    double worst = 0;
    int index = -1;
    for (int i = first + 1; i < last; ++i) {
        const double d = DistanceToSegment(points[i], points[first], points[last]);
        if (d > worst) {
            worst = d;
            index = i;
        }
    }
    if (index >= 0 && worst > kTolerance) {
        Simplify(points, first, index, out);
        Simplify(points, index, last, out);
    } else {
        out.append(points[last]);
    }
}

// Path data in relative commands on whole units: "M" starts each contour, "l" and "c" follow.
struct PathText {
    QByteArray d;
    QPoint at;
    char command = 0;

    void Number(int v) {
        if (!d.isEmpty() && v >= 0 && (std::isdigit(static_cast<unsigned char>(d.back())) != 0))
            d += ' ';
        d += QByteArray::number(v);
    }
    void Command(char c) {
        if (c != command || c == 'M')
            d += c;
        command = c;
    }
    QPoint Round(QPointF p) const { return QPoint(qRound(p.x()), qRound(p.y())); }
    void Move(QPointF p) {
        if (!d.isEmpty())
            d += 'z';
        Command('M');
        at = Round(p);
        Number(at.x());
        Number(at.y());
    }
    void Relative(QPoint to) {
        Number(to.x() - at.x());
        Number(to.y() - at.y());
    }
    void Line(QPointF p) {
        const QPoint to = Round(p);
        if (to == at)
            return;
        Command('l');
        Relative(to);
        at = to;
    }
    void Curve(QPointF c1, QPointF c2, QPointF p) {
        const QPoint to = Round(p);
        Command('c');
        Relative(Round(c1));
        Relative(Round(c2));
        Relative(to);
        at = to;
    }
};

QByteArray PathData(const QPainterPath& path, QPointF offset) {
    PathText text;
    QList<QPointF> run; // straight segments waiting to be simplified, from the current point
    auto flush = [&] {
        if (run.size() > 1) {
            QList<QPointF> kept;
            Simplify(run, 0, int(run.size()) - 1, kept);
            for (const QPointF& p : kept)
                text.Line(p);
        }
        run.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = QPointF(e) + offset;
        if (e.isMoveTo()) {
            flush();
            text.Move(p);
            run.append(p);
        } else if (e.isLineTo()) {
            if (run.isEmpty())
                run.append(QPointF(text.at));
            run.append(p);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            flush();
            text.Curve(p, QPointF(path.elementAt(i + 1)) + offset, QPointF(path.elementAt(i + 2)) + offset);
            run.append(QPointF(text.at));
            i += 2;
        }
    }
    flush();
    if (!text.d.isEmpty())
        text.d += 'z';
    return text.d;
}

double SignedArea(const QPolygonF& polygon) {
    double area = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2;
}

// The glyph with its holes filled: every contour turned the same way round, filled by the winding
// rule, so the inner contours add to the outer ones instead of cutting them out.
QPainterPath Silhouette(const QPainterPath& ink) {
    QList<QPainterPath> contours;
    for (int i = 0; i < ink.elementCount(); ++i) {
        const QPainterPath::Element e = ink.elementAt(i);
        if (e.isMoveTo()) {
            contours.append(QPainterPath(e));
        } else if (e.isLineTo()) {
            contours.last().lineTo(e);
        } else if (e.isCurveTo()) {
            contours.last().cubicTo(e, ink.elementAt(i + 1), ink.elementAt(i + 2));
            i += 2;
        }
    }
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (QPainterPath& c : contours) {
        const QList<QPolygonF> polygons = c.toSubpathPolygons();
        if (polygons.isEmpty())
            continue;
        out.addPath(SignedArea(polygons.first()) < 0 ? c.toReversed() : c);
    }
    return out;
}

// The band within `width` of the path's outline, both sides.
QPainterPath Band(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

QPainterPath Dilated(const QPainterPath& path, double radius) {
    return radius > 0 ? path.united(Band(path, radius)) : path;
}

// The part of `region` further than `radius` inside `shape`.
QPainterPath InsideBy(const QPainterPath& region, const QPainterPath& shape, double radius) {
    return region.intersected(shape).subtracted(Band(shape, radius));
}

struct PieceWriter {
    QByteArray& svg;
    QPointF offset;
    QString id;
    int defs = 0;

    // A fill, with an outline of `grow` units in the same paint where grow > 0 (a dilation).
    void Fill(const QPainterPath& path, const QString& paint, double grow = 0) {
        if (path.isEmpty())
            return;
        svg += "<path d=\"" + PathData(path, offset) + "\" fill=\"" + paint.toLatin1() + '"';
        if (path.fillRule() == Qt::OddEvenFill)
            svg += " fill-rule=\"evenodd\"";
        if (grow > 0)
            svg += " stroke=\"" + paint.toLatin1() + "\" stroke-width=\"" +
                   QByteArray::number(qRound(2 * grow)) + "\" stroke-linejoin=\"round\"";
        svg += "/>\n";
    }

    // The body's shading: from `top` at the box's upper edge to `bottom` at its lower, leaning a
    // quarter with the box's width, as the bitmaps shade it.
    QString Shading(const QRectF& box, const QColor& top, const QColor& bottom) {
        if (top == bottom)
            return Hex(top);
        const double a = 0.25 / box.width(), b = 0.75 / box.height(), n = a * a + b * b;
        const QString name = QString("%1g%2").arg(id).arg(defs++);
        svg += QString("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" "
                       "x2=\"%4\" y2=\"%5\"><stop offset=\"0\" stop-color=\"%6\"/><stop offset=\"1\" "
                       "stop-color=\"%7\"/></linearGradient>\n")
                   .arg(name)
                   .arg(qRound(box.left() + offset.x()))
                   .arg(qRound(box.top() + offset.y()))
                   .arg(qRound(box.left() + offset.x() + a / n))
                   .arg(qRound(box.top() + offset.y() + b / n))
                   .arg(Hex(top), Hex(bottom))
                   .toLatin1();
        return "url(#" + name + ")";
    }

    // A soft light spot towards the upper left of the box, strength * exp(-18 d^2) with d measured in
    // box widths and heights.
    QString Spot(const QRectF& box, const QColor& colour, double strength) {
        const QString name = QString("%1s%2").arg(id).arg(defs++);
        svg += QString("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"0.35\" cy=\"0.25\" "
                       "r=\"0.6\" gradientTransform=\"matrix(%2 0 0 %3 %4 %5)\">")
                   .arg(name)
                   .arg(box.width(), 0, 'f', 1)
                   .arg(box.height(), 0, 'f', 1)
                   .arg(box.left() + offset.x(), 0, 'f', 1)
                   .arg(box.top() + offset.y(), 0, 'f', 1)
                   .toLatin1();
        for (int i = 0; i <= 6; ++i) {
            const double d = 0.6 * i / 6;
            svg += QString("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
                       .arg(i / 6.0, 0, 'f', 3)
                       .arg(Hex(colour))
                       .arg(strength * std::exp(-18 * d * d), 0, 'f', 3)
                       .toLatin1();
        }
        svg += "</radialGradient>\n";
        return "url(#" + name + ")";
    }
};

void WritePiece(QByteArray& svg, const PieceStyle& s, const QPainterPath& placed, int colour, int kind) {
    const double unit = kUnits / s.cell; // document units per pixel of the cell
    const QPainterPath ink = QTransform::fromScale(unit, unit).map(placed);
    const QPainterPath shape = Silhouette(ink);
    const QRectF box = ink.boundingRect();
    PieceWriter w{svg, QPointF(kind * kUnits, colour * kUnits), QString("p%1%2").arg(colour).arg(kind)};
    const double contour = s.contourWidth * unit;
    if (colour == 0) {
        QPainterPath lines = Dilated(ink, s.lineBoost * unit);
        if (s.hollow > 0)
            lines = lines.intersected(Band(lines, s.hollow * unit));
        w.Fill(shape, Hex(s.whiteLine), (s.outline + s.lineBoost) * unit);
        w.Fill(shape, w.Shading(box, s.whiteTop, s.whiteBottom));
        if (s.highlight > 0)
            w.Fill(shape, w.Spot(box, Qt::white, s.highlight));
        w.Fill(lines, Hex(s.whiteLine));
        const QColor inner = QColor::fromRgbF(
            float(s.whiteLine.redF() + (s.whiteBottom.redF() - s.whiteLine.redF()) * s.innerTone),
            float(s.whiteLine.greenF() + (s.whiteBottom.greenF() - s.whiteLine.greenF()) * s.innerTone),
            float(s.whiteLine.blueF() + (s.whiteBottom.blueF() - s.whiteLine.blueF()) * s.innerTone));
        w.Fill(InsideBy(lines, shape, contour), Hex(inner));
        return;
    }
    if (s.rim > 0)
        w.Fill(shape, Hex(s.blackRim), (s.outline + s.rim) * unit);
    w.Fill(shape, Hex(s.blackLine), s.outline * unit);
    if (s.blackFromWhiteGlyphs) {
        // The glyph's contour dark, its carving further in light on the dark body.
        w.Fill(shape, w.Shading(box, s.blackTop, s.blackBottom));
        if (s.highlight > 0)
            w.Fill(shape, w.Spot(box, s.blackDetail, 0.3 * s.highlight));
        w.Fill(ink, Hex(s.blackLine));
        w.Fill(InsideBy(ink, shape, contour), Hex(s.blackDetail));
        return;
    }
    // A solid glyph: its body dark, the holes in it show the detail colour.
    w.Fill(shape, Hex(s.blackDetail));
    w.Fill(ink, w.Shading(box, s.blackTop, s.blackBottom));
    if (s.highlight > 0)
        w.Fill(ink, w.Spot(box, s.blackDetail, 0.3 * s.highlight));
}

} // namespace

QByteArray RenderPieceSetSvg(const PieceStyle& s) {
    const Placement placed = PlacePieces(s);
    QByteArray svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
                             "height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                         .arg(6 * s.cell)
                         .arg(2 * s.cell)
                         .arg(6 * kUnits)
                         .arg(2 * kUnits)
                         .toLatin1();
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            WritePiece(svg, s, placed[colour][kind], colour, kind);
    svg += "</svg>\n";
    return svg;
}

} // namespace artgen
