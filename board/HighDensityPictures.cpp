#include "board/HighDensityPictures.h"

#include <QHash>
#include <QMutex>

#include <optional>
#include <vector>

namespace Zugwerk {

namespace HighDensityPictures {
namespace {

struct Entry {
    QString source;            // the shipped picture's name; empty for pictures registered by pixels
    QImage picture;            // ARGB32, the form pixels are compared in, once `key` is known
    std::optional<size_t> key; // computed at the first lookup
    QImage twice;
    std::function<QImage()> loadTwice; // until the rendition is first asked for
};

QMutex g_mutex;
std::vector<Entry> g_entries; // a few dozen built-in pictures at most

QImage Comparable(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32);
}

size_t KeyOf(const QImage& comparable) {
    size_t key = qHash(comparable.width()) ^ (qHash(comparable.height()) << 1);
    for (int y = 0; y < comparable.height(); ++y)
        key = qHashBits(comparable.constScanLine(y), size_t(comparable.width()) * 4, key);
    return key;
}

// The entry holding these pixels; entries not yet compared are keyed on the way. Needs g_mutex.
Entry* Find(const QImage& comparable, size_t key) {
    for (Entry& e : g_entries) {
        if (!e.key) {
            e.picture = Comparable(e.picture);
            e.key = KeyOf(e.picture);
        }
        if (*e.key == key && e.picture == comparable)
            return &e;
    }
    return nullptr;
}

} // namespace

void Register(const QImage& picture, const QImage& twice) {
    if (picture.isNull() || twice.size() != picture.size() * 2)
        return;
    const QImage comparable = Comparable(picture);
    const size_t key = KeyOf(comparable);
    QMutexLocker lock(&g_mutex);
    if (!Find(comparable, key))
        g_entries.push_back({{}, comparable, key, twice, {}});
}

void RegisterLazily(const QImage& picture, const QString& source, std::function<QImage()> loadTwice) {
    if (picture.isNull() || !loadTwice)
        return;
    QMutexLocker lock(&g_mutex);
    for (const Entry& e : g_entries)
        if (!source.isEmpty() && e.source == source)
            return;
    g_entries.push_back({source, picture, std::nullopt, {}, std::move(loadTwice)});
}

QImage RenditionOf(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage comparable = Comparable(picture);
    const size_t key = KeyOf(comparable);
    QMutexLocker lock(&g_mutex);
    Entry* e = Find(comparable, key);
    if (!e)
        return {};
    if (e->loadTwice) {
        const QImage twice = e->loadTwice();
        e->loadTwice = nullptr;
        // Only a rendition of exactly twice the size is one; anything else leaves the picture as it is.
        if (twice.size() == e->picture.size() * 2)
            e->twice = twice;
    }
    return e->twice;
}

QPixmap PixmapFor(const QImage& picture, qreal devicePixelRatio) {
    if (picture.isNull())
        return {};
    if (UsesRendition(devicePixelRatio)) {
        const QImage twice = RenditionOf(picture);
        if (!twice.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(twice);
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    return QPixmap::fromImage(picture);
}

} // namespace HighDensityPictures

} // namespace Zugwerk
