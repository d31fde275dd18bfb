// A deterministic mutation loop over the settings file reader and writer. For every mutated file: reading
// never crashes, writing the 26 keys keeps every other line byte for byte (a key of ours only changes its
// value), and the keys read back as written.
//
// Runs for ZW_FUZZ_SECONDS seconds (default 3; longer by hand) from seed ZW_FUZZ_SEED (default 1).
#include "app/settings/SettingsFile.h"
#include "common/PrintQt.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Values no mutation produces, so the saved file shows where each of them went.
const QByteArray Marker = "#zw-fuzz#";

Settings MarkedSettings() {
    Settings s;
    s.Power = s.Depth = s.Mode = s.Duration = s.Anims = s.Sounds = s.Pause = s.Pos = s.Set = s.Texture = 6;
    s.Set = 6;
    s.Texture = 5;
    int n = 0;
    for (QString* text :
         {&s.White, &s.Black, &s.PathZugwerk, &s.PathKonfigurationsassistent, &s.PathEditor, &s.PathSetEditor,
          &s.PathImageBrowser, &s.Figures, &s.Whitesquares, &s.Blacksquares})
        *text = QString::fromLatin1(Marker) + QString::number(n++);
    s.TrayEditor = false;
    return s;
}

// The byte-order mark a file starts with, if any.
QByteArray ByteOrderMark(const QByteArray& bytes) {
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"})
        if (bytes.startsWith(mark))
            return mark;
    return {};
}

