// The board's catalogues (built from board/i18n/*.ts, embedded as resources) and their loading.
#include "board/BoardTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

// At global scope: the resource's initialiser is a global function, and a static library's resources
// are only linked in when referenced.
static void InitCatalogueResource() {
    Q_INIT_RESOURCE(zugwerk_board_i18n);
}

namespace Zugwerk {

QString CatalogueLanguage(const QLocale& locale) {
    const bool german = locale.language() == QLocale::German || locale.language() == QLocale::C;
    return german ? QStringLiteral("de") : QStringLiteral("en");
}

void LoadBoardTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    InitCatalogueResource();
    static QPointer<QTranslator> translator;
    static QString loaded;
    const QString file = QStringLiteral(":/de.zugwerk.board/i18n/zugwerk_board_%1.qm").arg(CatalogueLanguage(QLocale()));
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
