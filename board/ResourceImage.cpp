/*
 * Both readers take the format from the path's suffix and turn auto-detection off, so only that
 * format's handler is tried.
 */
#include "board/ResourceImage.h"

#include <QImageReader>

namespace Zugwerk {

namespace {

QByteArray FormatOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // No dot gives an empty format; "a.PNG" gives "png".
    return dot < 0 ? QByteArray() : path.mid(dot + 1).toLower().toLatin1();
}

} // namespace

QImage ReadResourceImage(const QString& path) {
    QImageReader reader(path, FormatOf(path));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QSize ResourceImageSize(const QString& path) {
    QImageReader reader(path, FormatOf(path));
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

} // namespace Zugwerk
