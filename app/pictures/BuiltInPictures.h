// The pictures that ship inside the program: the five piece sets, the three texture pairs, the board
// frame, icons, glyphs and backgrounds. Each also ships at twice the size, drawn from the same artwork
// ("<name>@2x.png"), which loading registers with HighDensityPictures, so every holder, preview and the
// board show it at a device pixel ratio of 1.5 or more.
#pragma once

#include "app/pictures/Picture.h"

#include <QIcon>
#include <QImage>
#include <QString>

// Built-in piece set number 1..5 ("Set 1" .. "Set 5"); empty for any other number.
Picture BuiltInPieceSet(int number);

// The light and dark texture of a built-in pair by its list entry: "Marmor", "Stein" or "Holz".
// "Keine" gives two empty pictures. Returns false for any other name.
bool BuiltInTextures(const QString& entry, Picture& light, Picture& dark);
// Whether the list entry names a built-in pair ("Keine" included), without reading a picture.
bool IsBuiltInTextures(const QString& entry);
// One texture of the built-in pair the entry names; an empty picture for "Keine" and any other name.
Picture BuiltInTexture(const QString& entry, bool light);

// A resource bitmap as a Picture of kind Bitmap (empty when it is missing); its rendition at twice the
// size, where the resources hold one, is registered.
Picture ResourceBitmap(const QString& path);

// The rendition at twice the size of a resource picture: ":/images/a.bmp" -> ":/images/a@2x.png"
// (null when there is none or it is not exactly twice the size).
QImage ResourceRendition(const QString& path);

// The resource picture as an icon, with its rendition at twice the size where there is one.
QIcon ResourceIcon(const QString& path);
