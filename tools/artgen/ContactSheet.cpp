/*
 * Builds one picture that shows every piece set, texture, the frame and the small pictures as the
 * program draws them, at the logical size times `factor`. WriteContactSheet reads each picture
 * through ReadBack, from the listed file or its TwiceName rendition, and gives it a device pixel
 * ratio, so all drawing uses the same logical coordinates at both factors. SheetBoard and
 * SheetFrame cut pieces with BoardPiece and lay textures with DrawTiled. The layout constants
 * kSquare and kGap are shared by all of them. Textures are taken in pairs, so six must be listed,
 * and the frame's squares use the third pair.
 */
#include "ContactSheet.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <stdexcept>

namespace artgen {
namespace {

QImage ReadBack(const QString& root, const QString& relative, int factor) {
    // At factor 2 the @2x.png rendition is loaded instead of the listed file; the device pixel
    // ratio set below makes it draw at the same logical size as the original.
    QImage image(root + "/" + (factor == 1 ? relative : TwiceName(relative)));
    if (image.isNull())
        throw std::runtime_error("Qt cannot read back " + relative.toStdString());
    image.setDevicePixelRatio(factor);
    return image;
}

// One piece as the board draws it: at real size cut by its mask, at twice the size with the alpha of
// its own pixels.
QImage BoardPiece(const QImage& set, int column, int row, int factor) {
    // A set is four rows of square cells: one colour's pieces, their mask, then the other colour's
    // pieces and mask, so `row` 0 or 2 picks a colour and row + 1 is its mask.
    const int cell = set.height() / 4;
    QImage out = set.copy(column * cell, row * cell, cell, cell).convertToFormat(QImage::Format_ARGB32);
    if (factor == 1) {
        const QImage mask =
            set.copy(column * cell, (row + 1) * cell, cell, cell).convertToFormat(QImage::Format_RGB32);
        // Pure white mask pixels mark the background; writing 0 into ARGB32 makes them fully
        // transparent, and any other mask value keeps the piece pixel.
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if ((mask.pixel(x, y) & 0xffffff) == 0xffffff)
                    out.setPixel(x, y, 0);
    }
    out.setDevicePixelRatio(factor);
    return out;
}

void DrawTiled(QPainter& p, const QRect& area, const QImage& tile, const QPoint& origin) {
    // Steps by the logical size, so a 2x tile with ratio 2 still repeats every logical tile width.
    const QSize size = tile.deviceIndependentSize().toSize();
    p.save();
    // Tiling runs right and down from `origin` and is clipped to `area`; giving every square the
    // board's corner as origin keeps the texture continuous across squares, and save/restore keeps
    // the clip from reaching the caller.
    p.setClipRect(area);
    // QRect's bottom() and right() are the last pixel inside the rect, hence the + 1.
    for (int y = origin.y(); y < area.bottom() + 1; y += size.height())
        for (int x = origin.x(); x < area.right() + 1; x += size.width())
            p.drawImage(QPoint(x, y), tile);
    p.restore();
}

// A board square and the spacing between the sheet's blocks, in logical pixels.
constexpr int kSquare = 46, kGap = 12;

// A 12 x 2 board with every piece of a set on both square colours, as the test board draws them.
void SheetBoard(QPainter& p, QPoint at, const QImage& set, const QImage& light, const QImage& dark,
                int factor) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x) {
            const QRect r(at.x() + x * kSquare, at.y() + y * kSquare, kSquare, kSquare);
            const bool isLight = (x + y) % 2 == 0;
            const QImage& tex = isLight ? light : dark;
            // A null texture, as on the plain board, falls back to silver and grey squares.
            if (tex.isNull())
                p.fillRect(r, isLight ? QColor(192, 192, 192) : QColor(128, 128, 128));
            else
                DrawTiled(p, r, tex, at);
            // Column x % 6 is the piece kind, and the cell row flips colour at the board's middle
            // and again on the second rank: x = 1 gives a White knight on a dark square at y = 0,
            // and x = 7 a White knight on a light square at y = 1, so every piece appears on both
            // square colours.
            const QImage piece = BoardPiece(set, x % 6, ((x / 6 + y) % 2) * 2, factor);
            // Centres the piece both ways from its width alone, as piece cells are square.
            const int off = (kSquare - int(piece.deviceIndependentSize().width())) / 2;
            p.drawImage(QPoint(r.left() + off, r.top() + off), piece);
        }
}

// The test board's frame, 416 pixels with a border of 24, its squares holding the first set.
void SheetFrame(QPainter& p, QPoint at, const QImage& frame, const QImage& set, const QImage& light,
                const QImage& dark, int factor) {
    // A border of 24, eight squares of 46 and a border of 24 make the 416 side.
    const QRect board(at, QSize(416, 416));
    DrawTiled(p, board, frame, at);
    // The black fill is inset one pixel less than the squares, which span 24..391, so it leaves a
    // one-pixel black line around them.
    p.fillRect(board.adjusted(23, 23, -23, -23), Qt::black);
    // The top rank comes first, so Black's pieces stand at the top; the empty strings are the four
    // empty ranks.
    const char* rows[] = {"rnbqkbnr", "pppppppp", "", "", "", "", "PPPPPPPP", "RNBQKBNR"};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRect r(at.x() + 24 + col * kSquare, at.y() + 24 + row * kSquare, kSquare, kSquare);
            const bool isLight = (row + col) % 2 == 0;
            DrawTiled(p, r, isLight ? light : dark, at);
            // An empty rank yields a space without indexing past the end of its empty string.
            const char letter = rows[row][0] ? rows[row][col] : ' ';
            // The position in "pnbrqk" is the piece kind (pawn 0 .. king 5); a space gives -1 and
            // the square stays empty.
            const int kind =
                QByteArray("pnbrqk").indexOf(char(QChar::fromLatin1(letter).toLower().toLatin1()));
            if (kind < 0)
                continue;
            // Upper case is White, drawn from cell row 0; lower case is Black, drawn from row 2.
            const QImage piece = BoardPiece(set, kind, QChar::fromLatin1(letter).isUpper() ? 0 : 2, factor);
            const int off = (kSquare - int(piece.deviceIndependentSize().width())) / 2;
            p.drawImage(QPoint(r.left() + off, r.top() + off), piece);
        }
}

} // namespace

