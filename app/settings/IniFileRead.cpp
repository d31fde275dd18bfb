// Reading values the way the profile functions hand them back.
#include "app/settings/IniFile.h"
#include "app/settings/IniSyntax.h"

namespace {

using namespace ini_syntax;

// The longest string the profile functions hand back (their buffer holds 2048 characters with the NUL).
constexpr qsizetype MaxStringLength = 2047;

// Gives 0 to 15 for hex digits of either case and -1 otherwise; ParseInteger also rejects digits
// not below the base, so 'a' fails in decimal.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return FindKey(section, key) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const qsizetype index = FindKey(section, key);
    if (index < 0)
        return defaultValue.left(MaxStringLength);
    const Line& line = m_lines[std::size_t(index)];
    const QByteArrayView text = Text(line);
    // Trailing blanks are dropped here; leading ones were already skipped by valueStart.
    const qsizetype end = TrimEnd(text, line.valueStart, text.size());
    QString value = Decode(text.sliced(line.valueStart, end - line.valueStart));
    // Only a matching pair is removed: 'x' gives x, while "x' stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    if (value.size() > MaxStringLength) {
        qsizetype cut = MaxStringLength;
        // Never leave half of a surrogate pair behind.
        if (value[cut - 1].isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
    return value;
}

bool IniFile::ParseInteger(const QString& text, int& value) {
    QStringView digits = text;
    int base = 10;
    bool negative = false;
    // A bare "0x" is read as decimal and fails on 'x'.
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        digits = digits.sliced(2);
        base = 16;
    } else if (text.startsWith(u'$')) {
        digits = digits.sliced(1);
        base = 16;
    } else if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return false;
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + quint64(digit);
        // Stopping past 32 bits keeps the accumulator from overflowing on long digit strings.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal covers all 32 bits, as a two's complement pattern.
        value = qint32(quint32(magnitude));
        return true;
    }
    // The negative side allows one more: -2147483648 is accepted, +2147483648 is not.
    if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull)
        return false;
    value = negative ? int(-qint64(magnitude)) : int(magnitude);
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    if (!HasKey(section, key))
        return defaultValue;
    int value = 0;
    // With the key present, the value (quotes removed) is parsed, and an unparsable one gives the
    // default.
    return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any nonzero integer, hexadecimal or negative, is true; a value that does not parse gives
    // defaultValue.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}
