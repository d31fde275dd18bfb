// Cost of drawing the board: a full paint with textures and all pieces, and the redraw of one move.
// Run with QT_SCALE_FACTOR=2 for a screen of high density; each result is labelled with the ratio.
#include "bench/QtBenchmarkMain.h"
#include "board/ChessBrd.h"
#include "board/HighDensityPictures.h"

#include <QApplication>
#include <benchmark/benchmark.h>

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

// The test dialog's board: 416 x 416, squares of 46, textures, the full starting position.
void SetUp(TChessBrd& b) {
    b.resize(416, 416);
    b.SetSquareLight(RegisteredTexture(40));
    b.SetSquareDark(RegisteredTexture(140));
    b.SetBorderBitmap(RegisteredTexture(200));
    b.SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::South});
    b.SetBoardLines(true);
    b.Paint();
}

void BM_FullPaint(benchmark::State& state) {
    TChessBrd b;
    SetUp(b);
    for (auto _ : state)
        b.Paint();
    state.SetLabel("device pixel ratio " + std::to_string(b.devicePixelRatioF()).substr(0, 4));
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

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
    return RunQtBenchmarks(argc, argv);
}
