#include "IconDrawing.h"
#include "Icons.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace artgen {
namespace {

// A board seen in perspective: rows get shallower towards the horizon.
void PerspectiveBoard(QPainter& p, const QRectF& area, double vanishX) {
    const int files = 12, ranks = 7;
    const double horizon = area.top();
    auto rowY = [&](double r) {
        // Depth grows geometrically, as on a plane seen from above the board.
        const double t = r / ranks;
        return horizon + (area.bottom() - horizon) * (t * t * 0.75 + t * 0.25);
    };
    auto xAt = [&](double file, double y) {
        const double spread = (y - horizon) / (area.bottom() - horizon);
        const double base = area.left() - 140 + file * (area.width() + 280) / files;
        return vanishX + (base - vanishX) * (0.25 + 0.75 * spread);
    };
    for (int r = 0; r < ranks; ++r) {
        const double y0 = rowY(r), y1 = rowY(r + 1);
        for (int f = 0; f < files; ++f) {
            QPolygonF quad;
            quad << QPointF(xAt(f, y0), y0) << QPointF(xAt(f + 1, y0), y0) << QPointF(xAt(f + 1, y1), y1)
                 << QPointF(xAt(f, y1), y1);
            const bool dark = (r + f) % 2;
            const double fade = 0.55 + 0.45 * (r + 1.0) / ranks;
            QColor c = dark ? QColor(120, 82, 52) : QColor(236, 214, 172);
            c = QColor::fromRgbF(float(c.redF() * fade + 0.93 * (1 - fade)),
                                 float(c.greenF() * fade + 0.92 * (1 - fade)),
                                 float(c.blueF() * fade + 0.90 * (1 - fade)));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPolygon(quad);
        }
    }
}

} // namespace

QImage DrawInfoBackground(const QString& glyphFont) {
    const int w = 395, h = 296;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(255, 252, 240));
    sky.setColorAt(1, QColor(214, 226, 242));
    p.fillRect(0, 0, w, h, sky);
    // Soft clouds of periodic noise, kept faint behind the page's text.
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < w; ++x) {
            const double n = PeriodicFbm(x / double(w), y / 170.0, 4, 2, 4, 0.55, 5);
            if (n > 0.1) {
                const QColor c = image.pixelColor(x, y);
                const double t = std::min(1.0, (n - 0.1) * 1.5) * 0.35;
                image.setPixelColor(x, y,
                                    QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * t),
                                                     float(c.greenF() + (1 - c.greenF()) * t),
                                                     float(c.blueF() + (1 - c.blueF()) * t)));
            }
        }
    PerspectiveBoard(p, QRectF(0, 168, w, h - 168), 250);

    // Shadows on the board, then the two pieces standing on it.
    QRadialGradient shadow(QPointF(0, 0), 1);
    shadow.setCoordinateMode(QGradient::ObjectMode);
    shadow.setCenter(0.5, 0.5);
    shadow.setFocalPoint(0.5, 0.5);
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(214, 262, 120, 26));
    p.drawEllipse(QRectF(300, 246, 100, 22));
    DrawChessPiece(p, glyphFont, false, 1, QRectF(296, 120, 92, 138), QColor(25, 25, 30),
                   QColor(225, 225, 230));
    DrawChessPiece(p, glyphFont, true, 5, QRectF(210, 70, 120, 206), QColor(252, 250, 244),
                   QColor(30, 30, 34));
    p.end();
    return image;
}

} // namespace artgen
