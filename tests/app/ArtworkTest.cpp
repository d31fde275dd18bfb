// The built-in pictures: exact sizes and colour depths, the piece-set layout with exact masks, and
// textures that tile without a seam.
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

// Registers the "app" resource bundle so that paths beginning with ':' resolve; Load and the size
// test call it before they touch such a path.
static void InitArtworkResources() {
    Q_INIT_RESOURCE(app);
}

namespace {

// The board's own set lives in the board library's resources; the test reads the committed file.
QString BoardSetPath() {
    // __FILE__ is this source file's path as the compiler saw it; everything before the last
    // "/tests/" is taken as the source root, so the result only points at the board's images while
    // that path contains "/tests/".
    QString here = QString::fromUtf8(__FILE__);
    return here.left(here.lastIndexOf("/tests/")) + "/board/images/SETKORVEL40.bmp";
}

// The defaults, above all compression -1, are what a file reports when it cannot be opened or is
// not a BMP, so every expectation on it then fails rather than passing by chance.
struct BmpHeader {
    int width = 0, height = 0, bits = 0, compression = -1, coloursUsed = 0;
};

BmpHeader ReadHeader(const QString& path) {
    QFile file(path);
    BmpHeader h;
    if (!file.open(QIODevice::ReadOnly))
        return h;
    // The first 54 bytes are the 14-byte file header and the 40-byte info header, which hold every
    // field read below; a shorter file or one without the "BM" signature keeps the defaults.
    const QByteArray d = file.read(54);
    if (d.size() < 54 || !d.startsWith("BM"))
        return h;
    auto u16 = [&](int at) { return int(qFromLittleEndian<quint16>(d.constData() + at)); };
    // The offsets follow the BMP info header: width at 18, height at 22, bits per pixel at 28,
    // compression at 30 and colours used at 46, all little-endian.
    auto s32 = [&](int at) { return int(qFromLittleEndian<qint32>(d.constData() + at)); };
    h.width = s32(18);
    // A negative height marks rows stored top-down, so only its magnitude is compared with the
    // expected height.
    h.height = std::abs(s32(22));
    h.bits = u16(28);
    h.compression = s32(30);
    h.coloursUsed = s32(46);
    return h;
}

// Registers the resources before loading, so a test that starts with Load works even when no other
// test ran first; a file that cannot be read gives a null image, which callers assert against.
QImage Load(const QString& path) {
    InitArtworkResources();
    return QImage(path);
}

// Path is either a ':' resource path or the marker "SETKORVEL40", which the size test swaps for
// the board library's file.
struct PictureSpec {
    const char* path;
    int width, height, bits;
};

// Lets gtest print a failing parameter as its path instead of as raw bytes.
void PrintTo(const PictureSpec& spec, std::ostream* os) {
    *os << spec.path;
}

// "images/sets/set1.bmp" -> "set1"
std::string TestName(const char* path) {
    // Takes the last path part and cuts it at the first dot, so ":/images/sets/set1.bmp" gives
    // "set1"; a string without '/' or '.', such as "SETKORVEL40", comes back whole, and each
    // parameter gets its own test name.
    QString name = QString(path).section('/', -1).section('.', 0, 0);
    return name.toStdString();
}

class ArtworkFile : public ::testing::TestWithParam<PictureSpec> {};

TEST_P(ArtworkFile, HasExactSizeAndColourDepth) {
    InitArtworkResources();
    const PictureSpec spec = GetParam();
    // Every entry except the marker is a resource path; the marker is read from the committed
    // board file instead.
    const QString path = QString(spec.path).startsWith(":") ? QString(spec.path) : BoardSetPath();
    const BmpHeader h = ReadHeader(path);
    EXPECT_EQ(h.width, spec.width);
    EXPECT_EQ(h.height, spec.height);
    EXPECT_EQ(h.bits, spec.bits);
    // Compression 0 means uncompressed rows.
    EXPECT_EQ(h.compression, 0);
    // A coloursUsed of 0 stands for a full palette, so a 4-bit file may report 0 or 16 and an
    // 8-bit file 0 or 256; any other count fails and is printed.
    if (spec.bits <= 8)
        EXPECT_TRUE(h.coloursUsed == 0 || h.coloursUsed == (1 << spec.bits)) << h.coloursUsed;

    const QImage image = Load(path);
    ASSERT_FALSE(image.isNull()) << spec.path;
    EXPECT_EQ(image.size(), QSize(spec.width, spec.height));
    // The test expects 4-bit and 8-bit files alike to load as Indexed8, so the depth shows only as
    // an upper bound on the palette, 16 or 256 colours.
    if (spec.bits <= 8) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 1 << spec.bits);
    } else {
        // Deeper files must load as true colour with neither an alpha channel nor a colour table.
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(image.colorCount(), 0);
    }
}

