#include "app/settings/IniFile.h"

#include "app/settings/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The longest string the profile functions hand back (their buffer holds 2048 characters with the NUL).
constexpr qsizetype MaxStringLength = 2047;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

qsizetype SkipBlanks(const QByteArray& text, qsizetype from, qsizetype to) {
    while (from < to && IsBlank(text[from]))
        ++from;
    return from;
}

qsizetype TrimEnd(const QByteArray& text, qsizetype from, qsizetype to) {
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return to;
}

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

bool IniFile::Load(const QString& path) {
    QFile file(path);
    // Only a regular file is read: a directory has no content, and a pipe or device could block or
    // never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        SetContent({});
        return false;
    }
    SetContent(file.readAll());
    return true;
}

void IniFile::SetContent(const QByteArray& bytes) {
    m_lines.clear();
    m_encoding = IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        Line line;
        if (end < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            const bool crlf = end > start && bytes[end - 1] == '\r';
            line.text = bytes.mid(start, end - start - (crlf ? 1 : 0));
            line.eol = crlf ? QByteArray("\r\n") : QByteArray("\n");
            start = end + 1;
        }
        Classify(line, m_lines.empty());
        m_lines.push_back(std::move(line));
    }
}

QByteArray IniFile::Content() const {
    QByteArray bytes;
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.text.size() + line.eol.size();
    bytes.reserve(size);
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += line.eol;
    }
    return bytes;
}

QString IniFile::Decode(QByteArrayView bytes) const {
    return m_encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

void IniFile::Classify(Line& line, bool first) const {
    const QByteArray& text = line.text;
    qsizetype begin = 0;
    // A byte-order mark is not part of the first section's name.
    if (first && m_encoding == Encoding::Utf8 && text.startsWith("\xEF\xBB\xBF"))
        begin = 3;
    begin = SkipBlanks(text, begin, text.size());
    line.kind = LineKind::Other;
    line.name.clear();
    line.valueStart = 0;
    if (begin >= text.size() || text[begin] == ';')
        return;
    if (text[begin] == '[') {
        const qsizetype close = text.lastIndexOf(']');
        // Without its "]" the line is no header; like the profile functions, read it as a key line.
        if (close > begin) {
            const qsizetype nameBegin = SkipBlanks(text, begin + 1, close);
            const qsizetype nameEnd = TrimEnd(text, nameBegin, close);
            line.kind = LineKind::Section;
            line.name = Decode(QByteArrayView(text).sliced(nameBegin, nameEnd - nameBegin));
            return;
        }
    }
    const qsizetype equals = text.indexOf('=', begin);
    if (equals < 0)
        return;
    const qsizetype nameEnd = TrimEnd(text, begin, equals);
    line.kind = LineKind::Key;
    line.name = Decode(QByteArrayView(text).sliced(begin, nameEnd - begin));
    line.valueStart = SkipBlanks(text, equals + 1, text.size());
}

qsizetype IniFile::FindSection(const QString& section) const {
    const QString wanted = section.trimmed();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section && line.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype sectionIndex, const QString& key) const {
    const QString wanted = key.trimmed();
    for (std::size_t i = std::size_t(sectionIndex) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Key && line.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniFile::FindKey(const QString& section, const QString& key) const {
    const qsizetype sectionIndex = FindSection(section);
    return sectionIndex < 0 ? -1 : FindKey(sectionIndex, key);
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return FindKey(section, key) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const qsizetype index = FindKey(section, key);
    if (index < 0)
        return defaultValue.left(MaxStringLength);
    const Line& line = m_lines[std::size_t(index)];
    const qsizetype end = TrimEnd(line.text, line.valueStart, line.text.size());
    QString value = Decode(QByteArrayView(line.text).sliced(line.valueStart, end - line.valueStart));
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
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal covers all 32 bits, as a two's complement pattern.
        value = qint32(quint32(magnitude));
        return true;
    }
    if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull)
        return false;
    value = negative ? int(-qint64(magnitude)) : int(magnitude);
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    if (!HasKey(section, key))
        return defaultValue;
    int value = 0;
    return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QByteArray IniFile::Encode(const QString& text) {
    if (m_encoding == Encoding::Windows1252) {
        if (const auto bytes = EncodeWindows1252(text))
            return *bytes;
        // The code page cannot hold the text: the whole file moves to UTF-8, so it never mixes both.
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            Line& line = m_lines[i];
            line.text = DecodeWindows1252(line.text).toUtf8();
        }
        m_encoding = Encoding::Utf8;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            Classify(m_lines[i], i == 0);
    }
    return text.toUtf8();
}

QByteArray IniFile::LineBreak() const {
    for (const Line& line : m_lines)
        if (!line.eol.isEmpty())
            return line.eol;
    return "\n";
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would end the line and let the rest pose as keys of their own.
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray valueBytes = Encode(safeValue);
    const QByteArray eol = LineBreak();

    const qsizetype sectionIndex = FindSection(section);
    if (sectionIndex >= 0) {
        const qsizetype keyIndex = FindKey(sectionIndex, key);
        if (keyIndex >= 0) {
            Line& line = m_lines[std::size_t(keyIndex)];
            line.text = line.text.left(line.valueStart) + valueBytes;
            return;
        }
    }

    Line keyLine;
    keyLine.text = Encode(key) + '=' + valueBytes;
    keyLine.eol = eol;
    Classify(keyLine, false);

    qsizetype insertAt;
    if (sectionIndex >= 0) {
        // After the section's last key, so blank lines and comments before the next header stay there.
        insertAt = sectionIndex + 1;
        for (std::size_t i = std::size_t(sectionIndex) + 1; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == LineKind::Section)
                break;
            if (m_lines[i].kind == LineKind::Key)
                insertAt = qsizetype(i) + 1;
        }
    } else {
        insertAt = qsizetype(m_lines.size());
    }
    if (insertAt > 0 && m_lines[std::size_t(insertAt - 1)].eol.isEmpty())
        m_lines[std::size_t(insertAt - 1)].eol = eol;

    if (sectionIndex < 0) {
        const bool needsGap = !m_lines.empty() && !m_lines.back().text.trimmed().isEmpty();
        if (needsGap) {
            Line gap;
            gap.eol = eol;
            m_lines.push_back(std::move(gap));
        }
        Line header;
        header.text = '[' + Encode(section) + ']';
        header.eol = eol;
        Classify(header, m_lines.empty());
        m_lines.push_back(std::move(header));
        insertAt = qsizetype(m_lines.size());
    }
    m_lines.insert(m_lines.begin() + insertAt, std::move(keyLine));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::WriteAtomically(const QString& path, const QByteArray& bytes) {
    // Replace the file a symbolic link points to, not the link itself.
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

void IniFile::Save(const QString& path, const Writer& writer) const {
    const QByteArray bytes = Content();
    const bool written = writer ? writer(path, bytes) : WriteAtomically(path, bytes);
    if (!written)
        throw IniWriteError(
            QStringLiteral("nach %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)));
}
