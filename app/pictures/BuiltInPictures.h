// The pictures that ship inside the program: the five piece sets and the three texture pairs.
#pragma once

#include "app/pictures/Picture.h"

#include <QString>

// Built-in piece set number 1..5 ("Set 1" .. "Set 5"); empty for any other number.
Picture BuiltInPieceSet(int number);

// The light and dark texture of a built-in pair by its list entry: "Marmor", "Stein" or "Holz".
// "Keine" gives two empty pictures. Returns false for any other name.
bool BuiltInTextures(const QString& entry, Picture& light, Picture& dark);

// A resource bitmap as a Picture of kind Bitmap (empty when it is missing).
Picture ResourceBitmap(const QString& path);
