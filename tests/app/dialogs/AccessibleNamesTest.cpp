// What a screen reader reads: every control that takes the focus in the main dialog and in the board
// test dialog has a German name of its own, read from the accessibility tree as a reader reads it.
#include "app/dialogs/KAMain.h"
#include "app/dialogs/KA_Test.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"
#include "common/FakePrompter.h"
#include "controls/arrowbtn.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// One focusable control as found in the accessibility tree.
struct Found {
    QString name;
    QString role;          // with the class of the object behind it
    bool standsIn = false; // hands its focus to another control (a list's edit field)
    QString group;         // the name of the nearest enclosing group, empty outside any
};

// The role as a hexadecimal number, used only in failure messages.
QString RoleName(QAccessible::Role role) {
    return QString::number(int(role), 16);
}

// Every focusable, shown object below iface, with the group it lies in.
void Collect(QAccessibleInterface* iface, const QString& group, std::vector<Found>& out, int depth = 0) {
    // The depth limit of 40 stops the walk on a tree that is endlessly deep or loops back on
    // itself.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    // An invisible object's whole subtree is skipped, so controls on tabs not shown are not
    // collected.
    if (state.invisible)
        return;
    if (state.focusable) {
        QObject* object = iface->object();
        const auto* widget = qobject_cast<QWidget*>(object);
        Found found;
        found.name = iface->text(QAccessible::Name);
        found.role = RoleName(iface->role()) + u' ' +
                     QString::fromLatin1(object ? object->metaObject()->className() : "item");
        found.group = group;
        // A widget with a focus proxy hands its focus on, and ExpectNamed leaves it out of the
        // group checks.
        found.standsIn = widget != nullptr && widget->focusProxy() != nullptr;
        out.push_back(found);
    }
    // Children of a grouping take its name as their group; a nested grouping replaces the outer
    // name, while the grouping itself is recorded under the outer one.
    const QString inner = iface->role() == QAccessible::Grouping ? iface->text(QAccessible::Name) : group;
    for (int i = 0; i < iface->childCount(); ++i)
        Collect(iface->child(i), inner, out, depth + 1);
}

// Names that would come from Qt rather than from the dialog: its English defaults, or bare glyphs.
bool LooksGerman(const QString& name) {
    // Only exact matches count; a name that merely contains one of these words passes.
    static const QStringList english = {"Close", "Cancel", "Open", "Help", "Browse",
                                        "Edit",  "Button", "...",  "…"};
    return !english.contains(name);
}

// Walks the whole window and checks every control found: a name that is not blank, not one of the
// defaults, and inside a group neither the group's title nor a name shared with another control.
void ExpectNamed(QWidget* window, const QString& where) {
    std::vector<Found> found;
    Collect(QAccessible::queryAccessibleInterface(window), {}, found);
    ASSERT_FALSE(found.empty()) << where.toStdString();
    // Two radio buttons both read as "Ja" in group "Farbe" give ("Farbe", "Ja") a count of 2 and
    // fail.
    std::map<std::pair<QString, QString>, int> perGroup; // (group, name) -> count
    for (const Found& f : found) {
        EXPECT_FALSE(f.name.trimmed().isEmpty())
            << where.toStdString() << ": a control of role " << f.role.toStdString() << " in \""
            << f.group.toStdString() << "\" has no name";
        EXPECT_TRUE(LooksGerman(f.name))
            << where.toStdString() << ": \"" << f.name.toStdString() << "\" (" << f.role.toStdString() << ")";
        // Controls outside any group, and those with a focus proxy, are checked only for having a
        // name that passes LooksGerman.
        if (!f.group.isEmpty() && !f.standsIn) {
            EXPECT_NE(f.name, f.group) << where.toStdString() << ": a control of role "
                                       << f.role.toStdString() << " is read by its group's title";
            ++perGroup[{f.group, f.name}];
        }
    }
    for (const auto& [key, count] : perGroup)
        EXPECT_EQ(count, 1) << where.toStdString() << ": " << count << " controls in \""
                            << key.first.toStdString() << "\" are all read as \"" << key.second.toStdString()
                            << "\"";
}

class AccessibleNamesTest : public testing::Test {
protected:
    // The form gets the prompter, a settings path inside the fresh temporary directory and a fixed
    // path; waiting until it is exposed makes the accessibility states match what is on screen.
    TForm1& Start() {
        m_form =
            std::make_unique<TForm1>(m_prompter, SettingsFile(m_dir.filePath("Zugwerk.ini"), {}), "/opt/zw");
        m_form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        return *m_form;
    }
    static QString NameOf(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(QAccessible::Name) : QString("<none>");
    }

