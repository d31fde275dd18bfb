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

QByteArray Emf(int w, int h, QColor color, int boundsRight, int boundsBottom) {
    QByteArray records;
    Dwords(records, {39, 24, 1, 0, ColorRef(color), 0}); // EMR_CREATEBRUSHINDIRECT, handle 1, solid
    Dwords(records, {37, 12, 1});                        // EMR_SELECTOBJECT 1
    Dwords(records, {43, 24, 0, 0, w, h});               // EMR_RECTANGLE
    Dwords(records, {14, 20, 0, 16, 20});                // EMR_EOF
    const int right = boundsRight >= 0 ? boundsRight : w;
    const int bottom = boundsBottom >= 0 ? boundsBottom : h;
    QByteArray file;
    // EMR_HEADER: bounds in pixels, frame in 0.01 mm on a device of 1000 px = 250 mm.
    Dwords(file, {1, 88, 0, 0, right, bottom, 0, 0, qint64(right) * 25, qint64(bottom) * 25});
    Dwords(file, {0x464D4520, 0x10000, 88 + records.size(), 5});
    Words(file, {2, 0});
    Dwords(file, {0, 0, 0, 1000, 1000, 250, 250});
    return file + records;
}

QByteArray Wmf(int w, int h, QColor color, int unitsPerInch) {
    QByteArray records;
    Dwords(records, {5}), Words(records, {0x020B, 0, 0}); // SETWINDOWORG y, x
    Dwords(records, {5}), Words(records, {0x020C, h, w}); // SETWINDOWEXT y, x
    Dwords(records, {7}), Words(records, {0x02FC, 0});    // CREATEBRUSHINDIRECT solid
    U32(records, ColorRef(color)), Words(records, {0});
    Dwords(records, {4}), Words(records, {0x012D, 0});          // SELECTOBJECT 0
    Dwords(records, {7}), Words(records, {0x041B, h, w, 0, 0}); // RECTANGLE bottom, right, top, left
    Dwords(records, {3}), Words(records, {0});                  // EOF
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
    U32(file, 7);
    Words(file, {0});
    return file + records;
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
