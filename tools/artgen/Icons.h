// Small drawn pictures: the tray icons, the program icon and the glyphs of the OK and Abbrechen buttons,
// and the background of the "Programminfo" page.
#pragma once

#include <QImage>
#include <QString>

namespace artgen {

enum class IconKind { MainProgram, GameEditor, SetEditor, ImageBrowser, Configuration, ProgramIcon };

// `glyphFont` is a font file with the chess glyphs, used for the pieces in the icons.
QImage DrawIcon(IconKind kind, int size, const QString& glyphFont);

// Two 18 x 18 images side by side: the normal glyph and its disabled (engraved grey) form. At factor 1
// the background is silver (192, 192, 192), the colour of the bottom-left pixel, which a button treats
// as transparent; at factor 2 (36 x 36 each) it is transparent, so the edges keep their true coverage.
QImage DrawOkGlyph(int factor = 1);
QImage DrawCancelGlyph(int factor = 1);

// The 395 x 296 picture (times `factor`) behind the "Programminfo" page; its upper left stays calm
// and light, because the page's red title and notice are drawn there.
QImage DrawInfoBackground(const QString& glyphFont, int factor = 1);

} // namespace artgen
