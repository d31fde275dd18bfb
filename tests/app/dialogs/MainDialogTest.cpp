// TForm1 driven through its buttons and keys, with scripted message boxes.
#include "app/dialogs/KAMain.h"
#include "app/widgets/CaptionBar.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"
#include "common/FakePrompter.h"
#include "common/PrintQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The prompter logs this line for every save question, whether the answer is Ja or Nein.
const QString Confirmation = "confirm: Sollen die Änderungen jetzt gesichert werden?";

class MainDialogTest : public testing::Test {
protected:
    // The settings file sits in a config subfolder that only WriteIni creates, so a test without
    // WriteIni starts with no file at all.
    QString IniPath() const { return m_dir.filePath("config/Zugwerk.ini"); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

    void WriteIni(const QByteArray& bytes) const {
        // The folder is created first, since opening a file for writing does not create missing
        // folders.
        QDir().mkpath(m_dir.filePath("config"));
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadIni() const {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A small bitmap that loads.
    QString MakeBitmap(const QString& name) const {
        // A 60×40 image saved as BMP; later tests check for that size to see that the file was
        // loaded.
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = FilePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // An empty iniPath means the fixture's file; another path lets a test point the dialog at a
    // place it cannot write. No creation argument is passed, and these tests use page controls
    // right after construction.
    TForm1& Start(const QString& iniPath = QString()) {
        m_form = std::make_unique<TForm1>(
            m_prompter, SettingsFile(iniPath.isEmpty() ? IniPath() : iniPath, {}), "/opt/zw");
        m_form->show();
        return *m_form;
    }

    QTemporaryDir m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(MainDialogTest, AFreshStartShowsEveryDefault) {
    TForm1& f = Start();
    EXPECT_TRUE(m_prompter.log.isEmpty()) << m_prompter.log.join(" | ").toStdString();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    EXPECT_EQ(f.windowTitle(), "Konfigurationsassistent V1.0");
    // A slash is added to the "/opt/zw" passed in, and the default program paths are built on the
    // result.
    EXPECT_EQ(f.ProgramFolder, "/opt/zw/");
    // Schachbrett
    EXPECT_EQ(f.ComboBox1->currentText(), "Set 1");
    EXPECT_EQ(f.ComboBox2->currentText(), "Marmor");
    EXPECT_EQ(f.RadioGroup8->ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup7->ItemIndex(), 1); // Weiß unten
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.Button2->isEnabled());
    EXPECT_FALSE(f.Button3->isEnabled());
    // Spielparameter
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 2); // Normal
    EXPECT_EQ(f.RadioGroup5->ItemIndex(), 0); // 1
    EXPECT_EQ(f.RadioGroup6->ItemIndex(), 0); // Standard
    EXPECT_EQ(f.Edit3->text(), "30");
    EXPECT_EQ(f.UpDown1->Position(), 30);
    // Weitere Programmparameter
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup3->ItemIndex(), 2); // 5 sec.
    EXPECT_EQ(f.Edit2->text(), "Weiß");
    EXPECT_EQ(f.Edit1->text(), "Schwarz");
    // Pfade
    EXPECT_EQ(f.fe2->FileName(), "/opt/zw/Konfigurationsassistent");
    EXPECT_EQ(f.fe3->FileName(), "/opt/zw/Editor");
    EXPECT_EQ(f.fe4->FileName(), "/opt/zw/SetEditor");
    EXPECT_EQ(f.fe5->FileName(), "/opt/zw/Zugwerk");
    EXPECT_EQ(f.fe6->FileName(), "/opt/zw/ZG_IMG");
    // Tray-Manager
    for (QCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5, f.CheckBox6})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    // Opening and looking writes nothing; only a confirmed OK writes.
    EXPECT_EQ(ReadIni(), "<missing>");
}

// Item 4 of RadioGroup4 is written as Power=5, one more than its index. The expected bytes fix the
// order of every key, the lowercase anims, sounds and pause keys, and a blank line between
// sections.
TEST_F(MainDialogTest, OkAndJaWriteEveryKeyInOrderAndClose) {
    TForm1& f = Start();
    f.RadioGroup4->Button(4)->click();
    f.Edit2->setText("Anna");
    m_prompter.confirmAnswers = {true};
    // Return goes to the dialog's default button, which is OK.
    QTest::keyClick(&f, Qt::Key_Return); // the default button
    EXPECT_EQ(m_prompter.log, QStringList{Confirmation});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ReadIni(),
              "[Settings]\n"
              "Power=5\nMode=1\nDepth=1\nPos=2\nSet=1\nanims=1\nsounds=1\npause=3\nDuration=30\nTexture=1\n"
              "\n[Players]\nWhite=Anna\nBlack=Schwarz\n"
              "\n[Paths]\nKonfigurationsassistent=/opt/zw/Konfigurationsassistent\n"
              "Editor=/opt/zw/Editor\nSet-Editor=/opt/zw/SetEditor\n"
              "Zugwerk=/opt/zw/Zugwerk\nImage-Browser=/opt/zw/ZG_IMG\n"
              "\n[Tray]\nZugwerk=1\nEditor=1\nSetEditor=1\nImage_Browser=1\n"
              "Konfigurationsassistent=1\nRunTray=1\n"
              "\n[User-Defined]\nWhitesquares=\nBlacksquares=\nFigures=\n");
}

