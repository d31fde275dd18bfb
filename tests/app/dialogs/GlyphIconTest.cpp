// Button glyph icons: the normal and disabled halves of the glyph picture, its rendition on screens of
// high density, and the colour of the bottom-left pixel made transparent.
#include "app/dialogs/GlyphIcon.h"
#include "app/pictures/BuiltInPictures.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Only fully opaque pixels, alpha 255, are counted; partly transparent ones are not.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

} // namespace

TEST(GlyphIcon, ShowsEachHalfWithATransparentBackgroundAtEitherDensity) {
    // Both glyph pictures go through the same checks. The name is streamed with each failure to
    // tell which one failed.
    for (const char* name : {":/images/glyph_ok.bmp", ":/images/glyph_cancel.bmp"}) {
        const QIcon icon = GlyphIcon(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull()) << name;
        const QImage normal = icon.pixmap(QSize(18, 18), 1.0, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(18, 18), 1.0, QIcon::Disabled).toImage();
        ASSERT_EQ(normal.size(), QSize(18, 18)) << name;
        EXPECT_EQ(disabled.size(), QSize(18, 18)) << name;
        // The two halves must differ, so the disabled icon is not the normal one again.
        EXPECT_NE(normal, disabled) << name;
        for (const QImage& image : {normal, disabled}) {
            // Pixel (0, 17) is the bottom-left corner of an 18×18 image, and alpha 0 there shows
            // its colour became transparent. More than 18 opaque pixels rules out an image that
            // turned wholly transparent.
            EXPECT_EQ(qAlpha(image.pixel(0, 17)), 0) << name;
            EXPECT_GT(OpaquePixels(image), 18) << name;
        }

        // At a device pixel ratio of 2.0 the pixmap is 36×36 device pixels that cover 18×18
        // logical ones.
        const QPixmap sharp = icon.pixmap(QSize(18, 18), 2.0, QIcon::Normal);
        EXPECT_EQ(sharp.size(), QSize(36, 36)) << name;
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << name;
        // The rendition's own pixels, not the small glyph enlarged.
        const QImage rendition = ResourceRendition(QString::fromLatin1(name));
        ASSERT_EQ(rendition.height(), 36) << name;
        const QImage shown = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
        int same = 0, opaque = 0;
        // Only opaque pixels are compared. Each must equal the rendition's pixel at the same
        // place, and more than 36 of them must exist, so a near-empty image cannot pass.
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                if (qAlpha(shown.pixel(x, y)) == 255) {
                    ++opaque;
                    same += shown.pixel(x, y) == rendition.pixel(x, y);
                }
        EXPECT_GT(opaque, 36) << name;
        EXPECT_EQ(same, opaque) << name;
    }
}

TEST(GlyphIcon, AMissingPictureGivesANullIcon) {
    EXPECT_TRUE(GlyphIcon(QStringLiteral(":/images/no_such_glyph.bmp")).isNull());
}
