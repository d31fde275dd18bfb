// The built-in pictures: exact sizes and colour depths, textures that tile without a seam, distinct
// icons and button glyphs.
#include "ArtworkSupport.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Must run before any ":/images/..." path is opened, because QFile and QImage cannot see the
// compiled-in resources until they are registered.
void InitArtworkResources() {
    Q_INIT_RESOURCE(pictures);
}

// ZW_SOURCE_DIR is a string set for the build. The path points into the source tree rather than
// into the resources, so the board's set is checked as committed.
QString BoardSetPath() {
    return QString::fromUtf8(ZW_SOURCE_DIR) + "/board/images/SETKORVEL40.bmp";
}

// Registers the resources first, so callers may pass resource paths without their own set-up. A
// missing or undecodable file gives a null QImage, which the tests check with isNull.
QImage LoadArtwork(const QString& path) {
    InitArtworkResources();
    return QImage(path);
}

std::string ArtworkTestName(const char* path) {
    return QString(path).section('/', -1).section('.', 0, 0).replace('@', '_').toStdString();
}

namespace {

// The defaults (compression -1, all sizes 0) are what ReadHeader returns for a file that cannot be
// opened or is not a BMP, so every expectation on such a file fails.
struct BmpHeader {
    int width = 0, height = 0, bits = 0, compression = -1, coloursUsed = 0;
};

// Reads the first 54 bytes: the 14-byte file header plus the 40-byte info header. Fields are taken
// at their standard little-endian offsets: width 18, height 22, bits per pixel 28, compression 30,
// colours used 46.
BmpHeader ReadHeader(const QString& path) {
    QFile file(path);
    BmpHeader h;
    if (!file.open(QIODevice::ReadOnly))
        return h;
    const QByteArray d = file.read(54);
    if (d.size() < 54 || !d.startsWith("BM"))
        return h;
    auto u16 = [&](int at) { return int(qFromLittleEndian<quint16>(d.constData() + at)); };
    auto s32 = [&](int at) { return int(qFromLittleEndian<qint32>(d.constData() + at)); };
    h.width = s32(18);
    // A negative height marks a bitmap stored top-down, so only the magnitude is compared with the
    // expected size.
    h.height = std::abs(s32(22));
    h.bits = u16(28);
    h.compression = s32(30);
    h.coloursUsed = s32(46);
    return h;
}

// The path is a resource path, or "SETKORVEL40" for the board's committed file; bits is the depth
// stored in the file, not the depth Qt converts to.
struct ExpectedPicture {
    const char* path;
    int width, height, bits;
};

// gtest prints a failing parameter with this; the path alone names the picture.
void PrintTo(const ExpectedPicture& expected, std::ostream* os) {
    *os << expected.path;
}

class ArtworkFile : public ::testing::TestWithParam<ExpectedPicture> {};

TEST_P(ArtworkFile, HasExactSizeAndColourDepth) {
    InitArtworkResources();
    const ExpectedPicture expected = GetParam();
    // Resource paths start with ':'. The one other entry stands for the board's set and is read
    // from the source tree.
    const QString path = QString(expected.path).startsWith(":") ? QString(expected.path) : BoardSetPath();
    const BmpHeader h = ReadHeader(path);
    EXPECT_EQ(h.width, expected.width);
    EXPECT_EQ(h.height, expected.height);
    EXPECT_EQ(h.bits, expected.bits);
    // Compression 0 means uncompressed pixel rows.
    EXPECT_EQ(h.compression, 0);
    if (expected.bits <= 8) {
        // At 8 bits or fewer a palette follows the header. A value of 0 colours used means the
        // full 2^bits entries, so for a 4-bit picture only 0 and 16 are accepted.
        EXPECT_TRUE(h.coloursUsed == 0 || h.coloursUsed == (1 << expected.bits)) << h.coloursUsed;
    }

    const QImage image = LoadArtwork(path);
    ASSERT_FALSE(image.isNull()) << expected.path;
    EXPECT_EQ(image.size(), QSize(expected.width, expected.height));
    // The test expects Format_Indexed8 for both the 4-bit and the 8-bit files, so a 4-bit
    // picture's table may hold at most 16 entries.
    if (expected.bits <= 8) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 1 << expected.bits);
    } else {
        // A 24-bit file has neither palette nor alpha, so the loaded image must have no colour
        // table.
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(image.colorCount(), 0);
    }
}

