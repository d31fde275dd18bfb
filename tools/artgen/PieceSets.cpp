#include "PieceSets.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

// Supersampling factor: shapes are decided on a grid this much finer than the cell, so the mask's
// threshold and the colours at the edges come from the true coverage of each pixel.
constexpr int kSuper = 8;

using Layer = std::vector<unsigned char>;

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void Distance1D(const std::vector<double>& f, std::vector<double>& d, int n) {
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -1e20;
    z[1] = 1e20;
    for (int q = 1; q < n; ++q) {
        double s;
        while (true) {
            s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
            if (s > z[k])
                break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e20;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Pixels within `radius` of a set pixel of `layer` (Euclidean).
Layer Dilate(const Layer& layer, int n, double radius) {
    if (radius <= 0)
        return layer;
    std::vector<double> dist(size_t(n) * n);
    for (size_t i = 0; i < dist.size(); ++i)
        dist[i] = layer[i] ? 0 : 1e20;
    std::vector<double> f(n), d(n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y)
            f[y] = dist[size_t(y) * n + x];
        Distance1D(f, d, n);
        for (int y = 0; y < n; ++y)
            dist[size_t(y) * n + x] = d[y];
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            f[x] = dist[size_t(y) * n + x];
        Distance1D(f, d, n);
        for (int x = 0; x < n; ++x)
            dist[size_t(y) * n + x] = d[x];
    }
    Layer out(layer.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = dist[i] <= radius * radius ? 1 : 0;
    return out;
}

// Everything the outside cannot reach through unpainted pixels: the glyph's filled silhouette.
Layer Silhouette(const Layer& ink, int n) {
    Layer outside(ink.size(), 0);
    std::deque<int> queue;
    auto push = [&](int x, int y) {
        const size_t i = size_t(y) * n + x;
        if (!ink[i] && !outside[i]) {
            outside[i] = 1;
            queue.push_back(int(i));
        }
    };
    for (int i = 0; i < n; ++i) {
        push(i, 0);
        push(i, n - 1);
        push(0, i);
        push(n - 1, i);
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % n, y = i / n;
        if (x > 0)
            push(x - 1, y);
        if (x + 1 < n)
            push(x + 1, y);
        if (y > 0)
            push(x, y - 1);
        if (y + 1 < n)
            push(x, y + 1);
    }
    Layer inside(ink.size());
    for (size_t i = 0; i < inside.size(); ++i)
        inside[i] = outside[i] ? 0 : 1;
    return inside;
}

Layer Rasterise(const QPainterPath& path, int n) {
    QImage canvas(n, n, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    painter.end();
    Layer layer(size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            layer[size_t(y) * n + x] = qAlpha(canvas.pixel(x, y)) > 127 ? 1 : 0;
    return layer;
}

struct Colour {
    double r = 0, g = 0, b = 0;
    void Add(const QColor& c, double w = 1) {
        r += c.red() * w;
        g += c.green() * w;
        b += c.blue() * w;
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

struct PieceLayers {
    Layer ink, silhouette;
    Layer details; // only for Black drawn from White's glyph: its lines away from the outer contour
    QRectF box;    // glyph bounds on the fine grid
};

// Draws one piece into its image cell and mask cell.
void DrawPiece(const PieceStyle& s, bool white, const PieceLayers& p, QImage& image, int cellX, int cellY,
               int maskY) {
    const int n = s.cell * kSuper;
    Layer opaque, lines, rimLayer;
    if (white) {
        lines = Dilate(p.ink, n, s.lineBoost * kSuper);
        opaque = Dilate(p.silhouette, n, (s.outline + s.lineBoost) * kSuper);
    } else {
        opaque = Dilate(p.silhouette, n, s.outline * kSuper);
        if (s.rim > 0)
            rimLayer = Dilate(opaque, n, s.rim * kSuper);
    }
    const QColor outsideColour = white ? s.whiteLine : (s.rim > 0 ? s.blackRim : s.blackLine);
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
            return s.whiteLine;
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

    std::vector<QRgb> colours(size_t(s.cell) * s.cell);
    std::vector<char> onPiece(colours.size());
    for (int py = 0; py < s.cell; ++py) {
        for (int px = 0; px < s.cell; ++px) {
            Colour sum;
            int coveredCount = 0;
            for (int sy = 0; sy < kSuper; ++sy) {
                for (int sx = 0; sx < kSuper; ++sx) {
                    bool covered = false;
                    sum.Add(fineColour(px * kSuper + sx, py * kSuper + sy, covered));
                    coveredCount += covered ? 1 : 0;
                }
            }
            const double samples = kSuper * kSuper;
            const size_t i = size_t(py) * s.cell + px;
            onPiece[i] = coveredCount * 2 >= kSuper * kSuper;
            colours[i] =
                qRgb(int(sum.r / samples + 0.5), int(sum.g / samples + 0.5), int(sum.b / samples + 0.5));
        }
    }
    // A gap that is open on the fine grid may close at the cell's size; what the outside can no longer
    // reach becomes part of the piece, so the mask has no pin-holes.
    Layer open(colours.size());
    for (size_t i = 0; i < open.size(); ++i)
        open[i] = onPiece[i] ? 1 : 0;
    const Layer solid = Silhouette(open, s.cell);
    for (int py = 0; py < s.cell; ++py) {
        for (int px = 0; px < s.cell; ++px) {
            const size_t i = size_t(py) * s.cell + px;
            const int ix = cellX + px, iy = cellY + py;
            const bool piece = solid[i] != 0;
            image.setPixel(ix, iy, piece ? colours[i] : qRgb(255, 255, 255));
            image.setPixel(ix, maskY + py, piece ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

} // namespace

QImage RenderPieceSet(const PieceStyle& s) {
    QRawFont font(s.fontFile, 400);
    if (!font.isValid())
        throw std::runtime_error("cannot load font " + s.fontFile.toStdString());
    // White's glyphs are U+2654..U+2659 in the order king, queen, rook, bishop, knight, pawn; the
    // set's columns run the other way round.
    QPainterPath paths[2][6];
    QRectF bounds;
    for (int colour = 0; colour < 2; ++colour) {
        for (int kind = 0; kind < 6; ++kind) {
            const int glyphColour = s.blackFromWhiteGlyphs ? 0 : colour;
            paths[colour][kind] = GlyphPath(font, char32_t(0x2654 + 6 * glyphColour + (5 - kind)));
            bounds = bounds.united(paths[colour][kind].boundingRect());
        }
    }
    const int n = s.cell * kSuper;
    const double room = (s.cell - 2 * s.margin - 2 * (s.outline + s.lineBoost + s.rim)) * kSuper;
    double maxW = 0, maxH = 0;
    for (auto& row : paths)
        for (auto& path : row) {
            maxW = std::max(maxW, path.boundingRect().width());
            maxH = std::max(maxH, path.boundingRect().height());
        }
    const double scale = room / std::max(maxW, maxH);

    QImage image(6 * s.cell, 4 * s.cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int colour = 0; colour < 2; ++colour) {
        for (int kind = 0; kind < 6; ++kind) {
            const QRectF b = paths[colour][kind].boundingRect();
            QTransform t;
            // Centred across, standing on a common base line near the bottom of the cell.
            const double bottom = n - (s.margin + s.outline + s.lineBoost + s.rim) * kSuper;
            const double x = std::round((n - b.width() * scale) / 2.0 / kSuper) * kSuper;
            t.translate(x, std::round(bottom - b.height() * scale));
            t.scale(scale, scale);
            t.translate(-b.left(), -b.top());
            PieceLayers layers;
            const QPainterPath placed = t.map(paths[colour][kind]);
            layers.ink = Rasterise(placed, n);
            layers.silhouette = Silhouette(layers.ink, n);
            if (colour == 1 && s.blackFromWhiteGlyphs) {
                // The glyph's lines that touch the outside form the contour, drawn dark; the lines
                // further in are the carving, drawn light on the dark body.
                Layer outside(layers.silhouette.size());
                for (size_t i = 0; i < outside.size(); ++i)
                    outside[i] = layers.silhouette[i] ? 0 : 1;
                const Layer nearOutside = Dilate(outside, n, s.contourWidth * kSuper);
                layers.details.resize(outside.size());
                for (size_t i = 0; i < outside.size(); ++i)
                    layers.details[i] = layers.ink[i] && !nearOutside[i] ? 1 : 0;
            }
            layers.box = placed.boundingRect();
            DrawPiece(s, colour == 0, layers, image, kind * s.cell, 2 * colour * s.cell,
                      (2 * colour + 1) * s.cell);
        }
    }
    return image;
}

} // namespace artgen
