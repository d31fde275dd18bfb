// The piece-set and texture choosers on the page "Schachbrett", driven through their controls.
#include "app/dialogs/CompactTabStyle.h"
#include "app/dialogs/KAMain.h"
#include "app/pictures/BuiltInPictures.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "board/ChessBrd_p.h"
#include "common/FakePrompter.h"
#include "controls/arrowbtn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Zugwerk;

namespace {

// Each test gets a fresh temporary directory, a scripted FakePrompter and a form built by Start().
// The members are destroyed in reverse order, so the form goes before the prompter and the
// directory.
class ChoosersTest : public testing::Test {
protected:
    // The settings file lives inside the temporary directory. Tests that press OK can read it
    // back, and a refused OK can be checked by its absence.
    QString IniPath() const { return m_dir.filePath("Zugwerk.ini"); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

    TForm1& Start() {
        // Each call builds a new form, which replaces any earlier one. The form is shown, then
        // switched to TabSheet2 so that the chooser controls are visible before the wait and the
        // repaint.
        m_form = std::make_unique<TForm1>(m_prompter, SettingsFile(IniPath(), {}), "/opt/zw");
        m_form->show();
        m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
        // The arrow buttons take presses once they have been painted.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->repaint();
        return *m_form;
    }
    QString SaveImage(const QString& name, const QImage& image) const {
        const QString path = FilePath(name);
        // EXPECT rather than ASSERT, so the path is still returned when saving fails and the
        // caller's later checks report the problem.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // A piece set whose every cell has a colour of its own: red for the column, green for the row.
    static QImage CellColouredSet(int cell) {
        // Six columns by four rows of cells. With cell 30 the image is 180×120, and pixel (95, 40)
        // lies in column 3, row 1, so it is qRgb(120, 60, 200). The largest values, 40·5 and 60·3,
        // stay within 0..255.
        QImage image(6 * cell, 4 * cell, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(40 * (x / cell), 60 * (y / cell), 200));
        return image;
    }
    void Click(TArrowButton* arrow, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(12, 12));
    }
    // The preview holds exactly the given cell at `at` and white everywhere else.
    static void ExpectPreview(TForm1& f, const QImage& set, const QRect& cell, QPoint at) {
        // Both images are converted to RGB32 so that pixel values compare equal whatever format
        // each was stored in.
        const QImage canvas = f.pb->Canvas().convertToFormat(QImage::Format_RGB32);
        const QImage expected = set.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                // Canvas coordinates are shifted by `at` into the cell's frame. With cell
                // (120,80,40,40) and at (16,16), canvas pixel (20,30) maps to (4,14) and expects
                // set pixel (124,94). Canvas pixel (10,10) maps to (-6,-6), which is outside the
                // cell, so white is expected.
                const QPoint inCell = QPoint(x, y) - at;
                const QRgb want = QRect(QPoint(0, 0), cell.size()).contains(inCell)
                                      ? expected.pixel(cell.topLeft() + inCell)
                                      : qRgb(255, 255, 255);
                // Mismatches are counted instead of failing per pixel, so a wrong preview yields
                // one message.
                wrong += canvas.pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "pixels differing from the cell at " << cell.x() << "," << cell.y();
    }
    // Stops at the first pixel that is not white. A canvas of zero size counts as all white.
    static bool AllWhite(TForm1& f) {
        const QImage canvas = f.pb->Canvas().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    QTemporaryDir m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(ChoosersTest, ThreeRightClicksOnBlackShowTheBlackRookOfSet1) {
    TForm1& f = Start();
    f.RadioGroup8->Button(1)->click();
    // From the pawn at index 0, three right steps reach index 3. Black pieces sit in the third row
    // of cells (y = 2·40 = 80), and column 3 starts at x = 3·40 = 120.
    Click(f.ArrowButton1, 3);
    EXPECT_EQ(f.Label11->text(), "Turm");
    EXPECT_EQ(f.PieceIndex, 3);
    EXPECT_EQ(f.CellWidth, 40);
    EXPECT_EQ(f.CellHeight, 40);
    // The offsets used throughout, 16 for cells of 40, 18 for 36, 20 for 32, 21 for 30 and 26 for
    // 20, each equal (72 − cell)/2.
    ExpectPreview(f, BuiltInPieceSet(1).image, QRect(120, 80, 40, 40), QPoint(16, 16));
}

struct ArrowCase {
    bool right;
    int clicks;
    const char* name;
};

class ArrowWrap : public ChoosersTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowWrap, StepsThroughTheSixPiecesAndWraps) {
    TForm1& f = Start();
    Click(GetParam().right ? f.ArrowButton1 : f.ArrowButton2, GetParam().clicks);
    EXPECT_EQ(f.Label11->text(), QString::fromUtf8(GetParam().name));
    // `*` and `%` bind left to right, and C++ `%` keeps the sign, hence the extra +6. Seven left
    // clicks: -7 % 6 = -1, then (-1 + 6) % 6 = 5, which is "König". Five left clicks: -5 → 1,
    // which is "Pferd".
    const int index = ((GetParam().right ? 1 : -1) * GetParam().clicks % 6 + 6) % 6;
    EXPECT_EQ(f.PieceIndex, index);
    // The white pieces are in the top row, so column `index` starts at x = index·40.
    ExpectPreview(f, BuiltInPieceSet(1).image, QRect(index * 40, 0, 40, 40), QPoint(16, 16));
}

// The six cases name the order Bauer, Pferd, Läufer, Turm, Dame, König. They cover wrapping both
// ways (6 right, 7 left) and the step from the pawn back to the king.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowWrap,
                         testing::Values(ArrowCase{false, 1, "König"}, ArrowCase{true, 6, "Bauer"},
                                         ArrowCase{true, 5, "König"}, ArrowCase{false, 7, "König"},
                                         ArrowCase{true, 2, "Läufer"}, ArrowCase{false, 5, "Pferd"}));

TEST_F(ChoosersTest, ChangingTheColourKeepsThePiece) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(2); // Set 3, cells of 36
    // Four right steps select the queen, index 4. Switching colour must keep that index and move
    // only between rows: x = 4·36 = 144, black at y = 2·36 = 72, white at y = 0.
    Click(f.ArrowButton1, 4);
    f.RadioGroup8->Button(1)->click();
    EXPECT_EQ(f.Label11->text(), "Dame");
    EXPECT_EQ(f.PieceIndex, 4);
    ExpectPreview(f, BuiltInPieceSet(3).image, QRect(144, 72, 36, 36), QPoint(18, 18));
    f.RadioGroup8->Button(0)->click();
    EXPECT_EQ(f.Label11->text(), "Dame");
    ExpectPreview(f, BuiltInPieceSet(3).image, QRect(144, 0, 36, 36), QPoint(18, 18));
}

TEST_F(ChoosersTest, UserSetEmptiesThePreviewAndABuiltInSetShowsItsPawn) {
    TForm1& f = Start();
    // Two steps reach the bishop, yet after picking the user set (entry 5) the label reads
    // "Bauer". Picking that entry resets the piece to the pawn, empties the buffer and sets the
    // cell width to 0.
    Click(f.ArrowButton1, 2);
    f.ComboBox1->setCurrentIndex(5);
    EXPECT_TRUE(f.Button3->isEnabled());
    EXPECT_TRUE(f.ibuf.IsEmpty());
    EXPECT_TRUE(AllWhite(f));
    EXPECT_EQ(f.Label11->text(), "Bauer");
    EXPECT_EQ(f.CellWidth, 0);

    f.ComboBox1->setCurrentIndex(3); // Set 4, cells of 32
    EXPECT_FALSE(f.Button3->isEnabled());
    EXPECT_EQ(f.Label11->text(), "Bauer");
    // Set 4 shows its pawn, cell (0,0) of 32, which keeps the reset from the user set.
    ExpectPreview(f, BuiltInPieceSet(4).image, QRect(0, 0, 32, 32), QPoint(20, 20));
}

TEST_F(ChoosersTest, LadenLoadsAUserSetAndACancelLeavesThePath) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(5);
    const QImage set = CellColouredSet(30);
    const QString path = SaveImage("mine.bmp", set);
    // Answers are consumed in order: the first open dialog gets the path, the second is cancelled.
    m_prompter.fileAnswers = {path, std::nullopt};
    f.Button3->click();
    EXPECT_EQ(m_prompter.lastRequest.title, "Figurensatz laden");
    EXPECT_TRUE(m_prompter.lastRequest.filter.startsWith("Figurensätze (*.zgb)"));
    EXPECT_EQ(m_prompter.lastRequest.defaultSuffix, "zgb");
    EXPECT_EQ(f.FiguresPath, path);
    // The 180×120 image yields cells of 30, which fits both 180/6 and 120/4.
    EXPECT_EQ(f.CellWidth, 30);
    ExpectPreview(f, set, QRect(0, 0, 30, 30), QPoint(21, 21));

