// The controls in .ui files: a form stored with non-default properties loads with exactly those values,
// values a property does not take stay out, the board paints once when the form is shown, and a form
// saved by QFormBuilder loads back with equal properties.
#include "FormLoaders.h"
#include "board/ChessBrd_p.h"

#include <QBuffer>
#include <QFile>
#include <QMetaProperty>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Zugwerk;

namespace {

const QString Initial = "rnbqkbnrpppppppp" + QString(32, ' ') + "PPPPPPPPRNBQKBNR";

QImage Tile() {
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(90, 60, 30));
    QPainter p(&tile);
    p.fillRect(0, 0, 8, 8, QColor(200, 160, 90));
    return tile;
}

// The test form with its picture beside it, loaded by QUiLoader.
struct LoadedForm {
    QTemporaryDir dir;
    PaintCounts counts;
    std::unique_ptr<QWidget> form;
    TChessBrd* board = nullptr;
    TArrowButton* arrow = nullptr;

    LoadedForm() {
        Tile().save(dir.filePath("tile.png"));
        BoardUiLoader loader(&counts);
        loader.setWorkingDirectory(QDir(dir.path()));
        QFile file(QStringLiteral(ZW_FORMS_DIR "/BoardForm.ui"));
        file.open(QIODevice::ReadOnly);
        form.reset(loader.load(&file));
        if (form) {
            board = form->findChild<TChessBrd*>("ChessBrd1");
            arrow = form->findChild<TArrowButton*>("ArrowButton1");
        }
    }
};

TEST(BoardForm, LoadsEveryStoredValueAndKeepsWhatTheBoardRefuses) {
    LoadedForm f;
    ASSERT_NE(f.board, nullptr);
    const TChessBrd& b = *f.board;
    EXPECT_FALSE(b.AnimateMoves());
    EXPECT_EQ(b.AnimationDelay(), 15);
    EXPECT_TRUE(b.BoardLines());
    EXPECT_EQ(b.BorderBitmap().convertToFormat(QImage::Format_RGB32), Tile());
    EXPECT_EQ(b.BorderColor(), QColor(0, 0, 128));
    EXPECT_EQ(b.CastlingAllowed(),
              (CastleSet{CanStillCastle::WhiteKingSide, CanStillCastle::BlackQueenSide}));
    EXPECT_EQ(b.CoordFont().Font.family(), "DejaVu Sans");
    EXPECT_EQ(b.CoordFont().Font.pointSize(), 8);
    EXPECT_TRUE(b.CoordFont().Font.bold());
    EXPECT_EQ(b.CoordFont().Color, QColor(255, 255, 0));
    EXPECT_EQ(b.CurrentMove(), 1); // read only
    EXPECT_EQ(b.DisplayCoords(), (CoordSet{DisplayCoords::West, DisplayCoords::South}));
    EXPECT_TRUE(b.CustomEngine());
    EXPECT_EQ(b.EnPassant(), Square::E3);
    EXPECT_EQ(b.LineStyle().color(), QColor(200, 0, 0));
    EXPECT_EQ(b.LineStyle().width(), 2);
    EXPECT_EQ(b.LineStyle().style(), Qt::DashLine);
    EXPECT_EQ(b.Position(), "r k r" + QString(59, ' ')); // digits are no piece letters
    EXPECT_TRUE(b.Resizable());
    EXPECT_EQ(b.ResizeMinSize(), 200);
    EXPECT_EQ(b.ResizeMaxSize(), 600);
    EXPECT_EQ(b.SearchDepth(), 8); // 12 is kept within 1..8
    EXPECT_EQ(b.SizeOfSquare(), 46);
    EXPECT_EQ(b.width(), 8 * 46 + 2 * 24);
    EXPECT_EQ(b.SquareColorDark(), QColor(0, 100, 0));
    EXPECT_EQ(b.SquareColorLight(), QColor(240, 230, 140));
    EXPECT_TRUE(b.WhiteOnTop());
    EXPECT_FALSE(b.WhiteToMove());
    EXPECT_EQ(b.ThinkingPriority(), TThreadPriority::tpLowest);
    EXPECT_EQ(b.Version(), ""); // always empty
    EXPECT_EQ(b.DragCursor(), Qt::ClosedHandCursor);
    EXPECT_EQ(b.DragMode(), TChessBrd::dmAutomatic);

    ASSERT_NE(f.arrow, nullptr);
    EXPECT_EQ(f.arrow->ButtonColor(), QColor(200, 0, 0));
    EXPECT_EQ(f.arrow->Direction(), TArrowButton::arwLEFT);
    EXPECT_TRUE(f.arrow->ShowHint());
    EXPECT_FALSE(f.arrow->ParentShowHint());
    EXPECT_EQ(f.arrow->size(), QSize(25, 25));
}

