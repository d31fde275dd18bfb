/*
 * Builds a comparison sheet of vector piece sets drawn at 0.9 of a 46-unit square for one device
 * pixel ratio. WriteScaledSheet loads each texture picture, renders each SVG once into a 6 x 2
 * strip at the device-pixel piece size (PieceSheet), and then draws four boards per set: one on
 * plain grey squares and one on each light/dark texture pair. Board cuts the pieces from that
 * strip and places them on whole device pixels. It throws if a picture or SVG cannot be read or
 * the sheet cannot be saved.
 */
#include "ScaledSheet.h"

#include "ContactSheet.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace artgen {
namespace {

// Sizes in logical pixels; a board is 12 squares by 2 rows.
constexpr int kSquare = 46, kGap = 12, kColumns = 12;

QImage Texture(const QString& root, const QString& relative, double ratio) {
    // From ratio 1.5 up, the double-size rendition is used and tagged with device pixel ratio 2,
    // so it covers the same logical area as the ratio-1 picture.
    const bool twice = ratio >= 1.5;
    QImage image(root + "/" + (twice ? TwiceName(relative) : relative));
    if (image.isNull())
        throw std::runtime_error("cannot read " + relative.toStdString());
    image.setDevicePixelRatio(twice ? 2 : 1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The twelve pieces at `side` device pixels, rendered once per set.
QImage PieceSheet(QSvgRenderer& svg, int side) {
    QImage sheet(6 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, 6 * side, 2 * side));
    return sheet;
}

void Board(QPainter& p, QPoint at, const QImage& pieces, int side, double ratio, const QImage* light,
           const QImage* dark) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const QRect r(at.x() + x * kSquare, at.y() + y * kSquare, kSquare, kSquare);
            // Row 0 holds White's six pieces and then Black's; row 1 swaps them, so each piece is
            // shown once on a light square and once on a dark one.
            const bool isLight = (x + y) % 2 == 0;
            const QImage* tex = isLight ? light : dark;
            if (!tex) {
                p.fillRect(r, isLight ? QColor(192, 192, 192) : QColor(128, 128, 128));
            } else {
                p.save();
                p.setClipRect(r);
                const QSizeF size = tex->deviceIndependentSize();
                // Tiles are laid from the board's origin rather than from each square, so the
                // texture runs on unbroken across squares; the clip keeps each pass inside r.
                for (double ty = at.y(); ty < r.bottom() + 1; ty += size.height())
                    for (double tx = at.x(); tx < r.right() + 1; tx += size.width())
                        p.drawImage(QPointF(tx, ty), *tex);
                p.restore();
            }
            const int colour = (x / 6 + y) % 2, kind = x % 6;
            QImage piece = pieces.copy(kind * side, colour * side, side, side);
            piece.setDevicePixelRatio(ratio);
            // The piece is centred in device pixels, and the offset is rounded to a whole device
            // pixel so that the strip maps one to one. Example at ratio 1.5: side 62, square 69,
            // r.x 12 → 18 + 3.5 = 21.5 → 22 → 14.67 logical.
            const double ox = std::round(r.x() * ratio + (kSquare * ratio - side) / 2) / ratio;
            const double oy = std::round(r.y() * ratio + (kSquare * ratio - side) / 2) / ratio;
            p.drawImage(QPointF(ox, oy), piece);
        }
}

} // namespace

void WriteScaledSheet(const QString& root, const QStringList& vectorSets, const QStringList& textures,
                      double ratio, const QString& path) {
    QList<QImage> tex;
    for (const QString& t : textures)
        tex.append(Texture(root, t, ratio));
    const int boardW = kColumns * kSquare, boardH = 2 * kSquare;
    // Two rows of boards and three gaps per set. With 46-pixel squares, a board is 552 x 92, a set
    // takes 220, and the sheet is 1704 wide.
    const int perSet = 2 * boardH + 3 * kGap;
    const int width = 3 * boardW + 4 * kGap, height = kGap + int(vectorSets.size()) * perSet;
    QImage sheet(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont labelFont("DejaVu Sans");
    labelFont.setPixelSize(14);
    p.setFont(labelFont);
    // Piece side in device pixels, for example lround(46 · 0.9 · 2) = 83 at ratio 2.
    const int side = int(std::lround(kSquare * 0.9 * ratio));
    int top = kGap;
    for (const QString& file : vectorSets) {
        QSvgRenderer svg(root + "/" + file);
        if (!svg.isValid())
            throw std::runtime_error("Qt Svg cannot read " + file.toStdString());
        const QImage pieces = PieceSheet(svg, side);
        for (int slot = 0; slot < 4; ++slot) {
            // Slots 0–2 fill the first row and slot 3 starts the second; slot 0 is the plain
            // board, and slots 1–3 take texture pairs 0–2, so textures must hold at least six
            // entries in light/dark order.
            const QPoint at(kGap + (slot % 3) * (boardW + kGap), top + (slot / 3) * (boardH + kGap));
            const int pair = slot - 1;
            Board(p, at, pieces, side, ratio, pair < 0 ? nullptr : &tex[2 * pair],
                  pair < 0 ? nullptr : &tex[2 * pair + 1]);
        }
        p.setPen(QColor(230, 230, 235));
        // The label fills the free space to the right of slot 3 on the second row.
        p.drawText(QRect(2 * kGap + boardW, top + boardH + kGap, 2 * boardW, boardH),
                   Qt::AlignLeft | Qt::AlignTop,
                   QString("%1, scaled to 0.9 of the square\nat device pixel ratio %2")
                       .arg(QFileInfo(file).fileName())
                       .arg(ratio));
        top += perSet;
    }
    p.end();
    if (!sheet.save(path))
        throw std::runtime_error("cannot write the scaled contact sheet");
    std::printf("scaled contact sheet at %gx: %s\n", ratio, qPrintable(path));
}

} // namespace artgen
