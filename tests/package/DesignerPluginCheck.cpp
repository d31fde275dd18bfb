// Loads the installed Designer plugin as Designer does and checks what it offers: both controls in the
// group "Zugwerk" with icons and headers, and a dropped board in the start position at its new size.
// An optional second argument "en" runs it in an English locale, where the tool tips are English.
// Exit status 0 when all holds; each fault is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <cstdio>
#include <memory>

namespace {

// Whether a board the factory makes lets its built-in engine play White, within `ms` milliseconds.
bool BoardPlays(QDesignerCustomWidgetInterface* description, int ms) {
    if (!description)
        return false;
    QWidget window;
    window.resize(400, 400);
    QWidget* board = description->createWidget(&window);
    const QString start = board->property("Position").toString();
    board->setProperty("ComputerPlaysWhite", true);
    window.show();
    return QTest::qWaitFor([&] { return board->property("Position").toString() != start; }, ms);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int faults = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "%s\n", what);
            ++faults;
        }
    };
    if (argc < 2)
        return 2;
    const bool english = argc > 2 && qstrcmp(argv[2], "en") == 0;
    if (english)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    if (!collection) {
        std::fprintf(stderr, "not a widget collection: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    QStringList names;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        names << widget->name();
        check(widget->group() == "Zugwerk", "group");
        check(!widget->icon().isNull(), "icon");
        check(widget->includeFile().startsWith("zugwerk/"), "header");
        check(widget->domXml().contains(widget->name()), "dom xml");
        const QString tip = widget->toolTip();
        check(widget->whatsThis() == tip, "what's this as the tool tip");
        if (widget->name() == "TChessBrd")
            check(tip ==
                      (english
                           ? QStringLiteral(
                                 "Chessboard with the rules of chess, mouse dragging and a built-in engine")
                           : QStringLiteral(
                                 "Schachbrett mit Zugregeln, Ziehen mit der Maus und eingebauter Engine")),
                  "the board's tool tip in the locale's language");
        else
            check(tip ==
                      (english
                           ? QStringLiteral(
                                 "Arrow button: a coloured triangle pointing in one of four directions")
                           : QStringLiteral("Pfeilknopf: ein farbiges Dreieck in eine von vier Richtungen")),
                  "the arrow button's tool tip in the locale's language");
        QWidget parent;
        std::unique_ptr<QWidget> made(widget->createWidget(&parent));
        check(made && made->metaObject()->className() == widget->name(), "created class");
        if (made && widget->name() == "TChessBrd") {
            check(made->property("Position").toString() ==
                      "rnbqkbnrpppppppp" + QString(32, ' ') + "PPPPPPPPRNBQKBNR",
                  "start position");
            check(made->size() == QSize(368, 368), "board size");
            check(widget->domXml().contains("<width>368</width>"), "dropped board's size");
            check(widget->domXml().contains("name=\"Position\" notr=\"true\""), "position not translated");
        }
    }
    check(names == QStringList{"TChessBrd", "TArrowButton"}, "widget names");
    // QUiLoader makes custom widgets through the same factory without calling initialize(): such a board
    // plays; inside Designer, which calls initialize() first, a board plays no engine.
    QDesignerCustomWidgetInterface* boardWidget = collection->customWidgets().value(0);
    check(BoardPlays(boardWidget, 10000), "a board made as QUiLoader makes it plays its engine");
    boardWidget->initialize(nullptr);
    check(!BoardPlays(boardWidget, 1500), "a board made inside Designer plays no engine");
    std::printf("%s\n", qPrintable(names.join(' ')));
    return faults == 0 ? 0 : 1;
}
