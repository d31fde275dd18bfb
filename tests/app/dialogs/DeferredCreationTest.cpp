// The program's own start: the main dialog paints its first page before the other five are built, and
// whatever reaches them first (the first paint's aftermath, OK, Hilfe, a change of page) completes it.
#include "app/dialogs/KAMain.h"
#include "app/widgets/HelpWindow.h"
#include "common/FakePrompter.h"
#include "common/PrintQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stored choices that differ from every default, and no user file that could fail to load.
const QByteArray StoredChoices =
    "[Settings]\nPower=4\nDepth=5\nMode=2\nDuration=33\nAnims=2\nSounds=1\n"
    "Pause=3\nPos=1\nSet=3\nTexture=3\n[Players]\nWhite=Anna\nBlack=Boris\n[Tray]\nEditor=1\n";

class DeferredCreation : public testing::Test {
protected:
    QString IniPath(const QString& name = "Zugwerk.ini") const { return m_dir.filePath(name); }
    // ASSERT_TRUE inside a void helper returns only from this helper, so a failed open skips the
    // write but the calling test runs on.
    void WriteIni(const QByteArray& bytes, const QString& name = "Zugwerk.ini") const {
        QFile f(IniPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unopenable file reads as "<missing>", so one comparison tells an absent file apart from
    // an empty one.
    QByteArray ReadIni(const QString& name = "Zugwerk.ini") const {
        QFile f(IniPath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Tests that need two dialogs give each its own file by name. Every dialog gets "/opt/zw" as
    // its program folder and no parent widget.
    std::unique_ptr<TForm1> Make(TForm1::Creation creation, const QString& name = "Zugwerk.ini") {
        return std::make_unique<TForm1>(m_prompter, SettingsFile(IniPath(name), {}), "/opt/zw", nullptr,
                                        creation);
    }

    QTemporaryDir m_dir;
    FakePrompter m_prompter;
};

// A complete dialog built from the same stored choices is the reference: once the deferred one
// finishes, CurrentSettings of both must be equal.
TEST_F(DeferredCreation, AfterTheFirstPaintTheDialogHoldsWhatACompleteOneHolds) {
    WriteIni(StoredChoices);
    const auto complete = Make(TForm1::Creation::Complete);
    const auto deferred = Make(TForm1::Creation::HiddenPagesAfterFirstPaint);
    EXPECT_TRUE(complete->CreationComplete());
    EXPECT_FALSE(deferred->CreationComplete());
    // Before completion the controls of the hidden pages do not exist yet, so this pointer is
    // still null.
    EXPECT_EQ(deferred->ComboBox1, nullptr);

    deferred->show();
    // grab renders the dialog and so delivers its first paint. Completion does not happen inside
    // that paint; it waits until processEvents runs the event loop.
    deferred->grab(); // its first paint
    EXPECT_FALSE(deferred->CreationComplete());
    QApplication::processEvents();
    ASSERT_TRUE(deferred->CreationComplete());
    EXPECT_EQ(deferred->CurrentSettings(), complete->CurrentSettings());
    // Finishing the build must not move the dialog off the first page.
    EXPECT_EQ(deferred->PageControl1->currentWidget(), deferred->TabSheet1);
    // No beep, error or question may reach the prompter; on failure the joined log is printed.
    EXPECT_TRUE(m_prompter.log.isEmpty()) << m_prompter.log.join(" | ").toStdString();
}

// Both files start with identical bytes, and the two Ja answers serve one save question each, in
// the order the dialogs ask.
TEST_F(DeferredCreation, OkBeforeThePagesCameSavesWhatACompleteDialogSaves) {
    WriteIni(StoredChoices, "complete.ini");
    WriteIni(StoredChoices, "deferred.ini");
    m_prompter.confirmAnswers = {true, true};
    const auto complete = Make(TForm1::Creation::Complete, "complete.ini");
    complete->show();
    // The complete dialog saves first and takes the first answer.
    complete->BitBtn1->click();
    const auto deferred = Make(TForm1::Creation::HiddenPagesAfterFirstPaint, "deferred.ini");
    deferred->show();
    ASSERT_FALSE(deferred->CreationComplete());
    // A real mouse press and release on OK before completion. The build must finish before saving,
    // so the saved bytes can match the complete dialog's file.
    QTest::mouseClick(deferred->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(deferred->CreationComplete());
    EXPECT_EQ(ReadIni("deferred.ini"), ReadIni("complete.ini"));
    // A confirmed save hides the dialog.
    EXPECT_FALSE(deferred->isVisible());
}

TEST_F(DeferredCreation, HelpBeforeThePagesCameShowsTheHelp) {
    WriteIni(StoredChoices);
    const auto f = Make(TForm1::Creation::HiddenPagesAfterFirstPaint);
    f->show();
    // Hilfe pressed before the pages exist must still produce a help window with text in it.
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    ASSERT_NE(f->Help(), nullptr);
    EXPECT_FALSE(f->Help()->Browser()->toPlainText().isEmpty());
}

TEST_F(DeferredCreation, APageChosenBeforeThePagesCameShowsItsControlsAndStaysChosen) {
    WriteIni(StoredChoices);
    const auto g = Make(TForm1::Creation::HiddenPagesAfterFirstPaint);
    g->show();
    ASSERT_FALSE(g->CreationComplete());
    QTabBar* bar = g->PageControl1->tabBar();
    // Tab index 1 is clicked at the centre of its rectangle; the assertions below show it is
    // TabSheet2.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_TRUE(g->CreationComplete());
    EXPECT_EQ(g->PageControl1->currentWidget(), g->TabSheet2);
    // Only the page's direct children are checked. Each must be visible even though it was built
    // while the page was already chosen.
    for (QWidget* control : g->TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
    EXPECT_TRUE(g->ComboBox1->isVisible());
    // "Set 3" shows that the stored Set=3 reached the list built late.
    EXPECT_EQ(g->ComboBox1->currentText(), "Set 3");
}

// The figures path names a file that does not exist. The dialog is therefore complete right after
// construction, so the load error comes before any paint.
TEST_F(DeferredCreation, AUserFileThatCanFailMakesTheCreationCompleteWithItsErrorFirst) {
    WriteIni("[Settings]\nSet=6\n[User-Defined]\nFigures=" + IniPath("missing.bmp").toUtf8() + "\n");
    const auto f = Make(TForm1::Creation::HiddenPagesAfterFirstPaint);
    EXPECT_TRUE(f->CreationComplete());
    EXPECT_EQ(m_prompter.log,
              (QStringList{"beep", "error: Fehler beim Laden der Figurensätze. Bitte überprüfen "
                                   "Sie die Pfadangaben."}));
    // After the failed load the list falls back to its first entry.
    EXPECT_EQ(f->ComboBox1->currentText(), "Set 1");
}

} // namespace
