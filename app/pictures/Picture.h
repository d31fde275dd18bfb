// The content of one picture holder of the dialogs (set buffer, texture previews, scratch picture).
#pragma once

#include <QImage>

struct Picture {
    // What the holder holds. Only a Bitmap can serve as a piece set or a board texture; the other
    // kinds still preview.
    enum class Kind { Empty, Bitmap, Icon, Metafile };

    Kind kind = Kind::Empty;
    QImage image; // decoded pixels; a metafile is rendered at its own size

    bool IsEmpty() const { return kind == Kind::Empty || image.isNull(); }
};
