/*
 * Binary-layer morphology on an n x n grid, with each layer stored row by row in one vector of n·n
 * bytes. Rasterise turns a path into a layer. Dilate measures the exact squared Euclidean distance
 * to the nearest set pixel by running one-dimensional transforms down every column and then along
 * every row, and thresholds it. Erode is the same dilation applied to the complement. Silhouette
 * flood-fills from the grid's edge, and Without and Inverted combine or flip layers pixel by
 * pixel.
 */
#include "Raster.h"

#include <QImage>
#include <QPainter>

#include <deque>

namespace artgen {
namespace {

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void Distance1D(const std::vector<double>& f, std::vector<double>& d, int n) {
    // v lists the sample positions whose parabolas form the lower envelope; z[k]..z[k+1] is the
    // stretch of the axis where parabola v[k] is lowest.
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -1e20;
    z[1] = 1e20;
    for (int q = 1; q < n; ++q) {
        double s;
        while (true) {
            // s is where the parabola rooted at q crosses the one rooted at v[k]; if that lies
            // left of z[k], parabola v[k] is nowhere lowest and is dropped.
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
    // Second pass: walk the envelope and read off each position's minimum. Example f = {0, 1e20,
    // 1e20}: the envelope keeps only position 0 where it matters, giving d = {0, 1, 4}.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

} // namespace

Layer Dilate(const Layer& layer, int n, double radius) {
    // A radius of zero or less returns the input unchanged, so even pixels that are already set
    // are not recomputed.
    if (radius <= 0)
        return layer;
    std::vector<double> dist(size_t(n) * n);
    // Set pixels start at distance 0, unset ones at 1e20, so a layer with nothing set stays empty
    // for any practical radius.
    for (size_t i = 0; i < dist.size(); ++i)
        dist[i] = layer[i] ? 0 : 1e20;
    std::vector<double> f(n), d(n);
    // Columns first, then rows over the column results; the two passes together give the full
    // two-dimensional squared distance, not a per-axis one.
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
    // Every border pixel that is not ink seeds the fill; ink on the border blocks it there.
    for (int i = 0; i < n; ++i) {
        push(i, 0);
        push(i, n - 1);
        push(0, i);
        push(n - 1, i);
    }
    // Breadth-first fill through four-connected unset pixels, so a hole that touches the outside
    // only at a corner counts as enclosed and is filled.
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
    // Antialiasing is off, so pixels come out either covered or not; the alpha test below then
    // keeps the covered ones. Path coordinates are grid pixels, with no scaling applied.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    painter.end();
    Layer layer(size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            layer[size_t(y) * n + x] = qAlpha(canvas.pixel(x, y)) > 127 ? 1 : 0;
    return layer;
}

Layer Erode(const Layer& layer, int n, double radius) {
    // Unset pixels are looked for only inside the grid, so a set pixel on the grid's border is not
    // worn away from the side that faces the edge.
    return Inverted(Dilate(Inverted(layer), n, radius));
}

Layer Without(const Layer& a, const Layer& b) {
    Layer out(a.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] && !b[i] ? 1 : 0;
    return out;
}

Layer Inverted(const Layer& a) {
    Layer out(a.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] ? 0 : 1;
    return out;
}

} // namespace artgen
