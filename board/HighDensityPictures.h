// Pictures that stay sharp on high-density screens. A picture may come with a rendition of exactly
// twice its width and height, drawn from the same artwork; once registered, drawing code shows that
// rendition in the picture's place, in the same logical pixels, wherever the device pixel ratio is
// 1.5 or more. Any other picture is drawn as it is (scaled by the ratio without smoothing).
//
// A rendition is found by the picture's pixels, not by the object: copies, format conversions that
// keep every pixel, and the holders of dialogs all find it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

namespace Zugwerk {

namespace HighDensityPictures {

inline constexpr qreal MinimumRatio = 1.5;

// Whether drawing at this device pixel ratio uses the renditions.
constexpr bool UsesRendition(qreal devicePixelRatio) {
    return devicePixelRatio >= MinimumRatio;
}

// Registers `twice` as the rendition of `picture`; ignored unless it is exactly twice the size. A
// picture registered again keeps its first rendition. Safe to call from any thread.
void Register(const QImage& picture, const QImage& twice);

// As Register, for a picture the program ships, named by `source` (its resource path): the rendition is
// made by `loadTwice` the first time it is asked for, and the picture's pixels are only examined then.
// Most screens never need a rendition, and decoding or comparing every one up front would double the
// start-up cost of the pictures. A source registered again keeps its first registration.
void RegisterLazily(const QImage& picture, const QString& source, std::function<QImage()> loadTwice);

// The registered rendition of a picture with the same pixels, or a null image.
QImage RenditionOf(const QImage& picture);

// The picture ready to draw at the device pixel ratio: its rendition (device pixel ratio 2) where one
// is registered and the ratio asks for it, else the picture itself (device pixel ratio 1). A null
// picture gives a null pixmap.
QPixmap PixmapFor(const QImage& picture, qreal devicePixelRatio);

} // namespace HighDensityPictures

} // namespace Zugwerk
