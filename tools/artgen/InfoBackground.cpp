/*
 * Paints the Programminfo background at `factor` times 395 x 296. It lays a sky gradient, noise
 * clouds set pixel by pixel, a chessboard in perspective receding towards the horizon, and two
 * pieces standing on it with shadows. Project maps board coordinates into the picture, so
 * PerspectiveBoard and StandingPiece place squares and pieces with the same camera. The painter is
 * scaled by factor, while the cloud loop works on device pixels.
 */
#include "IconDrawing.h"
#include "Icons.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace artgen {
namespace {

// A camera above an endless board, looking towards the horizon: a point of the board at lateral
// position x and distance z lands at (centre + kFocal * x / z, kHorizon + kFocal * kEye / z).
constexpr double kHorizon = 150, kFocal = 240, kEye = 1.25, kCentre = 190;

QPointF Project(double x, double z) {
    // For example, (0, 1.8) lands at y = 150 + 300 / 1.8 ≈ 316.7, below the picture, and the far
    // edge at z = 17.8 lands at ≈ 166.9, so the board stops short of the horizon line.
    return {kCentre + kFocal * x / z, kHorizon + kFocal * kEye / z};
}

void PerspectiveBoard(QPainter& p) {
    for (int rank = 0; rank < 16; ++rank) {
        // Sixteen ranks start at distance 1.8, and the 24 files run from -12 to 11 around the
        // centre line.
        const double z0 = 1.8 + rank, z1 = z0 + 1;
        // Haze rises linearly from 0 at the nearest rank to 1 at rank 14. The power of 0.8 lifts
        // middle values (0.5 becomes about 0.57), so squares fade towards the pale far colour
        // sooner.
        const double haze = std::min(1.0, (z0 - 1.8) / 14.0);
        for (int file = -12; file < 12; ++file) {
            QPolygonF quad;
            quad << Project(file, z0) << Project(file + 1, z0) << Project(file + 1, z1) << Project(file, z1);
            // Adding 100 keeps the sum non-negative for files down to -12, so % 2 yields 0 or 1.
            const bool dark = (rank + file + 100) % 2;
            const QColor near = dark ? QColor(128, 84, 50) : QColor(238, 214, 170);
            const QColor far(222, 228, 238);
            const double t = std::pow(haze, 0.8);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(float(near.redF() + (far.redF() - near.redF()) * t),
                                        float(near.greenF() + (far.greenF() - near.greenF()) * t),
                                        float(near.blueF() + (far.blueF() - near.blueF()) * t)));
            p.drawPolygon(quad);
        }
    }
}

// A piece standing on the board at (x, z), `height` board squares tall, lit from the upper left.
void StandingPiece(QPainter& p, const QString& font, bool white, int kind, double x, double z, double height,
                   double width) {
    const QPointF foot = Project(x, z);
    // Height and width shrink with distance by the same kFocal / z as the squares.
    const double h = kFocal * height / z, w = kFocal * width / z;
    const QRectF box(foot.x() - w / 2, foot.y() - h, w, h);
    QRadialGradient shadow(QPointF(foot.x() + w * 0.12, foot.y() - h * 0.02), w * 0.6);
    shadow.setColorAt(0, QColor(40, 25, 10, 120));
    shadow.setColorAt(1, QColor(40, 25, 10, 0));
    p.save();
    // Scaling y by 0.22 about the foot line squashes the round shadow into a flat ellipse on the
    // board; it is shifted right, away from the light at the upper left.
    p.translate(0, foot.y());
    p.scale(1, 0.22);
    p.translate(0, -foot.y());
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(foot.x() + w * 0.12, foot.y()), w * 0.62, w * 0.62);
    p.restore();
    // The horizontal gradient is brightest 30 % from the left and darkest on the right, matching
    // light from the left.
    QLinearGradient body(box.left(), 0, box.right(), 0);
    if (white) {
        body.setColorAt(0, QColor(232, 226, 214));
        body.setColorAt(0.3, QColor(255, 255, 252));
        body.setColorAt(1, QColor(176, 170, 160));
        DrawChessPiece(p, font, true, kind, box, body, QColor(30, 28, 26));
    } else {
        body.setColorAt(0, QColor(60, 58, 62));
        body.setColorAt(0.3, QColor(96, 94, 100));
        body.setColorAt(1, QColor(10, 10, 12));
        DrawChessPiece(p, font, false, kind, box, body, QColor(210, 206, 200));
    }
}

} // namespace

QImage DrawInfoBackground(const QString& glyphFont, int factor) {
    const int w = 395, h = 296;
    QImage image(w * factor, h * factor, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(factor, factor);
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(255, 252, 240));
    sky.setColorAt(1, QColor(214, 226, 242));
    p.fillRect(0, 0, w, h, sky);
    // Soft clouds of periodic noise, kept faint behind the page's text.
    for (int y = 0; y < 170 * factor; ++y)
        for (int x = 0; x < w * factor; ++x) {
            // Coordinates run 0..1 over the width and over the 170-row cloud band, so the clouds
            // keep the same layout at every factor.
            const double n = PeriodicFbm(x / double(w * factor), y / (170.0 * factor), 4, 2, 4, 0.55, 5);
            if (n > 0.1) {
                const QColor c = image.pixelColor(x, y);
                // Noise above 0.1 lightens the pixel towards white, by at most 35 %, which is
                // reached once n is about 0.77 or more.
                const double t = std::min(1.0, (n - 0.1) * 1.5) * 0.35;
                image.setPixelColor(x, y,
                                    QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * t),
                                                     float(c.greenF() + (1 - c.greenF()) * t),
                                                     float(c.blueF() + (1 - c.blueF()) * t)));
            }
        }
    PerspectiveBoard(p);
    // The far Black king comes first and the nearer White knight after it, so the nearer piece
    // overlaps.
    StandingPiece(p, glyphFont, false, 5, 3.0, 5.2, 2.3, 1.6);
    StandingPiece(p, glyphFont, true, 1, 0.9, 3.2, 1.8, 1.6);
    p.end();
    return image;
}

} // namespace artgen
