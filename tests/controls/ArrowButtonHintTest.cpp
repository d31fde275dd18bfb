// ShowHint and ParentShowHint: the arrow button's tool tip shows or not, on its own or as its parent says.
#include "controls/arrowbtn.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Asks the button for its tool tip as the window system does when the pointer rests on it.
bool TipShown(TArrowButton& button) {
    // A tip that is hidden fades out first.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    QHelpEvent help(QEvent::ToolTip, QPoint(16, 16), button.mapToGlobal(QPoint(16, 16)));
    QApplication::sendEvent(&button, &help);
    return QToolTip::isVisible() && QToolTip::text() == button.toolTip();
}

TEST(ArrowButtonHint, FollowsTheNearestAncestorWhileParentShowHint) {
    QWidget window;
    QWidget panel(&window);
    auto* button = new TArrowButton(&panel);
    button->setToolTip(QStringLiteral("Nächste Figur"));
    window.setToolTip(QStringLiteral("Fenster"));
    window.show();

    // No ancestor says anything: no tip, and the window's tip does not show in its place either.
    EXPECT_TRUE(button->ParentShowHint());
    EXPECT_FALSE(button->ShowHint());
    EXPECT_FALSE(TipShown(*button));
    EXPECT_FALSE(QToolTip::isVisible());

    window.setProperty("ShowHint", true);
    EXPECT_TRUE(button->ShowHint());
    EXPECT_TRUE(TipShown(*button));
    panel.setProperty("ShowHint", false); // the nearest one decides
    EXPECT_FALSE(button->ShowHint());
    EXPECT_FALSE(TipShown(*button));
    QToolTip::hideText();
}

TEST(ArrowButtonHint, OwnValueTurnsInheritanceOffAndTheLastInheritedValueStays) {
    QWidget window;
    auto* button = new TArrowButton(&window);
    button->setToolTip(QStringLiteral("Vorige Figur"));
    window.show();

    button->SetShowHint(false); // the value it already has: still inherited
    EXPECT_TRUE(button->ParentShowHint());
    button->SetShowHint(true);
    EXPECT_FALSE(button->ParentShowHint());
    EXPECT_TRUE(TipShown(*button));
    window.setProperty("ShowHint", false); // no longer asked
    EXPECT_TRUE(button->ShowHint());

    button->SetParentShowHint(true);
    EXPECT_FALSE(button->ShowHint());
    window.setProperty("ShowHint", true);
    button->SetParentShowHint(false); // keeps what it last took from its parent
    window.setProperty("ShowHint", false);
    EXPECT_TRUE(button->ShowHint());
    EXPECT_TRUE(TipShown(*button));
    QToolTip::hideText();
}

} // namespace
