// The picture holder: a picture given for later is made once, when it is painted or asked for, and a
// picture set in the meantime replaces it.
#include "app/widgets/PictureBox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Builds a bitmap picture filled with one colour, 8 by 6 pixels unless a size is given, so a test
// can tell pictures apart by reading a single pixel.
Picture Filled(QColor colour, QSize size = QSize(8, 6)) {
    Picture picture;
    picture.kind = Picture::Kind::Bitmap;
    picture.image = QImage(size, QImage::Format_RGB32);
    picture.image.fill(colour);
    return picture;
}

} // namespace

TEST(PictureBox, APictureForLaterIsMadeOnceWhenPaintedOrAskedFor) {
    // Runs twice: first the picture is asked for by painting through grab, then by Holder alone;
    // in both runs the later Holder and grab calls must not run the maker again.
    for (const bool byPaint : {true, false}) {
        PictureBox box;
        box.resize(8, 6);
        int made = 0;
        box.SetPictureLater([&made] {
            ++made;
            return Filled(Qt::red);
        });
        EXPECT_EQ(made, 0);
        if (byPaint) {
            const QImage shown = box.grab().toImage();
            EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 0, 0));
        }
        // std::as_const picks the const overload of Holder, so a read-only request also makes the
        // picture.
        EXPECT_EQ(std::as_const(box).Holder().image.pixel(0, 0), qRgb(255, 0, 0));
        box.Holder();
        box.grab();
        EXPECT_EQ(made, 1) << byPaint;
    }
}

TEST(PictureBox, APictureSetMeanwhileReplacesTheOneForLater) {
    PictureBox box;
    bool made = false;
    box.SetPictureLater([&made] {
        made = true;
        return Filled(Qt::red);
    });
    // Once SetPicture has run, the maker is never called, even when Holder is asked for later.
    box.SetPicture(Filled(Qt::blue));
    EXPECT_EQ(box.Holder().image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_FALSE(made);
}

TEST(PictureBox, ABoxTakingItsPicturesSizeMakesThePictureAtOnce) {
    PictureBox box;
    box.SetAutoSize(true);
    // With auto size on, the box takes the picture's 30 by 20 size as soon as SetPictureLater
    // returns, with no paint or Holder call in between.
    box.SetPictureLater([] { return Filled(Qt::green, QSize(30, 20)); });
    EXPECT_EQ(box.size(), QSize(30, 20));
}
