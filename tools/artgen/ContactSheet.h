// The contact sheet: every piece set on plain and textured squares, the textures tiled 3 x 3, the
// test board's frame, the icons and glyphs, all as the program draws them.
#pragma once

#include <QString>
#include <QStringList>

namespace artgen {

struct SheetPictures {
    QString root;         // the repository root the paths below are relative to
    QStringList sets;     // piece-set files
    QStringList textures; // light and dark of each pair, in list order
    QString frame;        // the board frame
    QStringList small;    // icons, glyphs, the info background
};

// The path of a picture's rendition at twice the size: "a/b.bmp" -> "a/b@2x.png".
QString TwiceName(const QString& relative);

// Writes the sheet at `factor` 1 from the pictures, or at 2 from their renditions at twice the size,
// drawn in the same logical layout (so the 2x sheet is twice as large and shows the renditions at
// their full density). Throws when a picture cannot be read or the sheet not written.
void WriteContactSheet(const SheetPictures& pictures, int factor, const QString& path);

} // namespace artgen
