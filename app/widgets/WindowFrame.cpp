#include "app/widgets/WindowFrame.h"

#include <QPainter>
#include <QWidget>

void PaintRaisedFrame(QWidget* window) {
    QPainter painter(window);
    const QPalette& palette = window->palette();
    const QRect outer = window->rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(palette.color(QPalette::Midlight));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont TitleFont() {
    QFont font = DialogFont();
    font.setPixelSize(16);
    font.setBold(true);
    font.setItalic(true);
    // Only the program's own fixed texts are drawn in it, all in the face's own letters: no search for
    // fonts to borrow missing characters from (which costs start-up time for each font that allows it).
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
