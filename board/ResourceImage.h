// Reading a picture that ships inside the program.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace Zugwerk {

// The picture in the format its file name's suffix names ("a.bmp", "a@2x.png"), read with Qt's own
// reader for that format. Qt would otherwise load every image-format plugin installed and ask each
// whether it reads the file first: a price paid at start-up for pictures whose format is known.
// A null image when the picture is missing or not in that format.
QImage ReadResourceImage(const QString& path);

// The size the picture's header gives, read the same way; invalid when there is none.
QSize ResourceImageSize(const QString& path);

} // namespace Zugwerk
