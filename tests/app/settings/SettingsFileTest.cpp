// The settings file as the assistant reads and writes it: defaults, read rules, write order, and the
// bytes that belong to others.
#include "app/settings/SettingsFile.h"
#include "common/PrintQt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exact bytes a save writes when no file exists: each of the 26 keys once, sections in this
// order and separated by a blank line, LF endings, and the path values built from the fixture's
// "/opt/zw/" prefix.
const QByteArray FreshFile = "[Settings]\n"
                             "Power=3\nMode=1\nDepth=1\nPos=2\nSet=1\nanims=1\nsounds=1\npause=3\n"
                             "Duration=30\nTexture=1\n"
                             "\n[Players]\nWhite=Wei\xC3\x9F\nBlack=Schwarz\n"
                             "\n[Paths]\nKonfigurationsassistent=/opt/zw/Konfigurationsassistent\n"
                             "Editor=/opt/zw/Editor\nSet-Editor=/opt/zw/SetEditor\n"
                             "Zugwerk=/opt/zw/Zugwerk\nImage-Browser=/opt/zw/ZG_IMG\n"
                             "\n[Tray]\nZugwerk=1\nEditor=1\nSetEditor=1\nImage_Browser=1\n"
                             "Konfigurationsassistent=1\nRunTray=1\n"
                             "\n[User-Defined]\nWhitesquares=\nBlacksquares=\nFigures=\n";