QString TwiceName(const QString& relative) {
    return relative.left(relative.lastIndexOf('.')) + "@2x.png";
}

void WriteContactSheet(const SheetPictures& pictures, int factor, const QString& path) {
    QList<QImage> sets, textures;
    for (const QString& s : pictures.sets)
        sets.append(ReadBack(pictures.root, s, factor));
    for (const QString& t : pictures.textures)
        textures.append(ReadBack(pictures.root, t, factor).convertToFormat(QImage::Format_RGB32));
    // With kSquare 46 and kGap 12, a board is 552 x 92, a set's block is 220 high, and the sheet
    // is 1704 wide: three boards and four gaps.
    const int boardW = 12 * kSquare, boardH = 2 * kSquare;
    const int perSet = 2 * boardH + 3 * kGap;
    const int width = 3 * boardW + 4 * kGap;
    // Below the sets come two rows of 300-pixel textures and one row 296 high for the wide
    // pictures, each with its gap.
    const int height = kGap + int(sets.size()) * perSet + 2 * (300 + kGap) + 296 + kGap;
    // The pixel size is the logical size times factor, and the device pixel ratio keeps the
    // painter in logical units, so at factor 2 the sheet is 3408 pixels wide.
    QImage sheet(width * factor, height * factor, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(factor);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    QFont labelFont("DejaVu Sans");
    labelFont.setPixelSize(14);
    p.setFont(labelFont);
    const QImage none;
    int top = kGap;
    for (int i = 0; i < sets.size(); ++i) {
        // Plain colours ("Keine") and the three pairs, with the file named in the free space.
        SheetBoard(p, QPoint(kGap, top), sets[i], none, none, factor);
        for (int pair = 0; pair < 3; ++pair) {
            const int slot = pair + 1;
            // Slots 1, 2 and 3 fall at column 1 row 0, column 2 row 0 and column 0 row 1, leaving
            // columns 1 and 2 of the second row free for the label.
            const QPoint at(kGap + (slot % 3) * (boardW + kGap), top + (slot / 3) * (boardH + kGap));
            SheetBoard(p, at, sets[i], textures[2 * pair], textures[2 * pair + 1], factor);
        }
        p.setPen(QColor(230, 230, 235));
        // The label box starts at column 1 of the second row and spans two boards.
        p.drawText(QRect(2 * kGap + boardW, top + boardH + kGap, 2 * boardW, boardH),
                   Qt::AlignLeft | Qt::AlignTop,
                   QString("%1\n%2 x %3 (drawn at %4x)")
                       .arg(QFileInfo(pictures.sets[i]).fileName())
                       .arg(int(sets[i].deviceIndependentSize().width()))
                       .arg(int(sets[i].deviceIndependentSize().height()))
                       .arg(factor));
        top += perSet;
    }
    // Textures tiled 3 x 3 from their corner: a seam or a repeating figure shows at once.
    for (int i = 0; i < textures.size(); ++i) {
        // Three textures to a row; the two rows reserved in the height hold six.
        const QPoint at(kGap + (i % 3) * (300 + kGap), top + (i / 3) * (300 + kGap));
        DrawTiled(p, QRect(at, QSize(300, 300)), textures[i], at);
    }
    // The frame stands in a fourth 312-pixel column to the right of the textures.
    const QPoint frameAt(kGap + 3 * (300 + kGap), top);
    SheetFrame(p, frameAt, ReadBack(pictures.root, pictures.frame, factor), sets.isEmpty() ? none : sets[0],
               textures[4], textures[5], factor);
    // Icons and glyphs beside the frame, larger pictures under the textures.
    int left = frameAt.x() + 416 + kGap, rowTop = top, wideLeft = kGap;
    for (const QString& s : pictures.small) {
        const QImage img = ReadBack(pictures.root, s, factor);
        const QSize size = img.deviceIndependentSize().toSize();
        // Pictures wider than 64 logical pixels go in a row under the textures. The rest fill rows
        // 50 pixels apart to the right of the frame and wrap before the sheet's right gap.
        if (size.width() > 64) {
            p.drawImage(QPoint(wideLeft, top + 2 * (300 + kGap)), img);
            wideLeft += size.width() + kGap;
            continue;
        }
        if (left + size.width() > width - kGap) {
            left = frameAt.x() + 416 + kGap;
            rowTop += 50;
        }
        p.drawImage(QPoint(left, rowTop), img);
        left += size.width() + kGap;
    }
    p.end();
    // QImage picks the file format from the path's suffix.
    if (!sheet.save(path))
        throw std::runtime_error("cannot write the contact sheet");
    std::printf("contact sheet at %dx: %s\n", factor, qPrintable(path));
}

} // namespace artgen
