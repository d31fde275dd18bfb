// artgen: draws every built-in picture of the assistant and the board control and writes them with the
// sizes and colour depths the dialogs expect, each also at twice the size from the same drawing
// ("<name>@2x.png") for screens of high density.
// Usage: artgen [repository-root] [contact-sheet.png]; the sheet at 2x goes beside it as "<name>@2x.png".
#include "BmpWriter.h"
#include "ContactSheet.h"
#include "Icons.h"
#include "Styles.h"
#include "Textures.h"

#include <QDir>
#include <QFileInfo>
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

void WriteTwice(const QImage& image, const QString& relative) {
    const QString name = TwiceName(relative);
    if (!image.save(Out(name), "PNG"))
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("%-40s %dx%d, %s\n", qPrintable(name), image.width(), image.height(),
                image.hasAlphaChannel() ? "RGBA" : "RGB");
}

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

QImage OnBackground(const QImage& argb, const QColor& background) {
    QImage out(argb.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter p(&out);
    p.drawImage(0, 0, argb);
    return out;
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
        SheetPictures sheet;
        sheet.root = g_root;
        for (const SetRecipe& recipe : PieceSetRecipes()) {
            WritePaletted(RenderPieceSet(recipe.style), recipe.bits, recipe.file);
            WriteTwice(RenderPieceSetTwice(recipe.style), recipe.file);
            sheet.sets.append(recipe.file);
        }

        const QString tex = "app/pictures/images/textures/";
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

        QDir().mkpath(QFileInfo(sheetPath).absolutePath());
        WriteContactSheet(sheet, 1, sheetPath);
        WriteContactSheet(sheet, 2, TwiceName(sheetPath));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