    Click(f.ArrowButton1);
    // After one right step the knight was shown. The cancelled dialog still returns the label and
    // the preview to the pawn of the loaded set, and it keeps FiguresPath.
    f.Button3->click(); // cancelled
    EXPECT_EQ(f.FiguresPath, path);
    EXPECT_EQ(f.Label11->text(), "Bauer");
    ExpectPreview(f, set, QRect(0, 0, 30, 30), QPoint(21, 21));
    EXPECT_EQ(m_prompter.log, QStringList({"open: Figurensatz laden", "open: Figurensatz laden"}));
}

TEST_F(ChoosersTest, AFailedLoadKeepsTheBufferAndTakesTheName) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(5);
    const QString good = SaveImage("good.bmp", CellColouredSet(20));
    const QString bad = FilePath("broken.bmp");
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Starts with the BMP signature "BM" but is not a readable bitmap, so the load must fail
        // after the file is found.
        file.write("BM this is no bitmap");
    }
    m_prompter.fileAnswers = {good, bad};
    f.Button3->click();
    Click(f.ArrowButton1);
    f.Button3->click();
    // A failed load still stores the chosen path, unlike a cancel. The log then holds two opens
    // and an error.
    EXPECT_EQ(f.FiguresPath, bad);
    ASSERT_EQ(m_prompter.log.size(), 3);
    EXPECT_TRUE(m_prompter.log[2].startsWith("error: ")) << m_prompter.log[2].toStdString();
    // No new preview: the knight of the buffer is still shown.
    EXPECT_EQ(f.Label11->text(), "Pferd");
    // Unlike the cancelled dialog, the failed load leaves the piece at the knight, cell (20,0) of
    // the 20-pixel set loaded before.
    ExpectPreview(f, CellColouredSet(20), QRect(20, 0, 20, 20), QPoint(26, 26));
}

