// Cost of drawing the board: a full paint with textures and all pieces at 416 and 1000 pixels (from
// the layer under the pieces, and with that layer drawn anew), the redraw of one move, and rendering
// the built-in set's vector source at one size. The program runs itself a second time at a device
// pixel ratio of 2 (QT_SCALE_FACTOR=2), so both tables come side by side; with QT_SCALE_FACTOR already
// set it measures that ratio alone. Each result is labelled with the ratio.
#include "board/ChessBrd.h"
#include "board/HighDensityPictures.h"
#include "board/PieceRenderer.h"
#include "board/ResourceImage.h"
#include "board/TiledFill.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace Zugwerk;

namespace {

QImage Texture(int seed) {
    QImage t(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 5 + seed) & 255, (x ^ y) & 255));
    return t;
}

// A texture with a rendition at twice the size, as the built-in ones have.
QImage RegisteredTexture(int seed) {
    const QImage texture = Texture(seed);
    HighDensityPictures::Register(texture, texture.scaled(texture.size() * 2));
    return texture;
}

std::string RatioLabel(qreal ratio) {
    return "device pixel ratio " + std::to_string(ratio).substr(0, 4);
}

// The test dialog's board (416 x 416, squares of 46) or another size: textures, coordinates, lines,
// the full starting position.
void SetUp(TChessBrd& b, int side = 416) {
    b.resize(side, side);
    b.SetSquareLight(RegisteredTexture(40));
    b.SetSquareDark(RegisteredTexture(140));
    b.SetBorderBitmap(RegisteredTexture(200));
    b.SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::South});
    b.SetBoardLines(true);
    b.Paint();
}

// Arguments: the board's side in logical pixels; 1 with ScalePieces on.
void BM_FullPaint(benchmark::State& state) {
    TChessBrd b;
    b.SetScalePieces(state.range(1) == 1);
    SetUp(b, int(state.range(0)));
    for (auto _ : state)
        b.Paint();
    state.SetLabel(RatioLabel(b.devicePixelRatioF()) + (state.range(1) ? ", scaled pieces" : ""));
}
BENCHMARK(BM_FullPaint)
    ->Args({416, 0})
    ->Args({416, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

// A full paint right after an appearance change (the lines switched on or off): the layer of frame,
// coordinates, squares and lines is drawn anew as well, as after a resize or a new texture.
void BM_FullPaintWithNewLayer(benchmark::State& state) {
    TChessBrd b;
    b.SetScalePieces(state.range(1) == 1);
    SetUp(b, int(state.range(0)));
    bool lines = true;
    for (auto _ : state) {
        lines = !lines;
        b.SetBoardLines(lines); // paints at once
    }
    state.SetLabel(RatioLabel(b.devicePixelRatioF()) + (state.range(1) ? ", scaled pieces" : ""));
}
BENCHMARK(BM_FullPaintWithNewLayer)->Args({416, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// Rendering the board's own set from its vector source at the size of a scaled piece on a square of
// the argument's logical pixels: paid once per size, never per paint.
void BM_RenderVectorSetOnce(benchmark::State& state) {
    const qreal ratio = qApp->devicePixelRatio();
    TChessBrd b; // loads the board's resources
    const QImage set = ReadResourceImage(":/de.zugwerk.board/SETKORVEL40.bmp");
    Zugwerk::PieceRenderer renderer;
    const int side = Zugwerk::PieceRenderer::DeviceSide(int(state.range(0)), ratio);
    for (auto _ : state) {
        renderer.SetPieceSet(set);
        benchmark::DoNotOptimize(renderer.At(side, ratio));
    }
    state.SetLabel(RatioLabel(ratio) + (renderer.IsVector() ? ", vector" : ", bitmap"));
}
BENCHMARK(BM_RenderVectorSetOnce)->Arg(46)->Arg(119)->Unit(benchmark::kMillisecond);

// The 64 textured squares of a board of the argument's side at the program's ratio: a tiled copy per
// square (range(1) == 0) or one brush fill per colour (range(1) == 1).
void BM_SquareFills(benchmark::State& state) {
    const qreal ratio = qApp->devicePixelRatio();
    const int square = (int(state.range(0)) - 48) / 8;
    QPixmap canvas(QSize(int(state.range(0)), int(state.range(0))) * ratio);
    canvas.setDevicePixelRatio(ratio);
    QPixmap tiles[2];
    std::vector<QRect> rects[2];
    for (int c = 0; c < 2; ++c) {
        const QImage t = Texture(40 + 100 * c);
        tiles[c] = Zugwerk::SampleAtRatio(t, t.scaled(t.size() * 2), ratio);
    }
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            rects[(row + col) % 2].emplace_back(24 + col * square, 24 + row * square, square, square);
    QPainter p(&canvas);
    for (auto _ : state) {
        for (int c = 0; c < 2; ++c) {
            if (state.range(1) == 1) {
                Zugwerk::FillFromWallpaper(p, rects[c], tiles[c], Qt::gray);
                continue;
            }
            for (const QRect& r : rects[c])
                p.drawTiledPixmap(r, tiles[c], QPoint(r.x() % 64, r.y() % 64));
        }
    }
    state.SetLabel(RatioLabel(ratio) + (state.range(1) ? ", one fill per colour" : ", a copy per square"));
}
BENCHMARK(BM_SquareFills)
    ->Args({416, 0})
    ->Args({416, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

// The incremental redraw of a quiet move, as move making issues it, without the rules.
void BM_MoveRedraw(benchmark::State& state) {
    TChessBrd b;
    SetUp(b);
    for (auto _ : state) {
        b.DrawSquare(Square::G1);
        b.DrawSquare(Square::F3);
        b.DrawPiece(Square::F3, 'N');
        b.DrawBoardLines();
    }
}
BENCHMARK(BM_MoveRedraw)->Unit(benchmark::kMicrosecond);

// A whole move through PerformMove (rules, history, events, redraw), without animation.
void BM_PerformMoveWithRedraw(benchmark::State& state) {
    TChessBrd b;
    SetUp(b);
    b.SetAnimateMoves(false);
    bool white = true;
    for (auto _ : state) {
        if (white)
            b.PerformMove(Square::G1, Square::F3);
        else
            b.PerformMove(Square::G8, Square::F6);
        white = !white;
        if (white) {
            state.PauseTiming();
            b.NewGame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PerformMoveWithRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const bool runHighDensityToo = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!runHighDensityToo)
        return 0;
    // The same benchmarks at twice the density, in a process of their own since the ratio is fixed
    // when the application starts.
    std::fflush(stdout);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}
