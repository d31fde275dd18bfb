// Shared helpers of the artwork tests: loading the built-in pictures and naming parameterised cases.
#pragma once

#include <QImage>
#include <QString>

#include <string>

// Registers the assistant's compiled-in pictures (":/images/...").
void InitArtworkResources();

// The board's own set lives in the board library's resources; the tests read the committed file.
QString BoardSetPath();

// Loads a picture from the resources (or a file), after registering the resources.
QImage LoadArtwork(const QString& path);

// "images/sets/set1.bmp" -> "set1", a readable name for a parameterised case.
std::string ArtworkTestName(const char* path);

inline double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}
