/*
 * Turns pictures into BMP files. Quantize reduces an image to an indexed one: forced colours take
 * the first palette entries, and the remaining distinct colours are grouped by median cut and
 * refined by six Lloyd rounds. WritePalettedBmp (4 or 8 bits) and WriteTrueColourBmp (24 bits)
 * build a header with Header and store rows bottom-up, each padded to a multiple of four bytes.
 * WriteFile writes the result and throws std::runtime_error on failure. Colours are always handled
 * as opaque RGB.
 */
#include "BmpWriter.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

// One distinct colour (red, green, blue) and the number of pixels that have it.
struct ColourCount {
    std::array<int, 3> c;
    int count;
};

struct Box {
    std::vector<ColourCount> items;
    // Spread of one channel across the box, e.g. reds from 10 to 200 give 190.
    int Range(int axis) const {
        int lo = 255, hi = 0;
        for (const auto& it : items) {
            lo = std::min(lo, it.c[axis]);
            hi = std::max(hi, it.c[axis]);
        }
        return hi - lo;
    }
    long long Weight() const {
        long long w = 0;
        for (const auto& it : items)
            w += it.count;
        return w;
    }
    // Pixel-weighted mean; std::max(n, 1.0) turns an empty box into black instead of dividing by
    // zero.
    std::array<double, 3> Mean() const {
        std::array<double, 3> sum{0, 0, 0};
        double n = 0;
        for (const auto& it : items) {
            for (int a = 0; a < 3; ++a)
                sum[a] += double(it.c[a]) * it.count;
            n += it.count;
        }
        for (double& s : sum)
            s /= std::max(n, 1.0);
        return sum;
    }
};

// Weighted squared distance, e.g. (0,0,0) to (10,0,0) gives 3 * 100 = 300. The largest RGB value,
// 9 * 255 * 255 = 585225, is well under the 2e9 clamp.
int Distance2(const std::array<int, 3>& a, const std::array<double, 3>& b) {
    double d = 0;
    // Weights close to perceived brightness keep greys and skin tones apart.
    const double w[3] = {3, 4, 2};
    for (int i = 0; i < 3; ++i)
        d += w[i] * (a[i] - b[i]) * (a[i] - b[i]);
    return int(std::min(d, 2e9));
}

// Returns at most `wanted` centres, and fewer when no box has two colours left to split.
std::vector<std::array<double, 3>> MedianCut(std::vector<ColourCount> colours, int wanted) {
    std::vector<Box> boxes;
    if (wanted <= 0 || colours.empty())
        return {};
    boxes.push_back(Box{std::move(colours)});
    while (int(boxes.size()) < wanted) {
        // Split the box whose spread, weighted by how many pixels it holds, is largest.
        int best = -1;
        double bestScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].items.size() < 2)
                continue;
            const int range = std::max({boxes[i].Range(0), boxes[i].Range(1), boxes[i].Range(2)});
            // E.g. range 100 over 400 pixels scores 2000, range 200 over 25 pixels only 1000, so
            // the fuller box is split first.
            const double score = range * std::sqrt(double(boxes[i].Weight()));
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        // Every box holds a single colour; nothing more can be split.
        if (best < 0)
            break;
        Box& box = boxes[best];
        // With strict >, ties keep the earlier axis: red, then green, then blue.
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (box.Range(a) > box.Range(axis))
                axis = a;
        std::stable_sort(
            box.items.begin(), box.items.end(),
            [axis](const ColourCount& x, const ColourCount& y) { return x.c[axis] < y.c[axis]; });
        // The cut falls after the first colour at which the running count reaches half the weight.
        // Because the loop stops one short of the end, both halves keep at least one colour. E.g.
        // counts 5, 1, 1, 1 (weight 8, half 4) reach 5 at the first colour: the halves are {5} and
        // {1, 1, 1}.
        const long long half = box.Weight() / 2;
        long long acc = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < box.items.size(); ++i) {
            acc += box.items[i].count;
            cut = i + 1;
            if (acc >= half)
                break;
        }
        Box other{std::vector<ColourCount>(box.items.begin() + cut, box.items.end())};
        // The resize comes before push_back, which may reallocate `boxes` and invalidate `box`.
        box.items.resize(cut);
        boxes.push_back(std::move(other));
    }
    std::vector<std::array<double, 3>> result;
    for (const auto& b : boxes)
        result.push_back(b.Mean());
    return result;
}

// Little-endian, as BMP fields are stored.
void Put16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void Put32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

QByteArray Header(int width, int height, int bits, int paletteEntries, int rowBytes) {
    // 14-byte file header, 40-byte info header and 4 bytes per palette entry; 256 entries put the
    // pixels at 14 + 40 + 1024 = 1078.
    const int offset = 14 + 40 + 4 * paletteEntries;
    const int imageSize = rowBytes * height;
    QByteArray out;
    out.append("BM");
    Put32(out, offset + imageSize);
    // Two reserved 16-bit fields, both zero.
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, quint32(width));
    Put32(out, quint32(height)); // positive: rows stored bottom-up, as every reader expects
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0); // no compression
    Put32(out, imageSize);
    // Pixels per metre: 96 / 0.0254 is about 3780.
    Put32(out, 3780); // 96 dpi
    Put32(out, 3780);
    Put32(out, paletteEntries);
    // Zero "important colours" means all of them.
    Put32(out, 0);
    return out;
}

