#include "MetafileChecks.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Little-endian reads that never go past the end: outside the data they give 0 and clear ok.
struct Reader {
    const std::string& data;
    bool ok = true;

    std::uint32_t Bytes(std::uint64_t offset, int count) {
        if (offset + std::uint64_t(count) > data.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(data[std::size_t(offset) + std::size_t(i)]);
        return value;
    }
    std::uint32_t U32(std::uint64_t offset) { return Bytes(offset, 4); }
    std::uint16_t U16(std::uint64_t offset) { return std::uint16_t(Bytes(offset, 2)); }
};

// An area of size bytes at offset lies inside the first `end` bytes.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t end) {
    return offset <= end && size <= end - offset;
}

// Enhanced metafile header record (EMR_HEADER): the fixed part is 88 bytes; the pixel-format fields
// follow when the record is at least 100 bytes long.
constexpr std::uint32_t EmfFixedHeader = 88;
constexpr std::uint32_t EmfHeaderWithPixelFormat = 100;
constexpr int EmfSize = 4, EmfDescriptionLength = 60, EmfDescriptionOffset = 64, EmfPixelFormatSize = 88,
              EmfPixelFormatOffset = 92;

// A field pair naming bytes inside the header record: both zero (nothing), or both set and inside.
bool PointsInsideHeader(std::uint32_t offset, std::uint64_t bytes, bool set, std::uint32_t recordSize) {
    if (offset == 0 && !set)
        return true;
    return offset >= EmfFixedHeader && set && Inside(offset, bytes, recordSize);
}

// Windows metafile layout.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint64_t PlaceableHeaderBytes = 22;
constexpr std::uint64_t MetaHeaderBytes = 18;
constexpr std::uint64_t RecordHeaderBytes = 6; // size in 16-bit words, then the function
constexpr std::uint16_t MetaEof = 0x0000;
constexpr std::uint16_t MetaDibBitBlt = 0x0940, MetaDibStretchBlt = 0x0B41, MetaStretchDib = 0x0F43,
                        MetaSetDibToDev = 0x0D33, MetaDibCreatePatternBrush = 0x0142;
constexpr std::uint16_t BrushStylePattern = 3; // a pattern brush carries an older bitmap, no DIB

// Where a record's bitmap starts, counted from the record's start; 0 for a record without one.
std::uint64_t DibOffset(std::uint16_t function, std::uint64_t recordWords, Reader& read, std::uint64_t at) {
    // Without its bitmap a raster record is (function >> 8) + 3 words long.
    const bool hasBitmap = recordWords != std::uint64_t(function >> 8) + 3;
    switch (function) {
    case MetaDibBitBlt:
        return hasBitmap ? RecordHeaderBytes + 16 : 0;
    case MetaDibStretchBlt:
        return hasBitmap ? RecordHeaderBytes + 20 : 0;
    case MetaStretchDib:
        return RecordHeaderBytes + 22;
    case MetaSetDibToDev:
        return RecordHeaderBytes + 18;
    case MetaDibCreatePatternBrush:
        return read.U16(at + RecordHeaderBytes) == BrushStylePattern ? 0 : RecordHeaderBytes + 4;
    default:
        return 0;
    }
}

