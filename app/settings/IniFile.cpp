/*
 * Holds an INI file as a vector of Line records over the raw body bytes, so an edit touches only
 * the lines it changes. SetContent picks the encoding, keeps any byte-order mark apart, and splits
 * the body into header lines, key lines and merged runs of other lines; Classify records each
 * line's name and value offsets. Lookups go from FindSection to FindKey, and NameIs matches names
 * without regard to case. WriteString edits or inserts lines whose new text lives in m_owned.
 * Content joins every line with its break and converts back to UTF-16 when the file was UTF-16.
 */
#include "app/settings/IniFile.h"

#include "app/settings/IniSyntax.h"
#include "app/settings/TextEncoding.h"

#include <QDir>
#include <QStringDecoder>

#include <new>

namespace {

using namespace ini_syntax;

bool IsAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Folds only A to Z and passes other bytes unchanged, so NameIs uses it only when both names are
// all ASCII.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Quick test on the raw bytes: a line that can only be blank or a comment is no header and no key.
bool MayBeHeaderOrKey(QByteArrayView text) {
    const qsizetype begin = SkipBlanks(text, 0, text.size());
    // A line starting with '[' passes even without ']'; Classify then falls back to looking for
    // '='. A line like "  ; a=b" is skipped because ';' comes first.
    return begin < text.size() && text[begin] != ';' && (text[begin] == '[' || text.indexOf('=', begin) >= 0);
}

// Eol and LineBreak hand these out by reference.
const QByteArray LineFeed("\n");
const QByteArray CarriageReturnLineFeed("\r\n");

} // namespace

