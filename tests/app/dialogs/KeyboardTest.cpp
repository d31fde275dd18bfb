// Both dialogs by keyboard alone, with real key events: Tab and Shift+Tab go round every page's controls
// and the buttons in their order without end, and the arrow keys step through a radio group's items.
#include "app/dialogs/KAMain.h"
#include "app/dialogs/KA_Test.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"
#include "board/ChessBrd.h"
#include "common/FakePrompter.h"
#include "controls/arrowbtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the failure text: the class name, then the object name if set, then the accessible name
// in quotes or, without one, a button's text.
QString Describe(const QWidget* w) {
    if (!w)
        return "<no focus>";
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += " " + w->objectName();
    if (!w->accessibleName().isEmpty())
        text += " \"" + w->accessibleName() + "\"";
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text += " \"" + button->text() + "\"";
    return text;
}

// The widget that holds the focus when a control has it (a page control's tab bar, a path field's edit).
QWidget* Holder(QWidget* control) {
    // The loop follows a chain of proxies to its end, so a proxy that has a proxy of its own is
    // handled too.
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

// Presses Tab (or Shift+Tab, as the keyboard sends it) on the focused widget, as a user's key does.
void Press(bool back) {
    QWidget* focused = QApplication::focusWidget();
    // In a void helper the assertion ends only this helper when nothing has focus; the caller's
    // next check then reports the wrong focus.
    ASSERT_NE(focused, nullptr);
    if (back)
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(focused, Qt::Key_Tab);
}

// From the first control, Tab visits `cycle` in order twice round and Shift+Tab twice round back.
void ExpectCycle(const std::vector<QWidget*>& cycle, const QString& where) {
    // Focus is put on the first control's holder, because a proxied control never holds the focus
    // itself.
    Holder(cycle.front())->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Holder(cycle.front())) << where.toStdString();
    const int n = int(cycle.size());
    for (int step = 1; step <= 2 * n; ++step) {
        Press(false);
        // Tab number step should reach index step % n. With n = 4, steps 1 to 8 expect indices 1,
        // 2, 3, 0, 1, 2, 3, 0. After 2n steps the focus is back on the first control, where the
        // backward loop starts.
        QWidget* expected = Holder(cycle[std::size_t(step % n)]);
        ASSERT_EQ(QApplication::focusWidget(), expected)
            << where.toStdString() << ": Tab " << step << " reached "
            << Describe(QApplication::focusWidget()).toStdString() << ", not "
            << Describe(expected).toStdString();
    }
    for (int step = 1; step <= 2 * n; ++step) {
        Press(true);
        // In C++ the remainder of a negative number keeps its sign, so adding n and taking the
        // remainder again gives an index from 0 to n-1. With n = 4, step 1 gives (-1 + 4) % 4 = 3
        // and step 4 gives 0.
        QWidget* expected = Holder(cycle[std::size_t(((-step) % n + n) % n)]);
        ASSERT_EQ(QApplication::focusWidget(), expected)
            << where.toStdString() << ": Shift+Tab " << step << " reached "
            << Describe(QApplication::focusWidget()).toStdString() << ", not "
            << Describe(expected).toStdString();
    }
}

class KeyboardTest : public testing::Test {
protected:
    QString IniPath() const { return m_dir.filePath("Zugwerk.ini"); }

    // Each call replaces and destroys the earlier dialog. The window is made active and waited for
    // because key events and focus need an active window. CompleteCreation builds every page
    // whichever creation mode was chosen.
    TForm1& Start(TForm1::Creation creation = TForm1::Creation::Complete) {
        m_form =
            std::make_unique<TForm1>(m_prompter, SettingsFile(IniPath(), {}), "/opt/zw", nullptr, creation);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        m_form->CompleteCreation();
        return *m_form;
    }

    // The arrow buttons are tab stops where the control takes the focus.
    static void AddIfTabStop(std::vector<QWidget*>& cycle, QWidget* control) {
        // An arrow button enters the expected cycle only when its focus policy includes tab focus,
        // so the expectation follows whatever policy the button has.
        if (control->focusPolicy() & Qt::TabFocus)
            cycle.push_back(control);
    }