// Nein leaves the file absent and the edits in place. The second OK asks again, and its Ja writes
// the edited name.
TEST_F(MainDialogTest, NeinKeepsTheDialogOpenAndASecondOkAsksAgain) {
    TForm1& f = Start();
    f.Edit1->setText("Bernd");
    m_prompter.confirmAnswers = {false, true};
    f.BitBtn1->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ReadIni(), "<missing>");
    EXPECT_EQ(f.Edit1->text(), "Bernd");
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, (QStringList{Confirmation, Confirmation}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(ReadIni().contains("Black=Bernd\n"));
}

// How the dialog is left: 0 Esc, 1 Abbrechen, 2 the caption's close button.
class MainDialogLeave : public MainDialogTest, public testing::WithParamInterface<std::tuple<int, int>> {};

// Each instance pairs a page index with a way of leaving. The stored file must stay byte for byte
// as written and the prompter must not be asked anything.
TEST_P(MainDialogLeave, WritesNothingFromAnyPage) {
    const auto [page, way] = GetParam();
    WriteIni("[Settings]\nPower=2\n");
    TForm1& f = Start();
    f.PageControl1->setCurrentIndex(page);
    f.Edit1->setText("changed");
    if (way == 0)
        QTest::keyClick(&f, Qt::Key_Escape);
    else if (way == 1)
        f.BitBtn2->click();
    else
        f.Caption->CloseButton()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(m_prompter.log.isEmpty());
    EXPECT_EQ(ReadIni(), "[Settings]\nPower=2\n");
}

// Range(0, 6) gives pages 0 to 5 and Range(0, 3) gives ways 0 to 2, so Combine makes 6 × 3 = 18
// instances.
INSTANTIATE_TEST_SUITE_P(PagesAndWays, MainDialogLeave,
                         testing::Combine(testing::Range(0, 6), testing::Range(0, 3)));

// Entry 5 of ComboBox1 and entry 4 of ComboBox2 are the user-defined ones. With no file paths set,
// both errors are reported, each after a beep, and no save question follows.
TEST_F(MainDialogTest, UserChoicesWithoutFilesReportBothAndWriteNothing) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(5);
    f.ComboBox2->setCurrentIndex(4);
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, (QStringList{"beep", "error: Ungültiger Figurensatz", "beep",
                                           "error: Ungültige Textur-Auswahl"}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ReadIni(), "<missing>");
}

