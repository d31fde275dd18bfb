// "Schachbrett testen": the board in the chosen look, a fresh game each time, nothing stored.
#include "app/dialogs/KAMain.h"
#include "app/dialogs/KA_Test.h"
#include "app/pictures/BuiltInPictures.h"
#include "app/widgets/CaptionBar.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "board/ChessBrd_p.h"
#include "board/PieceSetLayout.h"
#include "common/FakePrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Zugwerk;

namespace {

// 2 × 24 + 8 × 46 = 416, the width and height the board is given in the dialog.
constexpr int Border = 24;
constexpr int SquareSize = 46;

// Top-left corner of a square on the board with White at the bottom.
QPoint SquareOrigin(int file, int rank) {
    // Files and ranks run from 1 to 8 with rank 8 at the top; e4, (5, 4), gives (24 + 4 × 46, 24 +
    // 4 × 46) = (208, 208).
    return QPoint(Border + (file - 1) * SquareSize, Border + (8 - rank) * SquareSize);
}

class BoardTestDialogTest : public testing::Test {
protected:
    QString IniPath() const { return m_dir.filePath("Zugwerk.ini"); }

    TForm1& Start() {
        m_form = std::make_unique<TForm1>(m_prompter, SettingsFile(IniPath(), {}), "/opt/zw");
        m_form->show();
        return *m_form;
    }
    // Opens the dialog the way the button does; `inside` runs while it is open and modal.
    void OpenAndClose(const std::function<void(TForm2&)>& inside) {
        bool ran = false;
        // Runs once the dialog's modal loop has started; the click below blocks until the dialog
        // closes.
        QTimer::singleShot(0, m_form.get(), [&] {
            auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            ran = true;
            inside(*dialog);
            // Whatever failed above, the dialog closes, so the test never hangs in exec().
            if (dialog->isVisible())
                dialog->SpeedButton1->click();
        });
        m_form->Button4->click();
        // False when no modal dialog was found.
        EXPECT_TRUE(ran);
    }
    static QImage Canvas(TForm2& dialog) {
        // grab forces a paint, so the canvas taken below holds the current picture.
        dialog.ChessBrd1->grab(); // paints the canvas if it has not been painted yet
        return TChessBrdPrivate::get(dialog.ChessBrd1)
            ->Canvas()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Every pixel of the square is the texture laid as one wallpaper from the board's corner.
    static int SquareMismatches(const QImage& canvas, QPoint origin, const QImage& texture) {
        // Texture coordinates are canvas coordinates modulo the texture size, so the wallpaper
        // starts at the canvas's top-left corner, border included; with a 100-pixel texture,
        // canvas x 208 reads texture x 8.
        const QImage t = texture.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = origin.y(); y < origin.y() + SquareSize; ++y)
            for (int x = origin.x(); x < origin.x() + SquareSize; ++x)
                wrong += canvas.pixel(x, y) != t.pixel(x % t.width(), y % t.height());
        return wrong;
    }
    // Counts the pixels of one square that differ from a single plain colour.
    static int PlainMismatches(const QImage& canvas, QPoint origin, QRgb colour) {
        int wrong = 0;
        for (int y = origin.y(); y < origin.y() + SquareSize; ++y)
            for (int x = origin.x(); x < origin.x() + SquareSize; ++x)
                wrong += canvas.pixel(x, y) != colour;
        return wrong;
    }

