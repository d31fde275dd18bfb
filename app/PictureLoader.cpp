/*
 * Picks a picture kind and a Qt image format from the file name's extension, compared in lower
 * case, then decodes through QImageReader after a size check. LoadPicture writes the holder only
 * after a successful decode.
 */
#include "app/PictureLoader.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Limits that keep a hostile header from allocating gigabytes: no piece set or texture comes close.
constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 40LL * 1000 * 1000;

// The size comes from the header before any pixel is read; when the reader cannot tell it, the
// check is skipped. Example: 8000 × 6000 is 48 million pixels, above MaxPixels, so it is refused
// although each side is under MaxSide.
bool DecodeWithQt(const QString& fileName, const QByteArray& format, QImage& out, QString& error) {
    QImageReader reader(fileName, format);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide ||
                           qint64(size.width()) * size.height() > MaxPixels)) {
        error = QStringLiteral("Das Bild ist zu groß (%1 × %2)").arg(size.width()).arg(size.height());
        return false;
    }
    QImage image;
    if (!reader.read(&image)) {
        error = reader.errorString();
        return false;
    }
    out = image;
    return true;
}

} // namespace

bool LoadPicture(const QString& fileName, Picture& holder, QString& error) {
    const QString ext = QFileInfo(fileName).suffix();
    const QString lower = ext.toLower();
    Picture::Kind kind;
    QByteArray format;
    if (lower == "bmp" || lower == "dib") {
        kind = Picture::Kind::Bitmap;
        format = "bmp";
    } else if (lower == "gif" || lower == "jpg" || lower == "jpeg" || lower == "png") {
        kind = Picture::Kind::Bitmap;
        // Qt names the JPEG format "jpeg", so "jpg" is mapped to it; the other extensions pass as
        // their lower-case text.
        format = lower == "jpg" ? QByteArray("jpeg") : lower.toLatin1();
    } else if (lower == "ico") {
        kind = Picture::Kind::Icon;
        format = "ico";
    } else {
        // The message shows the extension in its original case.
        error = QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(ext);
        return false;
    }
    QImage image;
    if (!DecodeWithQt(fileName, format, image, error))
        return false;
    holder.kind = kind;
    holder.image = image;
    return true;
}
