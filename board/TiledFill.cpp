#include "board/TiledFill.h"

#include <QBrush>
#include <QImage>

#include <cmath>

namespace Zugwerk {

void FillFromWallpaper(QPainter& p, std::span<const QRect> areas, const QPixmap& tile, const QColor& colour) {
    if (areas.empty())
        return;
    p.save();
    p.setPen(Qt::NoPen);
    if (tile.isNull()) {
        p.setBrush(colour);
    } else {
        p.setBrush(QBrush(tile));
        p.setBrushOrigin(0, 0);
    }
    p.drawRects(areas.data(), int(areas.size()));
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
