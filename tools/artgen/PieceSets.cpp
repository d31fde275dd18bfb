#include "PieceSets.h"

#include "Raster.h"

#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Supersampling factor: shapes are decided on a grid this much finer than the cell, so the mask's
// threshold and the colours at the edges come from the true coverage of each pixel.
constexpr int kSuper = 8;

struct Colour {
    double r = 0, g = 0, b = 0;
    void Add(const QColor& c, double w = 1) {
        r += c.red() * w;
        g += c.green() * w;
        b += c.blue() * w;
    }
    QRgb Mean(double samples) const {
        return qRgb(int(r / samples + 0.5), int(g / samples + 0.5), int(b / samples + 0.5));
    }
};

QColor Lerp(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QPainterPath GlyphPath(const QRawFont& font, char32_t code) {
    const QString text = QString::fromUcs4(&code, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs[0] == 0)
        throw std::runtime_error("font lacks a chess glyph: " + font.familyName().toStdString());
    QPainterPath path = font.pathForGlyph(glyphs[0]);
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath Scaled(const QPainterPath& path, double factor) {
    return QTransform::fromScale(factor, factor).map(path);
}

double ExtraWidth(const PieceStyle& s) {
    return s.outline + s.lineBoost + s.rim;
}

} // namespace

Placement PlacePieces(const PieceStyle& s) {
    QRawFont font(s.fontFile, 400);
    if (!font.isValid())
        throw std::runtime_error("cannot load font " + s.fontFile.toStdString());
    // White's glyphs are U+2654..U+2659 in the order king, queen, rook, bishop, knight, pawn; the
    // set's columns run the other way round.
    Placement glyph;
    double maxW = 0, maxH = 0;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const int glyphColour = s.blackFromWhiteGlyphs ? 0 : colour;
            glyph[colour][kind] = GlyphPath(font, char32_t(0x2654 + 6 * glyphColour + (5 - kind)));
            maxW = std::max(maxW, glyph[colour][kind].boundingRect().width());
            maxH = std::max(maxH, glyph[colour][kind].boundingRect().height());
        }
    const double room = s.cell - 2 * s.margin - 2 * ExtraWidth(s);
    const double scale = room / std::max(maxW, maxH);
    std::array<std::array<double, 6>, 2> kindScale;
    double tallest = 0;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            kindScale[colour][kind] = scale;
            if (kind == 0) {
                const double king = glyph[colour][5].boundingRect().height();
                const double pawn = glyph[colour][0].boundingRect().height();
                kindScale[colour][kind] = scale * std::min(1.0, s.pawnShare * king / pawn);
            }
            tallest =
                std::max(tallest, glyph[colour][kind].boundingRect().height() * kindScale[colour][kind]);
        }
    // All pieces stand on one base line, on whole pixels so the feet stay crisp, and the tallest
    // piece is centred from top to bottom.
    const double base = std::round((s.cell + tallest) / 2.0);
    const int n = s.cell * kSuper;
    Placement placed;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const QRectF b = glyph[colour][kind].boundingRect();
            const double k = kindScale[colour][kind];
            QTransform t;
            t.translate((s.cell - b.width() * k) / 2.0, base - b.height() * k);
            t.scale(k, k);
            t.translate(-b.left(), -b.top());
            QPainterPath path = t.map(glyph[colour][kind]);
            // Centred across by what is drawn, not by the glyph's box: some fonts carry invisible
            // or stray contours that pull the box aside.
            const Layer shape = Silhouette(Rasterise(Scaled(path, kSuper), n), n);
            int minX = n, maxX = -1;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    if (shape[size_t(y) * n + x]) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                    }
            if (maxX >= minX)
                path.translate(s.cell / 2.0 - (minX + maxX + 1) / 2.0 / kSuper, 0);
            placed[colour][kind] = path;
        }
    return placed;
}

