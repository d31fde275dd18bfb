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

// The five sets of the chooser and the board's own set ("SETKORVEL40", read from the committed file).
inline const char* const BuiltInSets[] = {":/images/sets/set1.bmp", ":/images/sets/set2.bmp",
                                          ":/images/sets/set3.bmp", ":/images/sets/set4.bmp",
                                          ":/images/sets/set5.bmp", "SETKORVEL40"};

// "images/sets/set1.bmp" -> "set1", a readable name for a parameterised case.
std::string ArtworkTestName(const char* path);

inline double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}
