#include "Textures.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace artgen {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, double f) {
    return {a.r * f, a.g * f, a.b * f};
}

QRgb ToQRgb(Rgb c) {
    auto clamp = [](double v) { return int(std::clamp(v + 0.5, 0.0, 255.0)); };
    return qRgb(clamp(c.r), clamp(c.g), clamp(c.b));
}

double SmoothStep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

QImage Render(int size, const std::function<Rgb(double, double, int, int)>& shade) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, ToQRgb(shade((x + 0.5) / size, (y + 0.5) / size, x, y)));
    return image;
}

} // namespace

QImage Marble(Shade shade, int size) {
    const bool light = shade == Shade::Light;
    // Carrara white with grey veins; a blue-grey Bardiglio with pale veins. Both stay calm behind
    // the pieces: the veins are soft ridges of warped noise that fade in and out, so they neither
    // close into contour rings nor line up into a pattern that repeats from square to square.
    const Rgb base = light ? Rgb{236, 234, 229} : Rgb{98, 104, 110};
    const Rgb cloud = light ? Rgb{220, 219, 216} : Rgb{82, 88, 96};
    const Rgb vein = light ? Rgb{150, 152, 158} : Rgb{166, 172, 178};
    const std::uint32_t seed = light ? 11 : 23;
    return Render(size, [&](double u, double v, int, int) {
        const double wu = u + 0.15 * PeriodicFbm(u, v, 4, 4, 4, 0.5, seed + 31);
        const double wv = v + 0.15 * PeriodicFbm(u, v, 4, 4, 4, 0.5, seed + 37);
        const double mainField = PeriodicFbm(wu, wv, 4, 4, 4, 0.5, seed + 3);
        const double fineField = PeriodicFbm(wv, wu, 6, 6, 3, 0.5, seed + 5);
        // Where a vein shows at all: long stretches of it, then none.
        const double presence = SmoothStep(-0.35, 0.45, PeriodicFbm(u, v, 3, 3, 3, 0.5, seed + 41));
        const double mainVein = std::pow(std::max(0.0, 1 - std::abs(mainField) * 2.2), 7) * presence;
        const double fineVein =
            std::pow(std::max(0.0, 1 - std::abs(fineField) * 2.5), 16) * (1 - presence * 0.6);
        const double cloudy = PeriodicFbm(u, v, 5, 5, 3, 0.55, seed + 7);
        Rgb c = Mix(base, cloud, SmoothStep(-0.5, 0.6, cloudy) * 0.5);
        c = Mix(c, vein, std::min(1.0, mainVein * (light ? 0.45 : 0.42) + fineVein * (light ? 0.18 : 0.16)));
        const double grain = PeriodicNoise(u, v, 60, 60, seed + 99) * 1.5;
        return Rgb{c.r + grain, c.g + grain, c.b + grain};
    });
}

QImage Stone(Shade shade, int size) {
    const bool light = shade == Shade::Light;
    // Granite: mineral grains a few pixels across, each one colour from the rock's minerals (feldspar,
    // quartz, mica), with a few large crystals and a slow change of tone over the tile.
    struct Mineral {
        double share;
        Rgb colour;
    };
    const std::vector<Mineral> minerals = light ? std::vector<Mineral>{{0.42, {216, 207, 192}},
                                                                       {0.22, {204, 176, 156}},
                                                                       {0.18, {176, 170, 162}},
                                                                       {0.10, {236, 232, 224}},
                                                                       {0.08, {76, 70, 68}}}
                                                : std::vector<Mineral>{{0.45, {108, 110, 116}},
                                                                       {0.22, {74, 74, 80}},
                                                                       {0.15, {140, 142, 150}},
                                                                       {0.10, {44, 44, 50}},
                                                                       {0.08, {192, 194, 200}}};
    const std::uint32_t seed = light ? 41 : 57;
    // Polished granite on a board must stay calm behind the pieces: every mineral is pulled most of the
    // way towards the rock's mean colour, so the speckle reads as texture, not as detail that competes
    // with the pieces' lines.
    const Rgb mean = light ? Rgb{206, 194, 180} : Rgb{100, 102, 108};
    auto pick = [&](double h) {
        for (const Mineral& m : minerals) {
            if (h < m.share)
                return Mix(m.colour, mean, 0.72);
            h -= m.share;
        }
        return Mix(minerals.back().colour, mean, 0.72);
    };
    return Render(size, [&](double u, double v, int, int) {
        const CellDistances grain = PeriodicCells(u, v, 34, seed);
        const CellDistances crystal = PeriodicCells(u, v, 9, seed + 5);
        Rgb c = pick((grain.id % 10007) / 10007.0);
        // Now and then a large crystal of the rock's main mineral.
        if ((crystal.id % 1000) / 1000.0 < 0.3 && crystal.nearest < 0.42)
            c = Mix(c, Mix(minerals[1].colour, mean, 0.5), 0.5);
        // Grain boundaries are a little darker, and no grain is perfectly flat.
        c = Scale(c, 1.0 - 0.04 * (1 - SmoothStep(0.0, 0.25, grain.second - grain.nearest)));
        const double broad = PeriodicFbm(u, v, 2, 2, 4, 0.55, seed + 9);
        const double fine = PeriodicNoise(u, v, 50, 50, seed + 17);
        return Scale(c, 1.0 + 0.04 * broad + 0.02 * fine);
    });
}

