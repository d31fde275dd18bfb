#include "designer/ZugwerkDesignerPlugin.h"

#include "board/ChessBrd.h"
#include "controls/arrowbtn.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>

// At global scope: the resource's initialiser is a global function.
static void InitCatalogueResource() {
    Q_INIT_RESOURCE(zugwerk_designer_i18n);
}

namespace {

// The plugin's tool tips in Designer's language, by the libraries' rule: German for a German locale and
// for the C locale, English for any other.
void LoadPluginTranslations(QObject* owner) {
    InitCatalogueResource();
    const QLocale::Language language = QLocale().language();
    const bool german = language == QLocale::German || language == QLocale::C;
    auto* translator = new QTranslator(owner);
    if (translator->load(german ? QStringLiteral(":/de.zugwerk.designer/i18n/zugwerk_designer_de.qm")
                                : QStringLiteral(":/de.zugwerk.designer/i18n/zugwerk_designer_en.qm")))
        QCoreApplication::installTranslator(translator);
}

constexpr int IconSize = 24;

// A corner of a board: light and dark squares in the board's own colours, framed by its border.
QIcon BoardIcon() {
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    const int square = (IconSize - 4) / 4;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            p.fillRect(2 + column * square, 2 + row * square, square, square,
                       (row + column) % 2 == 0 ? QColor(192, 192, 192) : QColor(128, 128, 128));
    return QIcon(pixmap);
}

// The arrow button as it draws itself.
QIcon ArrowIcon() {
    TArrowButton button;
    button.resize(IconSize, IconSize);
    button.SetDirection(TArrowButton::arwRIGHT);
    return QIcon(button.grab());
}

} // namespace

ZugwerkWidgetDescription::ZugwerkWidgetDescription(Details details, QObject* parent)
    : QObject(parent), m_details(std::move(details)) {}

QString ZugwerkWidgetDescription::domXml() const {
    // The class, the object name and the size a new control has; every other property starts at the
    // value a new control has.
    // Strings that are data, not text for people (a position), are marked not to be translated, so uic
    // does not reset them in retranslateUi().
    QString notTranslated;
    for (const QString& name : m_details.untranslated)
        notTranslated += QStringLiteral("<stringproperty"
                                        "specification name=\"%1\" notr=\"true\" "
                                        "type=\"singleline\"/>")
                             .arg(name);
    return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
                          "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>%3</width>"
                          "<height>%4</height></rect></property></widget>"
                          "<customwidgets><customwidget><class>%1</class><property"
                          "specifications>%5"
                          "</property"
                          "specifications></customwidget></customwidgets></ui>")
        .arg(m_details.className, m_details.className.mid(1) + QLatin1Char('1'))
        .arg(m_details.size.width())
        .arg(m_details.size.height())
        .arg(notTranslated);
}

ZugwerkDesignerPlugin::ZugwerkDesignerPlugin(QObject* parent) : QObject(parent) {
    LoadPluginTranslations(this);
    m_widgets.append(new ZugwerkWidgetDescription(
        {QStringLiteral("TChessBrd"),
         QStringLiteral("zugwerk/board/ChessBrd.h"),
         QCoreApplication::translate("ZugwerkDesignerPlugin",
                                     "Schachbrett mit Zugregeln, Ziehen mit der Maus und eingebauter Engine"),
         BoardIcon(),
         [](QWidget* parent, bool designing) {
             // A board on a form being designed plays no engine; one a program loads plays.
             auto* board = new TChessBrd(parent);
             if (designing)
                 board->SetEngineLink(nullptr);
             return board;
         },
         QSize(368, 368),
         {QStringLiteral("Position")}},
        this));
    m_widgets.append(new ZugwerkWidgetDescription(
        {QStringLiteral("TArrowButton"),
         QStringLiteral("zugwerk/controls/arrowbtn.h"),
         QCoreApplication::translate("ZugwerkDesignerPlugin",
                                     "Pfeilknopf: ein farbiges Dreieck in eine von vier Richtungen"),
         ArrowIcon(),
         [](QWidget* parent, bool) { return new TArrowButton(parent); },
         QSize(33, 33),
         {}},
        this));
}
