// The byte-level rules of the profile syntax that reading and editing share.
#pragma once

#include <QByteArrayView>

namespace ini_syntax {

// Blanks around names and values; a line's own break is not part of its text.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline qsizetype SkipBlanks(QByteArrayView text, qsizetype from, qsizetype to) {
    while (from < to && IsBlank(text[from]))
        ++from;
    return from;
}

inline qsizetype TrimEnd(QByteArrayView text, qsizetype from, qsizetype to) {
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return to;
}

} // namespace ini_syntax
