/*
 * Computes the figures described in Measures.h from a piece set's pixels. A set is read as four
 * rows of cells, each height / 4 high: row 2c holds colour c's pieces and row 2c + 1 their masks,
 * where pure white means transparent. Opaque answers the mask question for every routine here.
 * Luminances and Median turn each piece into an edge tone and a body tone, which WorstContrast
 * compares with a square.
 */
#include "Measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve, so the weights below apply to linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool Opaque(const QImage& set, int cell, int column, int maskRow, int x, int y) {
    // Pixels outside the cell count as transparent, so opaque pixels on the cell border count as
    // edge pixels.
    if (x < 0 || y < 0 || x >= cell || y >= cell)
        return false;
    return (set.pixel(column * cell + x, maskRow * cell + y) & 0xffffff) != 0xffffff;
}

// Takes the vector by value because nth_element reorders it. For an even count it returns the
// upper middle value, index 2 of 4; with no pixels it returns 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct PieceLuminance {
    double edge = 0, body = 0;
};

PieceLuminance Luminances(const QImage& set, int colour, int kind) {
    const int cell = set.height() / 4;
    const int pieceRow = 2 * colour, maskRow = 2 * colour + 1;
    std::vector<double> edge, body;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            if (!Opaque(set, cell, kind, maskRow, x, y))
                continue;
            const double l = RelativeLuminance(set.pixel(kind * cell + x, pieceRow * cell + y));
            // Four-neighbour test: one transparent neighbour to the left, right, above or below
            // makes the pixel an edge pixel.
            const bool onEdge =
                !Opaque(set, cell, kind, maskRow, x - 1, y) || !Opaque(set, cell, kind, maskRow, x + 1, y) ||
                !Opaque(set, cell, kind, maskRow, x, y - 1) || !Opaque(set, cell, kind, maskRow, x, y + 1);
            (onEdge ? edge : body).push_back(l);
        }
    return {Median(edge), Median(body)};
}

} // namespace

double RelativeLuminance(QRgb c) {
    return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c));
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double MeanLuminance(const QImage& texture) {
    double sum = 0;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            sum += RelativeLuminance(texture.pixel(x, y));
    // max(1, ...) keeps an empty texture from dividing by zero; such a texture yields 0.
    return sum / std::max(1, texture.width() * texture.height());
}

SetFill MeasureFill(const QImage& set) {
    const int cell = set.height() / 4;
    SetFill fill;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            int minX = cell, maxX = -1, minY = cell, maxY = -1;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (Opaque(set, cell, kind, 2 * colour + 1, x, y)) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
            // maxX stays -1 when the mask has no opaque pixel, and such a piece does not count.
            if (maxX < 0)
                continue;
            // Opaque rows 3..40 in a 46-pixel cell, for example, give 38 / 46 ≈ 0.83.
            fill.height = std::max(fill.height, double(maxY - minY + 1) / cell);
            fill.width = std::max(fill.width, double(maxX - minX + 1) / cell);
        }
    return fill;
}

double WorstContrast(const QImage& set, int colour, double squareLuminance) {
    // Starts above any possible ratio, which is at most 1.05 / 0.05 = 21, so the first piece sets
    // it.
    double worst = 1e9;
    for (int kind = 0; kind < 6; ++kind) {
        const PieceLuminance l = Luminances(set, colour, kind);
        worst = std::min(
            worst, std::max(ContrastRatio(l.edge, squareLuminance), ContrastRatio(l.body, squareLuminance)));
    }
    return worst;
}

} // namespace artgen
