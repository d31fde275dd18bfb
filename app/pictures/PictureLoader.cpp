#include "app/pictures/PictureLoader.h"

#include "app/pictures/PictureDecoderProcess.h"
#include "app/settings/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Limits that keep a hostile header from allocating gigabytes: no piece set or texture comes close.
constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 40LL * 1000 * 1000;
// Qt's decoders refuse a picture whose pixels exceed their own allocation limit (128 MB by default), with
// an English message. Set it to what our limits allow in the widest format a decoder may produce (64 bits
// per pixel, e.g. 16-bit PNG), so every picture inside our limits loads and the rest get our refusal.
constexpr int WidestPixelBytes = 8;
constexpr int QtAllocationLimitMegabytes = int((MaxPixels * WidestPixelBytes + (1 << 20) - 1) >> 20);
// A picture file larger than this cannot hold a picture inside the limits (an uncompressed 32-bit bitmap
// of MaxPixels with its headers stays well below it).
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

const QString Damaged = QStringLiteral("Die Bilddatei ist beschädigt oder kein unterstütztes Bild");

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

quint32 LittleEndian(QByteArrayView b, int offset, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(b[offset + i]);
    return value;
}

// Recognises the formats LoadPicture decodes by their first bytes; returns an extension or "".
QString SniffExtension(QByteArrayView head) {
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
    if (head.size() >= 44 && LittleEndian(head, 0, 4) == 1 && head.sliced(40, 4) == " EMF")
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
// size is known from its headers, so a short file is refused here. Header fields are hostile: sizes are
// computed unsigned in 64 bits from fields checked against explicit limits first.
bool BmpIsComplete(QByteArrayView bytes, QString& error) {
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return true;
    const quint64 dataOffset = LittleEndian(bytes, 10, 4), headerSize = LittleEndian(bytes, 14, 4);
    qint64 width, height;
    quint64 bitsPerPixel, compression = 0;
    if (headerSize == 12) { // OS/2 core header
        width = LittleEndian(bytes, 18, 2);
        height = LittleEndian(bytes, 20, 2);
        bitsPerPixel = LittleEndian(bytes, 24, 2);
    } else if (headerSize >= 40 && bytes.size() >= 34) {
        width = qint32(LittleEndian(bytes, 18, 4));
        height = qint32(LittleEndian(bytes, 22, 4));
        bitsPerPixel = LittleEndian(bytes, 28, 2);
        compression = LittleEndian(bytes, 30, 4);
    } else {
        return true;
    }
    const bool uncompressed = compression == 0 || compression == 3; // BI_RGB, BI_BITFIELDS
    // Anything outside these is no bitmap the size check could judge: the reader refuses it.
    if (!uncompressed || width <= 0 || width > MaxSide || height == 0 || height < -MaxSide ||
        height > MaxSide || bitsPerPixel == 0 || bitsPerPixel > 64)
        return true;
    const quint64 rowBytes = (quint64(width) * bitsPerPixel + 31) / 32 * 4;
    const quint64 rows = quint64(height < 0 ? -height : height);
    if (dataOffset + rowBytes * rows > quint64(bytes.size())) {
        error = QStringLiteral("Die Bilddatei ist unvollständig");
        return false;
    }
    return true;
}

bool DecodeWithQt(const QByteArray& bytes, const QByteArray& format, QImage& out, QString& error) {
    QImageReader::setAllocationLimit(QtAllocationLimitMegabytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide ||
                           qint64(size.width()) * size.height() > MaxPixels)) {
        error = QStringLiteral("Das Bild ist zu groß (%1 × %2)").arg(size.width()).arg(size.height());
        return false;
    }
    if (format == "bmp" && !BmpIsComplete(bytes, error))
        return false;
    QImage image;
    // Qt's own message is English and says little; ours names the usual causes.
    if (!reader.read(&image)) {
        error = Damaged;
        return false;
    }
    out = image;
    return true;
}

// The file's bytes, or a refusal: only a regular file is read, so a FIFO or device named by the settings
// never blocks start-up.
bool ReadPictureFile(const QString& fileName, QByteArray& bytes, QString& error) {
    switch (ReadRegularFile(fileName, MaxFileBytes, bytes)) {
    case FileReadStatus::Read:
        return true;
    case FileReadStatus::Missing:
        error = QStringLiteral("Die Bilddatei wurde nicht gefunden");
        return false;
    case FileReadStatus::NotRegular:
        error = QStringLiteral("Die Bilddatei ist keine gewöhnliche Datei");
        return false;
    case FileReadStatus::TooLarge:
        error = QStringLiteral("Die Bilddatei ist zu groß");
        return false;
    case FileReadStatus::Unreadable:
        break;
    }
    error = QStringLiteral("Die Bilddatei kann nicht gelesen werden");
    return false;
}

} // namespace

bool LoadPicture(const QString& fileName, Picture& holder, QString& error) {
    const QString ext = QFileInfo(fileName).suffix();
    QString lower = ext.toLower();
    Decoder decoder;
    if (lower != "zgb" && !DecoderForExtension(lower, decoder)) {
        error = QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(ext);
        return false;
    }
    QByteArray bytes;
    if (!ReadPictureFile(fileName, bytes, error))
        return false;
    if (lower == "zgb") {
        // Piece-set files have no format of their own: they hold one of the formats below.
        lower = SniffExtension(QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 64)));
        if (lower.isEmpty() || !DecoderForExtension(lower, decoder)) {
            error = QStringLiteral("Die Datei enthält kein bekanntes Bildformat");
            return false;
        }
    }
    QImage image;
    const bool decoded = decoder.kind == Picture::Kind::Metafile
                             ? DecodeMetafile(PictureDecoderProgram(), QString::fromLatin1(decoder.format),
                                              fileName, image, error)
                             : DecodeWithQt(bytes, decoder.format, image, error);
    if (!decoded)
        return false;
    holder.kind = decoder.kind;
    holder.image = image;
    return true;
}
