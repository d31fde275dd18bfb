/*
 * Converts settings-file bytes to QString text and back for three encodings, each as a pair of
 * free functions. The Windows-1252 pair shares one table for the bytes 0x80..0x9F, read by index
 * in one direction and searched in the other. The generalised UTF-8 pair keeps unpaired
 * surrogates, while IsValidUtf8 is the strict check that rejects them. The UTF-16 pair only orders
 * bytes; byte-order marks are left to the caller.
 */
#include "app/settings/TextEncoding.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Walks one sequence at a time: the lead byte gives the number of continuation bytes and the
// smallest code point that length may encode, so an overlong form such as C0 80 for U+0000 fails
// the minimum check.
bool IsValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t minimum;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must be below n; a lead byte
        // near the end of the input fails here.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects surrogates and values beyond U+10FFFF, e.g. ED A0 80, which assembles to 0xD800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The table index is the byte minus 0x80, e.g. byte 0x85 reads entry 5; every other byte
        // becomes the character of the same number.
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(HighControlRange[b - 0x80]) : QChar(b);
    }
    return text;
}

std::optional<QByteArray> EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Characters sharing their number with a byte go straight through; any other is searched
        // for in the table and, when found at entry k, written as byte 0x80 + k.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < HighControlRange.size(); ++k) {
            if (HighControlRange[k] == u) {
                bytes.append(static_cast<char>(0x80 + k));
                found = true;
                break;
            }
        }
        // One unmappable character makes the whole result empty rather than a partial encoding.
        if (!found)
            return std::nullopt;
    }
    return bytes;
}

QByteArray EncodeWtf8(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = text[i].unicode();
        // Only a high surrogate directly followed by a low one is joined into one code point; a
        // lone surrogate falls through as a value below 0x10000.
        if (QChar::isHighSurrogate(cp) && i + 1 < n && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        if (cp < 0x80) {
            bytes.append(char(cp));
        } else if (cp < 0x800) {
            bytes.append(char(0xC0 | cp >> 6));
            bytes.append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) { // including an unpaired surrogate
            // A lone surrogate thus becomes three bytes, e.g. U+D800 gives ED A0 80, which
            // DecodeWtf8 turns back into that same unit.
            bytes.append(char(0xE0 | cp >> 12));
            bytes.append(char(0x80 | (cp >> 6 & 0x3F)));
            bytes.append(char(0x80 | (cp & 0x3F)));
        } else {
            bytes.append(char(0xF0 | cp >> 18));
            bytes.append(char(0x80 | (cp >> 12 & 0x3F)));
            bytes.append(char(0x80 | (cp >> 6 & 0x3F)));
            bytes.append(char(0x80 | (cp & 0x3F)));
        }
    }
    return bytes;
}

QString DecodeWtf8(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // A continuation byte (0x80..0xBF) gets no extra bytes and fails wellFormed, as do lead
        // bytes from 0xF8 up and sequences cut short by the end of the input.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        bool wellFormed = c < 0x80 || (c >= 0xC0 && c < 0xF8 && i + extra < n);
        for (int k = 1; wellFormed && k <= extra; ++k) {
            wellFormed = (p[i + k] & 0xC0) == 0x80;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        // A malformed lead byte is kept as the character of its own number and decoding resumes at
        // the next byte, so no input is dropped.
        if (!wellFormed || cp > 0x10FFFF) {
            text.append(QChar(char16_t(c)));
            ++i;
            continue;
        }
        if (c < 0x80)
            text.append(QChar(char16_t(c)));
        else if (cp >= 0x10000)
            text.append(QChar::fromUcs4(cp));
        else
            text.append(QChar(char16_t(cp)));
        i += extra + 1;
    }
    return text;
}

QString Utf16Units(QByteArrayView bytes, bool bigEndian) {
    // An odd final byte is ignored, since n counts whole pairs.
    const qsizetype n = bytes.size() / 2;
    QString units(n, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* out = reinterpret_cast<char16_t*>(units.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t first = p[2 * i], second = p[2 * i + 1];
        // E.g. bytes 41 00 give U+0041 in little-endian order and U+4100 in big-endian.
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return units;
}

QByteArray Utf16Bytes(QStringView units, bool bigEndian) {
    QByteArray bytes(units.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t u = units[i].unicode();
        // The high byte goes first in big-endian order and second in little-endian, mirroring
        // Utf16Units.
        out[2 * i + (bigEndian ? 0 : 1)] = char(u >> 8);
        out[2 * i + (bigEndian ? 1 : 0)] = char(u & 0xFF);
    }
    return bytes;
}
