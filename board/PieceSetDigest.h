// The digest by which the board knows a built-in piece set's bitmap, whatever file or copy it was loaded
// from: SHA-1 over its rows as 32-bit RGB. The artwork generator writes the same digest beside each set's
// vector source, so both sides must compute it here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QImage>

namespace Zugwerk {

inline QByteArray PieceSetDigest(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return hash.result().toHex();
}

} // namespace Zugwerk
