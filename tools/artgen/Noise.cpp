/*
 * Builds tileable noise from an integer hash. HashCell mixes a cell and a seed into 32 bits, which
 * Hash01 turns into a value in [0, 1) and Gradient into a gradient direction. PeriodicNoise and
 * PeriodicCells wrap lattice indices by the cell count before hashing, so opposite tile edges
 * share the same values. PeriodicFbm stacks PeriodicNoise at doubling cell counts.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {
namespace {

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

std::uint32_t HashCell(int x, int y, std::uint32_t seed) {
    return Mix(std::uint32_t(x) * 0x9E3779B1U ^ Mix(std::uint32_t(y) * 0x85EBCA77U ^ seed));
}

int Wrap(int i, int n) {
    // Gives a result in [0, n) even for negative i, e.g. Wrap(-1, 4) = ((-1 % 4) + 4) % 4 = 3.
    return ((i % n) + n) % n;
}

double Fade(double t) {
    // Rises from 0 at t=0 to 1 at t=1 with flat slope at both ends, so cell borders show no
    // creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Gradient(int ix, int iy, double dx, double dy, std::uint32_t seed) {
    // The low 16 bits of the hash pick the angle as a fraction of a full turn.
    const double angle = (HashCell(ix, iy, seed) & 0xffff) / 65536.0 * 6.283185307179586;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

} // namespace

double Hash01(int x, int y, std::uint32_t seed) {
    // Keeps the top 24 bits and divides by 2^24, so the result never reaches 1.
    return (HashCell(x, y, seed) >> 8) / 16777216.0;
}

double PeriodicNoise(double u, double v, int cellsX, int cellsY, std::uint32_t seed) {
    const double x = u * cellsX, y = v * cellsY;
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = int(fx), y0 = int(fy);
    const double dx = x - fx, dy = y - fy;
    // Lattice points wrap at the tile size, which makes the noise periodic.
    const int ax = Wrap(x0, cellsX), bx = Wrap(x0 + 1, cellsX);
    const int ay = Wrap(y0, cellsY), by = Wrap(y0 + 1, cellsY);
    const double n00 = Gradient(ax, ay, dx, dy, seed);
    const double n10 = Gradient(bx, ay, dx - 1, dy, seed);
    const double n01 = Gradient(ax, by, dx, dy - 1, seed);
    const double n11 = Gradient(bx, by, dx - 1, dy - 1, seed);
    const double sx = Fade(dx), sy = Fade(dy);
    const double top = n00 + (n10 - n00) * sx;
    const double bottom = n01 + (n11 - n01) * sx;
    return (top + (bottom - top) * sy) * 1.41421356;
}

double PeriodicFbm(double u, double v, int cellsX, int cellsY, int octaves, double gain, std::uint32_t seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave shifts the seed so its layer is not a scaled copy of the one before.
        sum += amplitude * PeriodicNoise(u, v, cellsX << o, cellsY << o, seed + 1013U * std::uint32_t(o));
        norm += amplitude;
        amplitude *= gain;
    }
    return sum / norm;
}

CellDistances PeriodicCells(double u, double v, int cells, std::uint32_t seed) {
    const double x = u * cells, y = v * cells;
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    CellDistances result{1e9, 1e9, 0};
    // Every point lies within 0.1 to 0.9 of its own cell. Positions use the unwrapped cell so
    // distances cross the tile edge, while the hashes use the wrapped cell.
    for (int j = -2; j <= 2; ++j) {
        for (int i = -2; i <= 2; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
            const double px = gx + 0.1 + 0.8 * Hash01(wx, wy, seed);
            const double py = gy + 0.1 + 0.8 * Hash01(wx, wy, seed ^ 0x5bd1e995U);
            const double d = std::hypot(px - x, py - y);
            // A new nearest point demotes the old nearest to second.
            if (d < result.nearest) {
                result.second = result.nearest;
                result.nearest = d;
                result.id = HashCell(wx, wy, seed ^ 0x27d4eb2dU);
            } else if (d < result.second) {
                result.second = d;
            }
        }
    }
    return result;
}

} // namespace artgen
