// The arrow button's own texts (its accessible names) in the user's language.
#pragma once

class QLocale;
class QString;

namespace Zugwerk {

// "de" or "en", by the same rule as the board's: German for a German locale and for the C locale, English
// for any other language.
QString ArrowButtonCatalogueLanguage(const QLocale& locale);

// Installs the arrow button's catalogue for QLocale(), or swaps it when the default locale has changed
// since. Called at each button's construction, on the GUI thread.
void LoadArrowButtonTranslations();

} // namespace Zugwerk
