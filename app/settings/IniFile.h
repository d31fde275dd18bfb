// An INI file read and edited the way the Windows profile functions treat it, so that files shared with
// the suite's other programs keep everything this program does not own.
#pragma once

#include "app/settings/RegularFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

// Raised when a file cannot be written; the text names the file.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    // "nach <path> kann nicht geschrieben werden"
    static IniWriteError ForPath(const QString& path);
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

class IniFile {
public:
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

    // A settings file never comes near this; a larger one is treated as unreadable rather than risk
    // running out of memory.
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

    // Writes bytes to path so that the file is either the old one or the complete new one; on failure
    // returns false and leaves the old file as it was. Replaceable so tests can make writing fail.
    using Writer = std::function<bool(const QString& path, const QByteArray& bytes)>;

    IniFile() = default;

    // Reads the file at path. A file that is missing, not a regular file, unreadable or larger than
    // MaxFileBytes gives an empty file; the status says which.
    FileReadStatus Load(const QString& path);
    // Takes bytes as the file's content, decided by the bytes as a whole: a UTF-16 byte-order mark (LE or
    // BE) gives UTF-16; otherwise UTF-8 when the bytes after an optional UTF-8 byte-order mark are valid
    // UTF-8, and Windows-1252 when not. The byte-order mark is kept. Time and memory are linear in size.
    void SetContent(const QByteArray& bytes);
    // The content as it would be written.
    QByteArray Content() const;
    Encoding FileEncoding() const { return m_encoding; }

    // Reading, by section and key (names without regard to case, the first of duplicates winning).
    // Strings: blanks around the value dropped, one pair of enclosing quotes dropped, at most 2047
    // characters. Integers: decimal, "$hex", or "0xhex" when longer than two characters; anything
    // else gives the default. Booleans: an integer, anything but 0 being true.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool HasKey(const QString& section, const QString& key) const;

    // Writing replaces the value of an existing key in place, adds a new key at the end of its section
    // and a new section at the end of the file; every other line stays byte for byte. A value that the
    // file's encoding cannot hold turns the whole file into UTF-8 (UTF-16 holds every value).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Writes the content to path with WriteFileAtomically (RegularFile.h): a symbolic link's target is
    // replaced and the link stays, a missing folder is created, anything but a regular file is left alone.
    // The writer, when given, replaces that step. Throws IniWriteError "nach <path> kann nicht geschrieben
    // werden" on failure, the old file unchanged.
    void Save(const QString& path, const Writer& writer = {}) const;

    // The integer a profile value stands for, if any.
    static bool ParseInteger(const QString& text, int& value);

private:
    // Lines are held in the file's own encoding (UTF-16 as generalised UTF-8, see TextEncoding.h). Runs
    // of lines that are neither section headers nor keys (blank lines, comments) are held as one Line, so
    // a file of millions of blank lines costs no more than its bytes.
    enum class LineKind : quint8 { Other, Section, Key };
    // A line's text lies in m_body until it is changed, then in m_owned; offsets are within the text.
    struct Line {
        qsizetype begin = 0;  // in m_body
        qsizetype length = 0; // the text, without the (last) line break
        qsizetype nameBegin = 0, nameLength = 0;
        qsizetype valueStart = 0; // key lines: where the value's bytes begin
        qint32 own = -1;          // index in m_owned once the text was changed
        quint8 eol = 0;           // length of the line break: 0 (last line), 1 ("\n") or 2 ("\r\n")
        LineKind kind = LineKind::Other;
        bool nameIsAscii = true;
    };

    bool IsUtf16() const { return m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE; }
    QByteArrayView Text(const Line& line) const;
    static const QByteArray& Eol(const Line& line);
    void SetText(Line& line, QByteArray text);
    Line NewLine(QByteArray text, const QByteArray& eol);
    QString Decode(QByteArrayView bytes) const;
    void Classify(Line& line) const;
    // Whether the line's name equals wanted, without regard to case.
    bool NameIs(const Line& line, const QString& wanted, bool wantedIsAscii) const;
    // True when the file's last line holds more than blanks.
    bool LastLineHasText() const;
    // Index of the first section header with that name, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key line in the section starting at sectionIndex, or -1.
    qsizetype FindKey(qsizetype sectionIndex, const QString& key) const;
    qsizetype FindKey(const QString& section, const QString& key) const;
    QByteArray Encode(const QString& text);
    // The file's first line break, "\n" in a file without one.
    QByteArray LineBreak() const;

    std::vector<Line> m_lines;
    QByteArray m_body;               // the file as read (without byte-order mark; UTF-16 as WTF-8)
    std::vector<QByteArray> m_owned; // texts of changed and new lines
    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_byteOrderMark; // as found, written back unchanged
    QByteArray m_oddByte;       // a UTF-16 file's odd last byte, written back unchanged
};