namespace {

QImage WoodGrain(int size, Rgb early, Rgb late, int rings, std::uint32_t seed) {
    return Render(size, [&](double u, double v, int, int) {
        // Grain runs along x; growth rings are bands in y, bent gently by low-frequency noise, with
        // a sharp edge where a year's late wood ends and a soft one where it begins.
        const double warp =
            PeriodicFbm(u, v, 1, 2, 3, 0.5, seed) * 1.1 + PeriodicNoise(u, v, 1, 3, seed + 1) * 0.2;
        // The phase keeps a ring edge from lining up with the tile's edge.
        const double r = v * rings + warp + 0.45;
        const double f = r - std::floor(r);
        const double start = 0.5 + 0.2 * PeriodicNoise(u, v, 1, 2 * rings, seed + 2);
        const double band = SmoothStep(start, 0.9, f) * (1 - SmoothStep(0.93, 1.0, f));
        const double fibre =
            PeriodicNoise(u, v, 2, 50, seed + 3) * 0.6 + PeriodicNoise(u, v, 3, 100, seed + 4) * 0.5;
        const double figure = PeriodicFbm(u, v, 2, 6, 3, 0.5, seed + 8);
        Rgb c = Mix(early, late, band * 0.8 + 0.2 * (0.5 + 0.5 * figure));
        return Scale(c, 1.0 + 0.09 * fibre);
    });
}

} // namespace

QImage Wood(Shade shade, int size) {
    if (shade == Shade::Light)
        return WoodGrain(size, Rgb{222, 184, 132}, Rgb{180, 126, 74}, 7, 71);
    return WoodGrain(size, Rgb{172, 114, 68}, Rgb{118, 72, 38}, 8, 83);
}

namespace {

// The frame's tile repeats every 256 pixels from the board's corner. On the test board (416 pixels,
// frame 24) the bands 0..23 and 136..159 of the tile, across and down, are where the four sides
// show, and where they cross each patch serves a corner and a point along two sides. So the sides are
// rails with the grain running along them, and every crossing is a square block of end grain, as
// joiners set at the corners of a frame: four corner blocks and two blocks dividing each side into
// three rails.
constexpr double kFrameTile = 256, kFrameWidth = 24, kFrameSecondBand = 136;

// Position across the band (0..24) or -1 outside both bands.
double BandPosition(double t) {
    if (t < kFrameWidth)
        return t;
    if (t >= kFrameSecondBand && t < kFrameSecondBand + kFrameWidth)
        return t - kFrameSecondBand;
    return -1;
}

Rgb Rail(double along, double across, double bandPos, std::uint32_t seed) {
    // Grain along the rail: growth rings as thin bands across it, bent gently.
    const double u = along / kFrameTile, v = across / kFrameTile;
    const double warp = PeriodicFbm(u, v, 2, 4, 3, 0.5, seed) * 0.9;
    const double r = v * 28 + warp;
    const double f = r - std::floor(r);
    const double band = SmoothStep(0.55, 0.9, f) * (1 - SmoothStep(0.92, 1.0, f));
    const double fibre =
        PeriodicNoise(u, v, 4, 96, seed + 3) * 0.5 + PeriodicNoise(u, v, 8, 160, seed + 4) * 0.4;
    Rgb c = Mix(Rgb{112, 66, 36}, Rgb{62, 34, 16}, band * 0.85);
    c = Scale(c, 1.0 + 0.08 * fibre);
    // A rounded rail: light along its crest, darker towards both edges.
    const double crest = std::sin(3.141592653589793 * (bandPos + 0.5) / kFrameWidth);
    return Scale(c, 0.72 + 0.36 * crest);
}

Rgb Block(double bandX, double bandY, std::uint32_t seed) {
    // End grain: rings round a heart near the block's middle, framed by a fine dark joint.
    const double dx = bandX - kFrameWidth / 2 + 1.5, dy = bandY - kFrameWidth / 2 + 1;
    const double wobble = PeriodicNoise(bandX / kFrameWidth, bandY / kFrameWidth, 2, 2, seed) * 0.8;
    const double r = std::hypot(dx, dy) / 2.6 + wobble;
    const double f = r - std::floor(r);
    Rgb c = Mix(Rgb{100, 60, 32}, Rgb{58, 32, 16}, SmoothStep(0.6, 0.95, f) * 0.9);
    const double edge = std::min(std::min(bandX, kFrameWidth - bandX), std::min(bandY, kFrameWidth - bandY));
    return Scale(c, 0.55 + 0.45 * SmoothStep(0.4, 2.2, edge));
}

// A rail ends against a block in a fine dark joint.
double JointShade(double along) {
    double toBlock = 0;
    if (along >= kFrameWidth && along < kFrameSecondBand)
        toBlock = std::min(along - kFrameWidth, kFrameSecondBand - along);
    else if (along >= kFrameSecondBand + kFrameWidth)
        toBlock = std::min(along - kFrameSecondBand - kFrameWidth, kFrameTile - along);
    return 0.6 + 0.4 * SmoothStep(0.2, 1.2, toBlock);
}

} // namespace

QImage FrameWood(int factor) {
    const int size = int(kFrameTile) * factor;
    return Render(size, [&](double u, double v, int, int) {
        const double x = u * kFrameTile, y = v * kFrameTile;
        const double bx = BandPosition(x), by = BandPosition(y);
        if (bx >= 0 && by >= 0)
            return Block(bx, by, 131);
        if (bx >= 0)
            return Scale(Rail(y, x, bx, 97), JointShade(y));
        return Scale(Rail(x, y, by >= 0 ? by : std::fmod(y, kFrameWidth), 113), JointShade(x));
    });
}

} // namespace artgen
