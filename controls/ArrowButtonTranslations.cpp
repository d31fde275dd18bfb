// The arrow button's catalogues (built from controls/i18n/*.ts, embedded as resources) and their loading.
#include "controls/ArrowButtonTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

// At global scope: the resource's initialiser is a global function, and a static library's resources
// are only linked in when referenced.
static void InitCatalogueResource() {
    Q_INIT_RESOURCE(zugwerk_controls_i18n);
}

namespace Zugwerk {

QString ArrowButtonCatalogueLanguage(const QLocale& locale) {
    const bool german = locale.language() == QLocale::German || locale.language() == QLocale::C;
    return german ? QStringLiteral("de") : QStringLiteral("en");
}

void LoadArrowButtonTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    InitCatalogueResource();
    static QPointer<QTranslator> translator;
    static QString loaded;
    const QString file =
        QStringLiteral(":/de.zugwerk.controls/i18n/zugwerk_controls_%1.qm").arg(ArrowButtonCatalogueLanguage(QLocale()));
    if (translator && file == loaded)
        return;
    if (translator)
        app->removeTranslator(translator);
    else
        translator = new QTranslator(app);
    loaded.clear();
    if (translator->load(file) && app->installTranslator(translator))
        loaded = file;
}

} // namespace Zugwerk
