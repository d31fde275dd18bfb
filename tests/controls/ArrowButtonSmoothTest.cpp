// The arrow button's smooth drawing for ratios other than 1: the same triangle and edges as the pixel
// drawing, with antialiased slanted edges at every ratio.
#include "controls/ArrowButtonSmooth.h"
#include "controls/arrowbtn.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Draw(TArrowButton::TButtonDirection direction, qreal ratio, bool pressed) {
    QImage canvas(QSize(33, 33) * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    Zugwerk::PaintSmoothArrow(p, TArrowButton::OuterTriangle(direction, 33, 33),
                              TArrowButton::InnerTriangle(direction, 33, 33), Qt::red, pressed);
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

int Count(const QImage& image, const std::function<bool(QRgb)>& match) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixel(x, y));
    return n;
}

TEST(ArrowButtonSmooth, SlantedEdgesAreAntialiasedAtEveryRatio) {
    for (TArrowButton::TButtonDirection direction :
         {TArrowButton::arwUP, TArrowButton::arwRIGHT, TArrowButton::arwLEFT, TArrowButton::arwDOWN})
        for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "direction " << int(direction) << " ratio " << ratio);
            const QImage image = Draw(direction, ratio, false);
            // Partly covered pixels along the two slanted outer edges, about one per device row.
            const int partial = Count(image, [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 255; });
            EXPECT_GT(partial, int(27 * ratio));
            // The centre holds the button colour; the corners stay transparent.
            const QPoint centre = QPoint(16, 17) * ratio;
            EXPECT_EQ(image.pixel(direction == TArrowButton::arwUP ? centre : QPoint(16, 16) * ratio),
                      qRgb(255, 0, 0));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
}

// Raised: the edge P0-P2 white; pressed: no white at all, and the other edges take the fill colour.
TEST(ArrowButtonSmooth, RaisedAndPressedLooks) {
    const auto white = [](QRgb c) { return qAlpha(c) == 255 && qRed(c) > 240 && qGreen(c) > 240; };
    const QImage raised = Draw(TArrowButton::arwUP, 2, false), pressed = Draw(TArrowButton::arwUP, 2, true);
    EXPECT_GT(Count(raised, white), 30);
    EXPECT_EQ(Count(pressed, white), 0);
    const auto red = [](QRgb c) { return c == qRgb(255, 0, 0); };
    EXPECT_GT(Count(pressed, red), Count(raised, red));
}

} // namespace
