// TForm1's start-up: the settings file into the controls, with the fallbacks for user files that are
// missing or do not load.
#include "app/dialogs/KAMain.h"
#include "app/pictures/BuiltInPictures.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace {

QString WithSeparator(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

bool TForm1::StartsWithoutErrors() {
    // Read as FormCreate reads it, and kept for it: the file is read once, and the check and the start-up
    // see the same contents.
    m_settingsRead = SettingsFile(m_settingsFile.Path(), WithSeparator(ProgramFolder)).Load();
    return m_settingsRead->Set != Choices::UserSet && m_settingsRead->Texture != Choices::UserTexture;
}

void TForm1::FormCreate() {
    // Step 1. The help that BitBtn3 shows.
    m_helpSource = QStringLiteral("qrc:/help/hilfe.html");
    // Step 2. No user textures until the file names some.
    BlackSquaresPath.clear();
    WhiteSquaresPath.clear();
    // Step 3. The program folder ends in a separator; the default paths are made from it.
    ProgramFolder = WithSeparator(ProgramFolder);
    m_settingsFile = SettingsFile(m_settingsFile.Path(), ProgramFolder);
    // Step 4. The dialog opens on its first page.
    PageControl1->setCurrentWidget(TabSheet1);
    // Step 5. The file is read once, here or by the creation's check just before; Load gives every key
    // with its default.
    const Settings s = m_settingsRead ? *std::exchange(m_settingsRead, std::nullopt) : m_settingsFile.Load();
    // Step 6. The tray switches.
    CheckBox1->setChecked(s.TrayZugwerk);
    CheckBox2->setChecked(s.TrayEditor);
    CheckBox3->setChecked(s.TraySetEditor);
    CheckBox4->setChecked(s.TrayImageBrowser);
    CheckBox5->setChecked(s.TrayKonfigurationsassistent);
    CheckBox6->setChecked(s.RunTray);
    // Step 7. The length of a blitz game.
    UpDown1->SetPosition(s.Duration);
    // Step 8. The piece set as stored.
    int set = s.Set;
    // Step 9. The user's piece set must load, else the first built-in set takes its place.
    if (set == Choices::UserSet) {
        FiguresPath = s.Figures;
        if (FiguresPath.isEmpty()) {
            Fail(QStringLiteral("Setauswahl ungültig"));
            set = 1;
        } else if (!TryLoad(FiguresPath, ibuf)) {
            Fail(QStringLiteral("Fehler beim Laden der Figurensätze. Bitte überprüfen Sie die Pfadangaben."));
            set = 1;
        }
    }
    // Steps 10-11. The players' names.
    Edit1->setText(s.Black);
    Edit2->setText(s.White);
    // Step 12. The texture as stored; the user's pair must load, else the first built-in pair.
    int texture = s.Texture;
    if (texture == Choices::UserTexture) {
        BlackSquaresPath = s.Blacksquares;
        WhiteSquaresPath = s.Whitesquares;
        if (BlackSquaresPath.isEmpty() || WhiteSquaresPath.isEmpty()) {
            Fail(QStringLiteral("Texturauswahl ungültig"));
            texture = 1;
        } else {
            const bool loaded =
                TryLoad(WhiteSquaresPath, iw->Holder()) && TryLoad(BlackSquaresPath, isc->Holder());
            iw->Changed();
            isc->Changed();
            if (!loaded) {
                Fail(QStringLiteral(
                    "Fehler beim Laden der Texturbitmap. Bitte überprüfen Sie die Pfadangaben."));
                texture = 1;
            }
        }
    }
    // Step 13. The suite's program paths.
    fe2->SetFileName(s.PathKonfigurationsassistent);
    fe3->SetFileName(s.PathEditor);
    fe4->SetFileName(s.PathSetEditor);
    fe5->SetFileName(s.PathZugwerk);
    fe6->SetFileName(s.PathImageBrowser);
    // Step 14. The choices of the radio groups and the two lists.
    RadioGroup1->SetItemIndex(RadioIndexOf(s.Anims, Choices::Anims));
    RadioGroup2->SetItemIndex(RadioIndexOf(s.Sounds, Choices::Sounds));
    RadioGroup3->SetItemIndex(RadioIndexOf(s.Pause, Choices::Pause));
    RadioGroup4->SetItemIndex(RadioIndexOf(s.Power, Choices::Power));
    RadioGroup5->SetItemIndex(RadioIndexOf(s.Depth, Choices::Depth));
    RadioGroup6->SetItemIndex(RadioIndexOf(s.Mode, Choices::Mode));
    RadioGroup7->SetItemIndex(RadioIndexOf(s.Pos, Choices::Pos));
    ComboBox1->setCurrentIndex(ListIndexOf(set, Choices::Set));
    ComboBox2->setCurrentIndex(ListIndexOf(texture, Choices::Texture));
    // Step 15. The piece-set preview.
    PutBuiltInPieceSet();
    SelectImage();
    // Step 16. The texture previews.
    PutBuiltInTextures();
    // Step 17. Nothing is held open.
    // Step 18. The texture buttons only for user textures; "Laden" of the piece set stays disabled, only a
    // change of the list enables it.
    const bool userTextures = texture == Choices::UserTexture;
    Button1->setEnabled(userTextures);
    Button2->setEnabled(userTextures);
}

void TForm1::PutBuiltInPieceSet() {
    const int index = ListItemIndex(ComboBox1);
    const QString entry = index < 0 ? QString() : ComboBox1->itemText(index);
    for (int number = 1; number <= 5; ++number) {
        if (entry == QStringLiteral("Set %1").arg(number)) {
            ibuf = BuiltInPieceSet(number);
            return;
        }
    }
}

void TForm1::PutBuiltInTextures() {
    const int index = ListItemIndex(ComboBox2);
    const QString entry = index < 0 ? QString() : ComboBox2->itemText(index);
    if (!IsBuiltInTextures(entry))
        return;
    // Read when the previews are first shown or their pictures asked for: at start-up their page is hidden.
    iw->SetPictureLater([entry] { return BuiltInTexture(entry, true); });
    isc->SetPictureLater([entry] { return BuiltInTexture(entry, false); });
}
