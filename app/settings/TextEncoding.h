// The encodings a settings file may come in: UTF-8, Windows-1252 as written by the suite on Windows, and
// UTF-16 with a byte-order mark as the Windows profile functions write it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes);

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the C1 control
// characters of the same number, so decoding and encoding again gives the same bytes.
QString DecodeWindows1252(QByteArrayView bytes);

// The Windows-1252 bytes of text, or nothing when a character has no byte in that code page.
std::optional<QByteArray> EncodeWindows1252(const QString& text);

// UTF-16 is held in memory as generalised UTF-8 ("WTF-8"): well-formed text as UTF-8, and an unpaired
// surrogate as the three-byte form of its code unit. The line structure (ASCII bytes) is the same as in
// UTF-8, and converting back restores every code unit, so a file is written back exactly as it was read.

// The code units of text as generalised UTF-8.
QByteArray EncodeWtf8(QStringView text);
// The code units that generalised UTF-8 bytes stand for (a malformed byte stands for itself).
QString DecodeWtf8(QByteArrayView bytes);

// UTF-16 bytes (an even number, no byte-order mark) in the given byte order to code units, and back.
QString Utf16Units(QByteArrayView bytes, bool bigEndian);
QByteArray Utf16Bytes(QStringView units, bool bigEndian);
