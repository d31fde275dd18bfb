/*
 * Tests LoadPicture, which reads a picture file into a Picture holder or refuses it with a German
 * message, and DecodeMetafile, which renders a metafile through a separate helper program under
 * time and memory limits. The fixture writes each case's bytes into a temporary directory.
 * ExpectRefusedAndKept checks the rule that a refusal sets a message and leaves the holder's
 * earlier picture untouched. Parameterised suites cover three groups: every accepted extension is
 * decoded and checked at a probe pixel, hostile files are refused, and helper scripts that crash,
 * hang or answer badly are run through DecodeMetafile. Further cases check exact messages, files
 * that are not regular, and metafile headers refused by the helper's own checks.
 */
#include "app/pictures/PictureLoader.h"
#include "app/pictures/PictureDecoderProcess.h"
#include "app/pictures/PictureFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Red is used for decoded cases and green for the earlier picture, so a probe can tell which one
// the holder shows.
const QColor Red(255, 0, 0);
const QColor Green(0, 160, 0);

class PictureLoaderTest : public ::testing::Test {
protected:
    // Writes into the test's temporary directory and returns the path even if writing failed; the
    // EXPECT reports the failure while the test goes on.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A holder that already shows something, so a refusal can be seen to leave it alone.
    static Picture Previous() {
        // A 7 × 5 green bitmap, a size and colour that no case produces, so any overwrite shows.
        Picture p;
        p.kind = Picture::Kind::Bitmap;
        p.image = QImage(7, 5, QImage::Format_RGB32);
        p.image.fill(Green);
        return p;
    }

    // An empty message only requires that some message is set; otherwise the message must match
    // exactly. The holder is compared by pixels with a fresh Previous(), so a change of either
    // kind or image fails.
    void ExpectRefusedAndKept(const QString& path, const QString& message = {}) {
        Picture holder = Previous();
        QString error;
        EXPECT_FALSE(LoadPicture(path, holder, error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        if (!message.isEmpty()) {
            EXPECT_EQ(error, message);
        }
        EXPECT_EQ(holder.kind, Picture::Kind::Bitmap);
        EXPECT_EQ(holder.image, Previous().image);
    }

    // QTemporaryDir removes its directory, with every file written into it, when the fixture is
    // destroyed after each test.
    QTemporaryDir dir;
};

// ---- Every format decodes ------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    // Called only when the case runs, so a large picture is built just for its own case.
    std::function<QByteArray()> bytes;
    Picture::Kind kind;
    QSize size;
    // The pixel compared with color, e.g. the far corner (5, 3) of the 6 × 4 BMP.
    QPoint probe;
    QColor color;
    // The allowed difference per channel at the probe: 0 for lossless formats, 8 for JPEG.
    int tolerance; // lossy formats
};

class PictureFormats : public PictureLoaderTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PictureFormats, Decodes) {
    const FormatCase& c = GetParam();
    Picture holder = Previous();
    QString error;
    // The file name carries the extension the loader dispatches on, e.g. "a.DIB" or "set.zgb".
    ASSERT_TRUE(LoadPicture(Write(c.name, c.bytes()), holder, error)) << error.toStdString();
    EXPECT_EQ(holder.kind, c.kind);
    EXPECT_EQ(holder.image.size(), c.size);
    const QColor got = holder.image.pixelColor(c.probe).toRgb();
    EXPECT_NEAR(got.red(), c.color.red(), c.tolerance);
    EXPECT_NEAR(got.green(), c.color.green(), c.tolerance);
    EXPECT_NEAR(got.blue(), c.color.blue(), c.tolerance);
    // Every probe must be fully opaque, metafiles included, even though a metafile picture may be
    // transparent elsewhere.
    EXPECT_EQ(got.alpha(), 255);
}