// All 22 pictures run through the same check; the lambda names each instance after its file, such
// as "set1" or "marmor_hell".
INSTANTIATE_TEST_SUITE_P(Pictures, ArtworkFile,
                         ::testing::Values(PictureSpec{":/images/programminfo.bmp", 395, 296, 8},
                                           PictureSpec{":/images/tray_zugwerk.bmp", 32, 32, 4},
                                           PictureSpec{":/images/tray_editor.bmp", 32, 32, 4},
                                           PictureSpec{":/images/tray_seteditor.bmp", 32, 32, 4},
                                           PictureSpec{":/images/tray_imagebrowser.bmp", 32, 32, 4},
                                           PictureSpec{":/images/tray_konfig.bmp", 32, 32, 4},
                                           PictureSpec{":/images/glyph_ok.bmp", 36, 18, 4},
                                           PictureSpec{":/images/glyph_cancel.bmp", 36, 18, 4},
                                           PictureSpec{":/images/program_icon.bmp", 32, 32, 4},
                                           PictureSpec{":/images/sets/set1.bmp", 240, 160, 4},
                                           PictureSpec{":/images/sets/set2.bmp", 192, 128, 4},
                                           PictureSpec{":/images/sets/set3.bmp", 216, 144, 8},
                                           PictureSpec{":/images/sets/set4.bmp", 192, 128, 4},
                                           PictureSpec{":/images/sets/set5.bmp", 240, 160, 4},
                                           PictureSpec{":/images/textures/marmor_hell.bmp", 100, 100, 24},
                                           PictureSpec{":/images/textures/marmor_dunkel.bmp", 100, 100, 24},
                                           PictureSpec{":/images/textures/stein_hell.bmp", 100, 100, 8},
                                           PictureSpec{":/images/textures/stein_dunkel.bmp", 100, 100, 8},
                                           PictureSpec{":/images/textures/holz_hell.bmp", 100, 100, 8},
                                           PictureSpec{":/images/textures/holz_dunkel.bmp", 100, 100, 8},
                                           PictureSpec{":/images/border.bmp", 256, 256, 24},
                                           PictureSpec{"SETKORVEL40", 240, 160, 8}),
                         [](const auto& info) { return TestName(info.param.path); });

// The PNG icon must be square and at least 32 pixels wide, with a fully transparent top-left
// corner and a fully opaque centre.
TEST(ArtworkFile, ProgramIconPngHasTransparentCorners) {
    const QImage icon = Load(":/images/program_icon.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 32);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

// ---- piece sets ----

bool IsWhite(QRgb c) {
    // The alpha byte is masked off, so an RGB32 pixel with alpha 0xff compares by its colour
    // alone.
    return (c & 0xffffff) == 0xffffff;
}
bool IsBlack(QRgb c) {
    return (c & 0xffffff) == 0;
}
double Luma(QRgb c) {
    // Brightness with the BT.601 weights, running from 0 to 255; the piece test below takes 128 as
    // the line between light and dark.
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

class PieceSet : public ::testing::TestWithParam<const char*> {
protected:
    // Converting to RGB32 makes pixel() return the plain colour whatever the file's depth.
    QImage Set() {
        const QString path = QString(GetParam()) == "SETKORVEL40" ? BoardSetPath() : QString(GetParam());
        return Load(path).convertToFormat(QImage::Format_RGB32);
    }
};

// The three checks together demand four rows of six square cells; for example 240 by 160 gives
// cell 40 and 6 × 40 = 240.
TEST_P(PieceSet, HasTheSixByFourLayout) {
    const QImage set = Set();
    ASSERT_FALSE(set.isNull());
    EXPECT_EQ(set.width() * 2, set.height() * 3);
    EXPECT_EQ(set.height() % 4, 0);
    EXPECT_EQ(set.width(), 6 * (set.height() / 4));
}

// Masks are pure black and white; every piece pixel is under the mask, every pixel beside the piece is
// exact white in both the mask and the image, the mask has no see-through holes, and no piece touches
// the edge of its cell.
TEST_P(PieceSet, MasksCoverEachPieceExactly) {
    const QImage set = Set();
    // A piece in row r has its mask one cell lower, in row r + 1, so rows 0 and 2 hold pieces and
    // rows 1 and 3 their masks.
    const int cell = set.height() / 4;
    for (int row : {0, 2}) {
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const int x0 = column * cell, y0 = row * cell, my0 = (row + 1) * cell;
            int covered = 0;
            // Marks mask pixels reached by a fill from the cell's border; a white mask pixel left
            // unmarked is enclosed by black, which the check below reports as a hole.
            std::vector<char> reached(size_t(cell) * cell, 0);
            std::deque<std::pair<int, int>> queue;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const QRgb image = set.pixel(x0 + x, y0 + y), mask = set.pixel(x0 + x, my0 + y);
                    // ASSERT ends the whole test at the first bad pixel, so one broken cell does
                    // not flood the log.
                    ASSERT_TRUE(IsWhite(mask) || IsBlack(mask)) << "mask colour at " << x << "," << y;
                    if (!IsWhite(image))
                        ASSERT_TRUE(IsBlack(mask)) << "piece pixel outside the mask at " << x << "," << y;
                    if (IsBlack(mask))
                        ++covered;
                    // Every border pixel must be white in the mask, which keeps the piece off the
                    // cell's edge and makes each border pixel a valid seed for the fill.
                    const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                    if (edge) {
                        ASSERT_TRUE(IsWhite(mask)) << "piece touches its cell's edge at " << x << "," << y;
                        reached[size_t(y) * cell + x] = 1;
                        queue.emplace_back(x, y);
                    }
                }
            }
            // Breadth-first fill through white mask pixels over the four straight neighbours only,
            // so white reachable only across a diagonal counts as a hole.
            while (!queue.empty()) {
                const auto [x, y] = queue.front();
                queue.pop_front();
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= cell || ny >= cell || reached[size_t(ny) * cell + nx])
                        continue;
                    if (!IsWhite(set.pixel(x0 + nx, my0 + ny)))
                        continue;
                    reached[size_t(ny) * cell + nx] = 1;
                    queue.emplace_back(nx, ny);
                }
            }
            // Runs only after the fill has finished, when every white pixel connected to the
            // border is marked.
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (IsWhite(set.pixel(x0 + x, my0 + y)))
                        ASSERT_TRUE(reached[size_t(y) * cell + x]) << "hole in the mask at " << x << "," << y;
            // A recognisable piece fills a fair part of its cell.
            EXPECT_GT(covered, cell * cell / 8);
            // With cell 40 the black mask must cover more than 200 and fewer than 1200 of the 1600
            // pixels.
            EXPECT_LT(covered, cell * cell * 3 / 4);
        }
    }
}

