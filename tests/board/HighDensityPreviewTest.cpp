// The assistant's picture holders at a device pixel ratio of 2: a built-in picture shows its rendition
// at twice the size in the holder's logical pixels, a user's picture is shown as it is.
#include "app/pictures/BuiltInPictures.h"
#include "app/widgets/PictureBox.h"
#include "board/ChessBrd_p.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace Zugwerk;

// Resource initialisation must happen outside any namespace.
static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

// 2 x 2 pixel blocks whose four pixels are not all equal.
int SplitBlocks(const QImage& image) {
    int split = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            split +=
                image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    return split;
}

QImage Shown(PictureBox& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(HighDensityPreview, BuiltInPictureShowsItsRendition) {
    InitPictures();
    PictureBox box;
    box.resize(100, 100);
    box.SetPicture(ResourceBitmap(QStringLiteral(":/images/textures/stein_hell.bmp")));
    const QImage shown = Shown(box);
    ASSERT_EQ(shown.size(), QSize(200, 200));
    const QImage twice = ResourceRendition(QStringLiteral(":/images/textures/stein_hell.bmp"));
    ASSERT_EQ(twice.size(), QSize(200, 200));
    EXPECT_EQ(shown, twice.convertToFormat(QImage::Format_RGB32));
}

TEST(HighDensityPreview, UserPictureIsShownAsItIs) {
    QImage user(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            user.setPixel(x, y, qRgb(x * 6, y * 6, (x * y) & 255));
    PictureBox box;
    box.resize(40, 40);
    Picture picture;
    picture.kind = Picture::Kind::Bitmap;
    picture.image = user;
    box.SetPicture(picture);
    const QImage shown = Shown(box);
    ASSERT_EQ(shown.size(), QSize(80, 80));
    EXPECT_EQ(SplitBlocks(shown), 0);
    EXPECT_EQ(shown.pixel(2 * 13, 2 * 7), user.pixel(13, 7));
}

// The paint box's canvas has the device pixel ratio and the control's logical size.
TEST(HighDensityPreview, PaintBoxCanvasHasTheDevicePixelRatio) {
    PaintBox box;
    box.resize(73, 73);
    const QImage& canvas = box.Canvas();
    EXPECT_EQ(canvas.devicePixelRatio(), 2.0);
    EXPECT_EQ(canvas.size(), QSize(146, 146));
}

} // namespace
