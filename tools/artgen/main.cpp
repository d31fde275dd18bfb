// artgen: draws every built-in picture of the assistant and the board control and writes them with the
// sizes and colour depths the dialogs expect, each also at twice the size from the same drawing
// ("<name>@2x.png") for screens of high density.
// Usage: artgen [repository-root] [contact-sheet.png]; the sheet at 2x goes beside it as "<name>@2x.png",
//        the sheets of the scaled look (vector sources at 0.9 of the square) at ratios 1, 1.5 and 2 as
//        "<name>-scaled@<ratio>x.png".
//        artgen --measure [repository-root]: only prints the fill and contrast figures of the sets.
//        artgen --scaled-sheets [repository-root] [contact-sheet.png]: only writes the scaled sheets.
#include "BmpWriter.h"
#include "ContactSheet.h"
#include "Icons.h"
#include "Measures.h"
#include "PieceVectors.h"
#include "ScaledSheet.h"
#include "Styles.h"
#include "Textures.h"

#include "board/PieceSetDigest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <stdexcept>

using namespace artgen;

namespace {

// Set once in main before any file is read or written; Out and the readers below build every path
// from it.
QString g_root;

// Also creates the file's directories, so callers can write to a fresh tree.
QString Out(const QString& relative) {
    const QString path = g_root + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void WriteTwice(const QImage& image, const QString& relative) {
    const QString name = TwiceName(relative);
    if (!image.save(Out(name), "PNG"))
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("%-40s %dx%d, %s\n", qPrintable(name), image.width(), image.height(),
                image.hasAlphaChannel() ? "RGBA" : "RGB");
}

// Reduces the picture to 2^bits colours, with white and black given to Quantize as colours to
// include.
void WritePaletted(const QImage& rgb, int bits, const QString& relative) {
    const QImage indexed =
        Quantize(rgb.convertToFormat(QImage::Format_RGB32), 1 << bits, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    WritePalettedBmp(indexed, bits, Out(relative));
    std::printf("%-40s %dx%d, %d bits\n", qPrintable(relative), rgb.width(), rgb.height(), bits);
}

void WriteTrue(const QImage& rgb, const QString& relative) {
    WriteTrueColourBmp(rgb, Out(relative));
    std::printf("%-40s %dx%d, 24 bits\n", qPrintable(relative), rgb.width(), rgb.height());
}

// Flattens transparency onto an opaque colour, so the bitmap stores the icon as it looks on that
// page.
QImage OnBackground(const QImage& argb, const QColor& background) {
    QImage out(argb.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter p(&out);
    p.drawImage(0, 0, argb);
    return out;
}

// Fill of every set and the contrast of its pieces on both squares of every texture pair (Measures.h).
void PrintFigures(const QStringList& sets, const QStringList& textures) {
    struct Pair {
        QString name;
        double light, dark;
    };
    // The "Keine" entry uses the same grey squares as the plain board of the scaled sheets.
    QList<Pair> pairs{
        {"Keine", RelativeLuminance(qRgb(192, 192, 192)), RelativeLuminance(qRgb(128, 128, 128))}};
    const char* names[] = {"Marmor", "Stein", "Holz"};
    // Textures come in light/dark pairs; a trailing unpaired entry is skipped. names has three
    // entries, so at most six textures fit.
    for (int i = 0; i + 1 < textures.size(); i += 2)
        pairs.append({names[i / 2], MeanLuminance(QImage(g_root + "/" + textures[i])),
                      MeanLuminance(QImage(g_root + "/" + textures[i + 1]))});
    std::printf("\n%-12s %6s %6s", "set", "fill", "width");
    for (const Pair& p : pairs)
        std::printf("  %-6s W/hell W/dunk S/hell S/dunk", qPrintable(p.name));
    std::printf("\n");
    for (const QString& file : sets) {
        const QImage set(g_root + "/" + file);
        const SetFill fill = MeasureFill(set);
        std::printf("%-12s %5.0f%% %5.0f%%", qPrintable(QFileInfo(file).baseName()), fill.height * 100,
                    fill.width * 100);
        for (const Pair& p : pairs)
            std::printf("         %6.2f %6.2f %6.2f %6.2f", WorstContrast(set, 0, p.light),
                        WorstContrast(set, 0, p.dark), WorstContrast(set, 1, p.light),
                        WorstContrast(set, 1, p.dark));
        std::printf("\n");
    }
}

// The vector source of a set for the board, named after its bitmap; returns the manifest line.
QByteArray WriteVectorSet(const SetRecipe& recipe) {
    const QString name = QFileInfo(recipe.file).baseName() + ".svg";
    const QString relative = "board/images/pieces/" + name;
    QFile file(Out(relative));
    const QByteArray svg = RenderPieceSetSvg(recipe.style);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        throw std::runtime_error("cannot write " + relative.toStdString());
    std::printf("%-40s %lld bytes\n", qPrintable(relative), qlonglong(svg.size()));
    // The digest is taken from the bitmap as written to disk, so this must run after the set's
    // bitmap has been written.
    const QImage bitmap(g_root + "/" + recipe.file);
    if (bitmap.isNull())
        throw std::runtime_error("cannot read back " + recipe.file.toStdString());
    // One manifest line: the digest, a space, the SVG's file name.
    return Zugwerk::PieceSetDigest(bitmap) + ' ' + name.toLatin1() + '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Runs without a display unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool measureOnly = argc > 1 && QString(argv[1]) == "--measure";
    const bool scaledSheetsOnly = argc > 1 && QString(argv[1]) == "--scaled-sheets";
    // Dropping the flag keeps the repository root and the sheet path in the same argument
    // positions for all three modes.
    if (measureOnly || scaledSheetsOnly) {
        --argc;
        ++argv;
    }
    g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(ZW_SOURCE_DIR);
    const QString tex = "app/pictures/images/textures/";
    // Order matters: light then dark for marble, stone and wood. This matches the names in
    // PrintFigures, the pairs in WriteScaledSheet and the textures table below.
    const QStringList textureFiles{tex + "marmor_hell.bmp", tex + "marmor_dunkel.bmp",
                                   tex + "stein_hell.bmp",  tex + "stein_dunkel.bmp",
                                   tex + "holz_hell.bmp",   tex + "holz_dunkel.bmp"};
    const QString sheetPath =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : g_root + "/build/contact_sheet.png";
    QStringList setFiles, vectorSets;
    for (const SetRecipe& recipe : PieceSetRecipes()) {
        setFiles.append(recipe.file);
        // Same names that WriteVectorSet gives the SVG files, so the scaled sheets find them.
        vectorSets.append("board/images/pieces/" + QFileInfo(recipe.file).baseName() + ".svg");
    }
    const QString stem = sheetPath.left(sheetPath.lastIndexOf('.'));
    auto writeScaledSheets = [&] {
        for (double ratio : {1.0, 1.5, 2.0})
            WriteScaledSheet(g_root, vectorSets, textureFiles, ratio,
                             stem + QString("-scaled@%1x.png").arg(ratio));
    };
    // Measures the bitmaps already on disk; nothing is written.
    if (measureOnly) {
        PrintFigures(setFiles, textureFiles);
        return 0;
    }
    // Reads SVGs and textures left by an earlier full run.
    if (scaledSheetsOnly) {
        try {
            writeScaledSheets();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "artgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    try {
        SheetPictures sheet;
        sheet.root = g_root;
        QByteArray manifest = "# SHA-1 of a built-in set's bitmap (rows as 32-bit RGB), its vector source\n";
        for (const SetRecipe& recipe : PieceSetRecipes()) {
            // The bitmap is written before WriteVectorSet, which reads it back for the digest.
            WritePaletted(RenderPieceSet(recipe.style), recipe.bits, recipe.file);
            WriteTwice(RenderPieceSetTwice(recipe.style), recipe.file);
            manifest += WriteVectorSet(recipe);
            sheet.sets.append(recipe.file);
        }
        // Written only after every set has its line.
        QFile manifestFile(Out("board/images/pieces/sets.txt"));
        if (!manifestFile.open(QIODevice::WriteOnly) || manifestFile.write(manifest) != manifest.size())
            throw std::runtime_error("cannot write the vector sets' manifest");

        const struct {
            QImage (*draw)(Shade, int);
            Shade shade;
            int bits; // 24: true colour
            const char* name;
        } textures[] = {{Marble, Shade::Light, 24, "marmor_hell"}, {Marble, Shade::Dark, 24, "marmor_dunkel"},
                        {Stone, Shade::Light, 8, "stein_hell"},    {Stone, Shade::Dark, 8, "stein_dunkel"},
                        {Wood, Shade::Light, 8, "holz_hell"},      {Wood, Shade::Dark, 8, "holz_dunkel"}};
        for (const auto& t : textures) {
            const QString file = tex + t.name + ".bmp";
            // Both marbles are stored as true colour and the others as 8-bit paletted; each is
            // drawn at 100 pixels and again at 200 for the double-size copy.
            if (t.bits == 24)
                WriteTrue(t.draw(t.shade, 100), file);
            else
                WritePaletted(t.draw(t.shade, 100), t.bits, file);
            WriteTwice(t.draw(t.shade, 200), file);
            sheet.textures.append(file);
        }
        sheet.frame = "app/pictures/images/border.bmp";
        WriteTrue(FrameWood(1), sheet.frame);
        WriteTwice(FrameWood(2), sheet.frame);

        const QString info = "app/pictures/images/programminfo.bmp";
        WritePaletted(DrawInfoBackground(fonts::kFreeSerif), 8, info);
        WriteTwice(DrawInfoBackground(fonts::kFreeSerif, 2), info);
        // Qt's standard window colour, on which the icons sit in the dialog.
        const QColor page(239, 239, 239);
        const struct {
            IconKind kind;
            const char* file;
        } icons[] = {
            {IconKind::MainProgram, "tray_zugwerk.bmp"},  {IconKind::GameEditor, "tray_editor.bmp"},
            {IconKind::SetEditor, "tray_seteditor.bmp"},  {IconKind::ImageBrowser, "tray_imagebrowser.bmp"},
            {IconKind::Configuration, "tray_konfig.bmp"}, {IconKind::ProgramIcon, "program_icon.bmp"}};
        for (const auto& icon : icons) {
            const QString file = QString("app/pictures/images/") + icon.file;
            // The 32-pixel icon is flattened onto the page colour for the 4-bit bitmap; the
            // 64-pixel copy is written as drawn.
            WritePaletted(OnBackground(DrawIcon(icon.kind, 32, fonts::kDejaVuSans), page), 4, file);
            WriteTwice(DrawIcon(icon.kind, 64, fonts::kDejaVuSans), file);
            sheet.small.append(file);
        }
        // The desktop's icon, large enough for every density as it is.
        const QString bigIcon = "app/pictures/images/program_icon.png";
        if (!DrawIcon(IconKind::ProgramIcon, 256, fonts::kDejaVuSans).save(Out(bigIcon)))
            throw std::runtime_error("cannot write program_icon.png");
        const QString ok = "app/pictures/images/glyph_ok.bmp",
                      cancel = "app/pictures/images/glyph_cancel.bmp";
        WritePaletted(DrawOkGlyph(), 4, ok);
        WriteTwice(DrawOkGlyph(2), ok);
        WritePaletted(DrawCancelGlyph(), 4, cancel);
        WriteTwice(DrawCancelGlyph(2), cancel);
        sheet.small << ok << cancel << info;

        // The sheet path may lie outside the repository, so its directory is made here rather than
        // through Out.
        QDir().mkpath(QFileInfo(sheetPath).absolutePath());
        // Contact sheets come after all pictures have been written; the scaled sheets then read
        // the new SVGs, and the figures read the new bitmaps.
        WriteContactSheet(sheet, 1, sheetPath);
        WriteContactSheet(sheet, 2, TwiceName(sheetPath));
        writeScaledSheets();
        PrintFigures(sheet.sets, textureFiles);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
