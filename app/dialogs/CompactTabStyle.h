// The page control's tabs: framed and shaded, with the slim side room of the classic page control, and
// captions in a font small enough for every page's tab to fit in one row, unabridged (drawn condensed
// only where even the smallest legible font is too wide).
#pragma once

#include <QFont>
#include <QHash>
#include <QProxyStyle>
#include <QStringList>

class QTabBar;

class CompactTabStyle : public QProxyStyle {
public:
    static constexpr int TabSpace = 6; // room beside a caption, both sides together

    CompactTabStyle();

    // Every caption is drawn, and its tab sized, at this share of its width in the bar's font (0..1].
    void SetCaptionWidthFactor(qreal factor);
    qreal CaptionWidthFactor() const { return m_factor; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override;

    // The width of a caption at full size in a font. Measuring text lays it out anew each time, and the
    // tab bar asks for every tab's size again whenever a tab is added: each caption is measured once per
    // font.
    int FullCaptionWidth(const QString& caption, const QFont& font) const;

private:
    qreal m_factor = 1;
    struct Measured {
        QFont font;
        int width;
    };
    mutable QHash<QString, Measured> m_captionWidths; // by caption, in the font last measured in
};

// The smallest character height, in pixels, that FitTabsInOneRow gives the captions.
inline constexpr int MinimumCaptionPixelSize = 9;

// Gives `bar`, before its tabs are added, a CompactTabStyle and the largest font no larger than its own in
// which tabs with these captions fit in one row `width` pixels wide. Only a row that does not fit even at
// MinimumCaptionPixelSize is condensed, just enough; captions that fit as they are stay as they are.
void FitTabsInOneRow(QTabBar* bar, const QStringList& captions, int width);
