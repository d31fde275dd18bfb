#include "app/dialogs/GlyphIcon.h"

#include "app/pictures/BuiltInPictures.h"
#include "board/HighDensityPictures.h"
#include "board/ResourceImage.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <array>

using namespace Zugwerk;

namespace {

// Cuts the glyph's images from the picture, and from its rendition, the first time a paint asks for
// them: most screens never need the rendition, and reading it for every button would slow the start.
class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(QString resource) : m_resource(std::move(resource)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Asked for in device pixels: a size well beyond the glyph's own wants the rendition.
        const int side = Strip(false).height();
        const bool twice = side > 0 && HighDensityPictures::UsesRendition(qreal(size.height()) / side) &&
                           !Strip(true).isNull();
        return Cell(twice, mode == QIcon::Disabled);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = Strip(false).height();
        return QSize(side, side).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        const int side = Strip(false).height();
        return side > 0 ? QList<QSize>{QSize(side, side)} : QList<QSize>{};
    }

    bool isNull() override { return Strip(false).isNull(); }
    QString key() const override { return QStringLiteral("GlyphIconEngine"); }
    QIconEngine* clone() const override { return new GlyphIconEngine(m_resource); }

private:
    const QImage& Strip(bool twice) {
        Loaded& strip = m_strips[twice];
        if (!strip.done) {
            strip.image = twice ? ResourceRendition(m_resource) : ReadResourceImage(m_resource);
            strip.done = true;
        }
        return strip.image;
    }

    QPixmap Cell(bool twice, bool disabled) {
        QPixmap& cell = m_cells[std::size_t(twice) * 2 + std::size_t(disabled)];
        if (!cell.isNull())
            return cell;
        const QImage& strip = Strip(twice);
        const int side = strip.height();
        if (side <= 0)
            return {};
        // A glyph without a disabled image shows its normal one.
        const int index = disabled && strip.width() >= 2 * side ? 1 : 0;
        QImage image = strip.copy(index * side, 0, side, side).convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = image.pixel(0, side - 1);
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::replace(line, line + side, transparent, qRgba(0, 0, 0, 0));
        }
        cell = QPixmap::fromImage(image);
        cell.setDevicePixelRatio(twice ? 2 : 1);
        return cell;
    }

    struct Loaded {
        QImage image;
        bool done = false;
    };
    QString m_resource;
    std::array<Loaded, 2> m_strips;
    std::array<QPixmap, 4> m_cells; // normal and disabled, at the glyph's size and at twice of it
};

} // namespace

QIcon GlyphIcon(const QString& resource) {
    return QIcon(new GlyphIconEngine(resource));
}
