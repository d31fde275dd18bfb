#include "app/dialogs/CompactTabStyle.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

#include <algorithm>
#include <cmath>

// Fusion draws the tabs: the classic style's white tab edges vanish against the light pages. Named,
// because a proxy made without a style takes the desktop's default, which differs from desktop to desktop.
CompactTabStyle::CompactTabStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void CompactTabStyle::SetCaptionWidthFactor(qreal factor) {
    m_factor = std::clamp(factor, 0.01, 1.0);
}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    return metric == PM_TabBarTabHSpace ? TabSpace : QProxyStyle::pixelMetric(metric, option, widget);
}

QSize CompactTabStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
    QSize contents = size;
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && type == CT_TabBarTab) {
        // The tab bar measured the caption at its full width.
        const int full = widget ? FullCaptionWidth(tab->text, widget->font())
                                : tab->fontMetrics.size(Qt::TextShowMnemonic, tab->text).width();
        contents.rwidth() -= full - int(std::ceil(full * m_factor));
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int CompactTabStyle::FullCaptionWidth(const QString& caption, const QFont& font) const {
    const auto known = m_captionWidths.constFind(caption);
    if (known != m_captionWidths.cend() && known->font == font)
        return known->width;
    const int width = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
    m_captionWidths.insert(caption, {font, width});
    return width;
}

void CompactTabStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                   bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    if (m_factor >= 1) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Condensed by the painter rather than by a condensed font: the dialog's font is loaded already, and
    // each further font costs start-up time to find, open and match. The caption is laid out in a rectangle
    // as much wider as it is drawn narrower, about the same centre.
    painter->save();
    const QPointF centre = QRectF(rect).center();
    painter->translate(centre);
    painter->scale(m_factor, 1);
    painter->translate(-centre);
    const int wide = int(std::ceil(rect.width() / m_factor));
    const QRect laidOut(rect.left() - (wide - rect.width()) / 2, rect.top(), wide, rect.height());
    QProxyStyle::drawItemText(painter, laidOut, flags, palette, enabled, text, textRole);
    painter->restore();
}

void FitTabsInOneRow(QTabBar* bar, const QStringList& captions, int width) {
    auto* style = new CompactTabStyle;
    style->setParent(bar);
    // Before the tabs come: every new tab lays out the whole row in the bar's style.
    bar->setStyle(style);
    // A row's width as the bar measures its tabs, in a font.
    const auto rowWidth = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        QStyleOptionTab option;
        option.initFrom(bar);
        option.shape = bar->shape();
        int row = 0;
        for (const QString& caption : captions) {
            option.text = caption;
            const QSize text(style->FullCaptionWidth(caption, font) + CompactTabStyle::TabSpace,
                             metrics.height());
            row += style->sizeFromContents(QStyle::CT_TabBarTab, &option, text, bar).width();
        }
        return row;
    };
    // A smaller font first: its letters stay whole, where text squeezed sideways smears them.
    QFont font = bar->font();
    const int fullSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    int size = fullSize;
    font.setPixelSize(size);
    while (size > MinimumCaptionPixelSize && rowWidth(font) > width)
        font.setPixelSize(--size);
    if (size != fullSize)
        bar->setFont(font);
    const int full = rowWidth(font);
    if (full <= width)
        return;
    // Still too wide at the smallest legible size: condense what is left. Text narrows in proportion, so
    // the row's width gives the factor (applied to the captions alone); rounding each tab up may leave it
    // a little too wide, which the steps below take back.
    int captionsWidth = 0;
    for (const QString& caption : captions)
        captionsWidth += style->FullCaptionWidth(caption, font);
    qreal factor = 1 - qreal(full - width) / std::max(1, captionsWidth);
    style->SetCaptionWidthFactor(factor);
    while (factor > 0.5 && rowWidth(font) > width) {
        factor -= 0.005;
        style->SetCaptionWidthFactor(factor);
    }
}
