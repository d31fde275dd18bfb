/*
 * Supplies German for Qt's built-in texts: InstallGermanTranslations loads Qt's own German catalog
 * when it exists and puts GermanFallbackTranslator behind it, which answers from a fixed table of
 * context and source strings. Both translators are parented to the application, and the default
 * locale is switched to German for texts Qt takes from the locale rather than from translators.
 */
#include "app/widgets/GermanTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace {

// One table row: the Qt class context and the English source must both match exactly for the
// German text to be used.
struct Entry {
    const char* context;
    const char* source;
    const char* german;
};

// Qt's texts in the places the program shows them: the open dialog, the edit fields' and the help
// text's context menus, message boxes.
constexpr Entry Fallback[] = {
    {"QFileDialog", "Look in:", "Suchen in:"},
    {"QFileDialog", "File &name:", "Datei&name:"},
    {"QFileDialog", "Files of type:", "Dateityp:"},
    {"QFileDialog", "&Open", "Ö&ffnen"},
    {"QFileDialog", "Open", "Öffnen"},
    {"QFileDialog", "&Choose", "&Auswählen"},
    {"QFileDialog", "Back", "Zurück"},
    {"QFileDialog", "Go back", "Zurück"},
    {"QFileDialog", "Forward", "Vorwärts"},
    {"QFileDialog", "Go forward", "Vorwärts"},
    {"QFileDialog", "Parent Directory", "Übergeordneter Ordner"},
    {"QFileDialog", "Go to the parent directory", "Zum übergeordneten Ordner"},
    {"QFileDialog", "Create New Folder", "Neuen Ordner anlegen"},
    {"QFileDialog", "Create a New Folder", "Neuen Ordner anlegen"},
    {"QFileDialog", "List View", "Liste"},
    {"QFileDialog", "Change to list view mode", "Als Liste anzeigen"},
    {"QFileDialog", "Detail View", "Details"},
    {"QFileDialog", "Change to detail view mode", "Mit Details anzeigen"},
    {"QFileDialog", "Sidebar", "Seitenleiste"},
    {"QFileDialog", "List of places and bookmarks", "Orte und Lesezeichen"},
    {"QFileDialog", "Files", "Dateien"},
    {"QFileDialog", "Recent Places", "Zuletzt besucht"},
    {"QFileDialog", "New Folder", "Neuer Ordner"},
    {"QFileDialog", "&New Folder", "&Neuer Ordner"},
    {"QFileDialog", "&Rename", "&Umbenennen"},
    {"QFileDialog", "&Delete", "&Löschen"},
    {"QFileDialog", "Show &hidden files", "&Versteckte Dateien anzeigen"},
    {"QFileDialog", "Remove", "Entfernen"},
    // Followed by a column's name in the detail view's header menu.
    {"QFileDialog", "Show ", "Spalte anzeigen: "},
    {"QFileDialog", "All Files (*)", "Alle Dateien (*)"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nDie Datei wurde nicht gefunden.\nBitte prüfen Sie den Dateinamen."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDer Ordner wurde nicht gefunden.\nBitte prüfen Sie den Ordnernamen."},
    {"QFileSystemModel", "Name", "Name"},
    {"QFileSystemModel", "Size", "Größe"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Date Modified", "Geändert"},
    {"QFileSystemModel", "Computer", "Computer"},
    {"QFileSystemModel", "My Computer", "Arbeitsplatz"},
    {"QAbstractFileIconProvider", "Folder", "Ordner"},
    {"QAbstractFileIconProvider", "File", "Datei"},
    {"QAbstractFileIconProvider", "Drive", "Laufwerk"},
    {"QAbstractFileIconProvider", "Unknown", "Unbekannt"},
    {"QLineEdit", "&Undo", "&Rückgängig"},
    {"QLineEdit", "&Redo", "&Wiederholen"},
    {"QLineEdit", "Cu&t", "&Ausschneiden"},
    {"QLineEdit", "&Copy", "&Kopieren"},
    {"QLineEdit", "&Paste", "&Einfügen"},
    {"QLineEdit", "Delete", "Löschen"},
    {"QLineEdit", "Select All", "Alles markieren"},
    {"QWidgetTextControl", "&Copy", "&Kopieren"},
    {"QWidgetTextControl", "Copy &Link Location", "&Linkadresse kopieren"},
    {"QWidgetTextControl", "Select All", "Alles markieren"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Open", "Öffnen"},
    {"QPlatformTheme", "Cancel", "Abbrechen"},
    {"QPlatformTheme", "Close", "Schließen"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nein"},
    {"QPlatformTheme", "Help", "Hilfe"},
    {"QMessageBox", "Show Details...", "Details einblenden …"},
    {"QMessageBox", "Hide Details...", "Details ausblenden …"},
};

} // namespace

// Looks the pair up by a linear strcmp over the table; disambiguation and plural count are
// ignored. An empty result means no translation, so Qt asks the next translator or keeps the
// source text.
QString GermanFallbackTranslator::translate(const char* context, const char* sourceText, const char*,
                                            int) const {
    // A null context or source cannot be compared with strcmp, so it gets no translation.
    if (!context || !sourceText)
        return {};
    for (const Entry& entry : Fallback)
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0)
            return QString::fromUtf8(entry.german);
    return {};
}

bool InstallGermanTranslations(QCoreApplication& app) {
    // Translators installed later are asked first: Qt's own before the fallback.
    app.installTranslator(new GermanFallbackTranslator(&app));
    // Both translators have the application as parent, which deletes them with it.
    auto* qt = new QTranslator(&app);
    // By language name, not by the user's locale.
    const bool loaded =
        qt->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Loading fails when no qtbase_de catalog is found in Qt's translation folder; the unused
    // translator is then deleted and only the fallback table answers.
    if (loaded)
        app.installTranslator(qt);
    else
        delete qt;
    // File type names (from the desktop's MIME database) follow the default locale's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The result tells only whether Qt's own catalog was loaded; the fallback is installed either
    // way.
    return loaded;
}