// Turns every character that is not a letter or digit into '_', so "a.DIB" names the case a_DIB.
std::string FormatName(const ::testing::TestParamInfo<FormatCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

using fixtures::Emf;
using fixtures::QtPicture;
using fixtures::Wmf;
using Kind = Picture::Kind;

// Extensions match in any case (.DIB, .JPEG, .WMF, .ZGB).
INSTANTIATE_TEST_SUITE_P(
    EachExtension, PictureFormats,
    ::testing::Values(
        FormatCase{"a.bmp",
                   [] {
                       return QtPicture("bmp", {6, 4}, Red);
                   },
                   Kind::Bitmap,
                   {6, 4},
                   {5, 3},
                   Red,
                   0},
        FormatCase{"a.DIB",
                   [] {
                       return QtPicture("bmp", {6, 4}, Red);
                   },
                   Kind::Bitmap,
                   {6, 4},
                   {0, 0},
                   Red,
                   0},
        FormatCase{"a.png",
                   [] {
                       return QtPicture("png", {3, 9}, Red);
                   },
                   Kind::Bitmap,
                   {3, 9},
                   {2, 8},
                   Red,
                   0},
        FormatCase{"a.jpg",
                   [] {
                       // JPEG is lossy, so these cases allow 8 per channel.
                       return QtPicture("jpeg", {16, 8}, Red);
                   },
                   Kind::Bitmap,
                   {16, 8},
                   {8, 4},
                   Red,
                   8},
        FormatCase{"a.JPEG",
                   [] {
                       return QtPicture("jpeg", {8, 8}, Red);
                   },
                   Kind::Bitmap,
                   {8, 8},
                   {1, 1},
                   Red,
                   8},
        FormatCase{"a.gif", fixtures::TinyGif, Kind::Bitmap, {2, 1}, {1, 0}, QColor(0, 0, 255), 0},
        FormatCase{"a.ico",
                   [] {
                       return QtPicture("ico", {16, 16}, Red);
                   },
                   Kind::Icon,
                   {16, 16},
                   {8, 8},
                   Red,
                   0},
        FormatCase{"a.emf", [] { return Emf(20, 10, Red); }, Kind::Metafile, {20, 10}, {10, 5}, Red, 0},
        FormatCase{"a.WMF", [] { return Wmf(20, 10, Red); }, Kind::Metafile, {20, 10}, {10, 5}, Red, 0},
        // The decoder's clip path once came out as XML that is not well-formed.
        FormatCase{"clipped.emf",
                   [] { return fixtures::EmfClipped(20, 10, Red, QRect(2, 2, 10, 6)); },
                   Kind::Metafile,
                   {20, 10},
                   {7, 5},
                   Red,
                   0},
        // Qt refused this with its English message at its default allocation limit of 128 MB.
        FormatCase{"large.png",
                   [] {
                       // 16384 × 2441 pixels at four bytes each come to 159,973,376 bytes, above
                       // 128 × 1024 × 1024 = 134,217,728. Width 16384 loads, while 16385 is
                       // refused further down with "zu groß".
                       return QtPicture("png", {16384, 2441}, Red);
                   },
                   Kind::Bitmap,
                   {16384, 2441},
                   {16383, 2440},
                   Red,
                   0},
        // Piece-set files are whatever picture their bytes say.
        FormatCase{"set.zgb",
                   [] {
                       // A .zgb file is decoded by its content: BMP, PNG, JPEG, GIF, ICO, EMF and
                       // WMF bytes all load under that name, and ICO content still gives
                       // Kind::Icon.
                       return QtPicture("bmp", {6, 4}, Red);
                   },
                   Kind::Bitmap,
                   {6, 4},
                   {1, 1},
                   Red,
                   0},
        FormatCase{"set.ZGB",
                   [] {
                       return QtPicture("png", {6, 4}, Red);
                   },
                   Kind::Bitmap,
                   {6, 4},
                   {1, 1},
                   Red,
                   0},
        FormatCase{"set1.zgb",
                   [] {
                       return QtPicture("jpeg", {8, 8}, Red);
                   },
                   Kind::Bitmap,
                   {8, 8},
                   {1, 1},
                   Red,
                   8},
        FormatCase{"set2.zgb", fixtures::TinyGif, Kind::Bitmap, {2, 1}, {0, 0}, Red, 0},
        FormatCase{"set3.zgb",
                   [] {
                       return QtPicture("ico", {16, 16}, Red);
                   },
                   Kind::Icon,
                   {16, 16},
                   {8, 8},
                   Red,
                   0},
        FormatCase{"set4.zgb", [] { return Emf(20, 10, Red); }, Kind::Metafile, {20, 10}, {10, 5}, Red, 0},
        FormatCase{"set5.zgb", [] { return Wmf(20, 10, Red); }, Kind::Metafile, {20, 10}, {10, 5}, Red, 0}),
    FormatName);

// ---- Refusals ------------------------------------------------------------------------------------

TEST_F(PictureLoaderTest, UnknownExtensionIsRefusedWithTheExactMessage) {
    // The message names the last suffix as written, case kept. "a.png.txt" reports .txt although
    // its bytes are a valid PNG, and a name without a dot reports "(.)".
    const QByteArray png = QtPicture("png", {2, 2}, Red);
    ExpectRefusedAndKept(Write("a.tif", png), "Unbekannte Bilddateierweiterung (.tif)");
    ExpectRefusedAndKept(Write("a.Tiff", png), "Unbekannte Bilddateierweiterung (.Tiff)");
    ExpectRefusedAndKept(Write("noextension", png), "Unbekannte Bilddateierweiterung (.)");
    ExpectRefusedAndKept(Write("a.png.txt", png), "Unbekannte Bilddateierweiterung (.txt)");
}

// The file name's extension picks the decoder; every case must be refused.
struct HostileCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

class HostilePictures : public PictureLoaderTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePictures, AreRefusedAndTheHolderKeepsItsPicture) {
    // No message is given, so any non-empty error is accepted.
    ExpectRefusedAndKept(Write(GetParam().name, GetParam().bytes()));
}

