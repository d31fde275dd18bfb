/*
 * Checks the arrow button inside a real window: its triangle points, the pixels it draws, and how
 * it reacts to the mouse, keys, being disabled and its setters. The fixture shows a parent with a
 * plain background and puts a 25 x 25 CountingButton at its top-left corner. OnClick counts
 * clicks, and Shot grabs the parent's surface, so pixels are compared against Background, Teal,
 * black and white. Settle runs queued events before a grab or a paint count is read, so setters
 * and input have been painted by then.
 */
#include "controls/arrowbtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Background is the parent's fill, so a pixel of this colour means the button painted nothing
// there; Teal is the button's default fill, as CreatedWithItsDefaults checks.
const QColor Background(200, 180, 160);
const QColor Teal(0, 128, 128);

// Counts full paints, so tests can tell whether a setter asked for a repaint.
class CountingButton : public TArrowButton {
public:
    using TArrowButton::TArrowButton;
    // Raised before calling the base class, so each paint event is counted even if the base
    // returns early.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TArrowButton::paintEvent(event);
    }
};

// A 25 x 25 button at the top-left of a parent with a plain background, shown and painted once.
class ArrowButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = std::make_unique<QWidget>();
        parent->resize(60, 60);
        QPalette pal = parent->palette();
        pal.setColor(QPalette::Window, Background);
        parent->setPalette(pal);
        parent->setAutoFillBackground(true);
        button = new CountingButton(parent.get());
        button->resize(25, 25);
        // The handler also checks that the sender it is given is this button.
        button->OnClick = [this](TArrowButton* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        };
        parent->show();
        // Waiting for the window to be exposed, then settling, means the first paint has happened
        // before any test grabs pixels or reads the paint count.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
        Settle();
    }

    // Several rounds, so that events posted while earlier ones are handled are delivered as well.
    void Settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // What the user sees of the button: the parent's surface under it.
    QImage Shot() { return parent->grab(QRect(0, 0, 25, 25)).toImage(); }

    // Converting to RGB lets the result compare equal to colours built from RGB values, whatever
    // spec the grabbed image uses.
    QColor At(const QImage& image, QPoint p) { return image.pixelColor(p).toRgb(); }

    std::unique_ptr<QWidget> parent;
    CountingButton* button = nullptr;
    int clicks = 0;
};

struct TriangleCase {
    TArrowButton::TButtonDirection direction;
    // The expected results of OuterTriangle and InnerTriangle for a 25 x 25 button.
    std::array<QPoint, 3> outer, inner;
    QPoint frame;      // a pixel of the 2-pixel frame
    QPoint outsideHit; // in the rectangle, outside the triangle
};

class ArrowButtonTriangles : public ArrowButtonTest, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(ArrowButtonTriangles, PointsAndPixelsAt25x25) {
    const TriangleCase& c = GetParam();
    EXPECT_EQ(TArrowButton::OuterTriangle(c.direction, 25, 25), c.outer);
    EXPECT_EQ(TArrowButton::InnerTriangle(c.direction, 25, 25), c.inner);

    button->SetDirection(c.direction);
    const QImage img = Shot();
    const auto& p = c.inner;
    // Released look: P0 to P1 and P1 to P2 black, P0 to P2 white (drawn last, so P0 is white).
    EXPECT_EQ(At(img, p[0]), QColor(Qt::white));
    EXPECT_EQ(At(img, p[1]), QColor(Qt::black));
    EXPECT_EQ(At(img, p[2]), QColor(Qt::black));
    // QPoint division rounds: for arwRIGHT, (5,6) + (5,19) = (10,25), halved to (5,12), a pixel of
    // the white edge P0 to P2.
    EXPECT_EQ(At(img, (p[0] + p[2]) / 2), QColor(Qt::white));
    EXPECT_EQ(At(img, (p[0] + p[1]) / 2), QColor(Qt::black));
    // For arwRIGHT: (29,37) / 3 rounds to (10,12), well inside the triangle, where only the fill
    // colour lies.
    const QPoint centre = (p[0] + p[1] + p[2]) / 3;
    EXPECT_EQ(At(img, centre), Teal);
    // The frame pixel lies on the outer triangle; for arwRIGHT, (3,12) is on the outer edge x = 3.
    EXPECT_EQ(At(img, c.frame), QColor(Qt::black));
    // Nothing is painted outside the triangle.
    EXPECT_EQ(At(img, c.outsideHit), Background);
    // Corners and side midpoints of the rectangle, which no direction's triangle covers.
    EXPECT_EQ(At(img, {1, 1}), Background);
    EXPECT_EQ(At(img, {24, 24}), Background);
    EXPECT_EQ(At(img, {0, 12}), Background);
    EXPECT_EQ(At(img, {24, 12}), Background);
}

