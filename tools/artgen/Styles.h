// The fonts and the looks of the built-in piece sets.
#pragma once

#include "PieceSets.h"

#include <QString>

namespace artgen {

namespace fonts {
inline const QString kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const QString kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const QString kDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const QString kFreeSerif = "/usr/share/fonts/truetype/freefont/FreeSerif.ttf";
inline const QString kNotoSymbols2 = "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf";
inline const QString kSymbola = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
} // namespace fonts

struct SetRecipe {
    QString file; // path below the repository root
    int bits;     // 4 (16 colours) or 8 (256 colours)
    PieceStyle style;
};

// Set 1 to Set 5 of the chooser, then the board's own set.
QList<SetRecipe> PieceSetRecipes();

} // namespace artgen