    QTemporaryDir m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(KeyboardTest, TabGoesRoundEveryPageInItsOrderBothWays) {
    // The page shown first decides the order of creation; a later start builds the hidden pages last.
    for (const auto creation : {TForm1::Creation::Complete, TForm1::Creation::HiddenPagesAfterFirstPaint}) {
        // On the second pass Start destroys the first dialog and builds a new one in the other
        // creation mode.
        TForm1& f = Start(creation);
        // The three dialog buttons close the cycle of every page.
        const std::vector<QWidget*> buttons = {f.BitBtn1, f.BitBtn2, f.BitBtn3};
        // PageControl1 comes first because its tab bar holds the focus. With no settings file each
        // radio group is entered at its selected item: RadioGroup8 at 0 and RadioGroup7 at 1.
        std::vector<QWidget*> board = {f.PageControl1, f.ComboBox1, f.RadioGroup8->Button(0)};
        AddIfTabStop(board, f.ArrowButton2);
        board.push_back(f.pb);
        AddIfTabStop(board, f.ArrowButton1);
        for (QWidget* w : {static_cast<QWidget*>(f.ComboBox2),
                           static_cast<QWidget*>(f.RadioGroup7->Button(1)), static_cast<QWidget*>(f.Button4)})
            board.push_back(w);
        const std::vector<std::pair<QWidget*, std::vector<QWidget*>>> pages = {
            {f.TabSheet1, {f.PageControl1}},
            {f.TabSheet2, board},
            {f.TabSheet3,
             {f.PageControl1, f.RadioGroup4->Button(2), f.RadioGroup5->Button(0), f.RadioGroup6->Button(0),
              f.Edit3, f.UpDown1}},
            {f.TabSheet4,
             {f.PageControl1, f.RadioGroup1->Button(0), f.RadioGroup2->Button(0), f.Edit1, f.Edit2,
              f.RadioGroup3->Button(2)}},
            {f.TabSheet5,
             {f.PageControl1, f.fe2->Edit(), f.fe3->Edit(), f.fe4->Edit(), f.fe5->Edit(), f.fe6->Edit()}},
            {f.TabSheet6,
             {f.PageControl1, f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5, f.CheckBox6}},
        };
        // Each page is made current and its controls plus the buttons form the cycle. The page's
        // tab text labels any failure.
        for (const auto& [page, controls] : pages) {
            f.PageControl1->setCurrentWidget(page);
            std::vector<QWidget*> cycle = controls;
            cycle.insert(cycle.end(), buttons.begin(), buttons.end());
            ExpectCycle(cycle, f.PageControl1->tabText(f.PageControl1->indexOf(page)));
        }
    }
}

TEST_F(KeyboardTest, EnabledLoadButtonsJoinTheCycleInTheirPlaces) {
    TForm1& f = Start();
    // These three buttons are disabled at a fresh start and so outside the tab chain. Enabled,
    // each must appear at its own place among the board page's controls.
    f.Button3->setEnabled(true);
    f.Button1->setEnabled(true);
    f.Button2->setEnabled(true);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    std::vector<QWidget*> cycle = {f.PageControl1, f.ComboBox1, f.Button3, f.RadioGroup8->Button(0)};
    AddIfTabStop(cycle, f.ArrowButton2);
    cycle.push_back(f.pb);
    AddIfTabStop(cycle, f.ArrowButton1);
    for (QWidget* w : {static_cast<QWidget*>(f.ComboBox2), static_cast<QWidget*>(f.Button1),
                       static_cast<QWidget*>(f.Button2), static_cast<QWidget*>(f.RadioGroup7->Button(1)),
                       static_cast<QWidget*>(f.Button4), static_cast<QWidget*>(f.BitBtn1),
                       static_cast<QWidget*>(f.BitBtn2), static_cast<QWidget*>(f.BitBtn3)})
        cycle.push_back(w);
    ExpectCycle(cycle, "Schachbrett");
}

TEST_F(KeyboardTest, TheBoardTestDialogGoesRoundTheBoardAndSchliessen) {
    TForm1& f = Start();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    bool ran = false;
    // Button4 opens a modal dialog and click() returns only once it closes. A zero-delay timer
    // therefore runs the checks inside the dialog's own event loop, and `ran` proves they ran.
    QTimer::singleShot(0, &f, [&] {
        auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        ran = true;
        ExpectCycle({dialog->ChessBrd1, dialog->SpeedButton1}, "Schachbrett testen");
        // "Schließen" reached by Tab closes the dialog with Space.
        dialog->SpeedButton1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->SpeedButton1, Qt::Key_Space);
        // If Space did not close the dialog, clicking the button closes it so that Button4's click
        // can return.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Space on Schließen left the dialog open";
            dialog->SpeedButton1->click();
        }
    });
    f.Button4->click();
    EXPECT_TRUE(ran);
}