TEST_F(ChoosersTest, AListWithNoSelectionLeavesTheBufferAndStoresZero) {
    TForm1& f = Start();
    f.ComboBox1->setCurrentIndex(1);
    // Going through the user set first makes Button3 enabled, so the later check shows that it is
    // disabled again.
    f.ComboBox1->setCurrentIndex(5);
    ASSERT_TRUE(f.Button3->isEnabled());
    f.ComboBox1->setCurrentIndex(4);
    const QImage before = f.ibuf.image;
    // "Set 9" matches no entry, so the list has no selection. The buffer and the preview keep set
    // 5 (entry 4) and its pawn, while OK stores Set=0.
    f.ComboBox1->lineEdit()->setText("Set 9");
    EXPECT_EQ(f.ibuf.image, before);
    EXPECT_FALSE(f.Button3->isEnabled());
    ExpectPreview(f, BuiltInPieceSet(5).image, QRect(0, 0, 40, 40), QPoint(16, 16));
    // The single confirm answer lets OK go through and write the settings file.
    m_prompter.confirmAnswers = {true};
    f.BitBtn1->click();
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("\nSet=0\n"));
}

TEST_F(ChoosersTest, ShowingThePageRedrawsThePreview) {
    TForm1& f = Start();
    f.RadioGroup8->Button(1)->click();
    // The canvas is wiped by hand. Only the page switch can bring back the black pawn at (0,80).
    f.pb->Canvas().fill(Qt::transparent);
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    ExpectPreview(f, BuiltInPieceSet(1).image, QRect(0, 80, 40, 40), QPoint(16, 16));
}

