// The arrow button for screen readers: a button named by its direction in German, pressable.
#include "controls/ArrowButtonAccessibility.h"
#include "common/PrintQt.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

// A single accessible interface serves every direction. Its Name follows each SetDirection, so the
// text is worked out when it is asked for.
TEST(ArrowButtonAccessibility, ButtonNamedByItsDirection) {
    TArrowButton button;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    // Each of the four directions paired with the German name expected for it.
    const std::pair<TArrowButton::TButtonDirection, QString> rows[] = {
        {TArrowButton::arwUP, "Nach oben"},
        {TArrowButton::arwRIGHT, "Nach rechts"},
        {TArrowButton::arwLEFT, "Nach links"},
        {TArrowButton::arwDOWN, "Nach unten"}};
    for (const auto& [direction, name] : rows) {
        button.SetDirection(direction);
        EXPECT_EQ(iface->text(QAccessible::Name), name);
    }
    // A name the host gives the widget comes first.
    button.setAccessibleName("Nächste Figur");
    EXPECT_EQ(iface->text(QAccessible::Name), "Nächste Figur");
}

// The press action calls OnClick with the button itself as sender. A disabled button ignores the
// action, so the count stays at 1.
TEST(ArrowButtonAccessibility, PressActionClicksUnlessDisabled) {
    TArrowButton button;
    int clicks = 0;
    button.OnClick = [&](TArrowButton* sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The button must list the standard press action among its names before the test invokes it.
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

} // namespace
