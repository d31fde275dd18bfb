// The arrow button's NOTIFY signals: one per real change of a property, none for a value that stays or
// is refused; ShowHint also when the parent it follows changes.
#include "controls/arrowbtn.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table: the property whose NOTIFY signal is watched, a label used only when
// printing the case, the action run on a fresh button, and the number of emissions that action
// must cause.
struct NotifyCase {
    const char* property;
    const char* action;
    std::function<void(TArrowButton&)> act;
    int expected;
};

// Lets gtest print a case as property and label in failure messages instead of raw bytes.
void PrintTo(const NotifyCase& c, std::ostream* os) {
    *os << c.property << ": " << c.action;
}

const NotifyCase kCases[] = {
    {"ButtonColor", "another colour", [](TArrowButton& b) { b.SetButtonColor(Qt::red); }, 1},
    {"ButtonColor", "the colour it has", [](TArrowButton& b) { b.SetButtonColor(b.ButtonColor()); }, 0},
    {"Direction", "down, then down again",
     [](TArrowButton& b) {
         // The second write repeats the value, so the expected 1 comes from the first write alone.
         b.SetDirection(TArrowButton::arwDOWN);
         b.SetDirection(TArrowButton::arwDOWN);
     },
     1},
    {"Direction", "a value that is no direction", [](TArrowButton& b) { b.setProperty("Direction", 9); }, 0},
    {"ShowHint", "written on", [](TArrowButton& b) { b.SetShowHint(true); }, 1},
    {"ParentShowHint", "ShowHint written on (inheritance ends)", [](TArrowButton& b) { b.SetShowHint(true); },
     1},
    {"ParentShowHint", "ShowHint written with the value it shows",
     [](TArrowButton& b) { b.SetShowHint(false); }, 0},
    {"ParentShowHint", "off, then off again",
     [](TArrowButton& b) {
         b.SetParentShowHint(false);
         b.SetParentShowHint(false);
     },
     1},
    {"ShowHint", "following a parent that shows tips",
     [](TArrowButton& b) {
         // The parent lives on the heap and is deleted only after the button has left it; the
         // expected 2 counts one emission on joining a parent that shows tips and one on leaving
         // it.
         auto* parent = new QWidget;
         parent->setProperty("ShowHint", true);
         b.setParent(parent);
         b.setParent(nullptr);
         delete parent;
     },
     2},
    {"ShowHint", "moved to a parent that shows tips while not following",
     [](TArrowButton& b) {
         // Once the button stops following its parent, changing parents leaves ShowHint alone.
         b.SetParentShowHint(false);
         QWidget parent;
         parent.setProperty("ShowHint", true);
         b.setParent(&parent);
         b.setParent(nullptr);
     },
     0},
};

class ArrowButtonNotify : public testing::TestWithParam<NotifyCase> {};

TEST_P(ArrowButtonNotify, FiresOncePerRealChange) {
    const NotifyCase& c = GetParam();
    TArrowButton b;
    const QMetaObject* mo = b.metaObject();
    // A misspelled name gives an invalid property with no notify signal, so the assertion below
    // stops the case instead of spying on nothing.
    const QMetaProperty p = mo->property(mo->indexOfProperty(c.property));
    ASSERT_TRUE(p.hasNotifySignal()) << c.property;
    QSignalSpy spy(&b, p.notifySignal());
    c.act(b);
    EXPECT_EQ(spy.count(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, ArrowButtonNotify, testing::ValuesIn(kCases));

TEST(ArrowButtonNotifyValues, EveryWritablePropertyHasOneAndTheSignalCarriesTheNewValue) {
    TArrowButton b;
    const QMetaObject* mo = b.metaObject();
    // Starting at propertyOffset skips QWidget's inherited properties and checks only the ones
    // TArrowButton declares.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        if (mo->property(i).isWritable())
            EXPECT_TRUE(mo->property(i).hasNotifySignal()) << mo->property(i).name();
    QSignalSpy colour(&b, &TArrowButton::buttonColorChanged);
    b.SetButtonColor(Qt::yellow);
    ASSERT_EQ(colour.count(), 1);
    EXPECT_EQ(colour.at(0).at(0).value<QColor>(), QColor(Qt::yellow));
}

} // namespace