QByteArray Truncated(const QByteArray& bytes, double keep) {
    // Keeps the leading fraction, rounded down: 0.6 of a 1000-byte file keeps 600 bytes.
    return bytes.left(qsizetype(bytes.size() * keep));
}

QByteArray BmpWithSize(qint32 width, qint32 height) {
    // Patches width and height at offsets 18 and 22 of the info header, while the pixel rows stay
    // those of a 4 × 4 picture, so the header claims a size the data does not hold.
    QByteArray bmp = QtPicture("bmp", {4, 4}, Red);
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

QByteArray BmpWithBits(quint16 bitsPerPixel, qint32 width, qint32 height) {
    QByteArray bmp = BmpWithSize(width, height);
    // Offset 28 is the bits-per-pixel field.
    qToLittleEndian(bitsPerPixel, bmp.data() + 28);
    return bmp;
}

QByteArray JpegWithSize(quint16 width, quint16 height) {
    QByteArray jpeg = QtPicture("jpeg", {8, 8}, Red);
    // Finds the baseline start-of-frame marker. It is followed by a two-byte length and a one-byte
    // precision, so the height sits at +5 and the width at +7, both big-endian.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(height, jpeg.data() + sof + 5);
    qToBigEndian(width, jpeg.data() + sof + 7);
    return jpeg;
}

QByteArray GifWithSize(quint16 width, quint16 height) {
    QByteArray gif = fixtures::TinyGif();
    // 24 = 6-byte signature + 7-byte screen descriptor + 6-byte two-colour table + 5 bytes (the
    // separator and the image's left and top). Both sizes are set, so screen and image agree.
    for (int offset : {6, 13 + 6 + 5}) { // logical screen, then the image descriptor
        qToLittleEndian(width, gif.data() + offset);
        qToLittleEndian(height, gif.data() + offset + 2);
    }
    return gif;
}

// One 64 × 64 red PNG shared by the truncation and size cases.
const QByteArray Png = QtPicture("png", {64, 64}, Red);

// The cases are empty, truncated and header-only files of each format, plain text under .zgb, and
// header sizes that are zero, negative or far too large.
INSTANTIATE_TEST_SUITE_P(
    Files, HostilePictures,
    ::testing::Values(HostileCase{"empty.png", [] { return QByteArray(); }},
                      HostileCase{"empty.emf", [] { return QByteArray(); }},
                      HostileCase{"empty.zgb", [] { return QByteArray(); }},
                      HostileCase{"text.zgb",
                                  [] { return QByteArray("not a picture at all, just some words"); }},
                      HostileCase{"truncated.png", [] { return Truncated(Png, 0.6); }},
                      HostileCase{"truncated.bmp",
                                  [] {
                                      return Truncated(QtPicture("bmp", {32, 32}, Red), 0.5);
                                  }},
                      HostileCase{"header-only.bmp",
                                  [] {
                                      return QtPicture("bmp", {32, 32}, Red).left(40);
                                  }},
                      HostileCase{"truncated.jpg",
                                  [] {
                                      return Truncated(QtPicture("jpeg", {64, 64}, Red), 0.5);
                                  }},
                      HostileCase{"truncated.gif", [] { return Truncated(fixtures::TinyGif(), 0.7); }},
                      HostileCase{"truncated.ico",
                                  [] {
                                      return Truncated(QtPicture("ico", {32, 32}, Red), 0.5);
                                  }},
                      HostileCase{"truncated.emf", [] { return Truncated(Emf(20, 10, Red), 0.5); }},
                      HostileCase{"header-only.emf", [] { return Emf(20, 10, Red).left(60); }},
                      HostileCase{"truncated.wmf", [] { return Truncated(Wmf(20, 10, Red), 0.5); }},
                      HostileCase{"header-only.wmf", [] { return Wmf(20, 10, Red).left(22); }},
                      HostileCase{"truncated.zgb", [] { return Truncated(Png, 0.4); }},
                      HostileCase{"huge.png", [] { return fixtures::PngWithSize(Png, 100000, 100000); }},
                      HostileCase{"wide.png", [] { return fixtures::PngWithSize(Png, 2000000000, 1); }},
                      HostileCase{"zero.png", [] { return fixtures::PngWithSize(Png, 0, 0); }},
                      HostileCase{"huge.zgb", [] { return fixtures::PngWithSize(Png, 60000, 60000); }},
                      HostileCase{"huge.bmp", [] { return BmpWithSize(100000, 100000); }},
                      HostileCase{"negative.bmp", [] { return BmpWithSize(-5, 4); }},
                      HostileCase{"zero.bmp", [] { return BmpWithSize(0, 0); }},
                      // Once a signed overflow in the size check (found by UBSan).
                      HostileCase{"bits65535.bmp", [] { return BmpWithBits(65535, 0x7FFFFFFF, INT_MIN); }},
                      HostileCase{"bits65535small.bmp", [] { return BmpWithBits(65535, 4, 4); }},
                      HostileCase{"huge.jpg", [] { return JpegWithSize(65000, 65000); }},
                      HostileCase{"zero.jpg", [] { return JpegWithSize(0, 0); }},
                      HostileCase{"huge.gif", [] { return GifWithSize(65535, 65535); }},
                      HostileCase{"huge.emf", [] { return Emf(20, 10, Red, 2000000, 2000000); }},
                      HostileCase{"bomb.emf", [] { return Emf(20, 10, Red, 30000, 30000); }},
                      HostileCase{"zero.emf", [] { return Emf(0, 0, Red, 0, 0); }},
                      HostileCase{"huge.wmf", [] { return Wmf(32000, 32000, Red, 1); }},
                      HostileCase{"zero.wmf", [] { return Wmf(0, 0, Red); }}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // Same naming rule as FormatName.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(PictureLoaderTest, AClippedEmfIsTransparentOutsideTheClip) {
    Picture holder;
    QString error;
    ASSERT_TRUE(LoadPicture(Write("clipped.emf", fixtures::EmfClipped(20, 10, Red, QRect(2, 2, 10, 6))),
                            holder, error))
        << error.toStdString();
    // The clip covers x 2..11 and y 2..7, so (15, 5) lies to its right and (0, 0) above and left
    // of it; both must be fully transparent, while PictureFormats finds (7, 5) opaque red.
    EXPECT_EQ(holder.image.pixelColor(15, 5).alpha(), 0);
    EXPECT_EQ(holder.image.pixelColor(0, 0).alpha(), 0);
}

// The metafile decoder's SVG named xlink:href without declaring the name space, so the whole picture was
// refused; and it placed the bitmap twice over, so it fell outside the picture.
TEST_F(PictureLoaderTest, AWmfHoldingABitmapDecodesAndShowsIt) {
    Picture holder = Previous();
    QString error;
    ASSERT_TRUE(LoadPicture(Write("bitmap.wmf", fixtures::WmfWithBitmap(20, 10, Red)), holder, error))
        << error.toStdString();
    EXPECT_EQ(holder.kind, Kind::Metafile);
    ASSERT_EQ(holder.image.size(), QSize(20, 10));
    // The 2 × 2 bitmap is stretched over the whole 20 × 10 picture, so both corners and the centre
    // must be exactly red.
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 5), QPoint(19, 9)})
        EXPECT_EQ(holder.image.pixelColor(at), Red) << at.x() << "," << at.y();
}