TEST(BoardForm, PaintsOnceWhenShownAndNotWhileLoading) {
    LoadedForm f;
    ASSERT_NE(f.board, nullptr);
    EXPECT_EQ(f.counts.paints[f.board], 0);
    EXPECT_FALSE(TChessBrdPrivate::get(f.board)->FirstPaintDone());
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.counts.paints[f.board], 1);
    // The picture is the loaded one: White on top puts a light square (h1) at the top left.
    const QImage canvas = TChessBrdPrivate::get(f.board)->Canvas().toImage();
    EXPECT_EQ(canvas.pixelColor(24 + 2, 24 + 2), QColor(240, 230, 140));
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(200, 160, 90)); // the border tile's light quarter
}

QWidget* LoadFromText(QUiLoader& loader, const QByteArray& ui) {
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    return loader.load(&buffer);
}

// The computer's sides come before CustomEngine in the declaration order. Had the built-in engine
// started at ComputerPlaysWhite, it would play White's move on a board whose form gives the moves to
// the host's engine.
TEST(BoardForm, EngineWaitsUntilEveryPropertyIsSet) {
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
  <widget class="TChessBrd" name="Board">
   <property name="ComputerPlaysBlack" stdset="0"><bool>true</bool></property>
   <property name="ComputerPlaysWhite" stdset="0"><bool>true</bool></property>
   <property name="CustomEngine" stdset="0"><bool>true</bool></property>
  </widget></widget></ui>)";
    std::vector<Square> asked;
    BoardUiLoader loader(nullptr, true);
    std::unique_ptr<QWidget> form(LoadFromText(loader, ui));
    ASSERT_NE(form, nullptr);
    auto* b = form->findChild<TChessBrd*>("Board");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Loading());
    b->OnCalculateMove = [&](TChessBrd* sender, Square& from, Square& to) {
        asked.push_back(sender->WhiteToMove() ? Square::E1 : Square::E8);
        from = sender->WhiteToMove() ? Square::D2 : Square::E7;
        to = sender->WhiteToMove() ? Square::D4 : Square::E5;
    };
    QTest::qWait(300); // time for a depth-1 search and its hand-over
    EXPECT_EQ(b->Position(), Initial);
    EXPECT_FALSE(b->Thinking());

    // The host's engine is asked at the board's poll timer's ticks, which start at the first paint.
    int pollTicks = 0;
    QObject::connect(&TChessBrdPrivate::get(*b)->PollTimer(), &QTimer::timeout, [&] { ++pollTicks; });
    form->show();
    EXPECT_FALSE(b->Loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pollTicks >= 2; }, 10000));
    EXPECT_EQ(b->Position(), Initial) << "the host's engine waits for a move from outside";
    // A move from outside: the host's engine answers for Black.
    ASSERT_TRUE(b->MovePiece(Square::E2, Square::E4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 3000));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), Square::E8);
    EXPECT_EQ(b->Position().mid(ToInt(Square::E5) - 1, 1), "p");
    // The game stops here: the window closes without a computer to move.
    b->SetComputerPlaysWhite(false);
    b->SetComputerPlaysBlack(false);
}

// A form with values a property does not take: each stays at the board's value.
TEST(BoardForm, IgnoresValuesThePropertiesDoNotTake) {
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="Form">
  <widget class="TChessBrd" name="Board">
   <property name="EnPassant" stdset="0"><number>37</number></property>
   <property name="CastlingAllowed" stdset="0"><number>255</number></property>
   <property name="DisplayCoords" stdset="0"><number>16</number></property>
   <property name="ThinkingPriority" stdset="0"><number>42</number></property>
   <property name="SearchDepth" stdset="0"><number>-3</number></property>
   <property name="LineStyleWidth" stdset="0"><number>-1</number></property>
   <property name="CoordFontPixelSize" stdset="0"><number>0</number></property>
   <property name="Thinking" stdset="0"><bool>true</bool></property>
   <property name="DragMode" stdset="0"><number>5</number></property>
  </widget>
  <widget class="TArrowButton" name="Arrow">
   <property name="Direction" stdset="0"><number>9</number></property>
  </widget></widget></ui>)";
    BoardUiLoader loader;
    std::unique_ptr<QWidget> form(LoadFromText(loader, ui));
    ASSERT_NE(form, nullptr);
    auto* b = form->findChild<TChessBrd*>("Board");
    ASSERT_NE(b, nullptr);
    TChessBrd fresh;
    fresh.SetEngineLink(nullptr);
    EXPECT_EQ(b->EnPassant(), Square::None);
    EXPECT_EQ(b->CastlingAllowed(), AllCastlingRights);
    EXPECT_EQ(b->DisplayCoords(), CoordSet{});
    EXPECT_EQ(b->ThinkingPriority(), TThreadPriority::tpNormal);
    EXPECT_EQ(b->SearchDepth(), 1);
    EXPECT_EQ(b->LineStyle(), fresh.LineStyle());
    EXPECT_EQ(b->CoordFont().Font, fresh.CoordFont().Font);
    EXPECT_FALSE(b->Thinking());
    EXPECT_EQ(b->DragMode(), TChessBrd::dmManual);
    auto* arrow = form->findChild<TArrowButton*>("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Direction(), TArrowButton::arwUP);
}

