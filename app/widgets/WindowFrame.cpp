#include "app/widgets/WindowFrame.h"

#include <QPainter>
#include <QWidget>

void PaintRaisedFrame(QWidget* window) {
    // Each edge a rectangle one pixel wide: filling it is a plain copy, where a line takes the stroker.
    QPainter painter(window);
    const QPalette& palette = window->palette();
    const auto edges = [&painter](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    const QRect outer = window->rect();
    edges(outer, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    edges(outer.adjusted(1, 1, -1, -1), palette.color(QPalette::Midlight), palette.color(QPalette::Dark));
}

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Light hinting moves the letters only up and down, by less than a pixel, and costs a run of the
    // font's instructions for every letter at start-up; the dialogs read the same without it.
    font.setHintingPreference(QFont::PreferNoHinting);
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