TEST_F(PictureLoaderTest, RefusalsAreInTheProgramsOwnGerman) {
    // Damaged data (truncated, or not a picture under a picture extension), a size over the limit
    // with the claimed size in the text, and a missing file each get a distinct message.
    const QString damaged = "Die Bilddatei ist beschädigt oder kein unterstütztes Bild";
    ExpectRefusedAndKept(Write("truncated.png", Truncated(Png, 0.6)), damaged);
    ExpectRefusedAndKept(Write("text.jpg", "no picture"), damaged);
    ExpectRefusedAndKept(Write("wide.png", fixtures::PngWithSize(Png, 16385, 1)),
                         "Das Bild ist zu groß (16385 × 1)");
    ExpectRefusedAndKept(dir.filePath("missing.png"), "Die Bilddatei wurde nicht gefunden");
}

// A FIFO named by the settings once blocked start-up before the dialog appeared. A watcher opens each
// FIFO's writing end whenever a reader holds it (so a blocked loader is released) and notes that it did.
TEST_F(PictureLoaderTest, OnlyRegularFilesAreReadAndAFifoNeverBlocks) {
    // One FIFO under each of a bitmap, a metafile and a .zgb extension.
    const QStringList names = {"fifo.png", "fifo.bmp", "fifo.emf", "fifo.zgb"};
    for (const QString& name : names)
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600), 0);
    std::atomic<bool> done{false}, readerBlocked{false};
    std::thread watcher([&] {
        while (!done) {
            for (const QString& name : names) {
                // A non-blocking open of a FIFO for writing succeeds only while some process holds
                // it open for reading, so success means the loader opened it.
                const int fd =
                    ::open(QFile::encodeName(dir.filePath(name)).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    readerBlocked = true;
                    ::close(fd);
                }
            }
            // Polls every 20 ms until done is set.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    for (const QString& name : names)
        ExpectRefusedAndKept(dir.filePath(name), "Die Bilddatei ist keine gewöhnliche Datei");
    // A directory and a link to the character device /dev/zero get the same refusal as the FIFOs.
    QDir().mkpath(dir.filePath("folder.png"));
    ExpectRefusedAndKept(dir.filePath("folder.png"), "Die Bilddatei ist keine gewöhnliche Datei");
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.bmp")));
    ExpectRefusedAndKept(dir.filePath("zero.bmp"), "Die Bilddatei ist keine gewöhnliche Datei");
    // done is set only after every load has returned, so the watcher covers all of them; the join
    // comes before readerBlocked is read.
    done = true;
    watcher.join();
    EXPECT_FALSE(readerBlocked);
}

TEST_F(PictureLoaderTest, AMissingFileIsRefused) {
    // A picture, a metafile and a .zgb extension each reach a refusal for a file that does not
    // exist.
    ExpectRefusedAndKept(dir.filePath("missing.png"));
    ExpectRefusedAndKept(dir.filePath("missing.wmf"));
    ExpectRefusedAndKept(dir.filePath("missing.zgb"));
}

// ---- The helper process --------------------------------------------------------------------------

TEST_F(PictureLoaderTest, TheHelperIsFoundFromTheBuildTree) {
    // Must name an executable file when the tests run from the build tree.
    const QString program = PictureDecoderProgram();
    ASSERT_FALSE(program.isEmpty());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
}

// ---- Metafiles that once hurt the decoders: refused by the helper's own checks ---------------------

QByteArray TestData(const QString& name) {
    // ZW_PICTURE_TEST_DATA is a string literal joined with "/" at compile time. An unreadable file
    // gives an empty array, which each caller asserts against.
    QFile file(QStringLiteral(ZW_PICTURE_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A four-byte field of a metafile set to value.
QByteArray WithField(QByteArray bytes, int offset, quint32 value) {
    // bytes is taken by value, so each call returns a changed copy, and nested calls set several
    // fields of the same copy.
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

TEST_F(PictureLoaderTest, EmfHeadersPointingPastTheirRecordAreRefusedBeforeTheDecoderReadsThem) {
    const QString refusal = "Die erweiterte Metadatei hat einen ungültigen Kopf";
    // Found by fuzzing: the decoder read the description far past the 88-byte header (AddressSanitizer:
    // heap-buffer-overflow in its UTF-16 conversion).
    const QByteArray fuzzed = TestData("emf-header-offsets-past-record.emf");
    ASSERT_FALSE(fuzzed.isEmpty());
    ExpectRefusedAndKept(Write("fuzzed.emf", fuzzed), refusal);
    // The same faults in a picture that loads otherwise. Header fields: record size at 4, description
    // length (UTF-16 units) at 60 and offset at 64.
    const QByteArray good = Emf(20, 10, Red);
    // In a file from EmfFile the header record size is 88, and both the description length and its
    // offset are 0.
    const quint32 headerSize = qFromLittleEndian<quint32>(good.constData() + 4);
    // Offset 88 + 40 = 128 lies past the 88-byte header.
    ExpectRefusedAndKept(Write("offset.emf", WithField(good, 64, headerSize + 40)), refusal);
    // Offset 88, just after the header, with a length of 88 UTF-16 units (176 bytes) that reaches
    // past the record.
    ExpectRefusedAndKept(Write("length.emf", WithField(WithField(good, 64, 88), 60, headerSize)), refusal);
    // An offset given with a length of 0.
    ExpectRefusedAndKept(Write("nolength.emf", WithField(good, 64, 88)), refusal);
    // Offset 20 points inside the header's own fields.
    ExpectRefusedAndKept(Write("inside.emf", WithField(good, 64, 20)), refusal);
    // A record size 4 bytes larger than the whole file.
    ExpectRefusedAndKept(Write("size.emf", WithField(good, 4, quint32(good.size()) + 4)), refusal);
    Picture holder;
    QString error;
    // The unedited picture still loads, so each refusal above comes from the one field that was
    // changed.
    EXPECT_TRUE(LoadPicture(Write("good.emf", good), holder, error)) << error.toStdString();
}

TEST_F(PictureLoaderTest, AWmfBitmapWithAnUnknownHeaderIsRefusedAtOnce) {
    // Found by fuzzing: a 23-byte bitmap header made the decoder read without end until the time limit.
    const QByteArray fuzzed = TestData("wmf-hangs-libwmf.wmf");
    ASSERT_FALSE(fuzzed.isEmpty());
    // Refused by the check, not by the time limit.
    ExpectRefusedAndKept(Write("fuzzed.wmf", fuzzed), "Die Metadatei enthält ein ungültiges Bild");
    const QByteArray good = fixtures::WmfWithBitmap(20, 10, Red);
    // Matches the start of the bitmap header that WmfWithBitmap writes (header size, then width
    // and height of 2), so dib + 8 is the height and dib + 12 holds the planes and the bit count.
    const int dib = good.indexOf(QByteArray::fromHex("28000000020000000200"));
    ASSERT_GT(dib, 0);
    ExpectRefusedAndKept(
        Write("depth.wmf", WithField(good, dib + 12, 0x00070001)), // one plane, 7 bits per pixel
        "Die Metadatei enthält ein ungültiges Bild");
    ExpectRefusedAndKept(Write("rows.wmf", WithField(good, dib + 8, 2000)), // pixels past the record
                         "Die Metadatei enthält ein ungültiges Bild");
    // dib - 28 is the size field of the META_STRETCHDIB record: 4 bytes of size, 2 of function, 4
    // of raster operation and nine 2-byte words come before the bitmap. A size of 4000 words runs
    // past the file.
    ExpectRefusedAndKept(Write("record.wmf", WithField(good, dib - 28, 4000)), // record past the file
                         "Die Metadatei ist unvollständig");
}

struct MisbehaviourCase {
    const char* name;
    const char* script; // the helper's stand-in
};

class MisbehavingHelper : public PictureLoaderTest, public ::testing::WithParamInterface<MisbehaviourCase> {};

TEST_P(MisbehavingHelper, BecomesARefusal) {
    // The script goes into the temporary directory and is made executable by its owner only.
    const QString program = Write("helper.sh", QByteArray("#!/bin/sh\n") + GetParam().script + "\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString metafile = Write("a.emf", Emf(20, 10, Red));
    // out starts as a green 3 × 3 image that a failed decode must leave unchanged.
    QImage out(3, 3, QImage::Format_RGB32);
    out.fill(Green);
    const QImage before = out;
    QString error;
    PictureDecoderLimits limits;
    limits.timeLimitMs = 500;
    QElapsedTimer clock;
    clock.start();
    // DecodeMetafile is called directly with the script as its program, so only the process
    // handling is tested.
    EXPECT_FALSE(DecodeMetafile(program, "emf", metafile, out, error, limits));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(out, before);
    // A hang is cut off at the limit, not waited out (generous bound: this is not a speed test).
    EXPECT_LT(clock.elapsed(), 20000);
}

// The scripts kill themselves with SIGSEGV, sleep 60 s, exit without output, print plain text,
// print fixed byte sequences, or stream /dev/zero without end.
INSTANTIATE_TEST_SUITE_P(
    Helpers, MisbehavingHelper,
    ::testing::Values(MisbehaviourCase{"Crash", "kill -SEGV $$"}, MisbehaviourCase{"Hang", "exec sleep 60"},
                      MisbehaviourCase{"Silent", "exit 0"}, MisbehaviourCase{"Garbage", "echo hello"},
                      MisbehaviourCase{"ShortAnswer", R"(printf 'ZWPX\002\000\000\000\002\000\000\000abc')"},
                      MisbehaviourCase{"HugeClaim", R"(printf 'ZWPX\377\377\000\000\377\377\000\000')"},
                      MisbehaviourCase{"EndlessOutput", "exec cat /dev/zero"}),
    [](const ::testing::TestParamInfo<MisbehaviourCase>& info) { return std::string(info.param.name); });

TEST_F(PictureLoaderTest, TheHelperReportsItsRefusal) {
    // The script prints one string and exits with status 1. The expected error is that output
    // after its first four characters.
    const QString program = Write("helper.sh", "#!/bin/sh\nprintf 'ZWERKaputt'\nexit 1\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QImage out;
    QString error;
    EXPECT_FALSE(DecodeMetafile(program, "wmf", Write("a.wmf", Wmf(4, 4, Red)), out, error));
    EXPECT_EQ(error, "Kaputt");
}

TEST_F(PictureLoaderTest, TheHelperRefusesAFifoInsteadOfWaitingOnIt) {
    const QString fifo = dir.filePath("fifo.emf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QImage out;
    QString error;
    PictureDecoderLimits limits;
    limits.timeLimitMs = 3000;
    // The real helper is handed the FIFO directly with a 3000 ms limit, and must give a read error
    // instead of blocking until the limit.
    EXPECT_FALSE(DecodeMetafile(PictureDecoderProgram(), "emf", fifo, out, error, limits));
    EXPECT_EQ(error, "Die Datei kann nicht gelesen werden");
}

TEST_F(PictureLoaderTest, AMissingHelperIsARefusal) {
    QImage out;
    QString error;
    // Both a nonexistent path and an empty program name must fail with a message under the default
    // limits.
    EXPECT_FALSE(DecodeMetafile(dir.filePath("nowhere"), "emf", Write("a.emf", Emf(4, 4, Red)), out, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DecodeMetafile(QString(), "emf", Write("b.emf", Emf(4, 4, Red)), out, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PictureLoaderTest, TheHelperRunsUnderTheMemoryLimit) {
    // 40 MB of address space cannot hold the helper's libraries and a rendered picture.
    QImage out;
    QString error;
    PictureDecoderLimits limits;
    // 40 × 1024 × 1024 = 41,943,040 bytes; the 2000 × 2000 picture alone takes 16,000,000 bytes at
    // four bytes per pixel.
    limits.addressSpaceBytes = 40ull * 1024 * 1024;
    EXPECT_FALSE(DecodeMetafile(PictureDecoderProgram(), "emf", Write("a.emf", Emf(2000, 2000, Red)), out,
                                error, limits));
    // out was default-constructed, and it must still be null after the failure.
    EXPECT_TRUE(out.isNull());
}

} // namespace