IniWriteError IniWriteError::ForPath(const QString& path) {
    return IniWriteError(
        QStringLiteral("nach %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)));
}

FileReadStatus IniFile::Load(const QString& path) {
    QByteArray bytes;
    // A failed read leaves bytes empty, but SetContent still runs, so the earlier content is
    // cleared either way.
    FileReadStatus status = ReadRegularFile(path, MaxFileBytes, bytes);
    try {
        SetContent(bytes);
    } catch (const std::bad_alloc&) {
        status = FileReadStatus::TooLarge;
    }
    // After bad_alloc the lines may be half built; starting over from no bytes leaves a consistent
    // empty file.
    if (status != FileReadStatus::Read)
        SetContent({});
    return status;
}

void IniFile::SetContent(const QByteArray& bytes) {
    // Every earlier line, owned text and mark is dropped, so loading twice never mixes two
    // contents.
    m_lines.clear();
    m_owned.clear();
    m_byteOrderMark.clear();
    m_oddByte.clear();
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // FF FE marks little-endian and FE FF big-endian.
        m_encoding = bytes[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
        m_byteOrderMark = bytes.left(2);
        // An odd byte count leaves one byte over: 7 bytes give 2 units after the mark and 1 byte
        // kept in m_oddByte.
        const qsizetype units = (bytes.size() - 2) / 2;
        m_oddByte = bytes.mid(2 + units * 2);
        // Once the UTF-16 text is turned into generalised UTF-8, '\n', '=', '[' and ';' are single
        // bytes in every encoding, so the splitting and classifying below work unchanged.
        m_body = EncodeWtf8(
            Utf16Units(QByteArrayView(bytes).sliced(2, units * 2), m_encoding == Encoding::Utf16BE));
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            m_byteOrderMark = bytes.left(3);
            m_body = bytes.sliced(3);
        } else {
            m_body = bytes;
        }
        // One invalid sequence anywhere in the body makes every line Windows-1252.
        m_encoding = IsValidUtf8(m_body) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    // One pass; only headers and keys become lines of their own, everything between them one run.
    const QByteArrayView body = m_body;
    qsizetype start = 0;
    while (start < body.size()) {
        // Lines end at '\n' only; a lone '\r' stays inside the line's text.
        qsizetype end = body.indexOf('\n', start);
        quint8 eol = 0;
        qsizetype textEnd = body.size();
        if (end >= 0) {
            // A '\r' right before the '\n' belongs to the break: for "a=b\r\n" at start 0, end is
            // 4, eol is 2 and textEnd is 3, so the text is "a=b".
            eol = end > start && body[end - 1] == '\r' ? 2 : 1;
            textEnd = end + 1 - eol;
        } else {
            // The last line has no break; with end set this way, start moves past the body and the
            // loop stops.
            end = body.size() - 1;
        }
        Line line;
        line.begin = start;
        line.length = textEnd - start;
        line.eol = eol;
        // Only lines that pass the quick byte test are classified; the rest keep kind Other.
        if (MayBeHeaderOrKey(body.sliced(start, line.length)))
            Classify(line);
        Line* previous = m_lines.empty() ? nullptr : &m_lines.back();
        // Consecutive Other lines merge into one: the earlier run grows up to this line's text
        // end, its inner breaks become part of its text, and it takes this line's break.
        if (line.kind == LineKind::Other && previous != nullptr && previous->kind == LineKind::Other) {
            previous->length = textEnd - previous->begin;
            previous->eol = eol;
        } else {
            m_lines.push_back(line);
        }
        start = end + 1;
    }
}

QByteArrayView IniFile::Text(const Line& line) const {
    // Changed lines are read from m_owned and untouched ones are sliced from m_body; neither
    // includes the line's break.
    return line.own >= 0 ? QByteArrayView(m_owned[std::size_t(line.own)])
                         : QByteArrayView(m_body).sliced(line.begin, line.length);
}

const QByteArray& IniFile::Eol(const Line& line) {
    static const QByteArray None;
    return line.eol == 0 ? None : line.eol == 1 ? LineFeed : CarriageReturnLineFeed;
}

void IniFile::SetText(Line& line, QByteArray text) {
    // The first change gives the line a slot in m_owned, and later changes reuse it, so m_owned
    // grows by at most one entry per line; once own is set, begin is no longer read.
    if (line.own < 0) {
        line.own = qint32(m_owned.size());
        m_owned.push_back(std::move(text));
    } else {
        m_owned[std::size_t(line.own)] = std::move(text);
    }
    line.length = m_owned[std::size_t(line.own)].size();
}

IniFile::Line IniFile::NewLine(QByteArray text, const QByteArray& eol) {
    Line line;
    line.eol = quint8(eol.size()); // 0, 1 ("\n") or 2 ("\r\n")
    SetText(line, std::move(text));
    // Classify reads the text through Text, so it has to run after SetText.
    Classify(line);
    return line;
}

QByteArray IniFile::Content() const {
    QByteArray bytes;
    // Summing the sizes first lets the result be allocated once.
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.length + line.eol;
    bytes.reserve(size);
    for (const Line& line : m_lines) {
        bytes += Text(line);
        bytes += Eol(line);
    }
    // UTF-16 lines are held as WTF-8 and go back to UTF-16 in the file's byte order here; the mark
    // and the odd byte are added outside this conversion.
    if (IsUtf16())
        bytes = Utf16Bytes(DecodeWtf8(bytes), m_encoding == Encoding::Utf16BE);
    return m_byteOrderMark + bytes + m_oddByte;
}

QString IniFile::Decode(QByteArrayView bytes) const {
    switch (m_encoding) {
    case Encoding::Utf8: {
        // QString::fromUtf8 drops a leading U+FEFF, which would let "[<U+FEFF>Settings]" pass for the
        // section; only the file's own byte-order mark is left out (it is held apart).
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    case Encoding::Windows1252:
        return DecodeWindows1252(bytes);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        // UTF-16 text is already held as WTF-8, so decoding that is all that is needed.
        return DecodeWtf8(bytes);
    }
    return {};
}

void IniFile::Classify(Line& line) const {
    const QByteArrayView text = Text(line);
    const qsizetype begin = SkipBlanks(text, 0, text.size());
    line.kind = LineKind::Other;
    line.nameBegin = line.nameLength = line.valueStart = 0;
    // A blank line, or one whose first non-blank is ';', stays Other with zero offsets.
    if (begin >= text.size() || text[begin] == ';')
        return;
    qsizetype nameBegin = begin, nameEnd = 0;
    // The last ']' on the line closes the header, so "[a]b]" names "a]b".
    const qsizetype close = text[begin] == '[' ? text.lastIndexOf(']') : -1;
    // Without its "]" the line is no header; like the profile functions, read it as a key line.
    if (close > begin) {
        // Blanks inside the brackets are trimmed: "[ Main ]" names "Main".
        nameBegin = SkipBlanks(text, begin + 1, close);
        nameEnd = TrimEnd(text, nameBegin, close);
        line.kind = LineKind::Section;
    } else {
        const qsizetype equals = text.indexOf('=', begin);
        if (equals < 0)
            return;
        // An empty name is allowed: "=x" is a key named "".
        nameEnd = TrimEnd(text, begin, equals);
        line.kind = LineKind::Key;
        // valueStart points past the blanks after '=', so a rewrite keeps "key = " and replaces
        // only what follows.
        line.valueStart = SkipBlanks(text, equals + 1, text.size());
    }
    line.nameBegin = nameBegin;
    line.nameLength = nameEnd - nameBegin;
    // Recorded here so NameIs can skip decoding when both names are ASCII.
    line.nameIsAscii = IsAscii(text.sliced(nameBegin, line.nameLength));
}

bool IniFile::NameIs(const Line& line, const QString& wanted, bool wantedIsAscii) const {
    const QByteArrayView name = Text(line).sliced(line.nameBegin, line.nameLength);
    // ASCII against ASCII needs no decoding; Qt's case folding agrees with ASCII's there.
    if (wantedIsAscii && line.nameIsAscii) {
        // Each ASCII character is one byte, so the counts must match.
        if (name.size() != wanted.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i)
            if (AsciiLower(name[i]) != AsciiLower(char(wanted[i].unicode())))
                return false;
        return true;
    }
    // Otherwise the name is decoded in the file's encoding and compared with Qt's case folding.
    return Decode(name).compare(wanted, Qt::CaseInsensitive) == 0;
}

qsizetype IniFile::FindSection(const QString& section) const {
    const QString wanted = section.trimmed();
    const bool ascii = IsAscii(wanted);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // Only the first matching header is returned.
        if (line.kind == LineKind::Section && NameIs(line, wanted, ascii))
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype sectionIndex, const QString& key) const {
    const QString wanted = key.trimmed();
    const bool ascii = IsAscii(wanted);
    for (std::size_t i = std::size_t(sectionIndex) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // Any header ends the section, even one with the same name, so keys under a repeated
        // header are never found.
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Key && NameIs(line, wanted, ascii))
            return qsizetype(i);
    }
    return -1;
}

qsizetype IniFile::FindKey(const QString& section, const QString& key) const {
    const qsizetype sectionIndex = FindSection(section);
    return sectionIndex < 0 ? -1 : FindKey(sectionIndex, key);
}

QByteArray IniFile::Encode(const QString& text) {
    if (IsUtf16())
        return EncodeWtf8(text);
    if (m_encoding == Encoding::Windows1252) {
        // EncodeWindows1252 yields nothing when a character is missing from the code page.
        if (const auto bytes = EncodeWindows1252(text))
            return *bytes;
        // The code page cannot hold the text: the whole file moves to UTF-8, so it never mixes both. A
        // byte-order mark stays: it was a UTF-8 one all along. Names stay as they were; only the value
        // offsets of key lines move.
        for (Line& line : m_lines) {
            // Every line, changed or not, is rewritten into m_owned as UTF-8.
            SetText(line, DecodeWindows1252(Text(line)).toUtf8());
            // Classify recomputes the name, the value offset and the ASCII flag against the new
            // bytes; Other runs carry no offsets.
            if (line.kind != LineKind::Other)
                Classify(line);
        }
        m_encoding = Encoding::Utf8;
    }
    return text.toUtf8();
}

QByteArray IniFile::LineBreak() const {
    for (const Line& line : m_lines) {
        const QByteArrayView text = Text(line);
        // A merged Other run holds its inner breaks in its text, so the first of those counts
        // before the run's own break.
        const qsizetype inner = text.indexOf('\n');
        if (inner >= 0)
            return inner > 0 && text[inner - 1] == '\r' ? CarriageReturnLineFeed : LineFeed;
        if (line.eol != 0)
            return Eol(line);
    }
    return LineFeed;
}

bool IniFile::LastLineHasText() const {
    if (m_lines.empty())
        return false;
    const QByteArrayView text = Text(m_lines.back());
    // Only the text after the last inner break counts, because a merged run ends with its last
    // line.
    return !text.sliced(text.lastIndexOf('\n') + 1).trimmed().isEmpty();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would end the line and let the rest pose as keys of their own.
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    // Encoding the value first may switch a Windows-1252 file to UTF-8; the key and section
    // encoded later see the converted file.
    const QByteArray valueBytes = Encode(safeValue);
    // Taken before any line is inserted, so new lines follow the file's existing break style.
    const QByteArray eol = LineBreak();

    const qsizetype sectionIndex = FindSection(section);
    if (sectionIndex >= 0) {
        const qsizetype keyIndex = FindKey(sectionIndex, key);
        if (keyIndex >= 0) {
            Line& line = m_lines[std::size_t(keyIndex)];
            // The name and the blanks before the value stay, so only the value's bytes change.
            SetText(line, Text(line).first(line.valueStart).toByteArray() + valueBytes);
            return;
        }
    }

    // The key is written as given, without trimming, and without blanks around '='.
    Line keyLine = NewLine(Encode(key) + '=' + valueBytes, eol);

    qsizetype insertAt;
    if (sectionIndex >= 0) {
        // After the section's last key, so blank lines and comments before the next header stay there.
        insertAt = sectionIndex + 1;
        for (std::size_t i = std::size_t(sectionIndex) + 1; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == LineKind::Section)
                break;
            // Each key moves the insertion point past itself. For a header, "a=1", a blank line
            // and "; c" before the next header, the new key goes right after "a=1".
            if (m_lines[i].kind == LineKind::Key)
                insertAt = qsizetype(i) + 1;
        }
    } else {
        // Without a section, the key goes after a new header appended at the end.
        insertAt = qsizetype(m_lines.size());
    }
    // The line before the insertion point may be the file's last line, without a break; it gains
    // one so the new line does not join it.
    if (insertAt > 0 && m_lines[std::size_t(insertAt - 1)].eol == 0)
        m_lines[std::size_t(insertAt - 1)].eol = quint8(eol.size());

    if (sectionIndex < 0) {
        // When the file does not already end blank, an empty line separates the new header from
        // the text above it.
        if (LastLineHasText())
            m_lines.push_back(NewLine({}, eol));
        m_lines.push_back(NewLine('[' + Encode(section) + ']', eol));
        // The key goes right after the new header.
        insertAt = qsizetype(m_lines.size());
    }
    m_lines.insert(m_lines.begin() + insertAt, std::move(keyLine));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    // ReadBool reads 1 and 0 back through ReadInteger.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::Save(const QString& path, const Writer& writer) const {
    const QByteArray bytes = Content();
    // Without a writer, WriteFileAtomically does the write.
    const bool written = writer ? writer(path, bytes) : WriteFileAtomically(path, bytes);
    if (!written)
        throw IniWriteError::ForPath(path);
}
