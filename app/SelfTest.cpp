/*
 * Runs the installation check in two stages and returns 1 at the first failure. The main dialog is
 * built with the default settings path and the program's folder, shown and grabbed; then the
 * helper's path is reported and a metafile probe is written to a temporary folder and loaded
 * through LoadPicture.
 */
#include "app/SelfTest.h"

#include "app/dialogs/KAMain.h"
#include "app/pictures/PictureDecoderProcess.h"
#include "app/pictures/PictureLoader.h"
#include "app/widgets/Prompter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// A placeable Windows metafile of 16 x 16 units at 96 per inch: one rectangle filled red.
constexpr unsigned char RedSquareWmf[] = {
    0xd7, 0xcd, 0xc6, 0x9a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0x60, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x71, 0x57, 0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0b, 0x02, 0x00, 0x00, 0x00, 0x00, 0x05,
    0x00, 0x00, 0x00, 0x0c, 0x02, 0x10, 0x00, 0x10, 0x00, 0x07, 0x00, 0x00, 0x00, 0xfc, 0x02, 0x00, 0x00,
    0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x2d, 0x01, 0x00, 0x00, 0x07, 0x00, 0x00,
    0x00, 0x1b, 0x04, 0x10, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

// Nobody is there to answer: errors are printed, questions answered "no", file dialogs cancelled.
class ConsolePrompter : public Prompter {
public:
    void Beep() override {}
    void Error(QWidget*, const QString& text) override { QTextStream(stderr) << "Fehler: " << text << '\n'; }
    bool Confirm(QWidget*, const QString&) override { return false; }
    std::optional<QString> OpenFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
};

} // namespace

int RunSelfTest() {
    QTextStream out(stdout);
    ConsolePrompter prompter;
    {
        // The scope ends the dialog, and the help it closes, before the picture stage starts.
        TForm1 form(prompter, SettingsFile(SettingsFile::DefaultPath(), QString()),
                    QCoreApplication::applicationDirPath());
        form.show();
        // Lets the show and paint events run, so that grab sees a painted window.
        QApplication::processEvents();
        const bool painted = !form.grab().isNull();
        out << "Hauptdialog: " << (painted ? "gestartet" : "nicht gezeichnet") << '\n';
        if (!painted)
            return 1;
    }

    const QString helper = PictureDecoderProgram();
    out << "Hilfsprogramm: " << (helper.isEmpty() ? QStringLiteral("fehlt") : helper) << '\n';
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.wmf"));
    QFile probe(file);
    // A short write counts as failure just like a folder or file that cannot be made.
    if (!dir.isValid() || !probe.open(QIODevice::WriteOnly) ||
        probe.write(reinterpret_cast<const char*>(RedSquareWmf), sizeof RedSquareWmf) !=
            qint64(sizeof RedSquareWmf)) {
        out << "Metadatei: kein Platz für die Probedatei\n";
        return 1;
    }
    probe.close();
    Picture picture;
    QString error;
    // Loading alone is not enough: the image must be 16 by 16 with a red pixel at its centre.
    const bool decoded = LoadPicture(file, picture, error) && picture.image.size() == QSize(16, 16) &&
                         picture.image.pixelColor(8, 8) == QColor(Qt::red);
    out << "Metadatei: " << (decoded ? QStringLiteral("gelesen") : error) << '\n';
    // A missing helper fails the check even when the probe decoded.
    return decoded && !helper.isEmpty() ? 0 : 1;
}
