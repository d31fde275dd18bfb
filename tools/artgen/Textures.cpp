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
    // Carrara white with grey veins; a deep green serpentine with pale veins.
    const Rgb base = light ? Rgb{238, 236, 231} : Rgb{68, 110, 88};
    const Rgb cloud = light ? Rgb{214, 214, 214} : Rgb{44, 76, 60};
    const Rgb vein = light ? Rgb{132, 136, 146} : Rgb{190, 212, 196};
    const std::uint32_t seed = light ? 11 : 23;
    const double px = 1.0 / size;
    // The main veins are the zero lines of a sine wave across the tile, bent by turbulence, so they
    // run long and wander as in real stone; fine veins are zero lines of noise. A field divided by its
    // slope is the distance to its zero line in pixels, which keeps every vein crisp and even.
    auto majorField = [&](double u, double v) {
        const double turbulence = PeriodicFbm(u, v, 2, 2, 5, 0.6, seed);
        return std::sin(6.283185307179586 * (u + v) + 5.5 * turbulence);
    };
    auto minorField = [&](double u, double v) {
        const double wu = u + 0.12 * PeriodicFbm(u, v, 2, 2, 3, 0.5, seed + 31);
        const double wv = v + 0.12 * PeriodicFbm(u, v, 2, 2, 3, 0.5, seed + 37);
        return PeriodicFbm(wu, wv, 4, 4, 3, 0.5, seed + 3);
    };
    auto distance = [&](auto field, double u, double v) {
        const double n = field(u, v);
        const double gx = (field(u + px, v) - field(u - px, v)) / 2;
        const double gy = (field(u, v + px) - field(u, v - px)) / 2;
        return std::abs(n) / std::max(1e-4, std::hypot(gx, gy));
    };
    return Render(size, [&](double u, double v, int, int) {
        const double width = 0.7 + 0.6 * (0.5 + 0.5 * PeriodicNoise(u, v, 3, 3, seed + 41));
        const double major = distance(majorField, u, v);
        const double minor = distance(minorField, u, v);
        const double veinStrength = std::exp(-std::pow(major / width, 2)) * (light ? 0.8 : 0.65) +
                                    std::exp(-std::pow(minor / 0.4, 2)) * (light ? 0.22 : 0.16);
        // A soft halo beside the main veins, where the colour seeps into the stone.
        const double seep = std::exp(-std::pow(major / 5.0, 2)) * (light ? 0.18 : 0.12);
        const double cloudy = PeriodicFbm(u, v, 2, 2, 4, 0.6, seed + 7);
        Rgb c = Mix(base, cloud, SmoothStep(-0.3, 0.6, cloudy) * 0.7);
        c = Mix(c, vein, std::min(1.0, veinStrength + seep));
        const double grain = PeriodicNoise(u, v, 50, 50, seed + 99) * (light ? 2.5 : 3.5);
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
    // Polished granite on a board must stay calm behind the pieces: every mineral is pulled towards
    // the rock's mean colour.
    const Rgb mean = light ? Rgb{206, 194, 180} : Rgb{100, 102, 108};
    auto pick = [&](double h) {
        for (const Mineral& m : minerals) {
            if (h < m.share)
                return Mix(m.colour, mean, 0.4);
            h -= m.share;
        }
        return Mix(minerals.back().colour, mean, 0.4);
    };
    return Render(size, [&](double u, double v, int, int) {
        const CellDistances grain = PeriodicCells(u, v, 34, seed);
        const CellDistances crystal = PeriodicCells(u, v, 9, seed + 5);
        Rgb c = pick((grain.id % 10007) / 10007.0);
        // Now and then a large crystal of the rock's main mineral.
        if ((crystal.id % 1000) / 1000.0 < 0.3 && crystal.nearest < 0.42)
            c = Mix(c, minerals[1].colour, 0.75);
        // Grain boundaries are a little darker, and no grain is perfectly flat.
        c = Scale(c, 1.0 - 0.08 * (1 - SmoothStep(0.0, 0.25, grain.second - grain.nearest)));
        const double broad = PeriodicFbm(u, v, 2, 2, 4, 0.55, seed + 9);
        const double fine = PeriodicNoise(u, v, 50, 50, seed + 17);
        return Scale(c, 1.0 + 0.06 * broad + 0.03 * fine);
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
        return WoodGrain(size, Rgb{230, 196, 146}, Rgb{184, 132, 80}, 7, 71);
    return WoodGrain(size, Rgb{172, 114, 68}, Rgb{118, 72, 38}, 8, 83);
}

QImage BorderWood(int size) {
    return WoodGrain(size, Rgb{86, 50, 28}, Rgb{44, 24, 12}, 11, 97);
}

} // namespace artgen
