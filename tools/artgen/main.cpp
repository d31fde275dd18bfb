// artgen: draws every built-in picture of the assistant and the board control and writes them with the
// sizes and colour depths the dialogs expect. Usage: artgen [repository-root] [contact-sheet.png]
#include "BmpWriter.h"
#include "Icons.h"
#include "Styles.h"
#include "Textures.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <stdexcept>

using namespace artgen;

namespace {

QString g_root;

QString Out(const QString& relative) {
    const QString path = g_root + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QImage ReadBack(const QString& relative) {
    QImage image(Out(relative));
    if (image.isNull())
        throw std::runtime_error("Qt cannot read back " + relative.toStdString());
    return image;
}

void WritePaletted(const QImage& rgb, int bits, const QString& relative) {
    const QImage indexed = Quantize(rgb, 1 << bits, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    WritePalettedBmp(indexed, bits, Out(relative));
    std::printf("%-40s %dx%d, %d bits\n", qPrintable(relative), rgb.width(), rgb.height(), bits);
}

void WriteTrue(const QImage& rgb, const QString& relative) {
    WriteTrueColourBmp(rgb, Out(relative));
    std::printf("%-40s %dx%d, 24 bits\n", qPrintable(relative), rgb.width(), rgb.height());
}

QImage OnBackground(const QImage& argb, const QColor& background) {
    QImage out(argb.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter p(&out);
    p.drawImage(0, 0, argb);
    return out;
}

// The pieces of a set placed through their masks, as the board draws them.
QImage MaskedPiece(const QImage& set, int column, int row) {
    const int cell = set.height() / 4;
    const QImage piece =
        set.copy(column * cell, row * cell, cell, cell).convertToFormat(QImage::Format_ARGB32);
    const QImage mask =
        set.copy(column * cell, (row + 1) * cell, cell, cell).convertToFormat(QImage::Format_RGB32);
    QImage out = piece;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            if ((mask.pixel(x, y) & 0xffffff) == 0xffffff)
                out.setPixel(x, y, 0);
    return out;
}

void DrawTiled(QPainter& p, const QRect& area, const QImage& tile, const QPoint& origin) {
    p.save();
    p.setClipRect(area);
    for (int y = origin.y(); y < area.bottom() + 1; y += tile.height())
        for (int x = origin.x(); x < area.right() + 1; x += tile.width())
            p.drawImage(x, y, tile);
    p.restore();
}

// A 12 x 2 board with every piece of a set on both square colours, as the board draws them.
void SheetBoard(QPainter& p, QPoint at, int scale, const QImage& set, const QImage& light,
                const QImage& dark) {
    const int sq = 46 * scale;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x) {
            const QRect r(at.x() + x * sq, at.y() + y * sq, sq, sq);
            const bool isLight = (x + y) % 2 == 0;
            const QImage& tex = isLight ? light : dark;
            if (tex.isNull())
                p.fillRect(r, isLight ? QColor(192, 192, 192) : QColor(128, 128, 128));
            else
                DrawTiled(p, r, scale == 1 ? tex : tex.scaled(tex.size() * scale), at);
            QImage piece = MaskedPiece(set, x % 6, ((x / 6 + y) % 2) * 2);
            if (scale > 1)
                piece = piece.scaled(piece.size() * scale);
            const int off = (sq - piece.width()) / 2;
            p.drawImage(r.left() + off, r.top() + off, piece);
        }
}

void WriteContactSheet(const QString& path, const QStringList& sets, const QStringList& textures,
                       const QStringList& smallPictures) {
    QList<QImage> setImages, textureImages;
    for (const QString& s : sets)
        setImages.append(ReadBack(s));
    for (const QString& t : textures)
        textureImages.append(ReadBack(t).convertToFormat(QImage::Format_RGB32));
    const int boardW = 12 * 46, boardH = 2 * 46, gap = 12;
    const int perSet = boardH + gap + 2 * boardH + 3 * gap;
    const int width = 3 * boardW + 4 * gap;
    const int height = gap + int(setImages.size()) * perSet + 230 + 310;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    int top = gap;
    const QImage none;
    QFont labelFont("DejaVu Sans");
    labelFont.setPixelSize(14);
    p.setFont(labelFont);
    for (int i = 0; i < setImages.size(); ++i) {
        const QImage& set = setImages[i];
        // Which file this is, in the free space beside the doubled board.
        p.setPen(QColor(230, 230, 235));
        p.drawText(QRect(gap, top + 2 * boardH + 2 * gap, boardW, boardH), Qt::AlignLeft | Qt::AlignTop,
                   QString("%1\n%2 x %3, %4 colours")
                       .arg(QFileInfo(sets[i]).fileName())
                       .arg(set.width())
                       .arg(set.height())
                       .arg(set.colorCount()));
        // Real size on plain colours and on each texture pair, then doubled on plain colours.
        SheetBoard(p, QPoint(gap, top), 1, set, none, none);
        for (int pair = 0; pair < 2; ++pair)
            SheetBoard(p, QPoint(gap + (pair + 1) * (boardW + gap), top), 1, set, textureImages[2 * pair],
                       textureImages[2 * pair + 1]);
        SheetBoard(p, QPoint(gap, top + boardH + gap), 1, set, textureImages[4], textureImages[5]);
        SheetBoard(p, QPoint(gap + boardW + gap, top + boardH + gap), 2, set, none, none);
        top += perSet;
    }
    // Textures tiled 2 x 2, so seams would show as lines through the middle.
    int left = gap;
    for (const QImage& t : textureImages) {
        DrawTiled(p, QRect(left, top, 200, 200), t, QPoint(left, top));
        left += 200 + gap;
    }
    const QImage border = ReadBack("app/pictures/images/border.bmp");
    DrawTiled(p, QRect(left, top, 3 * boardW + 3 * gap - left, 200), border, QPoint(left, top));
    top += 200 + 2 * gap;
    left = gap;
    for (const QString& s : smallPictures) {
        const QImage img = ReadBack(s);
        p.drawImage(left, top, img);
        if (img.width() <= 40) {
            p.drawImage(QRect(left, top + img.height() + 6, img.width() * 3, img.height() * 3), img);
            left += img.width() * 3 + gap;
        } else {
            left += img.width() + gap;
        }
    }
    p.end();
    if (!sheet.save(path))
        throw std::runtime_error("cannot write the contact sheet");
    std::printf("contact sheet: %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(ZW_SOURCE_DIR);
    const QString sheetPath =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : g_root + "/build/contact_sheet.png";
    try {
        QStringList sets;
        for (const SetRecipe& recipe : PieceSetRecipes()) {
            WritePaletted(RenderPieceSet(recipe.style), recipe.bits, recipe.file);
            sets.append(recipe.file);
        }

        const QString tex = "app/pictures/images/textures/";
        WriteTrue(Marble(Shade::Light, 100), tex + "marmor_hell.bmp");
        WriteTrue(Marble(Shade::Dark, 100), tex + "marmor_dunkel.bmp");
        WritePaletted(Stone(Shade::Light, 100), 8, tex + "stein_hell.bmp");
        WritePaletted(Stone(Shade::Dark, 100), 8, tex + "stein_dunkel.bmp");
        WritePaletted(Wood(Shade::Light, 100), 8, tex + "holz_hell.bmp");
        WritePaletted(Wood(Shade::Dark, 100), 8, tex + "holz_dunkel.bmp");
        WriteTrue(BorderWood(256), "app/pictures/images/border.bmp");

        WritePaletted(DrawInfoBackground(fonts::kFreeSerif), 8, "app/pictures/images/programminfo.bmp");
        // Qt's standard window colour, on which the icons sit in the dialog.
        const QColor page(239, 239, 239);
        const struct {
            IconKind kind;
            const char* file;
        } icons[] = {
            {IconKind::MainProgram, "tray_zugwerk.bmp"},  {IconKind::GameEditor, "tray_editor.bmp"},
            {IconKind::SetEditor, "tray_seteditor.bmp"},  {IconKind::ImageBrowser, "tray_imagebrowser.bmp"},
            {IconKind::Configuration, "tray_konfig.bmp"}, {IconKind::ProgramIcon, "program_icon.bmp"}};
        QStringList small;
        for (const auto& icon : icons) {
            WritePaletted(OnBackground(DrawIcon(icon.kind, 32, fonts::kDejaVuSans), page), 4,
                          QString("app/pictures/images/") + icon.file);
            small.append(QString("app/pictures/images/") + icon.file);
        }
        const QImage bigIcon = DrawIcon(IconKind::ProgramIcon, 256, fonts::kDejaVuSans);
        if (!bigIcon.save(Out("app/pictures/images/program_icon.png")))
            throw std::runtime_error("cannot write program_icon.png");
        WritePaletted(DrawOkGlyph(), 4, "app/pictures/images/glyph_ok.bmp");
        WritePaletted(DrawCancelGlyph(), 4, "app/pictures/images/glyph_cancel.bmp");
        small << "app/pictures/images/glyph_ok.bmp"
              << "app/pictures/images/glyph_cancel.bmp"
              << "app/pictures/images/programminfo.bmp";

        QStringList textures;
        for (const char* name :
             {"marmor_hell", "marmor_dunkel", "stein_hell", "stein_dunkel", "holz_hell", "holz_dunkel"})
            textures.append(tex + name + ".bmp");
        QDir().mkpath(QFileInfo(sheetPath).absolutePath());
        WriteContactSheet(sheetPath, sets, textures, small);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
