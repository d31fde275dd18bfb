// Qt's own texts in German: file dialogs, edit-field context menus, message-box buttons. The whole
// interface is German, so this holds whatever the user's locale says.
#pragma once

#include <QTranslator>

class QCoreApplication;

// The program's own German for the texts of Qt that its dialogs show; consulted after Qt's own
// translations, so it speaks only where those have no text (or are not installed).
class GermanFallbackTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs Qt's German translations (qtbase_de from Qt's translations folder) on top of the fallback
// above and makes German the default language of Qt's texts (file types, for example). Dates and
// sizes keep the user's formats. Returns false when Qt's translations could not be loaded; the
// fallback is installed either way.
bool InstallGermanTranslations(QCoreApplication& app);