// Case names come from ArtworkTestName, e.g. Pictures/ArtworkFile.HasExactSizeAndColourDepth/set3.
INSTANTIATE_TEST_SUITE_P(Pictures, ArtworkFile,
                         ::testing::Values(ExpectedPicture{":/images/programminfo.bmp", 395, 296, 8},
                                           ExpectedPicture{":/images/tray_zugwerk.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/tray_editor.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/tray_seteditor.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/tray_imagebrowser.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/tray_konfig.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/glyph_ok.bmp", 36, 18, 4},
                                           ExpectedPicture{":/images/glyph_cancel.bmp", 36, 18, 4},
                                           ExpectedPicture{":/images/program_icon.bmp", 32, 32, 4},
                                           ExpectedPicture{":/images/sets/set1.bmp", 240, 160, 4},
                                           ExpectedPicture{":/images/sets/set2.bmp", 192, 128, 4},
                                           ExpectedPicture{":/images/sets/set3.bmp", 216, 144, 8},
                                           ExpectedPicture{":/images/sets/set4.bmp", 192, 128, 4},
                                           ExpectedPicture{":/images/sets/set5.bmp", 240, 160, 4},
                                           ExpectedPicture{":/images/textures/marmor_hell.bmp", 100, 100, 24},
                                           ExpectedPicture{":/images/textures/marmor_dunkel.bmp", 100, 100,
                                                           24},
                                           ExpectedPicture{":/images/textures/stein_hell.bmp", 100, 100, 8},
                                           ExpectedPicture{":/images/textures/stein_dunkel.bmp", 100, 100, 8},
                                           ExpectedPicture{":/images/textures/holz_hell.bmp", 100, 100, 8},
                                           ExpectedPicture{":/images/textures/holz_dunkel.bmp", 100, 100, 8},
                                           ExpectedPicture{":/images/border.bmp", 256, 256, 24},
                                           ExpectedPicture{"SETKORVEL40", 240, 160, 8}),
                         [](const auto& info) { return ArtworkTestName(info.param.path); });

// Every built-in picture also comes at exactly twice its size, for screens of high density.
TEST_P(ArtworkFile, HasARenditionAtTwiceTheSize) {
    const ExpectedPicture expected = GetParam();
    const QString path = QString(expected.path).startsWith(":") ? QString(expected.path) : BoardSetPath();
    const QImage twice = LoadArtwork(path.left(path.lastIndexOf('.')) + "@2x.png");
    ASSERT_FALSE(twice.isNull()) << expected.path;
    EXPECT_EQ(twice.size(), QSize(2 * expected.width, 2 * expected.height));
}

TEST(ArtworkFile, ProgramIconPngHasTransparentCorners) {
    const QImage icon = LoadArtwork(":/images/program_icon.png");
    ASSERT_FALSE(icon.isNull());
    // The icon must be square and at least 32 pixels wide; a transparent corner and an opaque
    // centre show that the shape is cut out rather than drawn on a filled square.
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 32);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

// ---- textures ----

double ColumnStep(const QImage& img, int a, int b) {
    // Mean absolute channel difference between columns a and b, over all rows and three channels,
    // from 0 for equal columns up to 255. For example, a single row differing by (30, 0, 0) in a
    // 100-row picture gives 30 / 300 = 0.1.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb p = img.pixel(a, y), q = img.pixel(b, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * img.height());
}

class Texture : public ::testing::TestWithParam<const char*> {};