    // Members are destroyed in reverse order, so the form goes before the prompter and the
    // directory it was given.
    QTemporaryDir m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(AccessibleNamesTest, EveryFocusableControlOfEveryPageHasItsOwnGermanName) {
    TForm1& f = Start();
    // Buttons that the start leaves disabled are read too once enabled.
    for (QWidget* w : {f.Button1, f.Button2, f.Button3})
        w->setEnabled(true);
    // Only the current page is visible, so each page is selected before its controls are
    // collected.
    for (int page = 0; page < f.PageControl1->count(); ++page) {
        f.PageControl1->setCurrentIndex(page);
        ExpectNamed(&f, f.PageControl1->tabText(page));
    }
}

TEST_F(AccessibleNamesTest, ControlsAreReadByTheWordsBesideThem) {
    TForm1& f = Start();
    const std::vector<std::pair<QObject*, QString>> expected = {
        {f.RadioGroup8, "Farbe"},
        {f.RadioGroup4, "Spielstärke"},
        {f.Edit2, "Weiß"},
        {f.Edit1, "Schwarz"},
        {f.fe5->Edit(), "Zugwerk-Hauptprogramm"},
        {f.fe2->Edit(), "Konfigurationsassistent"},
        {f.fe3->Edit(), "Spielstand-Editor"},
        {f.fe4->Edit(), "Set-Editor"},
        {f.fe6->Edit(), "Image-Browser"},
        {f.ArrowButton2, "Nach links"},
        {f.ArrowButton1, "Nach rechts"},
        {f.Button1, "Textur für weiße Felder laden"},
        {f.Button2, "Textur für schwarze Felder laden"},
    };
    for (const auto& [object, name] : expected)
        EXPECT_EQ(NameOf(object), name) << object->metaObject()->className();
}

TEST_F(AccessibleNamesTest, TheDurationSpinBoxReadsItsValueAndRange) {
    TForm1& f = Start();
    // The spin box must be read with its own name, not with the name of the edit field beside it.
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(f.UpDown1);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->role(), QAccessible::SpinBox);
    EXPECT_EQ(spin->text(QAccessible::Name), "Dauer einstellen");
    EXPECT_NE(spin->text(QAccessible::Name), NameOf(f.Edit3));
    QAccessibleValueInterface* value = spin->valueInterface();
    ASSERT_NE(value, nullptr);
    // Starts at 30 within 1 to 120; one Up key gives 31, and 500 set through the reader's
    // interface ends as 120 in Edit3.
    EXPECT_EQ(value->currentValue().toInt(), 30);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 120);
    f.UpDown1->setFocus();
    QTest::keyClick(f.UpDown1, Qt::Key_Up);
    EXPECT_EQ(value->currentValue().toInt(), 31);
    EXPECT_EQ(spin->text(QAccessible::Value), "31");
    value->setCurrentValue(500); // a reader's value is held to the range too
    EXPECT_EQ(f.Edit3->text(), "120");
}

TEST_F(AccessibleNamesTest, ThePiecePreviewNamesThePieceShown) {
    TForm1& f = Start();
    // Two steps right from the pawn show the bishop, the second colour button turns it black, and
    // three steps left from the bishop show the king.
    EXPECT_EQ(NameOf(f.pb), "Figur: Bauer, weiß");
    f.ArrowButton1Click();
    f.ArrowButton1Click();
    EXPECT_EQ(NameOf(f.pb), "Figur: Läufer, weiß");
    f.RadioGroup8->Button(1)->click();
    EXPECT_EQ(NameOf(f.pb), "Figur: Läufer, schwarz");
    f.ArrowButton2Click();
    f.ArrowButton2Click();
    f.ArrowButton2Click();
    EXPECT_EQ(NameOf(f.pb), "Figur: König, schwarz");
}

TEST_F(AccessibleNamesTest, TheBoardTestDialogsControlsAreNamed) {
    TForm1& f = Start();
    bool ran = false;
    // A zero-delay timer fires only once an event loop runs, here the dialog's modal loop that the
    // click below starts; the lambda checks the dialog and then closes it so the click can return.
    QTimer::singleShot(0, &f, [&] {
        auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        ExpectNamed(dialog, "Schachbrett testen");
        EXPECT_EQ(NameOf(dialog->SpeedButton1), "Schließen");
        dialog->SpeedButton1->click();
    });
    f.Button4->click();
    // Stays false when no modal dialog was found.
    EXPECT_TRUE(ran);
}

} // namespace
