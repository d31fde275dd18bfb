#include "Styles.h"

namespace artgen {

QList<SetRecipe> PieceSetRecipes() {
    QList<SetRecipe> recipes;
    {
        // Set 1: the classic look, plain ivory and ebony with black lines.
        PieceStyle s;
        s.fontFile = fonts::kDejaVuSans;
        s.cell = 40;
        s.margin = 2;
        s.lineBoost = 0.25;
        s.whiteTop = s.whiteBottom = QColor(255, 255, 255);
        s.whiteLine = QColor(0, 0, 0);
        s.blackTop = s.blackBottom = QColor(16, 16, 16);
        s.blackDetail = QColor(255, 255, 255);
        s.blackLine = QColor(0, 0, 0);
        recipes.append({"app/pictures/images/sets/set1.bmp", 4, s});
    }
    {
        // Set 2: serif shapes in cream and dark brown, small cells with firm lines.
        PieceStyle s;
        s.fontFile = fonts::kFreeSerif;
        s.cell = 32;
        s.margin = 1;
        s.lineBoost = 0.35;
        s.outline = 0.2;
        s.whiteTop = QColor(250, 238, 205);
        s.whiteBottom = QColor(236, 214, 168);
        s.whiteLine = QColor(62, 34, 12);
        s.blackTop = QColor(74, 40, 18);
        s.blackBottom = QColor(44, 22, 8);
        s.blackDetail = QColor(246, 228, 186);
        s.blackLine = QColor(30, 14, 4);
        recipes.append({"app/pictures/images/sets/set2.bmp", 4, s});
    }
    {
        // Set 3: shaded pieces, the 256 colours spent on soft gradients and a light spot.
        PieceStyle s;
        s.fontFile = fonts::kNotoSymbols2;
        s.cell = 36;
        s.margin = 1.5;
        s.blackFromWhiteGlyphs = true;
        s.whiteTop = QColor(255, 255, 255);
        s.whiteBottom = QColor(176, 184, 198);
        s.whiteLine = QColor(28, 30, 40);
        s.blackTop = QColor(76, 78, 92);
        s.blackBottom = QColor(6, 6, 10);
        s.blackDetail = QColor(214, 218, 228);
        s.blackLine = QColor(0, 0, 0);
        s.highlight = 0.7;
        recipes.append({"app/pictures/images/sets/set3.bmp", 8, s});
    }
    {
        // Set 4: a coloured set, gold against navy; bold shapes and a heavy outline read well in
        // small cells.
        PieceStyle s;
        s.fontFile = fonts::kDejaVuSansBold;
        s.cell = 32;
        s.margin = 1;
        s.lineBoost = 0.1;
        s.outline = 0.4;
        s.whiteTop = QColor(255, 236, 130);
        s.whiteBottom = QColor(244, 196, 64);
        s.whiteLine = QColor(70, 40, 0);
        s.blackTop = QColor(34, 58, 150);
        s.blackBottom = QColor(14, 26, 86);
        s.blackDetail = QColor(200, 222, 255);
        s.blackLine = QColor(6, 12, 40);
        recipes.append({"app/pictures/images/sets/set4.bmp", 4, s});
    }
    {
        // Set 5: detailed Staunton shapes in ivory and ebony, the ebony inlaid with gold.
        PieceStyle s;
        s.fontFile = fonts::kSymbola;
        s.cell = 40;
        s.margin = 1.5;
        s.outline = 0.3;
        s.whiteTop = QColor(255, 248, 228);
        s.whiteBottom = QColor(238, 222, 186);
        s.whiteLine = QColor(70, 30, 20);
        s.blackTop = QColor(48, 40, 40);
        s.blackBottom = QColor(20, 14, 14);
        s.blackDetail = QColor(226, 180, 70);
        s.blackLine = QColor(0, 0, 0);
        recipes.append({"app/pictures/images/sets/set5.bmp", 4, s});
    }
    {
        // The board's own set: serif shapes, gently shaded, in 256 colours.
        PieceStyle s;
        s.fontFile = fonts::kFreeSerif;
        s.cell = 40;
        s.margin = 1.5;
        s.lineBoost = 0.3;
        s.whiteTop = QColor(255, 254, 248);
        s.whiteBottom = QColor(222, 216, 200);
        s.whiteLine = QColor(20, 18, 16);
        s.blackTop = QColor(66, 62, 58);
        s.blackBottom = QColor(8, 6, 4);
        s.blackDetail = QColor(238, 232, 220);
        s.blackLine = QColor(0, 0, 0);
        s.highlight = 0.5;
        recipes.append({"board/images/SETKORVEL40.bmp", 8, s});
    }
    return recipes;
}

} // namespace artgen
