// The built-in piece sets read at a glance: twelve distinct pieces, White clearly lighter than Black,
// every piece centred in its cell, pawns smaller than the other pieces; and each set's rendition at
// twice the size is the same drawing with smooth alpha edges.
#include "ArtworkSupport.h"
#include "tools/artgen/Measures.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

class SetReadability : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        set = LoadArtwork(Path()).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(set.isNull());
        cell = set.height() / 4;
    }
    QString Path() const {
        return QString(GetParam()) == "SETKORVEL40" ? BoardSetPath() : QString(GetParam());
    }
    QString TwicePath() const {
        const QString path = Path();
        return path.left(path.lastIndexOf('.')) + "@2x.png";
    }
    // Mask pixel of piece (colour 0 White, 1 Black; kind 0 pawn .. 5 king) at (x, y) of its cell.
    bool Covered(int colour, int kind, int x, int y) const {
        return (set.pixel(kind * cell + x, (2 * colour + 1) * cell + y) & 0xffffff) != 0xffffff;
    }
    QRgb Image(int colour, int kind, int x, int y) const {
        return set.pixel(kind * cell + x, 2 * colour * cell + y);
    }
    // The box of the piece's mask.
    QRect Box(int colour, int kind) const {
        QRect box;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (Covered(colour, kind, x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    QImage set;
    int cell = 0;
};

// Two pieces differ where one covers a pixel the other leaves free, or both cover it in clearly
// different colours; every pair of the twelve differs on a good part of the cell.
TEST_P(SetReadability, EachOfTheTwelvePiecesDiffersFromTheOthers) {
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b) {
            int differ = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const bool ca = Covered(a / 6, a % 6, x, y), cb = Covered(b / 6, b % 6, x, y);
                    if (ca != cb) {
                        ++differ;
                    } else if (ca && std::abs(Luma(Image(a / 6, a % 6, x, y)) -
                                              Luma(Image(b / 6, b % 6, x, y))) > 80) {
                        ++differ;
                    }
                }
            EXPECT_GT(differ, cell * cell / 10) << "pieces " << a << " and " << b << " look alike";
        }
}

// Over the whole set White is clearly lighter, and each white piece is lighter than its black
// counterpart (lines and rims drawn in the other colour keep single pieces closer).
TEST_P(SetReadability, WhiteIsClearlyLighterThanBlack) {
    double sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (int kind = 0; kind < 6; ++kind) {
        double mean[2] = {0, 0};
        for (int colour = 0; colour < 2; ++colour) {
            int pixels = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (Covered(colour, kind, x, y)) {
                        mean[colour] += Luma(Image(colour, kind, x, y));
                        ++pixels;
                    }
            ASSERT_GT(pixels, 0);
            sum[colour] += mean[colour];
            count[colour] += pixels;
            mean[colour] /= pixels;
        }
        EXPECT_GT(mean[0] - mean[1], 15) << "kind " << kind << ": white " << mean[0] << ", black " << mean[1];
    }
    EXPECT_GT(sum[0] / count[0] - sum[1] / count[1], 50)
        << "white " << sum[0] / count[0] << ", black " << sum[1] / count[1];
}

// Across, each piece's mask leaves the same room left and right within a pixel; down, the pieces
// stand on one base line and the tallest of them is centred within a pixel.
TEST_P(SetReadability, PiecesAreCentredInTheirCells) {
    QRect all;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const QRect box = Box(colour, kind);
            const int left = box.left(), right = cell - 1 - box.right();
            EXPECT_LE(std::abs(left - right), 1)
                << "colour " << colour << " kind " << kind << ": room left " << left << ", right " << right;
            all |= box;
        }
    EXPECT_LE(std::abs(all.top() - (cell - 1 - all.bottom())), 1)
        << "room above " << all.top() << ", below " << cell - 1 - all.bottom();
}

TEST_P(SetReadability, PawnsAreSmallerThanTheOtherPieces) {
    for (int colour = 0; colour < 2; ++colour) {
        const int pawn = Box(colour, 0).height();
        for (int kind = 1; kind < 6; ++kind) {
            EXPECT_LT(pawn, Box(colour, kind).height()) << "colour " << colour << " kind " << kind;
        }
        const double share = double(pawn) / Box(colour, 5).height();
        EXPECT_GE(share, 0.66) << "colour " << colour;
        EXPECT_LE(share, 0.80) << "colour " << colour;
    }
}

// The rendition at twice the size has smooth edges (partly covered pixels) and covers, block for
// block, what the mask at real size covers.
TEST_P(SetReadability, RenditionAtTwiceTheSizeIsTheSameDrawingWithAlphaEdges) {
    const QImage twice = LoadArtwork(TwicePath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(twice.isNull()) << TwicePath().toStdString();
    ASSERT_EQ(twice.size(), set.size() * 2);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            int partial = 0, agree = 0, covered = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    double alpha = 0;
                    for (int d = 0; d < 4; ++d) {
                        const int a = qAlpha(
                            twice.pixel(2 * (kind * cell + x) + d % 2, 2 * (2 * colour * cell + y) + d / 2));
                        alpha += a / 4.0;
                        partial += a > 0 && a < 255;
                    }
                    const bool mask = Covered(colour, kind, x, y);
                    covered += mask;
                    agree += mask == (alpha >= 96);
                }
            SCOPED_TRACE(testing::Message() << "colour " << colour << " kind " << kind);
            EXPECT_GT(partial, cell);
            EXPECT_GE(agree, cell * cell - covered / 8);
        }
}

// Every piece stands out on both squares of every texture pair and on the plain colours: at least 3:1 in
// the generator's measure (Measures.h), the better of the piece's edge and body against the square's
// mean luminance.
TEST_P(SetReadability, EveryPieceKeepsThreeToOneOnEverySquare) {
    struct Square {
        const char* name;
        double luminance;
    };
    std::vector<Square> squares{{"silver", artgen::RelativeLuminance(qRgb(192, 192, 192))},
                                {"grey", artgen::RelativeLuminance(qRgb(128, 128, 128))}};
    for (const char* texture :
         {"marmor_hell", "marmor_dunkel", "stein_hell", "stein_dunkel", "holz_hell", "holz_dunkel"}) {
        const QImage image = LoadArtwork(QString(":/images/textures/%1.bmp").arg(texture));
        ASSERT_FALSE(image.isNull()) << texture;
        squares.push_back({texture, artgen::MeanLuminance(image)});
    }
    for (const Square& square : squares)
        for (int colour = 0; colour < 2; ++colour) {
            EXPECT_GE(artgen::WorstContrast(set, colour, square.luminance), 3.0)
                << (colour ? "black" : "white") << " pieces on " << square.name;
        }
}

INSTANTIATE_TEST_SUITE_P(Sets, SetReadability, ::testing::ValuesIn(BuiltInSets),
                         [](const auto& info) { return ArtworkTestName(info.param); });

} // namespace
