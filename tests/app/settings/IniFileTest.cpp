// Profile semantics of IniFile: what a read returns, what a write changes, and that nothing else moves.
#include "app/settings/IniFile.h"
#include "common/PrintQt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// text (UTF-8) as UTF-16 with its byte-order mark.
QByteArray Utf16(const char* text, bool bigEndian) {
    // The mark comes first: FF FE marks little-endian and FE FF big-endian, so the result is a
    // complete UTF-16 file that IniFile can detect on its own.
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Iterating a QString gives UTF-16 code units, so a character above U+FFFF comes out as two
    // surrogate units, each written as its own pair of bytes.
    for (const QChar c : QString::fromUtf8(text)) {
        // For U+00DF, hi is 0x00 and lo is 0xDF, so little-endian order writes DF 00 and
        // big-endian order writes 00 DF.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}
QByteArray Utf16Le(const char* text) {
    return Utf16(text, false);
}
QByteArray Utf16Be(const char* text) {
    return Utf16(text, true);
}

// Builds an IniFile from bytes in memory only, so these tests never touch the disk.
IniFile FromBytes(const QByteArray& bytes) {
    IniFile ini;
    ini.SetContent(bytes);
    return ini;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields a visible marker, so it never compares equal to an
    // expected empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion here leaves only this helper, not the calling test, so the test goes on
    // after a failed write.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// ---- strings ----

struct StringCase {
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    QString expected;
    // Lets gtest print the case name instead of dumping the whole struct when a case fails.
    friend void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }
};

class IniReadString : public testing::TestWithParam<StringCase> {};

TEST_P(IniReadString, ReadsLikeTheProfileFunctions) {
    const StringCase& c = GetParam();
    // The default "<default>" differs from every expected value, so a missing key can be told
    // apart from an empty value (see emptyValue).
    EXPECT_EQ(FromBytes(c.content).ReadString(c.section, c.key, "<default>"), c.expected);
}

// The case names become test names, so each must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadString,
    testing::Values(
        StringCase{"plain", "[A]\nk=v\n", "A", "k", "v"},
        StringCase{"namesIgnoreCase", "[sEtTiNgS]\nPOWER=4\n", "Settings", "power", "4"},
        StringCase{"blanksAroundNamesAndValue", "  [ A ]  \n\t k \t=  v w  \n", "A", "k", "v w"},
        StringCase{"doubleQuotesDropped", "[A]\nk=\"  v  \"\n", "A", "k", "  v  "},
        StringCase{"singleQuotesDropped", "[A]\nk='v'\n", "A", "k", "v"},
        StringCase{"unmatchedQuotesKept", "[A]\nk=\"v'\n", "A", "k", "\"v'"},
        StringCase{"loneQuoteKept", "[A]\nk=\"\n", "A", "k", "\""},
        StringCase{"firstDuplicateKeyWins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        StringCase{"firstDuplicateSectionWins", "[A]\nx=1\n[B]\nk=b\n[a]\nk=2\n", "A", "k", "<default>"},
        StringCase{"keyInOtherSectionIgnored", "[B]\nk=1\n[A]\nj=2\n", "A", "k", "<default>"},
        StringCase{"keyBeforeAnySection", "k=1\n[A]\n", "A", "k", "<default>"},
        StringCase{"missingBracketIsNoHeader", "[A]\n[B\nk=1\n", "A", "k", "1"},
        StringCase{"keyWithoutEquals", "[A]\nk\n", "A", "k", "<default>"},
        StringCase{"emptyKeyName", "[A]\n=x\nk=1\n", "A", "k", "1"},
        StringCase{"emptyValue", "[A]\nk=\n", "A", "k", ""},
        StringCase{"commentNotAKey", "[A]\n;k=1\n", "A", "k", "<default>"},
        StringCase{"equalsInValue", "[A]\nk=a=b\n", "A", "k", "a=b"},
        StringCase{"crlf", "[A]\r\nk=v\r\n", "A", "k", "v"},
        StringCase{"noFinalLineBreak", "[A]\nk=v", "A", "k", "v"},
        StringCase{"nulBytesSurvive", QByteArray("[A]\nk=a\0b\n", 10), "A", "k",
                   QString("a") + QChar(0) + "b"},
        StringCase{"utf8BomBeforeFirstHeader", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
        StringCase{"utf8Value", "[A]\nk=Wei\xC3\x9F\n", "A", "k", QString::fromUtf8("Wei\xC3\x9F")},
        StringCase{"windows1252Value", "[A]\nk=Wei\xDF\n", "A", "k", QString::fromUtf8("Wei\xC3\x9F")},
        StringCase{"windows1252EuroSign", "[A]\nk=\x80\n", "A", "k", QString(QChar(0x20AC))},
        StringCase{"byteOrderMarkInsideANameStays",
                   "[A]\n[\xEF\xBB\xBF"
                   "B]\nk=1\n",
                   "B", "k", "<default>"},
        StringCase{"utf8BomThenWindows1252", "\xEF\xBB\xBF[A]\nk=Wei\xDF\n", "A", "k",
                   QString::fromUtf8("Wei\xC3\x9F")},
        StringCase{"utf16le", Utf16Le("[A]\r\nk=Wei\xC3\x9F \xF0\x9F\x98\x80\r\n"), "A", "k",
                   QString::fromUtf8("Wei\xC3\x9F \xF0\x9F\x98\x80")},
        StringCase{"utf16be", Utf16Be("; c\n[A]\nk=\xC5\x81\n"), "A", "k", QString::fromUtf8("\xC5\x81")}),
    [](const auto& info) { return std::string(info.param.name); });

// A 5000-character value reads back as its first 2047 characters.
TEST(IniFile, StringsAreCutAt2047Characters) {
    const QByteArray longValue(5000, 'x');
    const IniFile ini = FromBytes("[A]\nk=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), QString(2047, 'x'));
}

TEST(IniFile, AMegabyteLineReadsAndSurvives) {
    // The key line after the 3,000,000-byte line must still be found, so the reader must not cut
    // or drop long lines.
    QByteArray content = "[A]\nbig=" + QByteArray(3'000'000, 'y') + "\nk=1\n";
    IniFile ini = FromBytes(content);
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    ini.WriteInteger("A", "k", 2);
    // "k=1" occurs only once in the content, since the long value is all 'y', so this replace is
    // exactly the one change the write may make.
    content.replace("k=1", "k=2");
    EXPECT_EQ(ini.Content(), content);
}

// ---- integers and booleans ----

struct IntCase {
    const char* value;
    int expected; // with default 3
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << c.value; }
};

class IniReadInteger : public testing::TestWithParam<IntCase> {};

TEST_P(IniReadInteger, ParsesOrFallsBack) {
    const IniFile ini = FromBytes(QByteArray("[S]\nk=") + GetParam().value + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", 3), GetParam().expected) << GetParam().value;
}

// Hex takes a "0x"/"0X" or "$" prefix with at least one digit. Values must fit 32 bits:
// "$FFFFFFFF" wraps to -1, while "2147483648" and "$100000000" fall back to 3. Blanks and quotes
// are stripped first, and any trailing junk such as "12abc" or "1.5" means the default.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadInteger,
                         testing::Values(IntCase{"4", 4}, IntCase{"0x4", 4}, IntCase{"0X1f", 31},
                                         IntCase{"0x", 3}, IntCase{"$A", 10}, IntCase{"$", 3},
                                         IntCase{"abc", 3}, IntCase{"12abc", 3}, IntCase{"", 3},
                                         IntCase{" 7 ", 7}, IntCase{"-1", -1}, IntCase{"+5", 5},
                                         IntCase{"\"6\"", 6}, IntCase{"2147483647", 2147483647},
                                         IntCase{"2147483648", 3}, IntCase{"99999999999", 3},
                                         IntCase{"$FFFFFFFF", -1}, IntCase{"$100000000", 3},
                                         IntCase{"1.5", 3}, IntCase{"0x4g", 3}));

struct BoolCase {
    const char* content;
    bool defaultValue;
    bool expected;
    friend void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.content; }
};

class IniReadBool : public testing::TestWithParam<BoolCase> {};

TEST_P(IniReadBool, AnyNonZeroIntegerIsTrue) {
    // Text such as "true" is not an integer, so it yields the default; with empty content the
    // default comes back too.
    EXPECT_EQ(FromBytes(GetParam().content).ReadBool("T", "b", GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniReadBool,
                         testing::Values(BoolCase{"[T]\nb=5\n", false, true},
                                         BoolCase{"[T]\nb=0\n", true, false},
                                         BoolCase{"[T]\nb=-1\n", false, true},
                                         BoolCase{"[T]\nb=abc\n", true, true},
                                         BoolCase{"[T]\nb=abc\n", false, false},
                                         BoolCase{"[T]\nb=true\n", false, false}, BoolCase{"", true, true}));

// ---- writing ----

struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, EditsInPlaceAndKeepsEveryOtherByte) {
    const WriteCase& c = GetParam();
    IniFile ini = FromBytes(c.before);
    // The value goes in as UTF-8 text so the cases can test how characters outside ASCII are
    // encoded back into the file.
    ini.WriteString(c.section, c.key, QString::fromUtf8(c.value));
    // The write is judged by exact bytes, so any change outside the edited line fails the case.
    EXPECT_EQ(ini.Content(), c.after);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), QString::fromUtf8(c.value));
}

// New keys go after the section's last key line and before any blank or comment lines. A new
// section gets a blank line before it. Line breaks copy the file's own style. A Windows-1252 file
// stays so while every character fits, and is re-encoded as UTF-8 as a whole once one does not (Ł
// turns the comment's 0x80 into E2 82 AC). A UTF-8 byte-order mark is kept either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        WriteCase{"newFile", "", "A", "k", "v", "[A]\nk=v\n"},
        WriteCase{"replaceInPlace", "; c\n[A]\nx=1\nk=old\ny=2\n", "a", "K", "new",
                  "; c\n[A]\nx=1\nk=new\ny=2\n"},
        WriteCase{"keepsNameSpellingAndBlanks", "[A]\n  Key =  old  \n", "A", "key", "v",
                  "[A]\n  Key =  v\n"},
        WriteCase{"newKeyAfterLastKeyOfSection", "[A]\nx=1\n\n; next\n[B]\ny=2\n", "A", "k", "v",
                  "[A]\nx=1\nk=v\n\n; next\n[B]\ny=2\n"},
        WriteCase{"newKeyInEmptySection", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        WriteCase{"newSectionAtEndWithGap", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"crlfKept", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"crlfReplace", "[A]\r\nk=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n"},
        WriteCase{"lastLineWithoutBreak", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        WriteCase{"firstDuplicateEdited", "[A]\nk=1\nk=2\n[a]\nk=3\n", "A", "k", "9",
                  "[A]\nk=9\nk=2\n[a]\nk=3\n"},
        WriteCase{"keyWithoutEqualsLeftAlone", "[A]\nk\n", "A", "k", "v", "[A]\nk=v\nk\n"},
        WriteCase{"utf8Kept", "[A]\nn=Wei\xC3\x9F\n", "A", "k", "\xC3\x9F",
                  "[A]\nn=Wei\xC3\x9F\nk=\xC3\x9F\n"},
        WriteCase{"windows1252Kept", "[A]\nn=Wei\xDF\n", "A", "k", "\xC3\x9F", "[A]\nn=Wei\xDF\nk=\xDF\n"},
        WriteCase{"windows1252BecomesUtf8", "; \x80\n[A]\nn=Wei\xDF\n", "A", "k", "\xC5\x81", // Ł
                  "; \xE2\x82\xAC\n[A]\nn=Wei\xC3\x9F\nk=\xC5\x81\n"},
        WriteCase{"utf8BomWindows1252Kept", "\xEF\xBB\xBF[A]\nk=1\n; \xDF\n", "A", "k", "\xC3\x9F",
                  "\xEF\xBB\xBF[A]\nk=\xDF\n; \xDF\n"},
        WriteCase{"utf8BomWindows1252BecomesUtf8", "\xEF\xBB\xBF[A]\nk=1\n; \xDF\n", "A", "k", "\xC5\x81",
                  "\xEF\xBB\xBF[A]\nk=\xC5\x81\n; \xC3\x9F\n"},
        WriteCase{"utf16leNewSection", Utf16Le("[A]\r\nx=1\r\n"), "B", "k", "\xC5\x81",
                  Utf16Le("[A]\r\nx=1\r\n\r\n[B]\r\nk=\xC5\x81\r\n")},
        WriteCase{"utf16beReplace", Utf16Be("[A]\nk=1\n; \xC3\x9F\n"), "A", "k", "\xE2\x82\xAC",
                  Utf16Be("[A]\nk=\xE2\x82\xAC\n; \xC3\x9F\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, LineBreaksInAValueCannotForgeKeys) {
    IniFile ini = FromBytes("[A]\nk=1\n");
    // Each CR and each LF in the value becomes a space, so "\r\n" turns into two spaces and no new
    // line, header or key can appear.
    ini.WriteString("A", "k", "x\n[Tray]\r\nRunTray=0");
    EXPECT_EQ(ini.ReadString("Tray", "RunTray", "<none>"), "<none>");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "x [Tray]  RunTray=0");
}

TEST(IniFile, UnpairedSurrogatesAndAnOddByteOfUtf16Survive) {
    QByteArray bytes = Utf16Le("; x\n[A]\nk=1\n");
    // Offset 4 is just after the mark and the ';' unit; bytes 00 D8 read little-endian give
    // 0xD800, a high surrogate with no partner.
    bytes.insert(4, QByteArray("\x00\xD8", 2)); // a high surrogate with no partner, in the comment
    bytes.append('\x7F');                       // an odd last byte
    IniFile ini = FromBytes(bytes);
    // An untouched file must come back unchanged, including the broken unit and the odd byte.
    EXPECT_EQ(ini.Content(), bytes);
    ini.WriteString("A", "k", "2");
    QByteArray expected = bytes;
    // In little-endian order the value '1' is the bytes 31 00; only its first byte becomes '2', so
    // nothing else may move.
    expected.replace(expected.indexOf(QByteArray("1\0", 2)), 1, "2");
    EXPECT_EQ(ini.Content(), expected);
}

TEST(IniFile, EncodingFollowsTheBytes) {
    // A byte-order mark decides UTF-16. Without one, bytes that are valid UTF-8 mean UTF-8 and
    // anything else means Windows-1252. A UTF-8 mark does not force UTF-8 if the bytes after it
    // are invalid.
    EXPECT_EQ(FromBytes(Utf16Le("[A]")).FileEncoding(), IniFile::Encoding::Utf16LE);
    EXPECT_EQ(FromBytes(Utf16Be("[A]")).FileEncoding(), IniFile::Encoding::Utf16BE);
    EXPECT_EQ(FromBytes("\xEF\xBB\xBF[A]\xC3\x9F").FileEncoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(FromBytes("\xEF\xBB\xBF[A]\xDF").FileEncoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(FromBytes("[A]\nk=Wei\xC3\x9F\n").FileEncoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(FromBytes("[A]\nk=Wei\xDF\n").FileEncoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(FromBytes("\xC0\x80").FileEncoding(), IniFile::Encoding::Windows1252);     // overlong
    EXPECT_EQ(FromBytes("\xED\xA0\x80").FileEncoding(), IniFile::Encoding::Windows1252); // surrogate
    EXPECT_EQ(FromBytes("\xE2\x82").FileEncoding(), IniFile::Encoding::Windows1252);     // cut short
}

TEST(IniFile, AnyBytesRoundTripThroughAWrite) {
    QByteArray garbage;
    // A fixed seed makes the same 20000 bytes on every run, so a failure can be reproduced.
    quint32 state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        // Only the top byte of each state is used as the next byte.
        garbage.append(char(state >> 24));
    }
    IniFile ini = FromBytes(garbage);
    ini.WriteString("Zugwerk-Test", "k", QString::fromUtf8("Wei\xC3\x9F"));
    // Whatever the garbage holds, the write may only add after it; no existing byte may change.
    EXPECT_TRUE(ini.Content().startsWith(garbage));
}

// ---- saving ----

TEST(IniFile, OnlyRegularFilesAreRead) {
    IniFile ini;
    // Content is set first so the next check can show that a failed Load leaves it empty.
    ini.SetContent("[A]\nk=1\n");
    // A device counts as not regular, and so does a directory, while a path that does not exist
    // counts as missing.
    EXPECT_EQ(ini.Load("/dev/zero"), FileReadStatus::NotRegular);
    EXPECT_EQ(ini.Content(), "");
    QTemporaryDir dir;
    EXPECT_EQ(ini.Load(dir.path()), FileReadStatus::NotRegular);
    EXPECT_EQ(ini.Load(dir.filePath("missing.ini")), FileReadStatus::Missing);
    // A FIFO without a writer would block an open for reading: it is never opened.
    const QString fifo = dir.filePath("fifo");
    // mkfifo returns 0 on success; without the FIFO the check below would test nothing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ini.Load(fifo), FileReadStatus::NotRegular);
    const QString file = dir.filePath("a.ini");
    WriteAll(file, "[A]\nk=1\n");
    EXPECT_EQ(ini.Load(file), FileReadStatus::Read);
    EXPECT_EQ(ini.Content(), "[A]\nk=1\n");
}

TEST(IniFile, MillionsOfBlankLinesAndKeysKeepEveryByte) {
    // Two million blank lines come before the section, so the reader and the writer must handle
    // huge line counts.
    QByteArray content = "; c\r\n" + QByteArray(2'000'000, '\n') + "[A]\r\n";
    for (int i = 0; i < 100'000; ++i)
        content += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n\n";
    IniFile ini = FromBytes(content);
    EXPECT_EQ(ini.ReadInteger("A", "k99999", 0), 99999);
    ini.WriteInteger("B", "x", 1);
    // The new lines use CRLF like the first line, although most lines end in LF. No blank line is
    // added before the header because the content already ends in one.
    EXPECT_EQ(ini.Content(), content + "[B]\r\nx=1\r\n");
}

TEST(IniFileSave, CreatesTheMissingFolder) {
    QTemporaryDir dir;
    // Neither "a" nor "b" exists yet, so Save must create both folders.
    const QString path = dir.filePath("a/b/Zugwerk.ini");
    IniFile ini;
    ini.WriteInteger("A", "k", 1);
    // This file never called Load, so a fresh IniFile can be written and saved from scratch.
    ini.Save(path);
    EXPECT_EQ(ReadAll(path), "[A]\nk=1\n");
}

TEST(IniFileSave, ReplacesTheTargetOfASymbolicLink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("real/Zugwerk.ini");
    const QString link = dir.filePath("Zugwerk.ini");
    QDir().mkpath(dir.filePath("real"));
    WriteAll(target, "[A]\nk=1\n");
    ASSERT_TRUE(QFile::link(target, link));
    IniFile ini;
    ini.Load(link);
    ini.WriteInteger("A", "k", 2);
    // Saving through the link must write the file it points to, not replace the link.
    ini.Save(link);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "[A]\nk=2\n");
    // The top folder must hold only the link; "real" is a folder, so it is not counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
              1); // no leftovers
}

TEST(IniFileSave, AFailureNamesTheFile) {
    // No folder can be created under /proc, so the save is certain to fail.
    const QString path = "/proc/zugwerk-no-such-folder/Zugwerk.ini";
    IniFile ini;
    ini.WriteInteger("A", "k", 1);
    try {
        ini.Save(path);
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        // The message must contain the full path that was passed in.
        EXPECT_EQ(e.Message(), "nach " + path + " kann nicht geschrieben werden");
    }
}

TEST(IniFileSave, ADirectoryInThePlaceOfTheFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zugwerk.ini");
    QDir().mkpath(path + "/inside");
    IniFile ini;
    // A directory at the path loads as not regular, and the save then raises the error instead of
    // removing the directory or anything inside it.
    EXPECT_EQ(ini.Load(path), FileReadStatus::NotRegular);
    ini.WriteInteger("A", "k", 1);
    EXPECT_THROW(ini.Save(path), IniWriteError);
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
}

} // namespace
