#include "app/pictures/PictureLoader.h"

#include "app/pictures/PictureDecoderProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Limits that keep a hostile header from allocating gigabytes: no piece set or texture comes close.
constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 40LL * 1000 * 1000;

// One decoder: a Qt image format, or the metafile helper for "emf" and "wmf".
struct Decoder {
    Picture::Kind kind;
    QByteArray format;
};

bool DecoderForExtension(const QString& lower, Decoder& decoder) {
    if (lower == "bmp" || lower == "dib")
        decoder = {Picture::Kind::Bitmap, "bmp"};
    else if (lower == "gif" || lower == "png")
        decoder = {Picture::Kind::Bitmap, lower.toLatin1()};
    else if (lower == "jpg" || lower == "jpeg")
        decoder = {Picture::Kind::Bitmap, "jpeg"};
    else if (lower == "ico")
        decoder = {Picture::Kind::Icon, "ico"};
    else if (lower == "emf" || lower == "wmf")
        decoder = {Picture::Kind::Metafile, lower.toLatin1()};
    else
        return false;
    return true;
}

quint32 LittleEndian(const QByteArray& b, int offset, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(b[offset + i]);
    return value;
}

// Recognises the formats LoadPicture decodes by their first bytes; returns an extension or "".
QString SniffExtension(const QByteArray& head) {
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpg";
    if (head.size() >= 6 && LittleEndian(head, 0, 4) == 0x00010000 && LittleEndian(head, 4, 2) > 0)
        return "ico";
    // EMR_HEADER first, with the " EMF" signature at its fixed place.
    if (head.size() >= 44 && LittleEndian(head, 0, 4) == 1 && head.mid(40, 4) == " EMF")
        return "emf";
    // The placeable header's key, or a bare metafile header (type 1 or 2, nine words long).
    if (head.size() >= 4 && LittleEndian(head, 0, 4) == 0x9AC6CDD7)
        return "wmf";
    if (head.size() >= 6) {
        const quint32 type = LittleEndian(head, 0, 2), words = LittleEndian(head, 2, 2),
                      version = LittleEndian(head, 4, 2);
        if ((type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300))
            return "wmf";
    }
    return {};
}

// Qt's BMP reader fills in missing rows of a cut-off file and reports success; an uncompressed bitmap's
// size is known from its headers, so a short file is refused here.
bool BmpIsComplete(const QString& fileName, QString& error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the reader reports it
    const QByteArray head = file.read(54);
    if (head.size() < 26 || !head.startsWith("BM"))
        return true;
    const quint32 dataOffset = LittleEndian(head, 10, 4), headerSize = LittleEndian(head, 14, 4);
    qint64 width, height, bitsPerPixel, compression = 0;
    if (headerSize == 12) { // OS/2 core header
        width = LittleEndian(head, 18, 2);
        height = LittleEndian(head, 20, 2);
        bitsPerPixel = LittleEndian(head, 24, 2);
    } else if (headerSize >= 40 && head.size() >= 34) {
        width = qint32(LittleEndian(head, 18, 4));
        height = qint32(LittleEndian(head, 22, 4));
        bitsPerPixel = LittleEndian(head, 28, 2);
        compression = LittleEndian(head, 30, 4);
    } else {
        return true;
    }
    const bool uncompressed = compression == 0 || compression == 3; // BI_RGB, BI_BITFIELDS
    if (!uncompressed || width <= 0 || height == 0 || bitsPerPixel == 0)
        return true; // the reader judges these
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    if (qint64(dataOffset) + rowBytes * qAbs(height) > file.size()) {
        error = QStringLiteral("Die Bilddatei ist unvollständig");
        return false;
    }
    return true;
}

bool DecodeWithQt(const QString& fileName, const QByteArray& format, QImage& out, QString& error) {
    QImageReader reader(fileName, format);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide ||
                           qint64(size.width()) * size.height() > MaxPixels)) {
        error = QStringLiteral("Das Bild ist zu groß (%1 × %2)").arg(size.width()).arg(size.height());
        return false;
    }
    if (format == "bmp" && !BmpIsComplete(fileName, error))
        return false;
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
    QString lower = ext.toLower();
    if (lower == "zgb") {
        // Piece-set files have no format of their own: they hold one of the formats below.
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        lower = SniffExtension(file.read(64));
        if (lower.isEmpty()) {
            error = QStringLiteral("Die Datei enthält kein bekanntes Bildformat");
            return false;
        }
    }
    Decoder decoder;
    if (!DecoderForExtension(lower, decoder)) {
        error = QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(ext);
        return false;
    }
    QImage image;
    const bool decoded = decoder.kind == Picture::Kind::Metafile
                             ? DecodeMetafile(PictureDecoderProgram(), QString::fromLatin1(decoder.format),
                                              fileName, image, error)
                             : DecodeWithQt(fileName, decoder.format, image, error);
    if (!decoded)
        return false;
    holder.kind = decoder.kind;
    holder.image = image;
    return true;
}
