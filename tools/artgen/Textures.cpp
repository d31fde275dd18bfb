#include "Textures.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {
namespace {

constexpr double kTau = 6.283185307179586;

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
    const Rgb base = light ? Rgb{238, 236, 231} : Rgb{52, 84, 68};
    const Rgb cloud = light ? Rgb{214, 214, 214} : Rgb{30, 52, 42};
    const Rgb vein = light ? Rgb{118, 122, 130} : Rgb{190, 212, 196};
    const std::uint32_t seed = light ? 11 : 23;
    return Render(size, [&](double u, double v, int, int) {
        const double turbulence = PeriodicFbm(u, v, 3, 3, 5, 0.55, seed);
        const double cloudy = PeriodicFbm(u, v, 2, 2, 4, 0.6, seed + 7);
        // Whole numbers of periods across the tile keep the veins continuous over its edges.
        const double main = std::abs(std::sin(kTau * (1 * u + 2 * v) + 6.0 * turbulence));
        const double fine =
            std::abs(std::sin(kTau * (3 * u - 1 * v) + 9.0 * PeriodicFbm(u, v, 4, 4, 4, 0.5, seed + 3)));
        const double veinStrength = std::pow(1 - main, 14) * 0.95 + std::pow(1 - fine, 30) * 0.45;
        Rgb c = Mix(base, cloud, SmoothStep(-0.2, 0.6, cloudy) * 0.8);
        c = Mix(c, vein, veinStrength);
        const double grain = PeriodicNoise(u, v, 50, 50, seed + 99) * (light ? 3 : 4);
        return Rgb{c.r + grain, c.g + grain, c.b + grain};
    });
}

QImage Stone(Shade shade, int size) {
    const bool light = shade == Shade::Light;
    // A pale sand-coloured granite and a dark grey one, both with mineral grains and cell-shaped
    // crystal patches.
    const Rgb base = light ? Rgb{206, 196, 178} : Rgb{92, 94, 100};
    const Rgb patch = light ? Rgb{190, 176, 160} : Rgb{72, 74, 82};
    const Rgb darkGrain = light ? Rgb{98, 90, 84} : Rgb{28, 28, 32};
    const Rgb paleGrain = light ? Rgb{236, 230, 220} : Rgb{168, 170, 176};
    const Rgb warmGrain = light ? Rgb{206, 160, 140} : Rgb{118, 100, 96};
    const std::uint32_t seed = light ? 41 : 57;
    return Render(size, [&](double u, double v, int x, int y) {
        const double broad = PeriodicFbm(u, v, 2, 2, 4, 0.55, seed);
        const CellDistances cells = PeriodicCells(u, v, 7, seed + 5);
        const double cellTone = (cells.id % 1000) / 1000.0;
        Rgb c = Mix(base, patch, 0.5 + 0.5 * broad);
        c = Mix(c, cellTone < 0.5 ? patch : paleGrain, std::abs(cellTone - 0.5) * 0.5);
        // Faint seams between crystal patches.
        c = Scale(c, 1.0 - 0.10 * (1 - SmoothStep(0.0, 0.12, cells.second - cells.nearest)));
        const double grains = PeriodicFbm(u, v, 25, 25, 2, 0.5, seed + 9);
        const double speck = Hash01(x, y, seed + 13);
        if (grains > 0.38)
            c = Mix(c, darkGrain, SmoothStep(0.38, 0.55, grains));
        else if (grains < -0.42)
            c = Mix(c, warmGrain, SmoothStep(-0.42, -0.6, grains) * 0.8);
        if (speck > 0.965)
            c = Mix(c, paleGrain, 0.8);
        else if (speck < 0.04)
            c = Mix(c, darkGrain, 0.6);
        const double fine = PeriodicNoise(u, v, 50, 50, seed + 17) * 6;
        return Rgb{c.r + fine, c.g + fine, c.b + fine};
    });
}

namespace {

QImage WoodGrain(int size, Rgb early, Rgb late, int rings, std::uint32_t seed) {
    return Render(size, [&](double u, double v, int, int) {
        // Grain runs along x; rings are bands in y bent by low-frequency noise.
        const double warp = PeriodicFbm(u, v, 2, 3, 3, 0.5, seed) * 0.9;
        const double r = v * rings + warp;
        const double f = r - std::floor(r);
        const double band = SmoothStep(0.55, 0.85, f) * (1 - SmoothStep(0.9, 1.0, f));
        const double fibre =
            PeriodicNoise(u, v, 3, 60, seed + 3) * 0.5 + PeriodicNoise(u, v, 6, 120, seed + 4) * 0.3;
        const double figure = PeriodicFbm(u, v, 4, 8, 3, 0.5, seed + 8);
        Rgb c = Mix(early, late, band * 0.85 + 0.15 * (0.5 + 0.5 * figure));
        return Scale(c, 1.0 + 0.07 * fibre);
    });
}

} // namespace

QImage Wood(Shade shade, int size) {
    if (shade == Shade::Light)
        return WoodGrain(size, Rgb{228, 192, 142}, Rgb{186, 136, 84}, 5, 71);
    return WoodGrain(size, Rgb{128, 80, 46}, Rgb{78, 44, 22}, 6, 83);
}

QImage BorderWood(int size) {
    return WoodGrain(size, Rgb{86, 50, 28}, Rgb{44, 24, 12}, 11, 97);
}

} // namespace artgen