// A device-independent bitmap of `bytes` bytes at offset: a header of a known size, a sane size and depth,
// and a colour table (and, uncompressed, the pixels) inside those bytes.
bool DibIsSound(Reader& read, std::uint64_t offset, std::uint64_t bytes) {
    const std::uint32_t headerSize = read.U32(offset);
    if (!read.ok || bytes < 12)
        return false;
    std::int64_t width, height;
    std::uint32_t planes, bitCount, compression = 0, coloursUsed = 0;
    if (headerSize == 12) { // the core header of OS/2 bitmaps
        width = read.U16(offset + 4);
        height = read.U16(offset + 6);
        planes = read.U16(offset + 8);
        bitCount = read.U16(offset + 10);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 ||
               headerSize == 108 || headerSize == 124) {
        if (bytes < headerSize)
            return false;
        width = std::int32_t(read.U32(offset + 4));
        height = std::int32_t(read.U32(offset + 8));
        planes = read.U16(offset + 12);
        bitCount = read.U16(offset + 14);
        compression = read.U32(offset + 16);
        coloursUsed = read.U32(offset + 32);
    } else {
        return false;
    }
    constexpr std::int64_t MaxSide = 32767;
    if (!read.ok || width <= 0 || width > MaxSide || height == 0 || std::llabs(height) > MaxSide ||
        planes != 1)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    enum : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
    if (compression != Rgb && compression != Rle8 && compression != Rle4 && compression != BitFields)
        return false;
    if ((compression == Rle8 && bitCount != 8) || (compression == Rle4 && bitCount != 4))
        return false;
    const std::uint64_t entryBytes = headerSize == 12 ? 3 : 4;
    std::uint64_t colours = coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? 1u << bitCount : 0);
    if (bitCount <= 8 && colours > (1u << bitCount))
        return false;
    std::uint64_t table = colours * entryBytes;
    if (compression == BitFields && headerSize == 40)
        table += 12; // the three masks follow the header
    if (!Inside(headerSize, table, bytes))
        return false;
    if (compression == Rgb || compression == BitFields) {
        const std::uint64_t stride = ((std::uint64_t(width) * bitCount + 31) / 32) * 4;
        if (!Inside(headerSize + table, stride * std::uint64_t(std::llabs(height)), bytes))
            return false;
    }
    return true;
}

} // namespace

bool CheckEmfHeader(const std::string& data, std::string& error) {
    error = "Die erweiterte Metadatei hat einen ungültigen Kopf";
    Reader read{data};
    const std::uint32_t size = read.U32(EmfSize);
    if (!read.ok || size < EmfFixedHeader || size % 4 != 0 || size > data.size())
        return false;
    const std::uint32_t descriptionLength = read.U32(EmfDescriptionLength);
    const std::uint32_t descriptionOffset = read.U32(EmfDescriptionOffset);
    // The description is UTF-16; a decoder told its length is 0 looks for its end beyond the record.
    if (!PointsInsideHeader(descriptionOffset, std::uint64_t(descriptionLength) * 2, descriptionLength != 0,
                            size))
        return false;
    if (size >= EmfHeaderWithPixelFormat) {
        const std::uint32_t formatSize = read.U32(EmfPixelFormatSize);
        const std::uint32_t formatOffset = read.U32(EmfPixelFormatOffset);
        if (!PointsInsideHeader(formatOffset, formatSize, formatSize != 0, size))
            return false;
    }
    error.clear();
    return read.ok;
}

bool CheckWmfRecords(const std::string& data, std::string& error) {
    error = "Die Metadatei ist ungültig";
    Reader read{data};
    std::uint64_t at = read.U32(0) == PlaceableKey ? PlaceableHeaderBytes : 0;
    const std::uint16_t headerWords = read.U16(at + 2);
    if (!read.ok || headerWords != MetaHeaderBytes / 2)
        return false;
    at += MetaHeaderBytes;
    // Up to the end record, or the file's end for a file that has none.
    while (at != data.size()) {
        const std::uint64_t words = read.U32(at);
        const std::uint16_t function = read.U16(at + 4);
        if (!read.ok) {
            error = "Die Metadatei ist unvollständig";
            return false;
        }
        if (function == MetaEof)
            break;
        const std::uint64_t bytes = words * 2;
        if (bytes < RecordHeaderBytes || !Inside(at, bytes, data.size())) {
            error = "Die Metadatei ist unvollständig";
            return false;
        }
        if (const std::uint64_t dib = DibOffset(function, words, read, at); dib != 0) {
            if (dib >= bytes || !DibIsSound(read, at + dib, bytes - dib)) {
                error = "Die Metadatei enthält ein ungültiges Bild";
                return false;
            }
        }
        at += bytes;
    }
    error.clear();
    return true;
}