// A file as a list of lines of code units (bytes, or UTF-16 units), each line with its line feed. The
// byte-order mark and a UTF-16 file's odd last byte are left out: they stay first and last.
std::vector<std::u16string> Lines(const QByteArray& bytes) {
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool bigEndian = bytes.startsWith("\xFE\xFF");
    std::u16string units;
    if (utf16) {
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const char16_t a = quint8(bytes[i]), b = quint8(bytes[i + 1]);
            units.push_back(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
        }
    } else {
        for (char c : bytes.sliced(ByteOrderMark(bytes).size()))
            units.push_back(quint8(c));
    }
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < units.size()) {
        const std::size_t end = units.find(u'\n', start);
        const std::size_t stop = end == std::u16string::npos ? units.size() : end + 1;
        lines.push_back(units.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

// The line without its break ("\n" or "\r\n").
std::u16string WithoutBreak(std::u16string line) {
    if (!line.empty() && line.back() == u'\n') {
        line.pop_back();
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
    }
    return line;
}

// "name = value" where the value is one that MarkedSettings writes.
bool IsOurKeyLine(const std::u16string& text) {
    const std::size_t equals = text.find(u'=');
    if (equals == std::u16string::npos)
        return false;
    std::u16string value = text.substr(equals + 1);
    value.erase(0, value.find_first_not_of(u" \t\v\f\r"));
    const std::u16string marker(Marker.begin(), Marker.end());
    if (value.compare(0, marker.size(), marker) == 0)
        return value.size() > marker.size() &&
               value.find_first_not_of(u"0123456789", marker.size()) == std::u16string::npos;
    return value == u"0" || value == u"1" || value == u"5" || value == u"6";
}

// A line the save may add: one of our keys, one of our section headers, or a blank line.
bool MayBeAdded(const std::u16string& line) {
    const std::u16string text = WithoutBreak(line);
    if (text.empty() || IsOurKeyLine(text))
        return true;
    for (const char16_t* header : {u"[Settings]", u"[Players]", u"[Paths]", u"[Tray]", u"[User-Defined]"})
        if (text == header)
            return true;
    return false;
}

// An old line kept as it was, or one of our keys with only its value replaced (same prefix up to the
// value, same line break; a last line may gain its break).
bool Kept(const std::u16string& before, const std::u16string& after, bool lastBefore) {
    if (before == after)
        return true;
    if (lastBefore && after.compare(0, before.size(), before) == 0) {
        const std::u16string added = after.substr(before.size());
        if (added == u"\n" || added == u"\r\n")
            return true;
    }
    const std::u16string text = WithoutBreak(after);
    if (!IsOurKeyLine(text))
        return false;
    const std::size_t equals = text.find(u'=');
    const bool sameBreak =
        lastBefore || before.substr(WithoutBreak(before).size()) == after.substr(WithoutBreak(after).size());
    return sameBreak && WithoutBreak(before).compare(0, equals + 1, text, 0, equals + 1) == 0;
}

// Whether the old lines appear in order among the new ones, every other new line being one the save
// may add (dynamic programming over both positions).
bool EveryOldLineKept(const std::vector<std::u16string>& before, const std::vector<std::u16string>& after) {
    const std::size_t n = before.size(), m = after.size();
    std::vector<std::vector<char>> ok(n + 1, std::vector<char>(m + 1, 0));
    ok[n][m] = 1;
    for (std::size_t j = m; j-- > 0;)
        ok[n][j] = ok[n][j + 1] && MayBeAdded(after[j]);
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            ok[i][j] = (ok[i + 1][j + 1] && Kept(before[i], after[j], i + 1 == n)) ||
                       (ok[i][j + 1] && MayBeAdded(after[j]));
    return ok[0][0];
}

QByteArray Utf16(const QByteArray& utf8, bool bigEndian) {
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

std::vector<QByteArray> Seeds() {
    const QByteArray shared =
        "; Zugwerk\n[Settings]\nPower=5\nEngineHash=64\nSet=6\n\n[Players]\nWhite=Wei\xC3\x9F\n"
        "[Editor]\nLastFile=C:\\x.pgn\n[User-Defined]\nFigures=\"/a b.zgb\"\n[Tray]\nRunTray=0";
    QByteArray crlf = shared;
    crlf.replace("\n", "\r\n");
    return {shared,
            crlf,
            "\xEF\xBB\xBF" + shared,
            "\xEF\xBB\xBF[Players]\r\nWhite=Wei\xDF\r\n",
            "[Players]\nBlack=J\xFCrgen\n[settings]\n  power = 3 \n[Paths]\nEditor\n",
            Utf16(crlf, false),
            Utf16(shared, true),
            ""};
}

QByteArray Mutate(const QByteArray& seed, const std::vector<QByteArray>& seeds, std::mt19937& rng) {
    static const QByteArray Interesting[] = {"[",
                                             "]",
                                             "=",
                                             "\n",
                                             "\r\n",
                                             ";",
                                             " ",
                                             "\"",
                                             "'",
                                             "\xEF\xBB\xBF",
                                             "\xFF\xFE",
                                             "\xFE\xFF",
                                             QByteArray(1, '\0'),
                                             "\xC3",
                                             "\xDF",
                                             "\x80",
                                             "[Settings]\n",
                                             "Power=",
                                             "[Tray]",
                                             "Figures=",
                                             "\xED\xA0\x80"};
    QByteArray bytes = seed;
    const int steps = 1 + int(rng() % 6);
    for (int k = 0; k < steps; ++k) {
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(rng() % quint32(bytes.size() + 1));
        switch (rng() % 6) {
        case 0: // flip a byte
            if (at < bytes.size())
                bytes[at] = char(rng());
            break;
        case 1:
            bytes.insert(at, Interesting[rng() % std::size(Interesting)]);
            break;
        case 2:
            bytes.remove(at, qsizetype(rng() % 8));
            break;
        case 3: // duplicate a stretch
            bytes.insert(at, bytes.mid(at, qsizetype(rng() % 40)));
            break;
        case 4: { // splice from another seed
            const QByteArray& other = seeds[rng() % seeds.size()];
            const qsizetype from = other.isEmpty() ? 0 : qsizetype(rng() % quint32(other.size()));
            bytes.insert(at, other.mid(from, qsizetype(rng() % 60)));
            break;
        }
        default:
            bytes.insert(at, QByteArray(1, char(rng())));
            break;
        }
    }
    return bytes;
}

TEST(IniFuzz, EveryMutatedFileKeepsOtherBytesAndReadsBackWhatWasWritten) {
    const qint64 seconds =
        qEnvironmentVariableIsSet("ZW_FUZZ_SECONDS") ? qEnvironmentVariableIntValue("ZW_FUZZ_SECONDS") : 3;
    const quint32 seed =
        qEnvironmentVariableIsSet("ZW_FUZZ_SEED") ? quint32(qEnvironmentVariableIntValue("ZW_FUZZ_SEED")) : 1;
    std::mt19937 rng(seed);
    const std::vector<QByteArray> seeds = Seeds();
    const Settings written = MarkedSettings();
    QElapsedTimer clock;
    clock.start();
    int runs = 0;
    QByteArray input = seeds[0];
    while (clock.elapsed() < seconds * 1000) {
        // Mostly build on the last input, so mutations pile up; now and then start from a seed again.
        input = Mutate(rng() % 4 == 0 ? seeds[rng() % seeds.size()] : input, seeds, rng);
        if (input.size() > 2000)
            input = seeds[rng() % seeds.size()];
        ++runs;

        IniFile ini;
        ini.SetContent(input);
        (void)SettingsFile::ReadFrom(ini, Settings());
        SettingsFile::WriteInto(ini, written);
        const QByteArray saved = ini.Content();

        IniFile again;
        again.SetContent(saved);
        const Settings read = SettingsFile::ReadFrom(again, Settings());
        const bool utf16 = input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF");
        const bool oddByteKept =
            !utf16 || input.size() % 2 == 0 || (saved.size() % 2 == 1 && saved.back() == input.back());
        if (read != written || !oddByteKept || ByteOrderMark(saved) != ByteOrderMark(input) ||
            !EveryOldLineKept(Lines(input), Lines(saved))) {
            ADD_FAILURE() << "run " << runs << " (seed " << seed << ")\ninput: " << input.toHex().constData()
                          << "\nsaved: " << saved.toHex().constData();
            return;
        }
    }
    RecordProperty("runs", runs);
}

} // namespace
