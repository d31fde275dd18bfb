// board-sheets: every built-in piece set on plain squares and on every texture pair, drawn by a board
// with ScalePieces on at device pixel ratios 1, 1.5 and 2 (one PNG each), and each set's worst contrast
// against every square (the artwork generator's measure, tools/artgen/Measures.h). The program runs
// itself once per ratio, since Qt fixes the ratio when the application starts.
#include "board/ChessBrd_p.h"
#include "board/HighDensityPictures.h"
#include "tools/artgen/Measures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Zugwerk;

namespace {

// Every picture path below is joined to this build-time source directory.
const QString Root = QStringLiteral(ZW_SOURCE_DIR);

struct Set {
    QString name, file;
};
// One sheet row per entry, in this order.
const Set Sets[] = {
    {"Brett (eingebaut)", "board/images/SETKORVEL40.bmp"}, {"Satz 1", "app/pictures/images/sets/set1.bmp"},
    {"Satz 2", "app/pictures/images/sets/set2.bmp"},       {"Satz 3", "app/pictures/images/sets/set3.bmp"},
    {"Satz 4", "app/pictures/images/sets/set4.bmp"},       {"Satz 5", "app/pictures/images/sets/set5.bmp"}};

struct Pair {
    QString name, light, dark; // empty: the board's plain colours
};
// One sheet column per entry; the empty names of the first pair make Texture return null images.
const Pair Pairs[] = {{"Farben", "", ""},
                      {"Marmor", "marmor_hell", "marmor_dunkel"},
                      {"Stein", "stein_hell", "stein_dunkel"},
                      {"Holz", "holz_hell", "holz_dunkel"}};

QString TwiceName(const QString& file) {
    return file.left(file.lastIndexOf('.')) + "@2x.png";
}

// A built-in picture with its rendition at twice the size registered, as the assistant loads it.
QImage Picture(const QString& relative) {
    // A missing base picture ends the program with status 1, while a missing double-size picture
    // is simply skipped.
    const QString path = Root + "/" + relative;
    QImage image(path);
    if (image.isNull()) {
        std::fprintf(stderr, "board-sheets: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QImage twice(TwiceName(path));
    if (!twice.isNull())
        HighDensityPictures::Register(image, twice);
    return image;
}

QImage Texture(const QString& name) {
    return name.isEmpty() ? QImage() : Picture("app/pictures/images/textures/" + name + ".bmp");
}

// Each kind of piece of both colours on a light and on a dark square: the starting rows, and a copy of
// the back rows shifted by one square.
const char* const Position = "rnbqkbnr"
                             "pppppppp"
                             "nbqkbnrp"
                             "        "
                             "        "
                             "NBQKBNRP"
                             "PPPPPPPP"
                             "RNBQKBNR";

constexpr int BoardSide = 336, Gap = 16, Label = 150, Heading = 30;

void WriteSheet(const QString& folder) {
    // In a child process this ratio comes from the QT_SCALE_FACTOR that the parent set.
    const qreal ratio = qApp->devicePixelRatio();
    const int columns = int(std::size(Pairs)), rows = int(std::size(Sets));
    const QSize logical(Label + columns * (BoardSide + Gap), Heading + rows * (BoardSide + Gap));
    QImage sheet(logical * ratio, QImage::Format_RGB32);
    // With the ratio set on the image, the painter keeps working in the logical units above while
    // the image holds physical pixels.
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    p.setPen(QColor(235, 235, 240));
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(QRect(0, 0, Label, Heading), Qt::AlignCenter, QString("Verhältnis %1").arg(ratio));
    for (int c = 0; c < columns; ++c)
        p.drawText(QRect(Label + c * (BoardSide + Gap), 0, BoardSide, Heading), Qt::AlignCenter,
                   Pairs[c].name);
    for (int r = 0; r < rows; ++r) {
        const int top = Heading + r * (BoardSide + Gap);
        p.drawText(QRect(0, top, Label - 8, BoardSide), Qt::AlignRight | Qt::AlignVCenter, Sets[r].name);
        for (int c = 0; c < columns; ++c) {
            // A fresh board for each cell, so no setting carries over from the previous cell.
            TChessBrd board;
            board.SetEngineLink(nullptr);
            board.SetScalePieces(true);
            board.SetCustomPieceSet(Picture(Sets[r].file));
            board.SetSquareLight(Texture(Pairs[c].light));
            board.SetSquareDark(Texture(Pairs[c].dark));
            board.SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::South});
            board.resize(BoardSide, BoardSide);
            // The 64 characters are read as eight rows of eight squares, with spaces for empty
            // squares.
            board.SetPosition(QString::fromLatin1(Position));
            board.Paint();
            // The board's private canvas is copied after Paint has drawn it, without showing the
            // board.
            p.drawPixmap(QPoint(Label + c * (BoardSide + Gap), top), TChessBrdPrivate::get(board)->Canvas());
        }
    }
    p.end();
    const QString path = folder + QString("/board-sheet@%1x.png").arg(ratio);
    if (!sheet.save(path)) {
        std::fprintf(stderr, "board-sheets: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("%s\n", qPrintable(QFileInfo(path).absoluteFilePath()));
}

// Each set's worst piece against each square: the lower of White's and Black's figure.
void PrintContrast() {
    struct Square {
        QString name;
        double luminance;
    };
    // Two plain greys, 192 and 128, are measured alongside the textures as squares.
    std::vector<Square> squares{{"hellgrau", artgen::RelativeLuminance(qRgb(192, 192, 192))},
                                {"grau", artgen::RelativeLuminance(qRgb(128, 128, 128))}};
    // Each non-empty texture name of every pair is added, scored by the mean luminance of the
    // whole texture.
    for (const Pair& pair : Pairs)
        for (const QString& name : {pair.light, pair.dark})
            if (!name.isEmpty())
                squares.push_back(
                    {name, artgen::MeanLuminance(Texture(name).convertToFormat(QImage::Format_RGB32))});
    std::printf("%-18s", "worst contrast");
    for (const Square& s : squares)
        std::printf(" %14s", qPrintable(s.name));
    std::printf(" %8s\n", "overall");
    for (const Set& set : Sets) {
        const QImage bitmap = Picture(set.file).convertToFormat(QImage::Format_RGB32);
        std::printf("%-18s", qPrintable(set.name));
        // Starts far above any contrast, so the first square's value replaces it; it ends as the
        // lowest value in the row.
        double overall = 1e9;
        for (const Square& s : squares) {
            const double worst = std::min(artgen::WorstContrast(bitmap, 0, s.luminance),
                                          artgen::WorstContrast(bitmap, 1, s.luminance));
            overall = std::min(overall, worst);
            std::printf(" %14.2f", worst);
        }
        std::printf(" %8.2f\n", overall);
    }
}

} // namespace

int main(int argc, char** argv) {
    // An offscreen platform is the default, so the program runs without a display; a platform the
    // user has already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A set QT_SCALE_FACTOR marks a child run, which writes one sheet; the same holds when the
    // user sets it, and then no contrast table is printed.
    const bool child = !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
    QApplication app(argc, argv);
    // The folder comes from the first argument or defaults to board-sheets in the current
    // directory; children receive it the same way.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + "/board-sheets";
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "board-sheets: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    if (child) {
        WriteSheet(folder);
        return 0;
    }
    PrintContrast();
    for (const char* ratio : {"1", "1.5", "2"}) {
        // Flushed before each child starts, because the child writes straight to the same output
        // and the table and earlier lines must come first.
        std::fflush(stdout);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", ratio);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {folder});
        // Children run one after another, and the first one that crashes, fails or cannot be
        // waited for ends the parent with status 1, skipping the remaining ratios.
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return 1;
    }
    return 0;
}