// The names are indexed by the direction's integer value in the order Up, Right, Left, Down, so
// this expects the directions to be 0 to 3 in that order.
std::string DirectionName(const ::testing::TestParamInfo<TriangleCase>& info) {
    static const char* const names[] = {"Up", "Right", "Left", "Down"};
    return names[info.param.direction];
}

INSTANTIATE_TEST_SUITE_P(Directions, ArrowButtonTriangles,
                         ::testing::Values(TriangleCase{TArrowButton::arwRIGHT,
                                                        {QPoint(3, 3), QPoint(22, 12), QPoint(3, 22)},
                                                        {QPoint(5, 6), QPoint(19, 12), QPoint(5, 19)},
                                                        QPoint(3, 12),
                                                        QPoint(20, 4)},
                                           TriangleCase{TArrowButton::arwLEFT,
                                                        {QPoint(22, 3), QPoint(22, 22), QPoint(3, 12)},
                                                        {QPoint(20, 6), QPoint(20, 20), QPoint(6, 12)},
                                                        QPoint(4, 12),
                                                        QPoint(4, 4)},
                                           TriangleCase{TArrowButton::arwUP,
                                                        {QPoint(12, 3), QPoint(22, 22), QPoint(3, 22)},
                                                        {QPoint(12, 6), QPoint(18, 20), QPoint(6, 20)},
                                                        QPoint(12, 21),
                                                        QPoint(3, 4)},
                                           TriangleCase{TArrowButton::arwDOWN,
                                                        {QPoint(22, 3), QPoint(12, 22), QPoint(3, 3)},
                                                        {QPoint(19, 5), QPoint(12, 19), QPoint(5, 5)},
                                                        QPoint(12, 3),
                                                        QPoint(3, 20)}),
                         DirectionName);

TEST_F(ArrowButtonTest, CreatedWithItsDefaults) {
    TArrowButton fresh;
    // A default-constructed button is 33 x 33; the fixture's button is 25 x 25 only because SetUp
    // resizes it.
    EXPECT_EQ(fresh.size(), QSize(33, 33));
    EXPECT_EQ(fresh.Direction(), TArrowButton::arwUP);
    EXPECT_EQ(fresh.ButtonColor(), Teal);
    EXPECT_FALSE(fresh.Pressed());
    EXPECT_TRUE(fresh.isEnabled());
}

TEST_F(ArrowButtonTest, PressOutsideTheTriangleDoesNothing) {
    button->SetDirection(TArrowButton::arwRIGHT);
    Settle();
    const QImage before = Shot();
    // (20,4) is the arwRIGHT case's outsideHit: the press neither presses nor repaints, and the
    // later release inside the triangle gives no click, because no press began.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 4));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Shot(), before);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ArrowButtonTest, PressInsideAndReleaseOutsideGivesNoClickAndTheRaisedLook) {
    button->SetDirection(TArrowButton::arwRIGHT);
    Settle();
    const QImage released = Shot();
    // (10,12) lies inside the right-pointing triangle.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 12));
    ASSERT_TRUE(button->Pressed());
    const QImage pressed = Shot();
    // Pressed look: P0 to P2 black, the other two edges in the fill colour.
    EXPECT_EQ(At(pressed, {5, 12}), QColor(Qt::black));
    EXPECT_EQ(At(pressed, {12, 9}), Teal);
    EXPECT_EQ(At(pressed, {19, 12}), Teal);
    // (40,40) is beyond the 25 x 25 rectangle, so the release cancels the press.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Shot(), released);
}