// The six kinds have different shapes, and White's pieces are clearly lighter than Black's.
TEST_P(PieceSet, KindsDifferAndColoursContrast) {
    const QImage set = Set();
    const int cell = set.height() / 4;
    // Copies the mask cell, one row below the pieces, as its own image.
    auto maskOf = [&](int column, int row) { return set.copy(column * cell, (row + 1) * cell, cell, cell); };
    for (int row : {0, 2})
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                // Each of the 15 pairs in a row compares masks pixel by pixel; more than a
                // twentieth must differ, over 80 of 1600 pixels for cell 40.
                const QImage ma = maskOf(a, row), mb = maskOf(b, row);
                int differ = 0;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x)
                        differ += ma.pixel(x, y) != mb.pixel(x, y);
                EXPECT_GT(differ, cell * cell / 20) << "kinds " << a << " and " << b << " look alike";
            }
    // Outlines and inner details are drawn in the other colour on purpose, so the test compares how
    // much of each side's pieces is light rather than their mean.
    double lightShare[2] = {0, 0};
    // Side 0 reads White's pieces in row 0 under masks in row 1, side 1 Black's in row 2 under row
    // 3; only pixels under a black mask count, and of these the share with luma above 128 is
    // taken.
    for (int side = 0; side < 2; ++side) {
        int light = 0, all = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < 6 * cell; ++x)
                if (IsBlack(set.pixel(x, (2 * side + 1) * cell + y))) {
                    light += Luma(set.pixel(x, 2 * side * cell + y)) > 128;
                    ++all;
                }
        // Stops the division below when a side's masks hold no black at all.
        ASSERT_GT(all, 0);
        lightShare[side] = double(light) / all;
    }
    // White's light share must exceed Black's by more than 0.1: 0.7 against 0.55 passes, 0.6
    // against 0.55 fails.
    EXPECT_GT(lightShare[0] - lightShare[1], 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sets, PieceSet,
                         ::testing::Values(":/images/sets/set1.bmp", ":/images/sets/set2.bmp",
                                           ":/images/sets/set3.bmp", ":/images/sets/set4.bmp",
                                           ":/images/sets/set5.bmp", "SETKORVEL40"),
                         [](const auto& info) { return TestName(info.param); });

// ---- textures ----

double ColumnStep(const QImage& img, int a, int b) {
    // Mean absolute difference of red, green and blue between columns a and b over all rows, on a
    // 0 to 255 scale.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb p = img.pixel(a, y), q = img.pixel(b, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * img.height());
}

class Texture : public ::testing::TestWithParam<const char*> {};