void WriteFile(const QByteArray& data, const QString& path) {
    QFile file(path);
    // A short write counts as a failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

QImage Quantize(const QImage& source, int colours, const QList<QRgb>& forced) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    QList<QRgb> fixed;
    for (QRgb f : forced)
        fixed.append(f | 0xff000000u);
    std::vector<ColourCount> rest;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        // Forced colours take no part in clustering; they keep their own entries.
        if (fixed.contains(it.key()))
            continue;
        rest.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});
    }
    // QHash iterates in a per-process order; sorting makes the palette the same on every run.
    std::sort(rest.begin(), rest.end(), [](const ColourCount& a, const ColourCount& b) { return a.c < b.c; });
    const int free = colours - int(fixed.size());
    std::vector<std::array<double, 3>> centres;
    // With few enough distinct colours, each gets an exact entry and no clustering is done.
    if (int(rest.size()) <= free) {
        for (const auto& r : rest)
            centres.push_back({double(r.c[0]), double(r.c[1]), double(r.c[2])});
    } else {
        centres = MedianCut(rest, free);
        // Lloyd rounds pull each entry to the centre of the pixels it serves.
        for (int round = 0; round < 6; ++round) {
            std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
            for (const auto& r : rest) {
                int best = 0, bestD = INT32_MAX;
                for (int i = 0; i < int(centres.size()); ++i) {
                    const int d = Distance2(r.c, centres[i]);
                    if (d < bestD) {
                        bestD = d;
                        best = i;
                    }
                }
                for (int a = 0; a < 3; ++a)
                    sums[best][a] += double(r.c[a]) * r.count;
                sums[best][3] += r.count;
            }
            for (size_t i = 0; i < centres.size(); ++i)
                if (sums[i][3] > 0)
                    for (int a = 0; a < 3; ++a)
                        centres[i][a] = sums[i][a] / sums[i][3];
        }
    }
    // Centres are rounded to the nearest integer (c + 0.5), and the table is padded with black up
    // to `colours`.
    QList<QRgb> table = fixed;
    for (const auto& c : centres)
        table.append(qRgb(int(c[0] + 0.5), int(c[1] + 0.5), int(c[2] + 0.5)));
    while (table.size() < colours)
        table.append(qRgb(0, 0, 0));

    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    // Caches the chosen index per distinct colour, so each colour is searched only once.
    QHash<QRgb, int> lookup;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb px = line[x] | 0xff000000u;
            auto found = lookup.constFind(px);
            if (found == lookup.cend()) {
                int best = 0, bestD = INT32_MAX;
                // A forced colour maps straight to its own entry.
                const int fixedIndex = int(fixed.indexOf(px));
                if (fixedIndex >= 0) {
                    best = fixedIndex;
                } else {
                    const std::array<int, 3> c{qRed(px), qGreen(px), qBlue(px)};
                    // Only the entries in use are candidates; padding never wins by accident.
                    const int used = int(fixed.size() + centres.size());
                    for (int i = 0; i < used; ++i) {
                        const std::array<double, 3> t{double(qRed(table[i])), double(qGreen(table[i])),
                                                      double(qBlue(table[i]))};
                        const int d = Distance2(c, t);
                        if (d < bestD) {
                            bestD = d;
                            best = i;
                        }
                    }
                }
                found = lookup.insert(px, best);
            }
            dst[x] = uchar(found.value());
        }
    }
    return out;
}

void WritePalettedBmp(const QImage& indexed, int bitsPerPixel, const QString& path) {
    if (indexed.format() != QImage::Format_Indexed8 || (bitsPerPixel != 4 && bitsPerPixel != 8))
        throw std::invalid_argument("paletted BMP needs an indexed picture and 4 or 8 bits");
    // 16 or 256 entries; a shorter colour table is padded with black.
    const int entries = 1 << bitsPerPixel;
    QList<QRgb> table = indexed.colorTable();
    if (table.size() > entries)
        throw std::invalid_argument("palette too large for " + path.toStdString());
    while (table.size() < entries)
        table.append(qRgb(0, 0, 0));
    const int w = indexed.width(), h = indexed.height();
    // Bits are rounded up to whole 32-bit words: 45 pixels at 4 bits give 180 bits, so 6 words or
    // 24 bytes, one byte more than the 23 the pixels need.
    const int rowBytes = ((w * bitsPerPixel + 31) / 32) * 4;
    QByteArray out = Header(w, h, bitsPerPixel, entries, rowBytes);
    // Each entry is stored as blue, green, red and a zero byte.
    for (QRgb c : table) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    // Last row first, matching the positive height written in Header.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        const uchar* src = indexed.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (src[x] >= entries)
                throw std::invalid_argument("pixel index outside the palette");
            // At 4 bits two pixels share a byte, with the even x in the high half: indices 3 and
            // 10 give 0x3A.
            if (bitsPerPixel == 8)
                row[x] = char(src[x]);
            else
                row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? src[x] << 4 : src[x]));
        }
        out.append(row);
    }
    WriteFile(out, path);
}

// No palette; each pixel is stored as blue, green and red, and alpha is dropped.
void WriteTrueColourBmp(const QImage& source, const QString& path) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    // A width of 3 needs 72 bits, so 3 words or 12 bytes: 9 for the pixels and 3 of padding.
    const int rowBytes = ((w * 24 + 31) / 32) * 4;
    QByteArray out = Header(w, h, 24, 0, rowBytes);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(src[x]));
            row[3 * x + 1] = char(qGreen(src[x]));
            row[3 * x + 2] = char(qRed(src[x]));
        }
        out.append(row);
    }
    WriteFile(out, path);
}

} // namespace artgen
