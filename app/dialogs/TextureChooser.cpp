// The texture chooser: the list of texture pairs and loading a user picture under either preview.
#include "app/dialogs/KAMain.h"
#include "app/pictures/PictureLoader.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/Prompter.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Qt separates patterns by blanks where the stored filter text used semicolons.
const QString TextureFilter =
    QStringLiteral("Alle Dateien (*.gif *.dib *.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;"
                   "CompuServe GIF Image (*.gif);;"
                   "Device Independent Bitmap (*.dib);;"
                   "JPEG Bilddatei (*.jpg);;"
                   "JPEG Bilddatei (*.jpeg);;"
                   "Bitmaps (*.bmp);;"
                   "Symbole (*.ico);;"
                   "Erweiterte Metadateien (*.emf);;"
                   "Metadateien (*.wmf)");

} // namespace

// Every change of the list runs PutBuiltInTextures first; the two load buttons are enabled only
// while the list stands on UserTextureEntry and disabled for every other entry.
void TForm1::ComboBox2Change() {
    PutBuiltInTextures();
    const bool user = ListItemIndex(ComboBox2) == UserTextureEntry;
    Button1->setEnabled(user);
    Button2->setEnabled(user);
}

void TForm1::Button1Click() {
    LoadTexture(QStringLiteral("Textur für weiße Felder laden"), WhiteSquaresPath, iw);
}

void TForm1::Button2Click() {
    LoadTexture(QStringLiteral("Textur für schwarze Felder laden"), BlackSquaresPath, isc);
}

// A cancelled file dialog returns before anything changes. Once a file is chosen its name stays in
// path even if loading fails. LoadPicture assigns the holder only on success, so on failure the
// preview keeps its old picture and the message is shown. Changed() runs in both cases.
void TForm1::LoadTexture(const QString& title, QString& path, PictureBox* preview) {
    FileDialogRequest request;
    request.title = title;
    request.filter = TextureFilter;
    const std::optional<QString> chosen = m_prompter.OpenFile(this, request);
    if (!chosen)
        return;
    path = *chosen;
    QString error;
    if (!LoadPicture(path, preview->Holder(), error))
        m_prompter.Error(this, error);
    preview->Changed();
}