TEST_F(ChoosersTest, KeineEmptiesBothPreviewsAndDisablesBothButtons) {
    TForm1& f = Start();
    // Entry 4 enables both texture buttons first, so the switch to entry 3 is seen to disable
    // them.
    f.ComboBox2->setCurrentIndex(4);
    ASSERT_TRUE(f.Button1->isEnabled() && f.Button2->isEnabled());
    f.ComboBox2->setCurrentIndex(3);
    EXPECT_TRUE(f.iw->Holder().IsEmpty());
    EXPECT_TRUE(f.isc->Holder().IsEmpty());
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.Button2->isEnabled());
}

TEST_F(ChoosersTest, UserTexturesAfterSteinKeepTheStonePreviews) {
    TForm1& f = Start();
    // Entry 1 loads the "Stein" textures. Moving to entry 4 must keep them in both previews and
    // leave both paths empty.
    f.ComboBox2->setCurrentIndex(1);
    f.ComboBox2->setCurrentIndex(4);
    Picture light, dark;
    ASSERT_TRUE(BuiltInTextures("Stein", light, dark));
    EXPECT_EQ(f.iw->Holder().image, light.image);
    EXPECT_EQ(f.isc->Holder().image, dark.image);
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(f.Button2->isEnabled());
    EXPECT_TRUE(f.WhiteSquaresPath.isEmpty() && f.BlackSquaresPath.isEmpty());
}

