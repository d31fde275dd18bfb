// An INI file read and edited the way the Windows profile functions treat it, so that files shared with
// the suite's other programs keep everything this program does not own.
#pragma once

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
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

class IniFile {
public:
    enum class Encoding { Utf8, Windows1252 };

    // Writes bytes to path so that the file is either the old one or the complete new one; on failure
    // returns false and leaves the old file as it was. Replaceable so tests can make writing fail.
    using Writer = std::function<bool(const QString& path, const QByteArray& bytes)>;

    IniFile() = default;

    // Reads the file at path. A file that is missing, not a regular file or unreadable gives an empty file.
    // Returns whether the file was read.
    bool Load(const QString& path);
    // Takes bytes as the file's content: UTF-8 when they are valid UTF-8, otherwise Windows-1252.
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
    // file's encoding cannot hold turns the whole file into UTF-8.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Writes the content to path (a symbolic link's target is replaced, the link stays), creating a
    // missing folder. Throws IniWriteError "nach <path> kann nicht geschrieben werden" on failure.
    void Save(const QString& path, const Writer& writer = {}) const;

    // The default writer: a flushed temporary file in the target's folder renamed over the target.
    static bool WriteAtomically(const QString& path, const QByteArray& bytes);

    // The integer a profile value stands for, if any.
    static bool ParseInteger(const QString& text, int& value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray text; // without the line break
        QByteArray eol;  // "\n", "\r\n" or empty for a last line without one
        LineKind kind = LineKind::Other;
        QString name;             // section or key name, trimmed
        qsizetype valueStart = 0; // key lines: where the value's bytes begin
    };

    QString Decode(QByteArrayView bytes) const;
    void Classify(Line& line, bool first) const;
    // Index of the first section header with that name, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key line in the section starting at sectionIndex, or -1.
    qsizetype FindKey(qsizetype sectionIndex, const QString& key) const;
    qsizetype FindKey(const QString& section, const QString& key) const;
    QByteArray Encode(const QString& text);
    QByteArray LineBreak() const;

    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
};
