// Binary layers on a square grid, the fine grid on which the piece sets decide their shapes before
// each cell pixel takes the mean of its samples.
#pragma once

#include <QPainterPath>

#include <vector>

namespace artgen {

// n x n cells, row by row; 1 where the layer is set.
using Layer = std::vector<unsigned char>;

// The path filled without antialiasing on an n x n grid.
Layer Rasterise(const QPainterPath& path, int n);

// Pixels within `radius` of a set pixel (Euclidean).
Layer Dilate(const Layer& layer, int n, double radius);

// Pixels of the layer further than `radius` from any unset pixel.
Layer Erode(const Layer& layer, int n, double radius);

// Everything the grid's edge cannot reach through unset pixels: the layer with its holes filled.
Layer Silhouette(const Layer& ink, int n);

Layer Without(const Layer& a, const Layer& b);
Layer Inverted(const Layer& a);

} // namespace artgen
