// Periodic procedural noise: every function repeats exactly over the unit square, so a texture made of
// it tiles without a seam. Coordinates u, v run over [0, 1) for one tile; the same seed gives the same
// values on every machine.
#pragma once

#include <cstdint>

namespace artgen {

// Gradient noise with `cellsX` x `cellsY` lattice cells per tile; result roughly in [-1, 1].
double PeriodicNoise(double u, double v, int cellsX, int cellsY, std::uint32_t seed);

// Sum of `octaves` noise layers, each with twice the cells and `gain` times the amplitude of the one
// before; normalised to roughly [-1, 1].
double PeriodicFbm(double u, double v, int cellsX, int cellsY, int octaves, double gain, std::uint32_t seed);

// Cellular noise: one jittered feature point per cell of a `cells` x `cells` lattice, distances taken on
// the torus. Returns the distances to the nearest and second-nearest point, in cell units.
struct CellDistances {
    double nearest;
    double second;
    std::uint32_t id; // identifies the nearest point's cell, for per-cell colours
};
CellDistances PeriodicCells(double u, double v, int cells, std::uint32_t seed);

// A repeatable pseudo-random number in [0, 1) for integer coordinates.
double Hash01(int x, int y, std::uint32_t seed);

} // namespace artgen
