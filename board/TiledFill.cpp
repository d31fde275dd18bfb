#include "board/TiledFill.h"

#include <QBrush>
#include <QImage>
#include <QTransform>

#include <cmath>
#include <vector>

namespace Zugwerk {

namespace {

// The rectangle's edges in device pixels: neighbours share their edges, so no pixel is left out or
// filled twice.
QRect ToDevice(const QRect& r, const QTransform& toDevice) {
    const QPointF a = toDevice.map(QPointF(r.topLeft())),
                  b = toDevice.map(QPointF(r.x() + r.width(), r.y() + r.height()));
    const int left = int(std::lround(a.x())), top = int(std::lround(a.y()));
    return QRect(left, top, int(std::lround(b.x())) - left, int(std::lround(b.y())) - top).normalized();
}

} // namespace

void FillFromWallpaper(QPainter& p, std::span<const QRect> areas, const QPixmap& tile, const QColor& colour) {
    if (areas.empty())
        return;
    p.save();
    p.setPen(Qt::NoPen);
    const qreal ratio = p.device() ? p.device()->devicePixelRatio() : 1;
    const QTransform toDevice = p.deviceTransform();
    if (!tile.isNull() && ratio != 1 && tile.devicePixelRatio() == ratio &&
        toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio && toDevice.m22() == ratio) {
        // A texture brush that carries a ratio is drawn through a scaled brush, sampled pixel by pixel.
        // In device pixels the tile is laid as it is, several times faster.
        QPixmap devicePixels = tile;
        devicePixels.setDevicePixelRatio(1);
        std::vector<QRect> device;
        device.reserve(areas.size());
        for (const QRect& r : areas)
            device.push_back(ToDevice(r, toDevice));
        p.resetTransform();
        p.scale(1 / ratio, 1 / ratio);
        p.setBrush(QBrush(devicePixels));
        p.setBrushOrigin(toDevice.map(QPointF(0, 0)));
        p.drawRects(device.data(), int(device.size()));
    } else {
        if (tile.isNull()) {
            p.setBrush(colour);
        } else {
            p.setBrush(QBrush(tile));
            p.setBrushOrigin(0, 0);
        }
        p.drawRects(areas.data(), int(areas.size()));
    }
    p.restore();
}

QPixmap SampleAtRatio(const QImage& picture, const QImage& twice, qreal ratio) {
    if (picture.isNull())
        return {};
    const bool useTwice = ratio > 1 && !twice.isNull() && twice.size() == picture.size() * 2;
    const QImage& source = useTwice ? twice : picture;
    const qreal sourceRatio = useTwice ? 2 : 1;
    QPixmap out;
    if (ratio == sourceRatio) {
        out = QPixmap::fromImage(source);
    } else {
        const QSize size(int(std::lround(picture.width() * ratio)),
                         int(std::lround(picture.height() * ratio)));
        out = QPixmap::fromImage(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    out.setDevicePixelRatio(useTwice || ratio != 1 ? ratio : 1);
    return out;
}

} // namespace Zugwerk