TEST_F(ChoosersTest, OnlyALightTextureLoadedIsRefusedOnOk) {
    TForm1& f = Start();
    f.ComboBox2->setCurrentIndex(4);
    QImage green(50, 50, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString path = SaveImage("light.bmp", green);
    // The light dialog gets the file, the dark one is cancelled.
    m_prompter.fileAnswers = {path, std::nullopt};
    f.Button1->click();
    EXPECT_EQ(m_prompter.lastRequest.title, "Textur für weiße Felder laden");
    EXPECT_TRUE(m_prompter.lastRequest.filter.startsWith(
        "Alle Dateien (*.gif *.dib *.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;CompuServe GIF Image (*.gif)"));
    EXPECT_EQ(f.WhiteSquaresPath, path);
    EXPECT_EQ(f.iw->Holder().image.convertToFormat(QImage::Format_RGB32), green);
    const QImage darkBefore = f.isc->Holder().image;
    f.Button2->click(); // cancelled
    EXPECT_EQ(m_prompter.lastRequest.title, "Textur für schwarze Felder laden");
    EXPECT_TRUE(f.BlackSquaresPath.isEmpty());
    EXPECT_EQ(f.isc->Holder().image, darkBefore);

    m_prompter.log.clear();
    // With only the light texture chosen, OK beeps, shows the error and writes no settings file.
    f.BitBtn1->click();
    EXPECT_EQ(m_prompter.log, QStringList({"beep", "error: Ungültige Textur-Auswahl"}));
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(ChoosersTest, AFailedTextureLoadKeepsThePreviewAndTakesTheName) {
    TForm1& f = Start();
    f.ComboBox2->setCurrentIndex(4);
    const QImage before = f.isc->Holder().image;
    // The .tga file never exists. The extension is refused by name, yet BlackSquaresPath still
    // takes the path while the preview stays.
    m_prompter.fileAnswers = {FilePath("wood.tga")};
    f.Button2->click();
    EXPECT_EQ(f.BlackSquaresPath, FilePath("wood.tga"));
    EXPECT_EQ(f.isc->Holder().image, before);
    EXPECT_EQ(m_prompter.log.last(), "error: Unbekannte Bilddateierweiterung (.tga)");
}

TEST_F(ChoosersTest, APreviewShowsTheTopLeftOfItsTextureOverTheGroupBackground) {
    TForm1& f = Start();
    f.ComboBox2->setCurrentIndex(4);
    QImage small(40, 40, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QImage large(100, 100, QImage::Format_RGB32);
    large.fill(Qt::yellow);
    // A 73×73 red corner on yellow. The dark preview shows red at all four corners up to 72 and
    // background at 73, so only the top-left of the texture shows, unscaled.
    for (int y = 0; y < 73; ++y)
        for (int x = 0; x < 73; ++x)
            large.setPixel(x, y, qRgb(255, 0, 0));
    m_prompter.fileAnswers = {SaveImage("small.bmp", small), SaveImage("large.bmp", large)};
    f.Button1->click();
    f.Button2->click();
    const QImage group = f.GroupBox2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Sampled at a point between the two previews. The check against blue guards against that
    // point landing on a preview.
    const QRgb background = group.pixel(88, 120); // between the two previews
    const QPoint light = f.iw->pos();
    const QPoint dark = f.isc->pos();
    EXPECT_EQ(group.pixel(light + QPoint(0, 0)), qRgb(0, 0, 255));
    EXPECT_EQ(group.pixel(light + QPoint(39, 39)), qRgb(0, 0, 255));
    // Background at x=40 right of the 40×40 blue texture shows the small texture is neither
    // stretched nor tiled to fill its preview.
    EXPECT_EQ(group.pixel(light + QPoint(40, 10)), background);
    EXPECT_EQ(group.pixel(light + QPoint(72, 72)), background);
    EXPECT_NE(background, qRgb(0, 0, 255));
    for (const QPoint p : {QPoint(0, 0), QPoint(72, 0), QPoint(0, 72), QPoint(72, 72)})
        EXPECT_EQ(group.pixel(dark + p), qRgb(255, 0, 0));
    EXPECT_EQ(group.pixel(dark + QPoint(73, 10)), background);
}

TEST_F(ChoosersTest, AllSixTabsFitInOneRowUnabridged) {
    TForm1& f = Start();
    QTabBar* bar = f.PageControl1->tabBar();
    ASSERT_EQ(bar->count(), 6);
    EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
    // In the dialog's font made a little smaller, never squeezed sideways (that smears the letters).
    EXPECT_EQ(bar->font().family(), f.font().family());
    // The tab bar shares the dialog's font family at a smaller pixel size, not below
    // MinimumCaptionPixelSize, and with a width factor of 1.0.
    EXPECT_LT(bar->font().pixelSize(), f.font().pixelSize());
    EXPECT_GE(bar->font().pixelSize(), MinimumCaptionPixelSize);
    const auto* style = dynamic_cast<const CompactTabStyle*>(bar->style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->CaptionWidthFactor(), 1.0);
    EXPECT_LE(bar->sizeHint().width(), f.PageControl1->width());
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        EXPECT_LE(r.right(), f.PageControl1->width() - 1) << bar->tabText(i).toStdString();
    }
    // Every tab is reachable without scrolling: the last one is hit at its right end.
    const QRect last = bar->tabRect(5);
    // Hitting the last tab at its centre returns index 5. If the row scrolled or overflowed, that
    // point would map elsewhere or to -1.
    EXPECT_EQ(bar->tabAt(last.center()), 5);
    // Each caption is drawn whole inside its tab: its letters keep clear of the tab's edges and take up
    // the tab's width but for the side room (a clipped or elided caption would stop short or touch one).
    const QImage drawn = bar->grab().toImage();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        int first = -1, lastInk = -1;
        // Only the middle half of each tab's height is scanned. Pixels with gray below 90 count as
        // ink, which keeps tab borders and shading out.
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top() + r.height() / 4; y < r.bottom() - r.height() / 4; ++y)
                if (qGray(drawn.pixel(x, y)) < 90) {
                    first = first < 0 ? x : first;
                    lastInk = x;
                }
        const std::string caption = bar->tabText(i).toStdString();
        ASSERT_GE(first, 0) << caption;
        EXPECT_GE(first, r.left() + 2) << caption;
        EXPECT_LE(lastInk, r.right() - 2) << caption;
        // The ink must span the tab's width minus TabSpace and a 10-pixel margin. A clipped or
        // elided caption would fall short.
        EXPECT_GE(lastInk - first + 1, r.width() - CompactTabStyle::TabSpace - 10) << caption;
    }
}

// Typing an entry's text into a list and then picking that very entry from its drop-down, with real
// keys and a real mouse click: the pick changes only the selection, and the list's handler must run.
struct TypeThenPickCase {
    const char* name;
    bool pieceSets; // ComboBox1, else ComboBox2
    int entry;
    // Lets gtest print a case by its name in failure messages.
    friend void PrintTo(const TypeThenPickCase& c, std::ostream* os) { *os << c.name; }
};

