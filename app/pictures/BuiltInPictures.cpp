#include "app/pictures/BuiltInPictures.h"

#include "board/HighDensityPictures.h"
#include "board/ResourceImage.h"

#include <QImage>
#include <QPixmap>

#include <optional>

using namespace Zugwerk;

QImage ResourceRendition(const QString& path) {
    // The picture's size from its header: decoding it again only to compare would cost as much as the
    // picture itself.
    const QSize size = ResourceImageSize(path);
    const QImage twice =
        ReadResourceImage(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png"));
    if (!size.isValid() || twice.size() != size * 2)
        return {};
    return twice;
}
Picture ResourceBitmap(const QString& path) {
    Picture picture;
    // Read in the format its suffix names and no other; nothing is guessed from the content.
    const QImage image = ReadResourceImage(path);
    if (!image.isNull()) {
        picture.kind = Picture::Kind::Bitmap;
        picture.image = image;
        HighDensityPictures::RegisterLazily(image, path, [path] { return ResourceRendition(path); });
    }
    return picture;
}

QIcon ResourceIcon(const QString& path) {
    QIcon icon;
    const QImage image = ReadResourceImage(path);
    if (image.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(image));
    const QImage twice = ResourceRendition(path);
    if (!twice.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(twice);
        pixmap.setDevicePixelRatio(2);
        icon.addPixmap(pixmap);
    }
    return icon;
}

Picture BuiltInPieceSet(int number) {
    if (number < 1 || number > 5)
        return {};
    return ResourceBitmap(QStringLiteral(":/images/sets/set%1.bmp").arg(number));
}

namespace {

// The file stem of a built-in pair; empty for "Keine", nullopt for any other name.
std::optional<QString> TextureStem(const QString& entry) {
    if (entry == QLatin1String("Holz"))
        return QStringLiteral("holz");
    if (entry == QLatin1String("Stein"))
        return QStringLiteral("stein");
    if (entry == QLatin1String("Marmor"))
        return QStringLiteral("marmor");
    if (entry == QLatin1String("Keine"))
        return QString();
    return std::nullopt;
}

} // namespace

bool IsBuiltInTextures(const QString& entry) {
    return TextureStem(entry).has_value();
}

Picture BuiltInTexture(const QString& entry, bool light) {
    const std::optional<QString> stem = TextureStem(entry);
    if (!stem || stem->isEmpty())
        return {};
    return ResourceBitmap(
        QStringLiteral(":/images/textures/%1_%2.bmp").arg(*stem, light ? "hell" : "dunkel"));
}

bool BuiltInTextures(const QString& entry, Picture& light, Picture& dark) {
    if (!IsBuiltInTextures(entry))
        return false;
    light = BuiltInTexture(entry, true);
    dark = BuiltInTexture(entry, false);
    return true;
}