// Tiled as a wallpaper, the step across the tile's edge is no larger than the steps between neighbouring
// columns (or rows) inside it. (A crisp vein may run along the edge, so the seam is compared with the
// largest inner step, not the mean.)
TEST_P(Texture, TilesWithoutASeam) {
    // Converted to RGB32 so that paletted and 24-bit tiles are compared through the same pixel
    // values.
    const QImage img = LoadArtwork(GetParam()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    // The second view is the tile turned by 90 degrees, so the same column test also checks the
    // seam between the bottom and top rows.
    for (const QImage& view : {img, img.transformed(QTransform().rotate(90))}) {
        const int w = view.width();
        double inner = 0;
        for (int x = 0; x + 1 < w; ++x)
            inner = std::max(inner, ColumnStep(view, x, x + 1));
        // The last column against the first: these two meet when the tile repeats side by side.
        const double seam = ColumnStep(view, w - 1, 0);
        // One unit of slack absorbs rounding, so a seam equal to the largest inner step passes.
        EXPECT_LE(seam, inner + 1.0) << "seam " << seam << ", largest inner step " << inner;
    }
}

// Covers the 2x renditions and the frame too, each checked in both directions.
INSTANTIATE_TEST_SUITE_P(
    Tiles, Texture,
    ::testing::Values(":/images/textures/marmor_hell.bmp", ":/images/textures/marmor_dunkel.bmp",
                      ":/images/textures/stein_hell.bmp", ":/images/textures/stein_dunkel.bmp",
                      ":/images/textures/holz_hell.bmp", ":/images/textures/holz_dunkel.bmp",
                      ":/images/border.bmp", ":/images/textures/marmor_hell@2x.png",
                      ":/images/textures/marmor_dunkel@2x.png", ":/images/textures/stein_hell@2x.png",
                      ":/images/textures/stein_dunkel@2x.png", ":/images/textures/holz_hell@2x.png",
                      ":/images/textures/holz_dunkel@2x.png", ":/images/border@2x.png"),
    [](const auto& info) { return ArtworkTestName(info.param); });

// Mean luma of every pixel using the weights in Luma, from 0 for black to 255 for white.
double MeanLuma(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += Luma(img.pixel(x, y));
    return sum / (img.width() * img.height());
}

// The rendition at twice the size is the same drawing: averaged over 2 x 2 blocks it gives the
// picture back, up to the palette of the paletted ones.
TEST(TexturePair, RenditionsAtTwiceTheSizeShowTheSameTexture) {
    for (const char* name :
         {"marmor_hell", "marmor_dunkel", "stein_hell", "stein_dunkel", "holz_hell", "holz_dunkel"}) {
        const QString base = QString(":/images/textures/") + name;
        const QImage one = LoadArtwork(base + ".bmp").convertToFormat(QImage::Format_RGB32);
        const QImage twice = LoadArtwork(base + "@2x.png").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(twice.size(), one.size() * 2) << name;
        double difference = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                double mean = 0;
                // d walks the 2 × 2 block: d % 2 picks the column and d / 2 the row, so d = 3
                // reads pixel (2x + 1, 2y + 1).
                for (int d = 0; d < 4; ++d)
                    mean += Luma(twice.pixel(2 * x + d % 2, 2 * y + d / 2)) / 4;
                difference += std::abs(mean - Luma(one.pixel(x, y)));
            }
        // The mean luma error per pixel must stay under 8 of 255. Paletted files round to their
        // palette, so exact equality is not required.
        EXPECT_LT(difference / (one.width() * one.height()), 8) << name;
    }
}

// Marble in calm, nearly grey tones: no strongly coloured stone behind the pieces.
TEST(TexturePair, MarbleIsCalm) {
    for (const char* name : {":/images/textures/marmor_hell.bmp", ":/images/textures/marmor_dunkel.bmp"}) {
        const QImage img = LoadArtwork(name).convertToFormat(QImage::Format_RGB32);
        double chroma = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // A pixel's chroma is its largest channel minus its smallest: (200, 190, 180)
                // gives 20, and a grey pixel gives 0. The mean over the picture must stay under
                // 16.
                chroma += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            }
        EXPECT_LT(chroma / (img.width() * img.height()), 16) << name;
    }
}

// Mean step between neighbours along x and along y over a part of a picture.
std::pair<double, double> Steps(const QImage& img, const QRect& area) {
    // Returns sums rather than means. Both sums cover the same pixels, so comparing them works
    // like comparing means. The loops stop before right() and bottom(), which for QRect are the
    // last pixels inside, so x + 1 and y + 1 never leave the area.
    double across = 0, down = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            across += std::abs(Luma(img.pixel(x + 1, y)) - Luma(img.pixel(x, y)));
            down += std::abs(Luma(img.pixel(x, y + 1)) - Luma(img.pixel(x, y)));
        }
    return {across, down};
}