class TypeThenPick : public ChoosersTest, public testing::WithParamInterface<TypeThenPickCase> {
protected:
    // Ctrl+A selects the edit's text so the typed text replaces it. The typed text matches the
    // entry, but ListItemIndex still reports -1 until the entry is picked.
    static void TypeAndPick(QComboBox* list, int entry) {
        const QString text = list->itemText(entry);
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->lineEdit(), text);
        ASSERT_EQ(list->currentText(), text);
        ASSERT_EQ(TForm1::ListItemIndex(list), -1); // typed, not yet picked
        // Alt+Down opens the drop-down. The mouse is moved onto the item before the click so the
        // view hovers it, and QTRY_VERIFY waits until the popup closes.
        QTest::keyClick(list->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QPoint at = view->visualRect(view->model()->index(entry, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!view->isVisible());
        ASSERT_EQ(list->currentIndex(), entry);
    }
};

TEST_P(TypeThenPick, RunsTheListsChangeHandler) {
    const TypeThenPickCase& c = GetParam();
    TForm1& f = Start();
    // The window must be active for the key presses and the popup to reach the list.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    TypeAndPick(c.pieceSets ? f.ComboBox1 : f.ComboBox2, c.entry);
    if (c.pieceSets && c.entry == 5) { // "Benutzerdefiniert"
        EXPECT_TRUE(f.Button3->isEnabled());
        EXPECT_TRUE(f.ibuf.IsEmpty());
    } else if (c.pieceSets) { // "Set 3": its pawn, and the board test gets its picture
        EXPECT_FALSE(f.Button3->isEnabled());
        EXPECT_EQ(f.ibuf.image, BuiltInPieceSet(3).image);
        ExpectPreview(f, BuiltInPieceSet(3).image, QRect(0, 0, 36, 36), QPoint(18, 18));
    } else if (c.entry == 4) { // "Benutzerdefiniert"
        EXPECT_TRUE(f.Button1->isEnabled());
        EXPECT_TRUE(f.Button2->isEnabled());
    } else { // "Holz"
        Picture light, dark;
        ASSERT_TRUE(BuiltInTextures("Holz", light, dark));
        EXPECT_EQ(f.iw->Holder().image, light.image);
        EXPECT_EQ(f.isc->Holder().image, dark.image);
        EXPECT_FALSE(f.Button1->isEnabled());
    }
}

// The name generator turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, TypeThenPick,
                         testing::Values(TypeThenPickCase{"Set3", true, 2},
                                         TypeThenPickCase{"UserSet", true, 5},
                                         TypeThenPickCase{"Holz", false, 2},
                                         TypeThenPickCase{"UserTextures", false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoosersTest, ThePreviewStepsThroughThePiecesFromTheKeyboardWithAFocusMark) {
    TForm1& f = Start();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.RadioGroup8->Button(0)->setFocus();
    // The left arrow button stands between the colour group and the preview.
    QTest::keyClick(f.RadioGroup8->Button(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.ArrowButton2);
    QTest::keyClick(f.ArrowButton2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.pb);
    // Three right arrows reach the rook and one left returns to the bishop, cell (80,0) of the
    // white row.
    QTest::keyClick(f.pb, Qt::Key_Right);
    QTest::keyClick(f.pb, Qt::Key_Right);
    QTest::keyClick(f.pb, Qt::Key_Right);
    EXPECT_EQ(f.Label11->text(), "Turm");
    QTest::keyClick(f.pb, Qt::Key_Left);
    EXPECT_EQ(f.Label11->text(), "Läufer");
    ExpectPreview(f, BuiltInPieceSet(1).image, QRect(80, 0, 40, 40), QPoint(16, 16));
    // The focus mark is drawn over the preview, not into its canvas, and goes with the focus.
    const QImage focused = f.pb->grab().toImage();
    QTest::keyClick(f.pb, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f.pb);
    EXPECT_NE(f.pb->grab().toImage(), focused);
    ExpectPreview(f, BuiltInPieceSet(1).image, QRect(80, 0, 40, 40), QPoint(16, 16));
}

} // namespace