// The figures file does not exist and the black squares path names a file that was never made. So
// both the set and the texture fail to load, although the white squares load.
TEST_F(MainDialogTest, UserFilesThatDoNotLoadAreReportedOnOk) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(5);
    f.ComboBox2->setCurrentIndex(4);
    f.FiguresPath = FilePath("missing.bmp");
    f.WhiteSquaresPath = MakeBitmap("white.bmp");
    f.BlackSquaresPath = FilePath("figures.xyz");
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, (QStringList{"beep", "error: Fehler beim Versuch, den Figurensatz zu laden.",
                                           "beep", "error: Fehler beim Versuch, die Textur zu laden."}));
    EXPECT_TRUE(f.isVisible());

    // With loadable files the same OK asks and stores them.
    m_prompter.log.clear();
    // With all files loadable the save goes through: entry 5 is written as Set=6 and entry 4 as
    // Texture=5, one more than each index.
    f.FiguresPath = MakeBitmap("set.bmp");
    f.BlackSquaresPath = MakeBitmap("black.bmp");
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, QStringList{Confirmation});
    const QByteArray ini = ReadIni();
    EXPECT_TRUE(ini.contains("Set=6\n") && ini.contains("Texture=5\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("Figures=" + f.FiguresPath.toUtf8() + "\n")) << ini.constData();
}

struct StartCase {
    const char* name;
    QByteArray user; // the "Settings"/"User-Defined" keys; %1 is the temporary folder
    QStringList log;
    const char* writtenBack; // must appear in the file after OK + Ja
    bool texture;
    // gtest prints a parameter with PrintTo, so a failure names the case instead of dumping its
    // bytes.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class MainDialogStartFallback : public MainDialogTest, public testing::WithParamInterface<StartCase> {};

// A stored user-defined choice that cannot be used is reported at start, and the lists and load
// buttons fall back. The stored paths still reach the written file. `texture` chooses whether
// Texture or Set must be written as 1.
TEST_P(MainDialogStartFallback, FallsBackToTheFirstBuiltInEntryAndKeepsThePath) {
    const StartCase& c = GetParam();
    // Each %1 in the stored text is replaced by the temporary folder's path before writing.
    WriteIni(QString::fromUtf8(c.user).arg(m_dir.path()).toUtf8());
    TForm1& f = Start();
    EXPECT_EQ(m_prompter.log, c.log);
    EXPECT_EQ(f.ComboBox1->currentText(), "Set 1");
    EXPECT_EQ(f.ComboBox2->currentText(), "Marmor");
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.Button2->isEnabled());
    EXPECT_FALSE(f.Button3->isEnabled());
    m_prompter.log.clear();
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, QStringList{Confirmation});
    const QByteArray ini = ReadIni();
    EXPECT_TRUE(ini.contains(c.texture ? "Texture=1\n" : "Set=1\n")) << ini.constData();
    EXPECT_TRUE(ini.contains(QString::fromUtf8(c.writtenBack).arg(m_dir.path()).toUtf8())) << ini.constData();
}

