#include "controls/ArrowButtonSmooth.h"

#include <QPainterPath>
#include <QPolygonF>

namespace Zugwerk {
namespace {

QPointF Centre(QPoint p) {
    return QPointF(p) + QPointF(0.5, 0.5);
}

QPolygonF Triangle(const std::array<QPoint, 3>& points, qreal grow) {
    // Grown by half a pixel outwards, so the filled shape covers the pixels whose centres the
    // polygon passes through, as the pixel drawing does.
    const QPointF centre = (Centre(points[0]) + Centre(points[1]) + Centre(points[2])) / 3;
    QPolygonF out;
    for (QPoint p : points) {
        const QPointF d = Centre(p) - centre;
        const qreal length = std::hypot(d.x(), d.y());
        out << (length > 0 ? Centre(p) + d * (grow / length) : Centre(p));
    }
    return out;
}

} // namespace

void PaintSmoothArrow(QPainter& painter, const std::array<QPoint, 3>& outer,
                      const std::array<QPoint, 3>& inner, const QColor& fill, bool pressed) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(Triangle(outer, 0.7));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(fill);
    painter.drawPolygon(Triangle(inner, 0.5));
    // The edges, each a line of one logical pixel through the inner points' pixel centres.
    const QColor lit = pressed ? QColor(Qt::black) : QColor(Qt::white);
    const QColor shade = pressed ? fill : QColor(Qt::black);
    QPen pen(shade, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({Centre(inner[0]), Centre(inner[1]), Centre(inner[2])}));
    pen.setColor(lit);
    painter.setPen(pen);
    painter.drawLine(Centre(inner[0]), Centre(inner[2]));
    painter.restore();
}

} // namespace Zugwerk
