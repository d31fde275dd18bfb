// The board's own texts (accessible names, spoken reports) in the user's language.
#pragma once

class QLocale;
class QString;

namespace Zugwerk {

// "de" or "en": the catalogue the library's texts take for a locale. German for a German locale and
// for the C locale (no language chosen: the texts stay as written, in German, as Qt shows a program's
// source texts there); English for any other language.
QString CatalogueLanguage(const QLocale& locale);

// Installs the board's catalogue for QLocale() into the application, or swaps it when the default
// locale has changed since; a host that sets its default locale before building a board gets that
// language. Called at each board's construction, on the GUI thread.
void LoadBoardTranslations();

} // namespace Zugwerk
