// The icon of a button glyph picture: the picture holds the normal image on the left half and the
// disabled one on the right; the colour of its bottom-left pixel is transparent. On screens of high
// density the glyph's rendition at twice the size is shown.
#pragma once

#include <QIcon>
#include <QString>

QIcon GlyphIcon(const QString& resource);