    QTemporaryDir m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(BoardTestDialogTest, HasItsLayoutAndTheStoredBoardSettings) {
    Start();
    OpenAndClose([](TForm2& d) {
        EXPECT_EQ(d.windowTitle(), "Schachbrett testen");
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(d.Caption->SystemButtons());
        EXPECT_EQ(d.ChessBrd1->geometry(), QRect(0, 0, 416, 416));
        EXPECT_EQ(d.Panel1->geometry(), QRect(0, 416, 416, 41));
        EXPECT_EQ(d.SpeedButton1->text(), "Schließen");
        EXPECT_TRUE(d.SpeedButton1->autoRaise());
        // Besides the fixed layout, the board must carry the stored look, a custom engine with
        // neither side played by the computer, no animation delay, and White to move at the
        // bottom.
        const TChessBrd& b = *d.ChessBrd1;
        EXPECT_TRUE(b.CustomEngine());
        EXPECT_FALSE(b.ComputerPlaysWhite() || b.ComputerPlaysBlack());
        EXPECT_EQ(b.SizeOfSquare(), 46);
        EXPECT_EQ(b.SizeOfBorder(), 24);
        EXPECT_EQ(b.BorderBitmap().size(), QSize(256, 256));
        EXPECT_EQ(b.CoordFont().Color, QColor(Qt::white));
        EXPECT_EQ(b.CoordFont().Font.family(), "Arial");
        EXPECT_EQ(b.CoordFont().Font.pixelSize(), 9);
        EXPECT_TRUE(b.DisplayCoords().IsEmpty());
        EXPECT_TRUE(b.AnimateMoves());
        EXPECT_EQ(b.AnimationDelay(), 0);
        EXPECT_EQ(b.SearchDepth(), 1);
        EXPECT_FALSE(b.Resizable());
        EXPECT_EQ(b.SquareColorLight(), QColor(192, 192, 192));
        EXPECT_EQ(b.SquareColorDark(), QColor(128, 128, 128));
        EXPECT_EQ(b.CastlingAllowed(), AllCastlingRights);
        EXPECT_TRUE(b.WhiteToMove());
        EXPECT_FALSE(b.WhiteOnTop());
    });
}

TEST_F(BoardTestDialogTest, Set3AndHolzShowTheirPicturesWithWhiteAtTheBottom) {
    TForm1& f = Start();
    // Index 2 of both boxes is expected to select set 3 and the "Holz" textures, the pictures
    // compared below.
    f.ComboBox1->setCurrentIndex(2);
    f.ComboBox2->setCurrentIndex(2);
    f.RadioGroup7->Button(0)->click(); // "Weiß oben" does not reach the board
    Picture light, dark;
    ASSERT_TRUE(BuiltInTextures("Holz", light, dark));
    const QImage set = BuiltInPieceSet(3).image;
    OpenAndClose([&](TForm2& d) {
        EXPECT_FALSE(d.ChessBrd1->WhiteOnTop());
        EXPECT_EQ(d.ChessBrd1->CustomPieceSet().convertToFormat(QImage::Format_RGB32),
                  set.convertToFormat(QImage::Format_RGB32));
        const QImage canvas = Canvas(d);
        // e4 is a light square and d4 a dark one; both must match the wallpaper pixel for pixel.
        EXPECT_EQ(SquareMismatches(canvas, SquareOrigin(5, 4), light.image), 0); // e4
        EXPECT_EQ(SquareMismatches(canvas, SquareOrigin(4, 4), dark.image), 0);  // d4
        // The white king on e1, cut from set 3 and centred on its square.
        const QImage king = PieceSetLayout::CutPiece(set, 0, 5);
        // Set 3 is 216 pixels wide, so a piece is 216 / 6 = 36 pixels; on a 46-pixel square it
        // sits (46 − 36) / 2 = 5 in, putting the e1 king at (208 + 5, 346 + 5) = (213, 351).
        const QPoint at = SquareOrigin(5, 1) + QPoint((SquareSize - 36) / 2, (SquareSize - 36) / 2);
        int opaque = 0, wrong = 0;
        for (int y = 0; y < king.height(); ++y)
            for (int x = 0; x < king.width(); ++x)
                if (qAlpha(king.pixel(x, y)) == 255) {
                    ++opaque;
                    // Canvas pixels carry alpha 0xff, so the king's pixel is given the same alpha
                    // before comparing.
                    wrong += canvas.pixel(at + QPoint(x, y)) != (king.pixel(x, y) | 0xFF000000u);
                }
        // More than 100 opaque pixels make sure a real piece was cut.
        EXPECT_GT(opaque, 100);
        EXPECT_EQ(wrong, 0);
    });
}

TEST_F(BoardTestDialogTest, AUserSetWithoutFileShowsTheBuiltInSet) {
    TForm1& f = Start();
    // Index 5 is a user set with no file chosen; the board then holds no custom set, and its piece
    // images must equal those of a board built with defaults.
    f.ComboBox1->setCurrentIndex(5);
    TChessBrd plain;
    OpenAndClose([&](TForm2& d) {
        EXPECT_TRUE(d.ChessBrd1->CustomPieceSet().isNull());
        ASSERT_EQ(TChessBrdPrivate::get(d.ChessBrd1)->PieceImages().size(),
                  TChessBrdPrivate::get(plain)->PieceImages().size());
        for (std::size_t i = 0; i < TChessBrdPrivate::get(plain)->PieceImages().size(); ++i)
            EXPECT_EQ(TChessBrdPrivate::get(d.ChessBrd1)->PieceImages()[i].toImage(),
                      TChessBrdPrivate::get(plain)->PieceImages()[i].toImage())
                << i;
    });
}

TEST_F(BoardTestDialogTest, KeineShowsSilverAndGreySquares) {
    TForm1& f = Start();
    // Index 3 is "Keine": no texture, so the squares show the plain light and dark colours, 192
    // and 128 grey.
    f.ComboBox2->setCurrentIndex(3);
    OpenAndClose([&](TForm2& d) {
        const QImage canvas = Canvas(d);
        EXPECT_EQ(PlainMismatches(canvas, SquareOrigin(5, 4), qRgb(192, 192, 192)), 0);
        EXPECT_EQ(PlainMismatches(canvas, SquareOrigin(4, 4), qRgb(128, 128, 128)), 0);
    });
}

TEST_F(BoardTestDialogTest, ASecondOpeningStartsFromTheInitialPosition) {
    Start();
    QString initial;
    OpenAndClose([&](TForm2& d) {
        // The position is 64 characters from a8 to h1, rank by rank, with a space for each empty
        // square.
        initial = d.ChessBrd1->Position();
        EXPECT_TRUE(d.ChessBrd1->PerformMove(Square::E2, Square::E4));
        EXPECT_TRUE(d.ChessBrd1->PerformMove(Square::E7, Square::E5));
        EXPECT_NE(d.ChessBrd1->Position(), initial);
    });
    // The second opening must show a fresh board with an empty history.
    OpenAndClose([&](TForm2& d) {
        EXPECT_EQ(d.ChessBrd1->Position(), initial);
        EXPECT_TRUE(TChessBrdPrivate::get(d.ChessBrd1)->History().empty());
    });
    EXPECT_EQ(initial, "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR");
    // Each dialog is freed when it closes.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TForm2*>(window), nullptr);
}

TEST_F(BoardTestDialogTest, APictureThatIsNotABitmapBecomesAnEmptyBitmap) {
    TForm1& f = Start();
    // Index 4 takes the picture held by iw, here an icon rather than a bitmap.
    f.ComboBox2->setCurrentIndex(4);
    Picture icon;
    icon.kind = Picture::Kind::Icon;
    icon.image = QImage(16, 16, QImage::Format_ARGB32);
    icon.image.fill(Qt::red);
    f.iw->SetPicture(icon);
    OpenAndClose([&](TForm2& d) {
        // The board gets no light-square picture and draws the plain light colour instead.
        EXPECT_TRUE(d.ChessBrd1->SquareLight().isNull());
        EXPECT_EQ(PlainMismatches(Canvas(d), SquareOrigin(5, 4), qRgb(192, 192, 192)), 0);
    });
    // Afterwards iw holds an empty bitmap in place of the icon.
    EXPECT_EQ(f.iw->Holder().kind, Picture::Kind::Bitmap);
    EXPECT_TRUE(f.iw->Holder().IsEmpty());
}

// The user's way through: open the dialog from the page, drag two moves on the board with the mouse,
// close it with "Schließen"; the settings file stays as it was.
TEST_F(BoardTestDialogTest, PlayingTwoMovesByMouseAndClosingLeavesTheSettingsFile) {
    // A known file is written first, so its bytes and its modification time can be compared at the
    // end.
    const QByteArray stored = "[Zugwerk]\nSet=3\nTexture=3\n";
    {
        QFile ini(IniPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(stored);
    }
    const QDateTime written = QFileInfo(IniPath()).lastModified();
    TForm1& f = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    bool closed = false;
    QTimer::singleShot(0, &f, [&] {
        auto* d = qobject_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        TChessBrd* board = d->ChessBrd1;
        const auto send = [board](QEvent::Type type, QPoint pos, Qt::MouseButton button,
                                  Qt::MouseButtons held) {
            // sendEvent delivers at once, so the board has handled each event before the next one
            // is built.
            QMouseEvent e(type, QPointF(pos), QPointF(board->mapToGlobal(pos)), button, held, Qt::NoModifier);
            QApplication::sendEvent(board, &e);
        };
        // Presses at the centre of the start square, moves 8 pixels up, then to the midpoint and
        // the target, and releases at the target's centre, as a real drag would.
        const auto drag = [&](int fromFile, int fromRank, int toFile, int toRank) {
            const QPoint half(SquareSize / 2, SquareSize / 2);
            const QPoint from = SquareOrigin(fromFile, fromRank) + half;
            const QPoint to = SquareOrigin(toFile, toRank) + half;
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, from + QPoint(0, -8), Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        };
        EXPECT_EQ(d->TurnLabel->text(), "Weiß am Zug");
        EXPECT_TRUE(board->HighlightLastMove());
        EXPECT_TRUE(board->ShowLegalTargets());
        drag(5, 2, 5, 4); // e2-e4
        EXPECT_FALSE(board->WhiteToMove());
        EXPECT_EQ(d->TurnLabel->text(), "Schwarz am Zug");
        EXPECT_EQ(TChessBrdPrivate::get(board)->LastMoveTo(), Square::E4);
        drag(4, 7, 4, 5); // d7-d5
        // After e2-e4 and d7-d5 the e2 and d7 squares are empty and the pawns stand on e4 and d5.
        EXPECT_EQ(board->Position(), "rnbqkbnrppp pppp           p        P           PPPP PPPRNBQKBNR");
        EXPECT_TRUE(board->WhiteToMove());
        // And a move by keys: the board has the focus from the start.
        EXPECT_TRUE(board->hasFocus());
        // Squares typed as text and then Return make the move, which the board also announces in
        // words.
        QTest::keyClicks(board, "g1f3");
        QTest::keyClick(board, Qt::Key_Return);
        EXPECT_EQ(d->TurnLabel->text(), "Schwarz am Zug");
        EXPECT_EQ(TChessBrdPrivate::get(board)->Announcement(), "Weiß: Springer g1 nach f3");
        // Clicking "Schließen" ends the modal loop; closed records whether the dialog is hidden
        // afterwards.
        QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
        closed = !d->isVisible();
    });
    // The click blocks in the dialog's modal loop until the timer lambda has closed it.
    QTest::mouseClick(f.Button4, Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f.isVisible());
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), stored);
    EXPECT_EQ(QFileInfo(IniPath()).lastModified(), written);
    // The prompter's log must stay empty; any entries are joined into the failure message.
    EXPECT_TRUE(m_prompter.log.isEmpty()) << m_prompter.log.join(" | ").toStdString();
}

} // namespace
