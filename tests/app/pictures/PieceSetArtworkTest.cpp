// The built-in piece sets: the 6 x 4 layout, masks that cover each piece exactly, distinct shapes and
// colours.
#include "ArtworkSupport.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace {

bool IsWhite(QRgb c) {
    return (c & 0xffffff) == 0xffffff;
}
bool IsBlack(QRgb c) {
    return (c & 0xffffff) == 0;
}

class PieceSet : public ::testing::TestWithParam<const char*> {
protected:
    QImage Set() {
        const QString path = QString(GetParam()) == "SETKORVEL40" ? BoardSetPath() : QString(GetParam());
        return LoadArtwork(path).convertToFormat(QImage::Format_RGB32);
    }
};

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
    const int cell = set.height() / 4;
    for (int row : {0, 2}) {
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const int x0 = column * cell, y0 = row * cell, my0 = (row + 1) * cell;
            int covered = 0;
            std::vector<char> reached(size_t(cell) * cell, 0);
            std::deque<std::pair<int, int>> queue;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const QRgb image = set.pixel(x0 + x, y0 + y), mask = set.pixel(x0 + x, my0 + y);
                    ASSERT_TRUE(IsWhite(mask) || IsBlack(mask)) << "mask colour at " << x << "," << y;
                    if (!IsWhite(image)) {
                        ASSERT_TRUE(IsBlack(mask)) << "piece pixel outside the mask at " << x << "," << y;
                    }
                    if (IsBlack(mask))
                        ++covered;
                    const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                    if (edge) {
                        ASSERT_TRUE(IsWhite(mask)) << "piece touches its cell's edge at " << x << "," << y;
                        reached[size_t(y) * cell + x] = 1;
                        queue.emplace_back(x, y);
                    }
                }
            }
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
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (IsWhite(set.pixel(x0 + x, my0 + y))) {
                        ASSERT_TRUE(reached[size_t(y) * cell + x]) << "hole in the mask at " << x << "," << y;
                    }
            // A recognisable piece fills a fair part of its cell.
            EXPECT_GT(covered, cell * cell / 8);
            EXPECT_LT(covered, cell * cell * 3 / 4);
        }
    }
}

// The six kinds have different shapes, and White's pieces are clearly lighter than Black's.
TEST_P(PieceSet, KindsDifferAndColoursContrast) {
    const QImage set = Set();
    const int cell = set.height() / 4;
    auto maskOf = [&](int column, int row) { return set.copy(column * cell, (row + 1) * cell, cell, cell); };
    for (int row : {0, 2})
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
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
    for (int side = 0; side < 2; ++side) {
        int light = 0, all = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < 6 * cell; ++x)
                if (IsBlack(set.pixel(x, (2 * side + 1) * cell + y))) {
                    light += Luma(set.pixel(x, 2 * side * cell + y)) > 128;
                    ++all;
                }
        ASSERT_GT(all, 0);
        lightShare[side] = double(light) / all;
    }
    EXPECT_GT(lightShare[0] - lightShare[1], 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sets, PieceSet, ::testing::ValuesIn(BuiltInSets),
                         [](const auto& info) { return ArtworkTestName(info.param); });

} // namespace
