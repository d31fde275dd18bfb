#include "board/PieceRenderer.h"

#include "board/HighDensityPictures.h"
#include "board/PieceSetDigest.h"
#include "board/PieceSetLayout.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The resources of a static library are only linked in when referenced; the macro must stand outside
// any namespace.
static void InitBoardResources() {
    Q_INIT_RESOURCE(zugwerk_board_pictures);
}

namespace Zugwerk {
namespace {

// A board shows one size most of the time, a second while it is being resized or dragged between
// screens; more are rendered again when asked for.
constexpr std::size_t kCachedSizes = 3;

const QString kPieceFolder = QStringLiteral(":/de.zugwerk.board/pieces/");

// Digest -> file name of the vector source, read once from the manifest.
const QHash<QByteArray, QString>& Manifest() {
    static const QHash<QByteArray, QString> manifest = [] {
        InitBoardResources();
        QHash<QByteArray, QString> m;
        QFile file(kPieceFolder + QStringLiteral("sets.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return m;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 2)
                m.insert(fields[0], QString::fromLatin1(fields[1]));
        }
        return m;
    }();
    return manifest;
}

// Parsed vector sources, shared by every board of the program.
QSvgRenderer* VectorRenderer(const QString& path) {
    // A type of this file only, so the container's code stays out of the library's exported symbols.
    struct Parsed {
        QString path;
        std::unique_ptr<QSvgRenderer> renderer;
    };
    static std::vector<Parsed> renderers; // six sets at most
    auto it =
        std::find_if(renderers.begin(), renderers.end(), [&](const Parsed& p) { return p.path == path; });
    if (it == renderers.end())
        it = renderers.insert(renderers.end(), Parsed{path, std::make_unique<QSvgRenderer>(path)});
    return it->renderer->isValid() ? it->renderer.get() : nullptr;
}

// The pieces of a bitmap set with alpha, in two rows of six cells: the rendition at twice the size
// where one is registered (it has smooth alpha edges), else the set cut by its masks.
QImage BitmapPieces(const QImage& set) {
    const QImage twice = HighDensityPictures::RenditionOf(set);
    const QImage& source = twice.isNull() ? set : twice;
    const int cell = PieceSetLayout::CellSize(source.height());
    QImage out(6 * cell, 2 * cell, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const QImage piece = !twice.isNull() && twice.hasAlphaChannel()
                                     ? twice.copy(PieceSetLayout::CellRect(twice.height(), kind,
                                                                           PieceSetLayout::PieceRow(colour)))
                                     : PieceSetLayout::CutPiece(source, colour, kind);
            p.drawImage(kind * cell, colour * cell, piece);
        }
    return out;
}

} // namespace

QString PieceRenderer::VectorSourceFor(const QImage& set) {
    if (set.isNull())
        return {};
    const QString name = Manifest().value(PieceSetDigest(set));
    return name.isEmpty() ? QString() : kPieceFolder + name;
}

void PieceRenderer::SetPieceSet(const QImage& set) {
    m_cache.clear();
    m_inSquare = {0, 0, {}};
    m_renderCount = 0;
    m_bitmapSource = QImage();
    m_vectorSource.clear();
    if (set.isNull() || !PieceSetLayout::HasLayoutShape(set.width(), set.height()))
        return;
    m_vectorSource = VectorSourceFor(set);
    if (m_vectorSource.isEmpty() || !VectorRenderer(m_vectorSource)) {
        m_vectorSource.clear();
        m_bitmapSource = BitmapPieces(set);
    }
}

const PieceRenderer::Pieces& PieceRenderer::At(int deviceSide, qreal ratio) {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->deviceSide == deviceSide && it->ratio == ratio) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().pieces;
        }
    m_cache.push_front({deviceSide, ratio, Render(deviceSide, ratio)});
    ++m_renderCount;
    if (m_cache.size() > kCachedSizes)
        m_cache.pop_back();
    return m_cache.front().pieces;
}

PieceRenderer::Pieces PieceRenderer::Render(int side, qreal ratio) const {
    Pieces pieces;
    if (side <= 0 || (m_vectorSource.isEmpty() && m_bitmapSource.isNull()))
        return pieces;
    QImage sheet(6 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        QPainter p(&sheet);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (QSvgRenderer* svg = m_vectorSource.isEmpty() ? nullptr : VectorRenderer(m_vectorSource)) {
            svg->render(&p, QRectF(0, 0, 6 * side, 2 * side));
        } else {
            // Each cell scaled on its own, so no pixels of a neighbour bleed in at the edges.
            const int cell = m_bitmapSource.height() / 2;
            for (int i = 0; i < 12; ++i)
                p.drawImage(QPoint(i % 6 * side, i / 6 * side),
                            m_bitmapSource.copy(i % 6 * cell, i / 6 * cell, cell, cell)
                                .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    for (int i = 0; i < 12; ++i) {
        pieces[std::size_t(i)] = QPixmap::fromImage(sheet.copy(i % 6 * side, i / 6 * side, side, side));
        pieces[std::size_t(i)].setDevicePixelRatio(ratio);
    }
    return pieces;
}

const PieceRenderer::Pieces& PieceRenderer::InSquare(int squareSide, qreal ratio) {
    if (m_inSquare.deviceSide == squareSide && m_inSquare.ratio == ratio)
        return m_inSquare.pieces;
    const int side = DeviceSide(squareSide, ratio);
    const Pieces& pieces = At(side, ratio);
    const QRect square(0, 0, squareSide, squareSide);
    const QPointF at = PlaceInSquare(square, side, ratio);
    const int squareDevice = int(std::lround(squareSide * ratio));
    m_inSquare = {squareSide, ratio, {}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].isNull())
            continue;
        QPixmap image(squareDevice, squareDevice);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.drawPixmap(at, pieces[i]);
        p.end();
        m_inSquare.pieces[i] = image;
    }
    return m_inSquare.pieces;
}

int PieceRenderer::DeviceSide(int squareSide, qreal ratio) {
    return std::max(1, int(std::lround(squareSide * SquareShare * ratio)));
}

QPointF PieceRenderer::PlaceInSquare(const QRect& square, int deviceSide, qreal ratio) {
    const long x = std::lround(square.x() * ratio + (square.width() * ratio - deviceSide) / 2);
    const long y = std::lround(square.y() * ratio + (square.height() * ratio - deviceSide) / 2);
    return QPointF(x / ratio, y / ratio);
}

} // namespace Zugwerk
