// "Schachbrett testen": a fresh test dialog each time, so the board starts from its stored settings.
#include "app/dialogs/KAMain.h"
#include "app/dialogs/KA_Test.h"

#include <memory>

void TForm1::Button4Click() {
    // No parent: the dialog belongs to the application; exec() blocks the main dialog meanwhile.
    const auto dialog = std::make_unique<TForm2>(*this);
    dialog->exec();
}
