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
        s.lineBoost = 0.3;
        // The font fills the white bishop's mitre solid; hollowed, it reads as white.
        s.hollow = 1.3;
        s.whiteTop = s.whiteBottom = QColor(255, 255, 255);
        s.whiteLine = QColor(0, 0, 0);
        s.blackTop = s.blackBottom = QColor(16, 16, 16);
        s.blackDetail = QColor(182, 182, 182);
        s.blackLine = QColor(0, 0, 0);
        recipes.append({"app/pictures/images/sets/set1.bmp", 4, s});
    }
    {
        // Set 2: serif shapes in cream and dark brown, small cells with firm lines; a full dark
        // outline keeps the cream pieces apart from light wood.
        PieceStyle s;
        s.fontFile = fonts::kFreeSerif;
        s.cell = 32;
        s.margin = 1;
        s.lineBoost = 0.35;
        s.outline = 0.6;
        s.whiteTop = QColor(255, 251, 238);
        s.whiteBottom = QColor(244, 230, 196);
        s.whiteLine = QColor(30, 14, 4);
        // Dark enough to keep 3:1 against the darker squares of every pair.
        s.blackTop = QColor(50, 26, 10);
        s.blackBottom = QColor(26, 12, 4);
        s.blackDetail = QColor(196, 164, 122);
        s.blackLine = QColor(30, 14, 4);
        recipes.append({"app/pictures/images/sets/set2.bmp", 4, s});
    }
    {
        // Set 3: shaded pieces, the 256 colours spent on soft gradients and a light spot. Black's
        // carving is a muted grey, so the black queen stays a dark piece, and a pale rim holds the
        // black pieces against dark squares.
        PieceStyle s;
        s.fontFile = fonts::kNotoSymbols2;
        s.cell = 36;
        s.margin = 1.5;
        s.blackFromWhiteGlyphs = true;
        s.rim = 0.85;
        s.whiteTop = QColor(255, 255, 255);
        s.whiteBottom = QColor(210, 216, 228);
        s.whiteLine = QColor(16, 16, 24);
        s.blackTop = QColor(16, 18, 22);
        s.blackBottom = QColor(2, 2, 6);
        s.blackDetail = QColor(92, 96, 110);
        s.blackLine = QColor(0, 0, 0);
        s.blackRim = QColor(206, 210, 220);
        s.highlight = 0.7;
        recipes.append({"app/pictures/images/sets/set3.bmp", 8, s});
    }
    {
        // Set 4: a modern set in bone and slate; bold shapes and a heavy outline read well in
        // small cells.
        PieceStyle s;
        s.fontFile = fonts::kDejaVuSansBold;
        s.cell = 32;
        s.margin = 1;
        s.lineBoost = 0.1;
        s.outline = 0.4;
        s.whiteTop = QColor(252, 250, 244);
        s.whiteBottom = QColor(226, 220, 204);
        s.whiteLine = QColor(14, 16, 20);
        // Slate darkened towards ink: the black pieces kept only about 2:1 against the darker squares.
        s.blackTop = QColor(30, 34, 46);
        s.blackBottom = QColor(8, 10, 16);
        s.blackDetail = QColor(156, 168, 186);
        s.blackLine = QColor(6, 8, 12);
        s.rim = 0.5;
        s.blackRim = QColor(210, 216, 226);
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
        s.whiteLine = QColor(44, 18, 12);
        s.blackTop = QColor(30, 24, 24);
        s.blackBottom = QColor(10, 6, 6);
        s.blackDetail = QColor(204, 156, 62);
        s.blackLine = QColor(0, 0, 0);
        // A pale rim keeps the ebony apart from dark squares.
        s.rim = 0.7;
        s.blackRim = QColor(214, 200, 168);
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
        s.blackTop = QColor(34, 32, 30);
        s.blackBottom = QColor(6, 4, 2);
        s.blackDetail = QColor(172, 168, 160);
        s.blackLine = QColor(0, 0, 0);
        s.highlight = 0.5;
        recipes.append({"board/images/SETKORVEL40.bmp", 8, s});
    }
    return recipes;
}

} // namespace artgen
