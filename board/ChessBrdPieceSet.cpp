// TChessBrd: the piece set in use and the piece images cut from it.
#include "board/ChessBrd_p.h"
#include "board/HighDensityPictures.h"
#include "board/PieceSetLayout.h"
#include "board/PropertyNotify.h"
#include "board/ResourceImage.h"
#include "board/TiledFill.h"

#include <algorithm>
#include <cmath>

using namespace Zugwerk;

namespace {

// A piece of a set's rendition at twice the size: with the alpha of its own pixels where the
// rendition has them (smooth edges), else cut by its mask.
QPixmap CutRenditionPiece(const QImage& twice, int colour, int kind) {
    QImage piece;
    if (twice.hasAlphaChannel()) {
        piece = twice.copy(PieceSetLayout::CellRect(twice.height(), kind, PieceSetLayout::PieceRow(colour)))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        piece = PieceSetLayout::CutPiece(twice, colour, kind);
    }
    QPixmap pixmap = QPixmap::fromImage(piece);
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

} // namespace

bool TChessBrdPrivate::IsValidPieceSet(const QImage& picture) {
    // The 3:2 shape alone would also let through pictures too small to hold a cell of one pixel.
    return !picture.isNull() && PieceSetLayout::HasLayoutShape(picture.width(), picture.height());
}

void TChessBrdPrivate::LoadDefaultPieceSet() {
    // The resources of a static library are only linked in when referenced.
    Q_INIT_RESOURCE(zugwerk_board_pictures);
    const QString source = QStringLiteral(":/de.zugwerk.board/SETKORVEL40.bmp");
    m_defaultPieceSet = ReadResourceImage(source);
    HighDensityPictures::RegisterLazily(m_defaultPieceSet, source, [] {
        return ReadResourceImage(QStringLiteral(":/de.zugwerk.board/SETKORVEL40@2x.png"));
    });
}

void TChessBrdPrivate::BuildPieceImages() {
    const QImage& source = IsValidPieceSet(m_customPieceSet) ? m_customPieceSet : m_defaultPieceSet;
    m_pieceSize = PieceSetLayout::CellSize(source.height());
    m_pieceImages.clear();
    for (auto& colour : m_pieceImageIndexes)
        colour.fill(-1);
    // Without a usable built-in set there are no images, and pieces draw as nothing.
    if (!IsValidPieceSet(source))
        return;
    const QImage twice = HighDensityPictures::UsesRendition(m_drawingRatio)
                             ? HighDensityPictures::RenditionOf(source)
                             : QImage();
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            m_pieceImages.push_back(twice.isNull()
                                        ? QPixmap::fromImage(PieceSetLayout::CutPiece(source, colour, kind))
                                        : CutRenditionPiece(twice, colour, kind));
            m_pieceImageIndexes[std::size_t(colour)][std::size_t(kind)] = int(m_pieceImages.size()) - 1;
        }
    // Scaled or fitted pieces replace these once the square size is known (ScalePieceImages,
    // FitPieceImages).
    m_scaledSquare = 0;
    m_fittedSquare = 0;
    m_fittedPieces.clear();
    if (m_scalePieces) {
        m_pieceRenderer.SetPieceSet(source);
        ScalePieceImages();
    }
}

void TChessBrdPrivate::ScalePieceImages() {
    if (!m_scalePieces || m_sizeOfSquare <= 0 || m_pieceImages.size() != 12 ||
        m_sizeOfSquare == m_scaledSquare)
        return;
    // The images keep their indexes (colour * 6 + kind, as built above); each is a whole square with the
    // piece centred in it, so drawing, dragging and sliding place it by the square's corner.
    const PieceRenderer::Pieces& scaled = m_pieceRenderer.InSquare(m_sizeOfSquare, m_drawingRatio);
    for (std::size_t i = 0; i < 12; ++i)
        m_pieceImages[i] = scaled[i];
    m_scaledSquare = m_sizeOfSquare;
}

void TChessBrdPrivate::FitPieceImages() {
    const int S = m_sizeOfSquare;
    if (m_scalePieces || m_pieceImages.size() != 12 || m_pieceSize <= S || S <= 0) {
        m_fittedPieces.clear();
        m_fittedSquare = 0;
        return;
    }
    if (m_fittedSquare == S)
        return;
    // Cells larger than the squares would pile the pieces over each other and over the frame: each
    // is made as large as the square, smoothly and keeping its shape, at the canvas's pixel density.
    const int side = std::max(1, int(std::lround(S * m_drawingRatio)));
    m_fittedPieces.clear();
    for (const QPixmap& cut : m_pieceImages) {
        const QImage source = cut.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPixmap fitted =
            QPixmap::fromImage(source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        fitted.setDevicePixelRatio(m_drawingRatio);
        m_fittedPieces.push_back(fitted);
    }
    m_fittedSquare = S;
}

const QPixmap& TChessBrdPrivate::DrawnPieceImage(int index) const {
    const auto i = std::size_t(index);
    if (m_fittedSquare > 0 && m_fittedSquare == m_sizeOfSquare && i < m_fittedPieces.size())
        return m_fittedPieces[i];
    return m_pieceImages[i];
}

int TChessBrdPrivate::PieceImageIndex(char letter) const {
    const auto k = PieceSetLayout::Letters.find(letter);
    if (k == std::string_view::npos || letter == '\0')
        return -1;
    return m_pieceImageIndexes[k / 6][k % 6];
}

void TChessBrd::SetCustomPieceSet(const QImage& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return CustomPieceSet(); }, &TChessBrd::customPieceSetChanged);
    if (!value.isNull() && !d->IsValidPieceSet(value))
        return;
    d->m_customPieceSet = value.copy();
    d->BuildPieceImages();
    d->Redraw();
}

QPixmap TChessBrdPrivate::ToPixmap(const QImage& image) const {
    if (!IsUsableBitmap(image))
        return {};
    // Resampled once here, from the rendition at twice the size where there is one, so no paint scales
    // a texture or the frame.
    const QImage twice = m_drawingRatio > 1 ? HighDensityPictures::RenditionOf(image) : QImage();
    return SampleAtRatio(image, twice, m_drawingRatio);
}

void TChessBrdPrivate::FollowDevicePixelRatio() {
    const qreal ratio = q->devicePixelRatioF();
    if (ratio == m_drawingRatio)
        return;
    m_drawingRatio = ratio;
    m_borderTile = ToPixmap(m_borderBitmap);
    m_darkTile = ToPixmap(m_squareDark);
    m_lightTile = ToPixmap(m_squareLight);
    BuildPieceImages();
}