TEST_F(ArrowButtonTest, ReleaseInsideTheRectangleButOutsideTheTriangleClicks) {
    button->SetDirection(TArrowButton::arwRIGHT);
    Settle();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 12));
    // Only the press has to hit the triangle; a release anywhere inside the rectangle completes
    // the click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 4));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ArrowButtonTest, OnlyTheLeftButtonPresses) {
    // (12,15) is inside the default up triangle, so only the button type keeps the press from
    // counting.
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(12, 15));
    EXPECT_FALSE(button->Pressed());
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(12, 15));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ArrowButtonTest, DoubleClickGivesTwoClicks) {
    // Through the window system, which turns the second quick press into a double click.
    QWindow* window = parent->windowHandle();
    ASSERT_NE(window, nullptr);
    // Press, release, double-click press and release arrive through the window; each press-release
    // pair must count as a click.
    QTest::mouseDClick(window, Qt::LeftButton, {}, button->mapTo(parent.get(), QPoint(12, 15)));
    EXPECT_EQ(clicks, 2);

    // The sequence where the second press arrives only as a double-click event.
    clicks = 0;
    const QPointF at(12, 15);
    QTest::mousePress(button, Qt::LeftButton, {}, at.toPoint());
    QTest::mouseRelease(button, Qt::LeftButton, {}, at.toPoint());
    // A hand-built double-click event sent straight to the button must press it like an ordinary
    // press, so the release that follows gives the second click.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(button, &dbl);
    EXPECT_TRUE(button->Pressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, at.toPoint());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ArrowButtonTest, SettersRepaintOnlyOnChange) {
    // Direction and colour are set to the values the button already has, so neither setter may
    // schedule a paint.
    const int paints = button->paints;
    button->SetDirection(TArrowButton::arwUP);
    button->SetButtonColor(Teal);
    Settle();
    EXPECT_EQ(button->paints, paints);

    button->SetDirection(TArrowButton::arwDOWN);
    Settle();
    EXPECT_GT(button->paints, paints);
    EXPECT_EQ(button->Direction(), TArrowButton::arwDOWN);

    const int afterDirection = button->paints;
    button->SetButtonColor(QColor(255, 0, 0));
    Settle();
    EXPECT_GT(button->paints, afterDirection);
    // (12,10) lies inside the down triangle, so it shows the new fill colour.
    EXPECT_EQ(At(Shot(), {12, 10}), QColor(255, 0, 0));
}

TEST_F(ArrowButtonTest, DisabledLooksTheSameAndGetsNoInput) {
    const QImage enabled = Shot();
    button->setEnabled(false);
    Settle();
    // Disabling changes nothing in the drawing.
    EXPECT_EQ(Shot(), enabled);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 15));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ArrowButtonTest, DisablingWhilePressedRestoresTheRaisedLook) {
    const QImage released = Shot();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 15));
    ASSERT_TRUE(button->Pressed());
    button->setEnabled(false);
    // Disabling drops the pressed state at once, and the next grab matches the raised look.
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Shot(), released);
}

TEST_F(ArrowButtonTest, KeysPressItAsAPushButton) {
    std::vector<std::string> heard;
    button->OnClick = [&](TArrowButton*) { heard.push_back("OnClick"); };
    QObject::connect(button, &TArrowButton::clicked, [&] { heard.push_back("clicked"); });
    // Strong focus lets setFocus give the button the keyboard, so the key events below are
    // handled.
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    parent->activateWindow();
    button->setFocus();
    const QImage released = Shot();
    // Space: pressed look while held, the click on its release.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_TRUE(button->Pressed());
    EXPECT_NE(Shot(), released);
    EXPECT_TRUE(heard.empty());
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(Shot(), released);
    // The OnClick callback runs before the clicked signal, and both run only on the release of
    // Space.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnClick", "clicked"}));
    // Enter and Return click at once.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    // Return and Enter each add OnClick and clicked at once: 2 + 2 + 2 = 6 entries.
    EXPECT_EQ(heard.size(), 6u);
    // A Space press whose release goes to another control clicks nothing.
    QTest::keyPress(button, Qt::Key_Space);
    // A focus-out sent between the press and the release cancels the pending Space click.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(button, &out);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(heard.size(), 6u);
    // Disabled: no key clicks it.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    // A programmatic Click on a disabled button calls neither OnClick nor clicked.
    button->Click();
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(ArrowButtonTest, AMouseClickEmitsClickedAfterOnClick) {
    std::vector<std::string> heard;
    button->OnClick = [&](TArrowButton*) { heard.push_back("OnClick"); };
    QObject::connect(button, &TArrowButton::clicked, [&] { heard.push_back("clicked"); });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 15));
    EXPECT_EQ(heard, (std::vector<std::string>{"OnClick", "clicked"}));
}

} // namespace