class SettingsFileTest : public testing::Test {
protected:
    // Each test gets its own QTemporaryDir, so the file starts out missing unless Write creates
    // it.
    QString Path() const { return m_dir.filePath("Zugwerk.ini"); }
    // The second argument is the prefix of the default program paths; the expected values
    // "/opt/zw/Zugwerk" and so on come from it.
    SettingsFile File() const { return SettingsFile(Path(), "/opt/zw/"); }
    void Write(const QByteArray& bytes) const {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read() const {
        QFile f(Path());
        // An unopenable file reads as "<missing>", so a comparison against expected bytes fails
        // visibly instead of matching an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

// With no file on disk, Load must equal Defaults field for field; the explicit checks pin the
// default values themselves.
TEST_F(SettingsFileTest, NoFileGivesTheDefaults) {
    const Settings s = File().Load();
    EXPECT_EQ(s, File().Defaults());
    EXPECT_EQ(s.Power, 3);
    EXPECT_EQ(s.Depth, 1);
    EXPECT_EQ(s.Mode, 1);
    EXPECT_EQ(s.Duration, 30);
    EXPECT_EQ(s.Anims, 1);
    EXPECT_EQ(s.Sounds, 1);
    EXPECT_EQ(s.Pause, 3);
    EXPECT_EQ(s.Pos, 2);
    EXPECT_EQ(s.Set, 1);
    EXPECT_EQ(s.Texture, 1);
    EXPECT_EQ(s.White, QString::fromUtf8("Wei\xC3\x9F"));
    EXPECT_EQ(s.Black, "Schwarz");
    EXPECT_EQ(s.PathZugwerk, "/opt/zw/Zugwerk");
    EXPECT_EQ(s.PathKonfigurationsassistent, "/opt/zw/Konfigurationsassistent");
    EXPECT_EQ(s.PathEditor, "/opt/zw/Editor");
    EXPECT_EQ(s.PathSetEditor, "/opt/zw/SetEditor");
    EXPECT_EQ(s.PathImageBrowser, "/opt/zw/ZG_IMG");
    EXPECT_TRUE(s.TrayZugwerk && s.TrayEditor && s.TraySetEditor && s.TrayImageBrowser &&
                s.TrayKonfigurationsassistent && s.RunTray);
    EXPECT_TRUE(s.Figures.isEmpty() && s.Whitesquares.isEmpty() && s.Blacksquares.isEmpty());
}

TEST_F(SettingsFileTest, SavingDefaultsCreatesAll26KeysInWriteOrder) {
    // Load on a missing file gives the defaults, and saving them must create the file byte for
    // byte as FreshFile.
    File().Save(File().Load());
    EXPECT_EQ(Read(), FreshFile);
    // Saving again changes nothing.
    File().Save(File().Load());
    EXPECT_EQ(Read(), FreshFile);
}

TEST_F(SettingsFileTest, UnreadableFilesGiveTheDefaults) {
    // A directory at the file's path cannot be read as a file, and Load falls back to the defaults
    // instead of failing.
    QDir().mkpath(Path()); // a directory where the file should be
    EXPECT_EQ(File().Load(), File().Defaults());
    // The directory must go before Write can create a file at the same path.
    QDir(Path()).removeRecursively();
    // The explicit length of 25 keeps the embedded NUL bytes that a plain C string would cut off;
    // none of these lines yields a usable key.
    Write(QByteArray("\0\0\xFF\xFE[Settings\nPower\n=\n[]\n\0=\0\n", 25));
    EXPECT_EQ(File().Load(), File().Defaults());
}

// A stored value, how it is read, and how the dialog's selection writes it back.
struct ReadCase {
    const char* name;
    QByteArray content;
    std::function<void(Settings&)> expect; // edits the defaults into the expected result
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// Each case writes its own file, checks Load against the defaults edited by the case, and names
// the test after the case.
class SettingsRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, AppliesTheReadRules) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zugwerk.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().content);
    f.close();
    // The "/p/" prefix differs from the fixture's, but expected values come from this same
    // object's Defaults, so the paths still match.
    SettingsFile file(path, "/p/");
    Settings expected = file.Defaults();
    GetParam().expect(expected);
    EXPECT_EQ(file.Load(), expected);
}

// Numbers may be hex with "0x" or "$" ("$A" gives 10), and a value that does not parse keeps the
// default. A nonzero boolean such as 5 stays true and 0 makes it false. Section and key names
// ignore case. Duration is clamped to 1..120. Figures is only read when Set is 6, and the square
// textures only when Texture is 5. Quotes around a path are removed, and a blank path stays blank.
// A key spelled as in the other section ("SetEditor" vs "Set-Editor") is not recognised.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    testing::Values(
        ReadCase{"hex0x", "[Settings]\nPower=0x4\n", [](Settings& s) { s.Power = 4; }},
        ReadCase{"notANumber", "[Settings]\nPower=abc\n", [](Settings&) {}},
        ReadCase{"hexDollar", "[Settings]\nPower=$A\n", [](Settings& s) { s.Power = 10; }},
        ReadCase{"booleanFive", "[Tray]\nRunTray=5\nEditor=0\n", [](Settings& s) { s.TrayEditor = false; }},
        ReadCase{"namesIgnoreCase", "[settings]\nPOWER=2\n[players]\nwhite=Anna\n",
                 [](Settings& s) { s.Power = 2, s.White = "Anna"; }},
        ReadCase{"durationClampedHigh", "[Settings]\nDuration=500\n", [](Settings& s) { s.Duration = 120; }},
        ReadCase{"durationClampedLow", "[Settings]\nDuration=0\n", [](Settings& s) { s.Duration = 1; }},
        ReadCase{"figuresOnlyForSet6", "[Settings]\nSet=2\n[User-Defined]\nFigures=/f.zgb\n",
                 [](Settings& s) { s.Set = 2; }},
        ReadCase{"figuresForSet6", "[Settings]\nSet=0x6\n[User-Defined]\nFigures=/f.zgb\n",
                 [](Settings& s) { s.Set = 6, s.Figures = "/f.zgb"; }},
        ReadCase{"texturesOnlyForTexture5", "[Settings]\nTexture=4\n[User-Defined]\nWhitesquares=/w\n",
                 [](Settings& s) { s.Texture = 4; }},
        ReadCase{"texturesForTexture5",
                 "[Settings]\nTexture=5\n[User-Defined]\nWhitesquares=/w.bmp\nBlacksquares=/b.bmp\n",
                 [](Settings& s) { s.Texture = 5, s.Whitesquares = "/w.bmp", s.Blacksquares = "/b.bmp"; }},
        ReadCase{"pathsQuotedAndBlank", "[Paths]\nEditor=\"/a b/Editor.exe\"\nZugwerk=\n",
                 [](Settings& s) { s.PathEditor = "/a b/Editor.exe", s.PathZugwerk = ""; }},
        ReadCase{"sectionKeyNamesDiffer", "[Paths]\nSetEditor=/x\n[Tray]\nSet-Editor=0\n", [](Settings&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// stored is the number in the file, itemCount the number of dialog items, and the two indexes are
// what a radio group and a list select, with -1 meaning none.
struct ChoiceCase {
    int stored;
    int itemCount;
    int radioIndex;
    int listIndex;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.stored << " of " << c.itemCount; }
};

class ChoiceEncoding : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceEncoding, MapsStoredNumbersToItemsAndBack) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(RadioIndexOf(c.stored, c.itemCount), c.radioIndex);
    EXPECT_EQ(ListIndexOf(c.stored, c.itemCount), c.listIndex);
    const int radioWritten = StoredChoiceOf(c.radioIndex);
    // StoredChoiceOf turns index i back into i+1 and -1 into 0, so a value outside the range is
    // not written back as it was stored.
    EXPECT_EQ(radioWritten, c.radioIndex < 0 ? 0 : c.radioIndex + 1);
}

