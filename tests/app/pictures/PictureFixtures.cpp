#include "app/pictures/PictureFixtures.h"

#include <QBuffer>
#include <QtEndian>

#include <initializer_list>

namespace fixtures {

namespace {

void U16(QByteArray& b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}
void U32(QByteArray& b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}
void Words(QByteArray& b, std::initializer_list<int> values) {
    for (int v : values)
        U16(b, quint16(v));
}
void Dwords(QByteArray& b, std::initializer_list<qint64> values) {
    for (qint64 v : values)
        U32(b, quint32(v));
}
quint32 ColorRef(QColor c) {
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray QtPicture(const char* format, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray TinyGif() {
    return QByteArray::fromHex("474946383961"         // GIF89a
                               "02000100800000"       // 2 × 1, global table of 2 colours
                               "ff00000000ff"         // red, blue
                               "2c000000000200010000" // image 2 × 1 at 0,0
                               "02"
                               "02440a"
                               "00" // LZW: clear, 0, 1, end
                               "3b");
}

namespace {

// An enhanced metafile of the given records: header with bounds in pixels, frame in 0.01 mm on a device of
// 1000 px = 250 mm, then the records and EMR_EOF.
QByteArray EmfFile(QByteArray records, int right, int bottom) {
    Dwords(records, {14, 20, 0, 16, 20}); // EMR_EOF
    QByteArray file;
    Dwords(file, {1, 88, 0, 0, right, bottom, 0, 0, qint64(right) * 25, qint64(bottom) * 25});
    Dwords(file, {0x464D4520, 0x10000, 88 + records.size(), 5});
    Words(file, {2, 0});
    Dwords(file, {0, 0, 0, 1000, 1000, 250, 250});
    return file + records;
}

QByteArray FilledRectangle(int w, int h, QColor color) {
    QByteArray records;
    Dwords(records, {39, 24, 1, 0, ColorRef(color), 0}); // EMR_CREATEBRUSHINDIRECT, handle 1, solid
    Dwords(records, {37, 12, 1});                        // EMR_SELECTOBJECT 1
    Dwords(records, {43, 24, 0, 0, w, h});               // EMR_RECTANGLE
    return records;
}

} // namespace

QByteArray Emf(int w, int h, QColor color, int boundsRight, int boundsBottom) {
    return EmfFile(FilledRectangle(w, h, color), boundsRight >= 0 ? boundsRight : w,
                   boundsBottom >= 0 ? boundsBottom : h);
}

QByteArray EmfClipped(int w, int h, QColor color, QRect clip) {
    QByteArray records;
    Dwords(records,
           {30, 24, clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}); // INTERSECTCLIPRECT
    return EmfFile(records + FilledRectangle(w, h, color), w, h);
}

namespace {

// A placeable Windows metafile of the given records (after the window set-up), then META_EOF.
QByteArray WmfFile(int w, int h, const QByteArray& body, int unitsPerInch) {
    QByteArray records;
    Dwords(records, {5}), Words(records, {0x020B, 0, 0}); // SETWINDOWORG y, x
    Dwords(records, {5}), Words(records, {0x020C, h, w}); // SETWINDOWEXT y, x
    records += body;
    Dwords(records, {3}), Words(records, {0}); // EOF
    quint32 largest = 0;
    for (qsizetype at = 0; at < records.size();) {
        const quint32 words = qFromLittleEndian<quint32>(records.constData() + at);
        largest = qMax(largest, words);
        at += qsizetype(words) * 2;
    }
    QByteArray file;
    U32(file, 0x9AC6CDD7);
    Words(file, {0, 0, 0, w, h, unitsPerInch});
    U32(file, 0);
    quint16 checksum = 0;
    for (int i = 0; i < file.size(); i += 2)
        checksum ^= quint16(quint8(file[i]) | quint8(file[i + 1]) << 8);
    U16(file, checksum);
    Words(file, {1, 9, 0x0300});
    U32(file, quint32((18 + records.size()) / 2));
    Words(file, {1});
    U32(file, largest);
    Words(file, {0});
    return file + records;
}

} // namespace

QByteArray Wmf(int w, int h, QColor color, int unitsPerInch) {
    QByteArray records;
    Dwords(records, {7}), Words(records, {0x02FC, 0}); // CREATEBRUSHINDIRECT solid
    U32(records, ColorRef(color)), Words(records, {0});
    Dwords(records, {4}), Words(records, {0x012D, 0});          // SELECTOBJECT 0
    Dwords(records, {7}), Words(records, {0x041B, h, w, 0, 0}); // RECTANGLE bottom, right, top, left
    return WmfFile(w, h, records, unitsPerInch);
}

QByteArray WmfWithBitmap(int w, int h, QColor color) {
    // A 2 × 2 24-bit device-independent bitmap, rows padded to four bytes.
    QByteArray dib;
    Dwords(dib, {40, 2, 2}), Words(dib, {1, 24}), Dwords(dib, {0, 16, 0, 0, 0, 0});
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            dib += char(color.blue()), dib += char(color.green()), dib += char(color.red());
        dib += QByteArray(2, '\0');
    }
    QByteArray record;
    // META_STRETCHDIB: raster operation SRCCOPY, colours as RGB, source 2 × 2, destination w × h at 0,0.
    U32(record, 0x00CC0020), Words(record, {0, 2, 2, 0, 0, h, w, 0, 0});
    record += dib;
    QByteArray records;
    U32(records, quint32(3 + record.size() / 2)), Words(records, {0x0F43});
    return WmfFile(w, h, records + record, 96);
}

QByteArray PngWithSize(const QByteArray& png, quint32 width, quint32 height) {
    QByteArray out = png;
    // Signature (8), IHDR length (4) and type (4), then width and height, then the rest of IHDR.
    qToBigEndian(width, out.data() + 16);
    qToBigEndian(height, out.data() + 20);
    qToBigEndian(Crc32(out.mid(12, 17)), out.data() + 29);
    return out;
}

} // namespace fixtures