// On the test board (416 pixels, frame 24) the tile's bands 0..23 and 136..159 form the four sides:
// the grain runs along each of them, so the picture changes less along a side than across it.
TEST(Frame, GrainRunsAlongEachSide) {
    const QImage img = LoadArtwork(":/images/border.bmp").convertToFormat(QImage::Format_RGB32);
    for (int band : {0, 136}) {
        // QRect(24, band, 112, 24) is a horizontal side: x runs 24..135 over 24 rows starting at
        // band. Its grain runs along x, so the change across must be under two thirds of the
        // change down.
        const auto [topAcross, topDown] = Steps(img, QRect(24, band, 112, 24));
        EXPECT_LT(topAcross * 1.5, topDown) << "horizontal side at " << band;
        // The same band turned: 24 columns starting at band and rows 24..135, where the change
        // down must be the small one.
        const auto [sideAcross, sideDown] = Steps(img, QRect(band, 24, 24, 112));
        EXPECT_LT(sideDown * 1.5, sideAcross) << "vertical side at " << band;
    }
}

TEST(TexturePair, LightAndDarkReadAtAGlance) {
    for (const char* name : {"marmor", "stein", "holz"}) {
        const QString base = QString(":/images/textures/") + name;
        const double light = MeanLuma(LoadArtwork(base + "_hell.bmp"));
        const double dark = MeanLuma(LoadArtwork(base + "_dunkel.bmp"));
        // The light tile's mean luma must exceed the dark tile's by more than 50 of 255.
        EXPECT_GT(light - dark, 50) << name;
    }
}

TEST(Icons, AreDistinct) {
    const char* names[] = {"tray_zugwerk",      "tray_editor", "tray_seteditor",
                           "tray_imagebrowser", "tray_konfig", "program_icon"};
    QList<QImage> icons;
    for (const char* n : names)
        icons.append(LoadArtwork(QString(":/images/") + n + ".bmp").convertToFormat(QImage::Format_RGB32));
    // Each of the 15 pairs among the six icons is compared once.
    for (int a = 0; a < icons.size(); ++a)
        for (int b = a + 1; b < icons.size(); ++b) {
            int differ = 0;
            // Only the 32 × 32 area is read, which is the size HasExactSizeAndColourDepth requires
            // of every icon.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb p = icons[a].pixel(x, y), q = icons[b].pixel(x, y);
                    // A pixel counts as different when its channel differences add up to more than
                    // 60.
                    differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                  std::abs(qBlue(p) - qBlue(q)) >
                              60;
                }
            // More than a third of the pixels, i.e. over 341 of 1024, must differ.
            EXPECT_GT(differ, 32 * 32 / 3) << names[a] << " and " << names[b];
        }
}

// The glyph's disabled half is grey only: no colour of the normal half survives there.
TEST(ButtonGlyphs, DisabledHalfIsGrey) {
    for (const char* name : {":/images/glyph_ok.bmp", ":/images/glyph_cancel.bmp"}) {
        const QImage img = LoadArtwork(name).convertToFormat(QImage::Format_RGB32);
        int colouredNormal = 0;
        // The 36 × 18 glyph holds two 18 × 18 halves side by side: normal at x 0..17 and disabled
        // at x 18..35, compared pixel by pixel.
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                const QRgb n = img.pixel(x, y), d = img.pixel(18 + x, y);
                colouredNormal += std::abs(qRed(n) - qGreen(n)) > 60;
                // A disabled pixel may differ between neighbouring channels by at most 12 in
                // total, so (100, 104, 100) passes and (100, 120, 100) fails.
                EXPECT_LE(std::abs(qRed(d) - qGreen(d)) + std::abs(qGreen(d) - qBlue(d)), 12) << name;
            }
        // More than 20 pixels with red and green over 60 apart prove that the normal half is
        // coloured, so a glyph that is grey throughout cannot pass.
        EXPECT_GT(colouredNormal, 20) << name;
        // (0, 17) and (35, 17) are the outer bottom corners of the two halves.
        EXPECT_EQ(img.pixel(0, 17), img.pixel(35, 17)) << "both halves share the background colour";
    }
}

} // namespace