// "Mode" 7 selects the last of two items and is written back as 2; 0 or less selects none, written as 0.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceEncoding,
                         testing::Values(ChoiceCase{1, 2, 0, 0}, ChoiceCase{2, 2, 1, 1},
                                         ChoiceCase{7, 2, 1, -1}, ChoiceCase{0, 2, -1, -1},
                                         ChoiceCase{-1, 6, -1, -1}, ChoiceCase{6, 6, 5, 5},
                                         ChoiceCase{5, 5, 4, 4}, ChoiceCase{6, 5, 4, -1}));

TEST_F(SettingsFileTest, OutOfRangeChoicesWriteBackAsTheDialogShowsThem) {
    // Mode=7 clamps to the second of two radios and becomes 2, Power=-1 and anims=0 select nothing
    // and become 0, and Set=9 matches no list item and becomes 0. The Tray value 5 is read as true
    // and written as 1.
    Write("[Settings]\nMode=7\nPower=-1\nanims=0\nSet=9\n[Tray]\nZugwerk=5\n");
    Settings s = File().Load();
    s.Mode = StoredChoiceOf(RadioIndexOf(s.Mode, Choices::Mode));
    s.Power = StoredChoiceOf(RadioIndexOf(s.Power, Choices::Power));
    s.Anims = StoredChoiceOf(RadioIndexOf(s.Anims, Choices::Anims));
    s.Set = StoredChoiceOf(ListIndexOf(s.Set, Choices::Set));
    File().Save(s);
    const QByteArray out = Read();
    // Keys already in the file keep their order, and the missing ones (Depth onward) follow in
    // write order.
    EXPECT_TRUE(out.startsWith("[Settings]\nMode=2\nPower=0\nanims=0\nSet=0\nDepth=1\n")) << out.constData();
    EXPECT_TRUE(out.contains("[Tray]\nZugwerk=1\n")) << out.constData();
}

TEST_F(SettingsFileTest, SaveKeepsCommentsForeignKeysAndLineEndings) {
    // A comment line, a foreign key (EngineHash), a foreign section and CRLF endings must all
    // survive a save.
    const QByteArray before = "; Zugwerk suite\r\n[Settings]\r\nPower=5\r\nEngineHash=64\r\n\r\n"
                              "[Editor]\r\nLastFile=C:\\x.pgn\r\n";
    Write(before);
    Settings s = File().Load();
    EXPECT_EQ(s.Power, 5);
    s.Power = 2;
    File().Save(s);
    const QByteArray out = Read();
    // Power is rewritten in place, and Mode is appended after the foreign key, at the end of its
    // section.
    EXPECT_TRUE(out.startsWith("; Zugwerk suite\r\n[Settings]\r\nPower=2\r\nEngineHash=64\r\nMode=1\r\n"))
        << out.constData();
    // The new [Players] section goes after the foreign [Editor] section, separated by a blank CRLF
    // line.
    EXPECT_TRUE(out.contains("Texture=1\r\n\r\n[Editor]\r\nLastFile=C:\\x.pgn\r\n\r\n[Players]\r\n"));
    // After every CRLF is removed, no LF may remain, so each line written, new ones included, uses
    // the file's CRLF.
    EXPECT_FALSE(QByteArray(out).replace("\r\n", "").contains('\n'));
}

TEST_F(SettingsFileTest, SaveReadsTheFileAgainFirst) {
    // The file changes between Load and Save, and Save must merge with what is on disk then, not
    // with what Load saw.
    Write("[Settings]\nPower=1\n");
    const Settings s = File().Load();
    Write("[Settings]\nPower=1\nOther=7\n[Engine]\nThreads=2\n");
    File().Save(s);
    const QByteArray out = Read();
    EXPECT_TRUE(out.contains("Other=7\n")) << out.constData();
    EXPECT_TRUE(out.contains("[Engine]\nThreads=2\n")) << out.constData();
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileAndNamesIt) {
    const QByteArray before = "[Settings]\nPower=5\n; mine\n";
    Write(before);
    SettingsFile file = File();
    QByteArray attempted;
    // The replacement writer records the bytes it was given and reports failure, so Save throws
    // without the real file being touched.
    file.SetWriter([&](const QString&, const QByteArray& bytes) {
        attempted = bytes;
        return false;
    });
    Settings s = file.Load();
    s.Power = 1;
    try {
        file.Save(s);
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.Message(), "nach " + Path() + " kann nicht geschrieben werden");
    }
    // The captured bytes show that Save had built the new content before the write failed.
    EXPECT_TRUE(attempted.startsWith("[Settings]\nPower=1\n"));
    EXPECT_EQ(Read(), before);
}

