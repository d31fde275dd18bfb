// OK: validate the user files, ask, save, close.
#include "app/dialogs/KAMain.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

int TForm1::ListItemIndex(const QComboBox* list) {
    // Typing into the list's edit field leaves no entry selected unless the text names one exactly.
    const int index = list->currentIndex();
    return index >= 0 && list->currentText() == list->itemText(index) ? index : -1;
}

Settings TForm1::CurrentSettings() const {
    Settings s;
    s.Power = StoredChoiceOf(RadioGroup4->ItemIndex());
    s.Depth = StoredChoiceOf(RadioGroup5->ItemIndex());
    s.Mode = StoredChoiceOf(RadioGroup6->ItemIndex());
    s.Duration = UpDown1->Position();
    s.Anims = StoredChoiceOf(RadioGroup1->ItemIndex());
    s.Sounds = StoredChoiceOf(RadioGroup2->ItemIndex());
    s.Pause = StoredChoiceOf(RadioGroup3->ItemIndex());
    s.Pos = StoredChoiceOf(RadioGroup7->ItemIndex());
    s.Set = StoredChoiceOf(ListItemIndex(ComboBox1));
    s.Texture = StoredChoiceOf(ListItemIndex(ComboBox2));
    s.White = Edit2->text();
    s.Black = Edit1->text();
    s.PathKonfigurationsassistent = fe2->FileName();
    s.PathEditor = fe3->FileName();
    s.PathSetEditor = fe4->FileName();
    s.PathZugwerk = fe5->FileName();
    s.PathImageBrowser = fe6->FileName();
    s.TrayZugwerk = CheckBox1->isChecked();
    s.TrayEditor = CheckBox2->isChecked();
    s.TraySetEditor = CheckBox3->isChecked();
    s.TrayImageBrowser = CheckBox4->isChecked();
    s.TrayKonfigurationsassistent = CheckBox5->isChecked();
    s.RunTray = CheckBox6->isChecked();
    s.Figures = FiguresPath;
    s.Whitesquares = WhiteSquaresPath;
    s.Blacksquares = BlackSquaresPath;
    return s;
}

void TForm1::BitBtn1Click() {
    // OK saves what the pages show: they must be there.
    CompleteCreation();
    // A second OK while the confirmation or an error box is open must not save twice.
    if (m_saving)
        return;
    m_saving = true;
    const auto reset = qScopeGuard([this] { m_saving = false; });

    // Steps 1-3. The user's piece set and textures must load. Both checks run, so two error boxes can follow
    // each other.
    bool valid = true;
    if (ListItemIndex(ComboBox1) == UserSetEntry) {
        if (FiguresPath.isEmpty()) {
            Fail(QStringLiteral("Ungültiger Figurensatz"));
            valid = false;
        } else if (!TryLoad(FiguresPath, itest)) {
            Fail(QStringLiteral("Fehler beim Versuch, den Figurensatz zu laden."));
            valid = false;
        }
    }
    if (ListItemIndex(ComboBox2) == UserTextureEntry) {
        if (BlackSquaresPath.isEmpty() || WhiteSquaresPath.isEmpty()) {
            Fail(QStringLiteral("Ungültige Textur-Auswahl"));
            valid = false;
        } else if (!TryLoad(BlackSquaresPath, itest) || !TryLoad(WhiteSquaresPath, itest)) {
            Fail(QStringLiteral("Fehler beim Versuch, die Textur zu laden."));
            valid = false;
        }
    }
    // Step 4. Any failed check keeps the dialog open.
    if (!valid)
        return;
    // Step 5. The user confirms.
    if (!m_prompter.Confirm(this, QStringLiteral("Sollen die Änderungen jetzt gesichert werden?")))
        return;
    // Step 6. Save and close. A failed write is shown without a beep and keeps the dialog open with every
    // change.
    try {
        m_settingsFile.Save(CurrentSettings());
    } catch (const IniWriteError& error) {
        m_prompter.Error(this, error.Message());
        return;
    }
    close();
}