// The control's own stored properties that QFormBuilder can write. Qt 6.4's QFormBuilder writes no
// enumeration or set (not even a QWidget's focusPolicy) and no picture made in memory; the loading
// test above covers those.
std::map<std::string, QVariant> WritableValues(const QObject& o, const QMetaObject& own) {
    std::map<std::string, QVariant> values;
    for (int i = own.propertyOffset(); i < own.propertyCount(); ++i) {
        const QMetaProperty p = own.property(i);
        if (!p.isDesignable() || !p.isStored() || p.isEnumType() ||
            p.metaType() == QMetaType::fromType<QPixmap>())
            continue;
        values[p.name()] = p.read(&o);
    }
    return values;
}

TEST(BoardForm, FormBuilderSavesAndLoadsTheSameProperties) {
    LoadedForm f;
    ASSERT_NE(f.form, nullptr);
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    BoardFormBuilder builder;
    builder.setWorkingDirectory(QDir(f.dir.path()));
    builder.save(&saved, f.form.get());
    saved.close();

    saved.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> again(builder.load(&saved));
    ASSERT_NE(again, nullptr);
    auto* board = again->findChild<TChessBrd*>("ChessBrd1");
    auto* arrow = again->findChild<TArrowButton*>("ArrowButton1");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(arrow, nullptr);
    const auto before = WritableValues(*f.board, TChessBrd::staticMetaObject);
    EXPECT_GE(before.size(), 20u);
    const auto after = WritableValues(*board, TChessBrd::staticMetaObject);
    for (const auto& [name, value] : before)
        EXPECT_EQ(after.at(name), value) << name;
    // Loaded back, the values are the loaded form's, not a new board's.
    EXPECT_EQ(board->SizeOfSquare(), 46);
    EXPECT_EQ(board->CoordFont().Color, QColor(255, 255, 0));
    EXPECT_EQ(board->LineStyle().color(), QColor(200, 0, 0));
    EXPECT_EQ(WritableValues(*arrow, TArrowButton::staticMetaObject),
              WritableValues(*f.arrow, TArrowButton::staticMetaObject));
    EXPECT_EQ(arrow->ButtonColor(), QColor(200, 0, 0));
    EXPECT_TRUE(arrow->ShowHint());
}

// Designer offers the sets, the square, the priority and the directions as choices by name.
TEST(BoardForm, EnumerationsAndSetsAreRegisteredByName) {
    const QMetaObject& board = TChessBrd::staticMetaObject;
    const auto property = [&](const QMetaObject& mo, const char* name) {
        return mo.property(mo.indexOfProperty(name));
    };
    EXPECT_TRUE(property(board, "CastlingAllowed").isFlagType());
    EXPECT_TRUE(property(board, "DisplayCoords").isFlagType());
    EXPECT_EQ(property(board, "CastlingAllowed").enumerator().keysToValue("WhiteKingSide|BlackKingSide"), 5);
    EXPECT_STREQ(property(board, "EnPassant").enumerator().valueToKey(45), "E3");
    EXPECT_STREQ(property(board, "ThinkingPriority").enumerator().valueToKey(3), "tpNormal");
    EXPECT_STREQ(property(board, "DragMode").enumerator().valueToKey(0), "dmManual");
    EXPECT_STREQ(property(TArrowButton::staticMetaObject, "Direction").enumerator().valueToKey(2), "arwLEFT");
    // The whole pen and the platform's Enabled and Visible are reachable but neither shown nor stored.
    for (const char* name : {"LineStyle", "Enabled", "Visible"}) {
        EXPECT_FALSE(property(board, name).isDesignable()) << name;
        EXPECT_FALSE(property(board, name).isStored()) << name;
    }
    // A new control's values are the defaults Designer compares with.
    TChessBrd fresh;
    fresh.SetEngineLink(nullptr);
    EXPECT_EQ(fresh.property("SizeOfSquare").toInt(), 40);
    EXPECT_EQ(fresh.property("SquareColorLight").value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(fresh.property("EnPassant").toInt(), 0);
    EXPECT_EQ(fresh.property("DragCursor").value<Qt::CursorShape>(), Qt::DragMoveCursor);
    EXPECT_EQ(fresh.property("Position").toString(), Initial);
    TArrowButton arrow;
    EXPECT_EQ(arrow.property("ButtonColor").value<QColor>(), QColor(0, 128, 128));
    EXPECT_TRUE(arrow.property("ParentShowHint").toBool());
    EXPECT_FALSE(arrow.property("ShowHint").toBool());
}

} // namespace
