// The two encodings a settings file may come in: UTF-8, and Windows-1252 as written by the suite on Windows.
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
