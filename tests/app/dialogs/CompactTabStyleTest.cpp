// The page control's tab style: captions condensed by the style, drawn whole inside the room it gives.
#include "app/dialogs/CompactTabStyle.h"
#include "app/widgets/WindowFrame.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The columns holding ink of `text` drawn by the style into `room`, on a canvas wider than the room on
// both sides and without clipping to the room, so that a caption too wide for it shows as such.
std::pair<int, int> InkColumns(const CompactTabStyle& style, const QFont& font, const QString& text,
                               const QRect& room) {
    QImage canvas(room.right() + room.left() + 1, room.bottom() + 1, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    style.drawItemText(&painter, room, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip, palette,
                       true, text, QPalette::WindowText);
    painter.end();
    int first = -1, last = -1;
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            if (qGray(canvas.pixel(x, y)) < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}

} // namespace

TEST(CompactTabStyle, CondensedCaptionsAreDrawnWholeInsideTheNarrowerRoom) {
    const QFont font = DialogFont();
    const QString caption = QStringLiteral("Weitere Programmparameter");
    const int full = QFontMetrics(font).horizontalAdvance(caption);
    for (const qreal factor : {1.0, 0.9, 0.79, 0.6}) {
        CompactTabStyle style;
        style.SetCaptionWidthFactor(factor);
        const int width = int(std::ceil(full * factor));
        const QRect room(100, 0, width, 20);
        const auto [first, last] = InkColumns(style, font, caption, room);
        ASSERT_GE(first, 0) << factor;
        // Nothing outside the room, and the room taken up but for the letters' own side bearings.
        EXPECT_GE(first, room.left() - 1) << factor;
        EXPECT_LE(last, room.right() + 1) << factor;
        EXPECT_GE(last - first + 1, width - 4) << factor;
    }
}

// The row's width with these captions in a bar set up by FitTabsInOneRow for `width`.
struct Fitted {
    int pixelSize;
    qreal factor;
    int rowWidth;
};

Fitted FitRow(const QStringList& captions, int width, int pixelSize = 11) {
    QTabBar row;
    QFont font = DialogFont();
    font.setPixelSize(pixelSize);
    row.setFont(font);
    row.setElideMode(Qt::ElideNone);
    row.setUsesScrollButtons(false);
    FitTabsInOneRow(&row, captions, width);
    for (const QString& caption : captions)
        row.addTab(caption);
    const auto* style = dynamic_cast<const CompactTabStyle*>(row.style());
    return {row.font().pixelSize(), style ? style->CaptionWidthFactor() : -1, row.sizeHint().width()};
}

TEST(CompactTabStyle, FittingTakesTheLargestFontThatFitsOneRowAndCondensesOnlyBelowTheSmallest) {
    const QStringList captions = {"Programminfo",   "Schachbrett",
                                  "Spielparameter", "Weitere Programmparameter",
                                  "Pfade",          "Tray-Manager"};
    // The dialog's row: a smaller font, letters whole.
    const Fitted dialog = FitRow(captions, 401);
    EXPECT_LT(dialog.pixelSize, 11);
    EXPECT_GE(dialog.pixelSize, MinimumCaptionPixelSize);
    EXPECT_EQ(dialog.factor, 1.0);
    EXPECT_LE(dialog.rowWidth, 401);
    // Just small enough: one pixel more would not fit.
    EXPECT_GT(FitRow(captions, 2000, dialog.pixelSize + 1).rowWidth, 401);
    // Room enough: nothing changes.
    const Fitted wide = FitRow(captions, 2000);
    EXPECT_EQ(wide.pixelSize, 11);
    EXPECT_EQ(wide.factor, 1.0);
    // Too narrow even at the smallest size: that size, condensed just enough.
    const Fitted narrow = FitRow(captions, 250);
    EXPECT_EQ(narrow.pixelSize, MinimumCaptionPixelSize);
    EXPECT_LT(narrow.factor, 1.0);
    EXPECT_LE(narrow.rowWidth, 250);
    EXPECT_GE(narrow.rowWidth, 250 - 4);
}