// Tiled as a wallpaper, the step across the tile's edge is no larger than an ordinary step between two
// neighbouring columns (or rows) inside it.
TEST_P(Texture, TilesWithoutASeam) {
    const QImage img = Load(GetParam()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    // The copy turned by 90 degrees makes rows into columns, so the same column comparison also
    // checks the seam between bottom and top.
    for (const QImage& view : {img, img.transformed(QTransform().rotate(90))}) {
        const int w = view.width();
        double inner = 0;
        for (int x = 0; x + 1 < w; ++x)
            inner += ColumnStep(view, x, x + 1);
        // Averages over the w − 1 pairs inside the tile; the seam is the pair of last and first
        // column, which meet when the tile repeats.
        inner /= (w - 1);
        const double seam = ColumnStep(view, w - 1, 0);
        // The fixed 2.0 lets a very smooth texture have a slight seam; an inner step of 10 allows
        // a seam of up to 17.
        EXPECT_LE(seam, 1.5 * inner + 2.0) << "seam " << seam << ", ordinary step " << inner;
    }
}

// The border picture has to tile as well, so it runs with the textures.
INSTANTIATE_TEST_SUITE_P(Tiles, Texture,
                         ::testing::Values(":/images/textures/marmor_hell.bmp",
                                           ":/images/textures/marmor_dunkel.bmp",
                                           ":/images/textures/stein_hell.bmp",
                                           ":/images/textures/stein_dunkel.bmp",
                                           ":/images/textures/holz_hell.bmp",
                                           ":/images/textures/holz_dunkel.bmp", ":/images/border.bmp"),
                         [](const auto& info) { return TestName(info.param); });

// Average luma over every pixel; the image is not converted, so for indexed files pixel() returns
// the colour from the table.
double MeanLuma(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += Luma(img.pixel(x, y));
    return sum / (img.width() * img.height());
}

TEST(TexturePair, LightAndDarkReadAtAGlance) {
    for (const char* name : {"marmor", "stein", "holz"}) {
        const QString base = QString(":/images/textures/") + name;
        const double light = MeanLuma(Load(base + "_hell.bmp"));
        const double dark = MeanLuma(Load(base + "_dunkel.bmp"));
        // The light variant must be brighter by more than 50 on the 0 to 255 luma scale.
        EXPECT_GT(light - dark, 50) << name;
    }
}

TEST(Icons, AreDistinct) {
    // Six icons give 15 pairs, each compared over 32 by 32 pixels.
    const char* names[] = {"tray_zugwerk",      "tray_editor", "tray_seteditor",
                           "tray_imagebrowser", "tray_konfig", "program_icon"};
    QList<QImage> icons;
    for (const char* n : names)
        icons.append(Load(QString(":/images/") + n + ".bmp").convertToFormat(QImage::Format_RGB32));
    for (int a = 0; a < icons.size(); ++a)
        for (int b = a + 1; b < icons.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb p = icons[a].pixel(x, y), q = icons[b].pixel(x, y);
                    // A pixel counts as different when the red, green and blue differences add up
                    // to more than 60.
                    differ += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                  std::abs(qBlue(p) - qBlue(q)) >
                              60;
                }
            // More than a third of the 1024 pixels, so at least 342, must differ.
            EXPECT_GT(differ, 32 * 32 / 3) << names[a] << " and " << names[b];
        }
}

// The glyph's disabled half is grey only: no colour of the normal half survives there.
TEST(ButtonGlyphs, DisabledHalfIsGrey) {
    for (const char* name : {":/images/glyph_ok.bmp", ":/images/glyph_cancel.bmp"}) {
        const QImage img = Load(name).convertToFormat(QImage::Format_RGB32);
        int colouredNormal = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                // The glyph is 36 by 18; columns 0 to 17 are the normal half and 18 to 35 the
                // disabled half, and d is the pixel in the disabled half at the same place as n.
                const QRgb n = img.pixel(x, y), d = img.pixel(18 + x, y);
                // Pixels whose red and green differ by more than 60 count as coloured; more than
                // 20 are needed so the grey check on the other half has something to rule out.
                colouredNormal += std::abs(qRed(n) - qGreen(n)) > 60;
                // Grey here means the red-green and green-blue gaps add up to no more than 12.
                EXPECT_LE(std::abs(qRed(d) - qGreen(d)) + std::abs(qGreen(d) - qBlue(d)), 12) << name;
            }
        EXPECT_GT(colouredNormal, 20) << name;
        // Compares the bottom-left pixel of the normal half with the bottom-right pixel of the
        // disabled half.
        EXPECT_EQ(img.pixel(0, 17), img.pixel(35, 17)) << "both halves share the background colour";
    }
}

} // namespace
