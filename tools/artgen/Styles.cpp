#include "Styles.h"

namespace artgen {

QList<SetSpec> PieceSetSpecs() {
    QList<SetSpec> specs;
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
        specs.append({"app/images/sets/set1.bmp", 4, s});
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
        s.blackTop = QColor(96, 52, 24);
        s.blackBottom = QColor(64, 32, 12);
        s.blackDetail = QColor(246, 228, 186);
        s.blackLine = QColor(40, 20, 6);
        specs.append({"app/images/sets/set2.bmp", 4, s});
    }
    {
        // Set 3: shaded pieces, the 256 colours spent on soft gradients and a light spot.
        PieceStyle s;
        s.fontFile = fonts::kNotoSymbols2;
        s.cell = 36;
        s.margin = 1.5;
        s.lineBoost = 0.2;
        s.whiteTop = QColor(255, 255, 255);
        s.whiteBottom = QColor(176, 184, 198);
        s.whiteLine = QColor(28, 30, 40);
        s.blackTop = QColor(92, 94, 108);
        s.blackBottom = QColor(8, 8, 12);
        s.blackDetail = QColor(214, 218, 228);
        s.blackLine = QColor(0, 0, 0);
        s.highlight = 0.7;
        specs.append({"app/images/sets/set3.bmp", 8, s});
    }
    {
        // Set 4: a coloured set, gold against navy, with a heavy outline.
        PieceStyle s;
        s.fontFile = fonts::kSymbola;
        s.cell = 32;
        s.margin = 1;
        s.lineBoost = 0.3;
        s.outline = 0.5;
        s.whiteTop = QColor(255, 232, 120);
        s.whiteBottom = QColor(240, 190, 60);
        s.whiteLine = QColor(70, 40, 0);
        s.blackTop = QColor(40, 70, 160);
        s.blackBottom = QColor(20, 36, 100);
        s.blackDetail = QColor(190, 214, 255);
        s.blackLine = QColor(6, 12, 40);
        specs.append({"app/images/sets/set4.bmp", 4, s});
    }
    {
        // Set 5: bold shapes; Black's pieces carry a white rim, so they read on any dark square.
        PieceStyle s;
        s.fontFile = fonts::kDejaVuSansBold;
        s.cell = 40;
        s.margin = 1.5;
        s.lineBoost = 0.4;
        s.outline = 0.4;
        s.rim = 1.0;
        s.whiteTop = QColor(255, 250, 235);
        s.whiteBottom = QColor(255, 250, 235);
        s.whiteLine = QColor(0, 0, 0);
        s.blackTop = QColor(30, 30, 30);
        s.blackBottom = QColor(30, 30, 30);
        s.blackDetail = QColor(255, 255, 255);
        s.blackLine = QColor(0, 0, 0);
        s.blackRim = QColor(255, 255, 255);
        specs.append({"app/images/sets/set5.bmp", 4, s});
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
        s.blackTop = QColor(84, 80, 76);
        s.blackBottom = QColor(14, 12, 10);
        s.blackDetail = QColor(238, 232, 220);
        s.blackLine = QColor(0, 0, 0);
        s.highlight = 0.5;
        specs.append({"board/images/SETKORVEL40.bmp", 8, s});
    }
    return specs;
}

} // namespace artgen
