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

TEST(CompactTabStyle, FittingCondensesTheCaptionsJustEnoughForOneRow) {
    const QStringList captions = {"Programminfo",   "Schachbrett",
                                  "Spielparameter", "Weitere Programmparameter",
                                  "Pfade",          "Tray-Manager"};
    struct Case {
        int width;
        bool condensed;
    };
    for (const Case c : {Case{401, true}, Case{330, true}, Case{2000, false}}) {
        QTabBar row;
        row.setFont(DialogFont());
        row.setElideMode(Qt::ElideNone);
        row.setUsesScrollButtons(false);
        FitTabsInOneRow(&row, captions, c.width);
        for (const QString& caption : captions)
            row.addTab(caption);
        const auto* style = dynamic_cast<const CompactTabStyle*>(row.style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->CaptionWidthFactor() < 1, c.condensed) << c.width;
        EXPECT_LE(row.sizeHint().width(), c.width) << c.width;
        if (c.condensed)
            EXPECT_GE(row.sizeHint().width(), c.width - 4) << c.width;
    }
}