// Keys are pressed in order, starting from the item that is selected and focused first; the result
// is the item expected to be selected and focused afterwards.
struct ArrowCase {
    const char* keys; // U, D, L, R
    int from;
    int to;
};

TEST_F(KeyboardTest, ArrowKeysStepThroughARadioGroupInItemOrderWhateverTheColumns) {
    TForm1& f = Start();
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    // "Spielstärke": six items in two columns, "Normal" (2) selected at the start.
    const ArrowCase cases[] = {{"D", 2, 3}, {"R", 2, 3}, {"U", 2, 1},      {"L", 2, 1}, {"DD", 2, 4},
                               {"D", 5, 0}, {"U", 0, 5}, {"RRRRRR", 1, 1}, {"DU", 3, 3}};
    // Down and Right go to the next item and Up and Left to the previous one, wrapping at the
    // ends: Down from 5 gives 0 and Up from 0 gives 5. Six Rights from 1 go all the way round to
    // 1, and DU returns to its start.
    for (const ArrowCase& c : cases) {
        f.RadioGroup4->SetItemIndex(c.from);
        f.RadioGroup4->Button(c.from)->setFocus(Qt::TabFocusReason);
        for (const char* key = c.keys; *key; ++key) {
            const Qt::Key k = *key == 'U'   ? Qt::Key_Up
                              : *key == 'D' ? Qt::Key_Down
                              : *key == 'L' ? Qt::Key_Left
                                            : Qt::Key_Right;
            // Each key goes to whichever widget has the focus now, since the focus moves with the
            // selection.
            QTest::keyClick(QApplication::focusWidget(), k);
        }
        EXPECT_EQ(f.RadioGroup4->ItemIndex(), c.to) << c.keys << " from " << c.from;
        EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup4->Button(c.to)) << c.keys << " from " << c.from;
    }
    // Tab leaves the group from the item the arrows reached, and comes back to it.
    f.RadioGroup4->Button(4)->setFocus(Qt::TabFocusReason);
    f.RadioGroup4->SetItemIndex(4);
    // Tab leaves for the next group's first item, and Shift+Tab returns to item 4 of this group.
    Press(false);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup5->Button(0));
    Press(true);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup4->Button(4));
}

TEST_F(KeyboardTest, DownInFarbeShowsTheBlackPieceAndSaysSo) {
    TForm1& f = Start();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.RadioGroup8->Button(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.RadioGroup8->Button(0), Qt::Key_Down);
    EXPECT_EQ(f.RadioGroup8->ItemIndex(), 1);
    EXPECT_EQ(f.pb->accessibleName(), "Figur: Bauer, schwarz");
    // The group has two items, so Down from 1 wraps to 0 and the picture's accessible name follows
    // back to white.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // round to the first
    EXPECT_EQ(f.RadioGroup8->ItemIndex(), 0);
    EXPECT_EQ(f.pb->accessibleName(), "Figur: Bauer, weiß");
}

} // namespace
