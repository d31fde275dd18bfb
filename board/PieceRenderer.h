// Pieces drawn at any size: the twelve pieces of a piece set rendered with a side of any number of
// device pixels. A built-in set (the board's own or one of the assistant's five, recognised by the
// pixels of its bitmap wherever it comes from) is drawn from its vector source, so its edges are sharp
// at every size and device pixel ratio; any other set is scaled smoothly from its largest picture (its
// rendition at twice the size where one is registered). Renders are cached per size, so a size is
// rendered once, however often it is drawn. Use from the GUI thread only.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>
#include <list>

namespace Zugwerk {

class PieceRenderer {
public:
    // The twelve pieces, index colour * 6 + kind (colour 0 White, kind 0 pawn .. 5 king).
    using Pieces = std::array<QPixmap, 12>;

    // Share of the square's side that a scaled piece's cell takes.
    static constexpr qreal SquareShare = 0.9;

    // Takes the set a picture in the piece-set layout gives; a picture without that layout gives no
    // pieces (null pixmaps).
    void SetPieceSet(const QImage& set);

    // Whether the set in use is drawn from a vector source.
    bool IsVector() const { return !m_vectorSource.isEmpty(); }
    // The vector source's resource path, empty for a bitmap set.
    const QString& VectorSource() const { return m_vectorSource; }

    // The pieces with a side of `deviceSide` device pixels, marked with `ratio` as their device pixel
    // ratio (so they cover deviceSide / ratio logical pixels). Rendered at the first request of a size.
    const Pieces& At(int deviceSide, qreal ratio);

    // The pieces as a board with scaled pieces draws them: each on a transparent square of
    // `squareSide` logical pixels (squareSide * ratio device pixels), the piece rendered at
    // DeviceSide(squareSide, ratio) and centred by PlaceInSquare. Drawn at a square's corner, dragged
    // or slid, such an image keeps the piece centred. Composed once per square size.
    const Pieces& InSquare(int squareSide, qreal ratio);

    // How many sizes were rendered since the set was taken (a measure for tests and benchmarks).
    int RenderCount() const { return m_renderCount; }

    // The side in device pixels of a scaled piece on a square of `squareSide` logical pixels.
    static int DeviceSide(int squareSide, qreal ratio);
    // Where a scaled piece of `deviceSide` device pixels stands in the square: centred, its corner on
    // a whole device pixel so it is drawn without resampling. In logical pixels.
    static QPointF PlaceInSquare(const QRect& square, int deviceSide, qreal ratio);

    // The resource path of the vector source of a set with these pixels, empty when there is none.
    static QString VectorSourceFor(const QImage& set);

private:
    Pieces Render(int deviceSide, qreal ratio) const;

    struct Rendered {
        int deviceSide;
        qreal ratio;
        Pieces pieces;
    };
    QImage m_bitmapSource; // the largest picture of a bitmap set, pieces with alpha, 6 x 2 cells
    QString m_vectorSource;
    std::list<Rendered> m_cache;   // most recently used first
    Rendered m_inSquare{0, 0, {}}; // the square images last composed
    int m_renderCount = 0;
};

} // namespace Zugwerk
