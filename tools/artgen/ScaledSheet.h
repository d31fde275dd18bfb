// The contact sheet of the scaled look: every piece set drawn from its vector source at 0.9 of the
// square, on plain squares and every texture pair, at a device pixel ratio such as 1, 1.5 or 2, as a
// board with scaled pieces shows them. Textures come at ratio 1 from their pictures, above that from
// their renditions at twice the size, resampled to the ratio.
#pragma once

#include <QString>
#include <QStringList>

namespace artgen {

// `vectorSets` are the sets' SVG files, `textures` light and dark of each pair, all relative to `root`.
void WriteScaledSheet(const QString& root, const QStringList& vectorSets, const QStringList& textures,
                      double ratio, const QString& path);

} // namespace artgen