// The set cases lack a path or name a missing file. The first texture case gives only the white
// path; the second gives both paths, neither of which exists. The last argument names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogStartFallback,
    testing::Values(
        StartCase{"setWithoutFile",
                  "[Settings]\nSet=6\n",
                  {"beep", "error: Setauswahl ungültig"},
                  "\nFigures=\n",
                  false},
        StartCase{
            "setFileMissing",
            "[Settings]\nSet=6\n[User-Defined]\nFigures=%1/gone.bmp\n",
            {"beep", "error: Fehler beim Laden der Figurensätze. Bitte überprüfen Sie die Pfadangaben."},
            "\nFigures=%1/gone.bmp\n",
            false},
        StartCase{"textureWithoutFile",
                  "[Settings]\nTexture=5\n[User-Defined]\nWhitesquares=%1/w.bmp\n",
                  {"beep", "error: Texturauswahl ungültig"},
                  "Whitesquares=%1/w.bmp\nBlacksquares=\n",
                  true},
        StartCase{
            "textureFileMissing",
            "[Settings]\nTexture=5\n[User-Defined]\nWhitesquares=%1/w.bmp\nBlacksquares=%1/b.bmp\n",
            {"beep", "error: Fehler beim Laden der Texturbitmap. Bitte überprüfen Sie die Pfadangaben."},
            "Whitesquares=%1/w.bmp\nBlacksquares=%1/b.bmp\n",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// With all three bitmaps loadable, both lists show the user-defined entry and each held image is
// 60×40. Button1 and Button2 are enabled while Button3 stays disabled.
TEST_F(MainDialogTest, StoredUserFilesAreRestored) {
    const QString set = MakeBitmap("set.bmp");
    const QString white = MakeBitmap("w.bmp");
    const QString black = MakeBitmap("b.bmp");
    WriteIni(
        QString(
            "[Settings]\nSet=6\nTexture=5\n[User-Defined]\nFigures=%1\nWhitesquares=%2\nBlacksquares=%3\n")
            .arg(set, white, black)
            .toUtf8());
    TForm1& f = Start();
    EXPECT_TRUE(m_prompter.log.isEmpty()) << m_prompter.log.join(" | ").toStdString();
    EXPECT_EQ(f.ComboBox1->currentText(), "Benutzerdefiniert");
    EXPECT_EQ(f.ComboBox2->currentText(), "Benutzerdefiniert");
    EXPECT_EQ(f.ibuf.image.size(), QSize(60, 40));
    EXPECT_EQ(f.iw->Holder().image.size(), QSize(60, 40));
    EXPECT_EQ(f.isc->Holder().image.size(), QSize(60, 40));
    EXPECT_FALSE(f.Button3->isEnabled());
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(f.Button2->isEnabled());
}

TEST_F(MainDialogTest, AFailedWriteIsShownWithoutBeepAndKeepsTheDialogOpen) {
    // A file cannot be created under /proc/self, so the write fails. The error follows the
    // confirmation without a beep, and the dialog stays open.
    const QString path = "/proc/self/zugwerk/Zugwerk.ini";
    TForm1& f = Start(path);
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log,
              (QStringList{Confirmation, "error: nach " + path + " kann nicht geschrieben werden"}));
    EXPECT_TRUE(f.isVisible());
}

// The suite's file made read-only by its owner stays as it is, also when root runs the dialog.
TEST_F(MainDialogTest, AReadOnlySettingsFileIsReportedAndLeftAsItWas) {
    const QByteArray stored = "[Settings]\nPower=5\n[Engine]\nHash=64\n";
    WriteIni(stored);
    // Read rights for owner, group and others, with no write right at all.
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TForm1& f = Start();
    f.RadioGroup4->Button(0)->click();
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log,
              (QStringList{Confirmation, "error: nach " + IniPath() + " kann nicht geschrieben werden"}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ReadIni(), stored);
    // The owner's, group's and others' rights (the "user" flags tell what this process may do, which for
    // root is everything).
    const auto userFlags = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // Masking out the user flags leaves only the owner, group and other bits, which must be as
    // they were set.
    EXPECT_EQ(QFile::permissions(IniPath()) & ~userFlags,
              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Mode=7 shows item 1, and Power=0 selects nothing. Set=9 and Texture=-2 select no list entry, and
// Duration=500 shows as 120. Written back, an index of -1 becomes 0 and Mode becomes 2. The keys
// already stored keep their order, and missing ones such as Depth follow after them.
TEST_F(MainDialogTest, OutOfRangeChoicesShowNothingSelectedAndWriteZero) {
    WriteIni("[Settings]\nMode=7\nPower=0\nSet=9\nTexture=-2\nDuration=500\n");
    TForm1& f = Start();
    EXPECT_EQ(f.RadioGroup6->ItemIndex(), 1);
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), -1);
    EXPECT_EQ(TForm1::ListItemIndex(f.ComboBox1), -1);
    EXPECT_EQ(TForm1::ListItemIndex(f.ComboBox2), -1);
    EXPECT_EQ(f.Edit3->text(), "120");
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    const QByteArray ini = ReadIni();
    EXPECT_TRUE(ini.startsWith("[Settings]\nMode=2\nPower=0\nSet=0\nTexture=0\nDuration=120\nDepth=1\n"))
        << ini.constData();
}

// Text matching no entry gives -1; typing "Set 1" again selects entry 0.
TEST_F(MainDialogTest, TypingIntoAListLeavesNoEntrySelected) {
    TForm1& f = Start();
    f.ComboBox1->setEditText("Set 7");
    EXPECT_EQ(TForm1::ListItemIndex(f.ComboBox1), -1);
    f.ComboBox1->setEditText("Set 1");
    EXPECT_EQ(TForm1::ListItemIndex(f.ComboBox1), 0);
}

// The arrow keys stop at 120 and at 1. A typed 77 moves the position, but 999 is outside the range
// and leaves it at 77.
TEST_F(MainDialogTest, TheSpinBoxStaysWithin1To120) {
    TForm1& f = Start();
    f.UpDown1->SetPosition(120);
    QTest::keyClick(f.Edit3, Qt::Key_Up);
    EXPECT_EQ(f.Edit3->text(), "120");
    f.UpDown1->SetPosition(1);
    QTest::keyClick(f.Edit3, Qt::Key_Down);
    EXPECT_EQ(f.Edit3->text(), "1");
    f.Edit3->setText("77");
    EXPECT_EQ(f.UpDown1->Position(), 77);
    f.Edit3->setText("999");
    EXPECT_EQ(f.UpDown1->Position(), 77);
}

// Abbrechen closes the help window along with the dialog.
TEST_F(MainDialogTest, HelpOpensAndClosesWithTheDialog) {
    TForm1& f = Start();
    f.BitBtn3->click();
    ASSERT_NE(f.Help(), nullptr);
    EXPECT_TRUE(f.Help()->isVisible());
    EXPECT_TRUE(f.Help()->Browser()->toPlainText().contains("Berechnungstiefe"));
    f.BitBtn2->click();
    EXPECT_FALSE(f.Help()->isVisible());
}

TEST_F(MainDialogTest, PathFieldsBrowseForExistingProgramsOnly) {
    TForm1& f = Start();
    EXPECT_TRUE(f.fe3->Edit()->isReadOnly());
    // The first browse is cancelled (nullopt) and keeps the default; the second returns a path
    // with a space in it.
    m_prompter.fileAnswers = {std::nullopt, QString("/opt/my games/Editor.exe")};
    f.fe3->BrowseButton()->click();
    EXPECT_EQ(f.fe3->FileName(), "/opt/zw/Editor");
    EXPECT_EQ(m_prompter.lastRequest.title, "Durchsuchen");
    EXPECT_EQ(m_prompter.lastRequest.filter, "Anwendungen (*)");
    EXPECT_TRUE(m_prompter.lastRequest.executablesOnly);
    f.fe3->BrowseButton()->click();
    EXPECT_EQ(f.fe3->FileName(), "/opt/my games/Editor.exe");
    // A path with a space is shown in quotes, while FileName keeps it bare.
    EXPECT_EQ(f.fe3->Text(), "\"/opt/my games/Editor.exe\"");
    m_prompter.fileAnswers = {QString("/opt/x/ZG_IMG.exe")};
    // Alt+Down opens the browse from the keyboard and takes the next answer.
    QTest::keyClick(f.fe6->Edit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(f.fe6->FileName(), "/opt/x/ZG_IMG.exe");
    QTest::keyClick(f.fe6->Edit(), Qt::Key_A);
    EXPECT_EQ(f.fe6->Text(), "/opt/x/ZG_IMG.exe"); // not typeable
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_TRUE(ReadIni().contains("\nEditor=/opt/my games/Editor.exe\n"));
}

TEST_F(MainDialogTest, StoredProgramPathsAreWrittenBackExactlyAsTheyWere) {
    // CRLF line ends, a backslash path, a relative name and an empty value must all come back as
    // the same leading bytes, not rewritten.
    const QByteArray paths = "[Paths]\r\nKonfigurationsassistent=C:\\Zugwerk\\Konfigurationsassistent.exe\r\n"
                             "Editor=/opt/zw/Editor.exe\r\nSet-Editor=/a b/SetEditor\r\n"
                             "Zugwerk=Zugwerk.exe\r\nImage-Browser=\r\n";
    WriteIni(paths);
    TForm1& f = Start();
    EXPECT_EQ(f.fe2->FileName(), "C:\\Zugwerk\\Konfigurationsassistent.exe");
    EXPECT_EQ(f.fe6->FileName(), "");
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    EXPECT_TRUE(ReadIni().startsWith(paths)) << ReadIni().constData();
}

// Focus moves as a user's Tab key moves it: from the focused widget through the window's chain.
void PressTab(QWidget* window, bool back = false) {
    QWidget* focused = QApplication::focusWidget();
    // With nothing focused the key goes to the window.
    QTest::keyClick(focused ? focused : window, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

TEST_F(MainDialogTest, ARadioGroupIsOneTabStopAtItsSelectedItemAndArrowsMoveWithin) {
    // Depth=0 leaves RadioGroup5 with no item selected.
    WriteIni("[Settings]\nDepth=0\n"); // "Berechnungstiefe" with nothing selected
    TForm1& f = Start();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    f.PageControl1->tabBar()->setFocus();
    PressTab(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup4->Button(2)); // "Normal", the selected item
    // Space on the item that is already selected keeps index 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup4->Button(1));
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 1); // "Niedrig"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // From item 1, Right gives 2, Down gives 3 and Right gives 4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 4); // "Hoch": the items in order, not by their columns
    PressTab(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup5->Button(0)); // nothing selected: the first
    EXPECT_EQ(f.RadioGroup5->ItemIndex(), -1);
    PressTab(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup6->Button(0));
    // Two steps back pass RadioGroup5 and return to RadioGroup4 at item 4, where the arrows left
    // it.
    PressTab(&f, true);
    PressTab(&f, true);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup4->Button(4));
    // Selecting by mouse moves the group's tab stop with the selection.
    f.RadioGroup5->Button(3)->click();
    PressTab(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.RadioGroup5->Button(3));
}

TEST_F(MainDialogTest, EscapeClosesTheHelpWindow) {
    TForm1& f = Start();
    f.BitBtn3->click();
    HelpWindow* help = f.Help();
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Escape inside the help browser closes only the help window.
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(f.isVisible()); // the dialog stays
}

} // namespace