TEST(SettingsFileSave, AFolderThatCannotBeWrittenRaisesTheMessage) {
    // No directory can be created under /proc/self, so Load finds nothing and Save can write
    // neither the folder nor the file.
    const QString path = "/proc/self/zugwerk/Zugwerk.ini";
    SettingsFile file(path, "/p/");
    EXPECT_EQ(file.Load(), file.Defaults());
    try {
        file.Save(file.Load());
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.Message(), "nach /proc/self/zugwerk/Zugwerk.ini kann nicht geschrieben werden");
    }
}

TEST_F(SettingsFileTest, Windows1252FilesStayWindows1252) {
    // The bytes above 0x7F are single Windows-1252 characters, and Load turns them into the same
    // strings as the UTF-8 literals below.
    const QByteArray before = "[Players]\r\nWhite=Wei\xDF\r\nBlack=J\xFCrgen\r\n";
    Write(before);
    const Settings s = File().Load();
    EXPECT_EQ(s.White, QString::fromUtf8("Wei\xC3\x9F"));
    EXPECT_EQ(s.Black, QString::fromUtf8("J\xC3\xBCrgen"));
    File().Save(s);
    const QByteArray out = Read();
    // The original player lines, less their final line ending, appear unchanged in the output, so
    // the file was not re-encoded.
    EXPECT_TRUE(out.contains(before.mid(0, before.size() - 2))) << out.constData();
    EXPECT_EQ(File().Load(), s);
}

TEST_F(SettingsFileTest, ANameOutsideWindows1252TurnsTheFileIntoUtf8) {
    // Black gets a name that Windows-1252 cannot hold, so the whole file, including the comment
    // line's single high byte, must be rewritten as UTF-8.
    Write("; \xA9 Zugwerk\r\n[Players]\r\nWhite=Wei\xDF\r\nBlack=J\xFCrgen\r\n");
    Settings s = File().Load();
    s.Black = QString::fromUtf8("\xC5\x81ukasz"); // Łukasz
    File().Save(s);
    const QByteArray out = Read();
    EXPECT_TRUE(
        out.startsWith("; \xC2\xA9 Zugwerk\r\n[Players]\r\nWhite=Wei\xC3\x9F\r\nBlack=\xC5\x81ukasz\r\n"))
        << out.constData();
    EXPECT_EQ(File().Load(), s);
}

// The Windows profile functions write UTF-16LE with a byte-order mark; such a file was once read as
// defaults and then had 8-bit text appended.
TEST_F(SettingsFileTest, Utf16FilesAreReadAndStayUtf16) {
    // Both byte orders are tried, each introduced by its byte-order mark.
    for (const bool bigEndian : {false, true}) {
        const QString text = QString::fromUtf8(
            "; \xE2\x82\xAC\r\n[Settings]\r\nPower=5\r\n[Players]\r\nBlack=\xC5\x81ukasz\r\n");
        QByteArray before = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const QChar c : text) {
            // All characters in text are in the Basic Multilingual Plane, so each QChar is one
            // code unit, split into two bytes in the chosen order.
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            before.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
        }
        Write(before);
        Settings s = File().Load();
        EXPECT_EQ(s.Power, 5);
        EXPECT_EQ(s.Black, QString::fromUtf8("\xC5\x81ukasz"));
        s.Power = 2;
        s.White = QString::fromUtf8("\xE5\xBC\xA0"); // 张
        File().Save(s);
        const QByteArray after = Read();
        EXPECT_TRUE(after.startsWith(
            before.left(before.indexOf(bigEndian ? QByteArray("\0005", 2) : QByteArray("5\0", 2)))));
        // An odd size would mean bytes were written outside whole UTF-16 code units.
        EXPECT_EQ(after.size() % 2, 0);
        EXPECT_EQ(File().Load(), s);
        EXPECT_FALSE(after.contains("Power=2")); // no 8-bit text in between
    }
}

TEST(SettingsFilePlace, FollowsXdgConfigHome) {
    // The old value is saved first, since the test changes the process environment for every test
    // that runs after it.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/zw-config");
    EXPECT_EQ(SettingsFile::DefaultPath(), "/tmp/zw-config/Zugwerk.ini");
    // A relative XDG_CONFIG_HOME is ignored just as an unset one is, and the path falls back to
    // ~/.config.
    qputenv("XDG_CONFIG_HOME", "relative/dir");
    EXPECT_EQ(SettingsFile::DefaultPath(), QDir::homePath() + "/.config/Zugwerk.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::DefaultPath(), QDir::homePath() + "/.config/Zugwerk.ini");
    // isNull separates unset from set-but-empty, so the variable is only restored if it existed
    // before.
    if (!old.isNull())
        qputenv("XDG_CONFIG_HOME", old);
}

} // namespace