namespace {

struct PieceLayers {
    Layer ink, silhouette;
    Layer details; // only for Black drawn from White's glyph: its lines away from the outer contour
    QRectF box;    // glyph bounds on the fine grid
};

// One cell drawn at `factor` times the real size: per pixel the mean colour of all samples (the
// outside counting as the outline's colour), the mean colour of the covered samples, and the covered
// share.
struct CellPixels {
    int side = 0;
    std::vector<QRgb> blended, covered;
    std::vector<double> coverage;
};

CellPixels DrawCell(const PieceStyle& s, bool white, const PieceLayers& p, int factor) {
    const int side = s.cell * factor;
    const int n = side * kSuper;
    const double unit = double(factor) * kSuper; // fine pixels per pixel of the real-size cell
    Layer opaque, lines, innerLines, rimLayer;
    if (white) {
        lines = Dilate(p.ink, n, s.lineBoost * unit);
        if (s.hollow > 0)
            lines = Without(lines, Erode(lines, n, s.hollow * unit));
        opaque = Dilate(p.silhouette, n, (s.outline + s.lineBoost) * unit);
        innerLines = Without(lines, Dilate(Inverted(p.silhouette), n, s.contourWidth * unit));
    } else {
        opaque = Dilate(p.silhouette, n, s.outline * unit);
        if (s.rim > 0)
            rimLayer = Dilate(opaque, n, s.rim * unit);
    }
    const QColor outsideColour = white ? s.whiteLine : (s.rim > 0 ? s.blackRim : s.blackLine);
    const QColor whiteInner = Lerp(s.whiteLine, s.whiteBottom, s.innerTone);
    const double top = p.box.top(), height = std::max(1.0, p.box.height());
    const double left = p.box.left(), width = std::max(1.0, p.box.width());

    auto fineColour = [&](int x, int y, bool& covered) -> QColor {
        const size_t i = size_t(y) * n + x;
        covered = true;
        const double ty = (y - top) / height, tx = (x - left) / width;
        const double t = 0.75 * ty + 0.25 * tx;
        // A soft light spot towards the upper left, as from a lamp over the board.
        const double dx = tx - 0.35, dy = ty - 0.25;
        const double spot = s.highlight * std::exp(-(dx * dx + dy * dy) * 18);
        if (white) {
            if (!opaque[i]) {
                covered = false;
                return outsideColour;
            }
            if (p.silhouette[i] && !lines[i])
                return Lerp(Lerp(s.whiteTop, s.whiteBottom, t), Qt::white, spot);
            return innerLines[i] ? whiteInner : s.whiteLine;
        }
        if (opaque[i]) {
            if (!p.silhouette[i])
                return s.blackLine;
            if (!p.details.empty()) {
                if (p.details[i])
                    return s.blackDetail;
                if (p.ink[i])
                    return s.blackLine;
                return Lerp(Lerp(s.blackTop, s.blackBottom, t), s.blackDetail, spot * 0.3);
            }
            if (p.ink[i])
                return Lerp(Lerp(s.blackTop, s.blackBottom, t), s.blackDetail, spot * 0.3);
            return s.blackDetail;
        }
        if (s.rim > 0 && rimLayer[i])
            return s.blackRim;
        covered = false;
        return outsideColour;
    };

    CellPixels out;
    out.side = side;
    out.blended.resize(size_t(side) * side);
    out.covered.resize(out.blended.size());
    out.coverage.resize(out.blended.size());
    const double samples = kSuper * kSuper;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            Colour all, onPiece;
            int count = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    bool covered = false;
                    const QColor c = fineColour(px * kSuper + sx, py * kSuper + sy, covered);
                    all.Add(c);
                    if (covered) {
                        onPiece.Add(c);
                        ++count;
                    }
                }
            const size_t i = size_t(py) * side + px;
            out.blended[i] = all.Mean(samples);
            out.covered[i] = count > 0 ? onPiece.Mean(count) : qRgb(255, 255, 255);
            out.coverage[i] = count / samples;
        }
    return out;
}

PieceLayers LayersOf(const PieceStyle& s, const QPainterPath& placed, bool blackFromWhite, int factor) {
    const int n = s.cell * factor * kSuper;
    const QPainterPath path = Scaled(placed, double(factor) * kSuper);
    PieceLayers layers;
    layers.ink = Rasterise(path, n);
    layers.silhouette = Silhouette(layers.ink, n);
    if (blackFromWhite) {
        // The glyph's lines that touch the outside form the contour, drawn dark; the lines further
        // in are the carving, drawn light on the dark body.
        const Layer nearOutside = Dilate(Inverted(layers.silhouette), n, s.contourWidth * factor * kSuper);
        layers.details = Without(layers.ink, nearOutside);
    }
    layers.box = path.boundingRect();
    return layers;
}

// Calls draw(colour, kind, pixels) for the twelve pieces drawn at `factor`.
template <class Draw> void ForEachPiece(const PieceStyle& s, int factor, Draw draw) {
    const Placement placed = PlacePieces(s);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const bool blackFromWhite = colour == 1 && s.blackFromWhiteGlyphs;
            const PieceLayers layers = LayersOf(s, placed[colour][kind], blackFromWhite, factor);
            draw(colour, kind, DrawCell(s, colour == 0, layers, factor));
        }
}

} // namespace

QImage RenderPieceSet(const PieceStyle& s) {
    QImage image(6 * s.cell, 4 * s.cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    ForEachPiece(s, 1, [&](int colour, int kind, const CellPixels& cell) {
        // A gap that is open on the fine grid may close at the cell's size; what the outside can no
        // longer reach becomes part of the piece, so the mask has no pin-holes.
        Layer open(cell.coverage.size());
        for (size_t i = 0; i < open.size(); ++i)
            open[i] = cell.coverage[i] >= 0.5 ? 1 : 0;
        const Layer solid = Silhouette(open, cell.side);
        for (int py = 0; py < cell.side; ++py)
            for (int px = 0; px < cell.side; ++px) {
                const size_t i = size_t(py) * cell.side + px;
                const int x = kind * s.cell + px;
                image.setPixel(x, 2 * colour * s.cell + py, solid[i] ? cell.blended[i] : qRgb(255, 255, 255));
                image.setPixel(x, (2 * colour + 1) * s.cell + py,
                               solid[i] ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
    });
    return image;
}

QImage RenderPieceSetTwice(const PieceStyle& s) {
    const int side = 2 * s.cell;
    QImage image(6 * side, 4 * side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    ForEachPiece(s, 2, [&](int colour, int kind, const CellPixels& cell) {
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                const size_t i = size_t(py) * side + px;
                const int alpha = int(cell.coverage[i] * 255 + 0.5);
                const QRgb c = cell.covered[i];
                const int x = kind * side + px;
                image.setPixel(x, 2 * colour * side + py,
                               alpha > 0 ? qRgba(qRed(c), qGreen(c), qBlue(c), alpha)
                                         : qRgba(255, 255, 255, 0));
                image.setPixel(x, (2 * colour + 1) * side + py,
                               alpha > 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
    });
    return image;
}

} // namespace artgen
