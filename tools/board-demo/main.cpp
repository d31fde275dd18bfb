// board-demo: one board and a few controls, for looking at the board control.
#include "board/ChessBrd_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace Zugwerk;

namespace {

QImage LoadOrWarn(const QString& file) {
    if (file.isEmpty())
        return {};
    QImage image(file);
    if (image.isNull())
        std::fprintf(stderr, "board-demo: cannot read %s\n", qPrintable(file));
    return image;
}

// "e2e4" -> the two squares, or false.
bool ParseMove(const QString& text, Square& from, Square& to) {
    const std::string t = text.trimmed().toLower().toStdString();
    if (t.size() != 4)
        return false;
    from = SquareNamed(t);
    to = SquareNamed(t.substr(2));
    return from != Square::None && to != Square::None;
}

QString Name(Square sq) {
    return QString::fromStdString(SquareName(sq));
}

// Keeps the board's holder the board's size, so that a board resized by its corner stays in view.
class FollowSize : public QObject {
public:
    explicit FollowSize(QWidget* holder) : QObject(holder), m_holder(holder) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_holder->setFixedSize(static_cast<QWidget*>(watched)->size());
        return false;
    }

private:
    QWidget* m_holder;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Shows one chess board. Drag pieces with the mouse or type moves such as e2e4\n"
        "and press Enter; drag the bottom-right corner to resize the board. With the board\n"
        "focused (Tab or a click), the arrow keys move a cursor, Space or Enter picks a piece\n"
        "up and puts it down, and a move typed on the board (e2e4, e7e8n) is made with Enter.");
    parser.addHelpOption();
    const QCommandLineOption light("light", "Texture of the light squares.", "file");
    const QCommandLineOption dark("dark", "Texture of the dark squares.", "file");
    const QCommandLineOption border("border", "Picture tiled over the frame.", "file");
    const QCommandLineOption set("set", "Piece-set picture (6 x 4 cells, width:height 3:2).", "file");
    const QCommandLineOption size("size", "Width and height of the board in pixels.", "pixels", "416");
    const QCommandLineOption shot("screenshot", "Save a picture of the window and quit.", "file.png");
    const QCommandLineOption top("white-on-top", "Start with White at the top.");
    const QCommandLineOption grid("lines", "Start with grid lines.");
    const QCommandLineOption sides("coords", "Border sides with coordinates, any of W N E S.", "sides", "WS");
    const QCommandLineOption moves("moves", "Moves to make first, e.g. \"e2e4 e7e5\".", "list");
    const QCommandLineOption computer("computer", "Side the built-in engine plays: white, black or both.",
                                      "side");
    const QCommandLineOption depthOption("depth", "Search depth of the built-in engine (1..8).", "n", "1");
    const QCommandLineOption hints("hints", "Start with the last move tinted and dots on legal targets.");
    const QCommandLineOption scaled("scale-pieces", "Start with pieces, coordinates and marks scaled.");
    parser.addOptions({light, dark, border, set, size, shot, top, grid, sides, moves, computer, depthOption,
                       hints, scaled});
    parser.process(app);

    QWidget window;
    window.setWindowTitle("Board demo");
    auto* row = new QHBoxLayout(&window);
    auto* holder = new QWidget;
    // A size that is missing, not a number or not positive falls back to 416; for example "--size
    // abc" reads as 0 and gives a 416 by 416 board.
    const int side = parser.value(size).toInt() > 0 ? parser.value(size).toInt() : 416;
    holder->setFixedSize(side, side);
    // The board is a child of the holder and sits in no layout, so the holder's fixed size decides
    // the space the row gives it; FollowSize keeps that size matched to the board.
    auto* board = new TChessBrd(holder);
    board->resize(side, side);
    // The filter is parented to the holder, so it is deleted with the holder; it has to be
    // installed on a widget because it casts the watched object to QWidget.
    board->installEventFilter(new FollowSize(holder));
    board->SetResizable(true);
    board->BeginLoading(); // settings first, one paint afterwards
    // An absent option yields an empty file name, so LoadOrWarn returns a null image without a
    // warning; an unreadable file also gives a null image, but with a warning.
    board->SetSquareLight(LoadOrWarn(parser.value(light)));
    board->SetSquareDark(LoadOrWarn(parser.value(dark)));
    board->SetBorderBitmap(LoadOrWarn(parser.value(border)));
    // The picture is handed to the board whether or not it passes IsValidPieceSet; the check only
    // decides whether a warning is printed, and an unreadable file has already been reported by
    // LoadOrWarn.
    if (parser.isSet(set)) {
        const QImage picture = LoadOrWarn(parser.value(set));
        if (!picture.isNull() && !TChessBrdPrivate::IsValidPieceSet(picture))
            std::fprintf(stderr, "board-demo: %s is not a piece set; showing the built-in one\n",
                         qPrintable(parser.value(set)));
        board->SetCustomPieceSet(picture);
    }
    CoordSet coordSides;
    // Letters are matched anywhere and in any case, and others are ignored, so "sw", "S,W" and the
    // default "WS" each give West and South, while "" or "x" gives an empty set.
    const QString sideLetters = parser.value(sides).toUpper();
    const std::pair<QChar, DisplayCoords> sideNames[] = {{'W', DisplayCoords::West},
                                                         {'N', DisplayCoords::North},
                                                         {'E', DisplayCoords::East},
                                                         {'S', DisplayCoords::South}};
    for (auto [letter, side] : sideNames)
        if (sideLetters.contains(letter))
            coordSides.Include(side);
    board->SetDisplayCoords(coordSides);
    board->SetWhiteOnTop(parser.isSet(top));
    board->SetBoardLines(parser.isSet(grid));
    board->SetScalePieces(parser.isSet(scaled));
    // Animation is off while the command-line moves are replayed and is turned back on afterwards;
    // a bad word in the list is reported and skipped, and the moves after it are still tried.
    board->SetAnimateMoves(false);
    for (const QString& m : parser.value(moves).split(' ', Qt::SkipEmptyParts)) {
        Square from, to;
        if (!ParseMove(m, from, to) || !board->PerformMove(from, to))
            std::fprintf(stderr, "board-demo: %s is not a legal move here\n", qPrintable(m));
    }
    board->SetAnimateMoves(true);
    board->EndLoading();
    row->addWidget(holder, 0, Qt::AlignTop);

    auto* panel = new QVBoxLayout;
    row->addLayout(panel);
    auto* turned = new QCheckBox("White on top");
    turned->setChecked(board->WhiteOnTop());
    auto* coords = new QCheckBox("Coordinates");
    coords->setChecked(!board->DisplayCoords().IsEmpty());
    auto* lines = new QCheckBox("Grid lines");
    lines->setChecked(board->BoardLines());
    auto* resizable = new QCheckBox("Resizable by the corner");
    resizable->setChecked(board->Resizable());
    auto* animate = new QCheckBox("Animate moves");
    // Checked to match the SetAnimateMoves(true) made just before EndLoading, rather than read
    // back from the board.
    animate->setChecked(true);
    auto* lastMove = new QCheckBox("Highlight last move");
    auto* targets = new QCheckBox("Show legal targets");
    auto* scalePieces = new QCheckBox("Scale pieces with the squares");
    scalePieces->setChecked(board->ScalePieces());
    auto* keyboard = new QCheckBox("Keyboard play");
    keyboard->setChecked(board->KeyboardPlay());
    // These boxes are checked before any connect, so their toggled signals reach nothing; that is
    // why the two board setters below are called directly with the same flag.
    lastMove->setChecked(parser.isSet(hints));
    targets->setChecked(parser.isSet(hints));
    board->SetHighlightLastMove(parser.isSet(hints));
    board->SetShowLegalTargets(parser.isSet(hints));
    auto* moveEdit = new QLineEdit;
    moveEdit->setPlaceholderText("move, e.g. e2e4");
    auto* newGame = new QPushButton("New game");
    // Playing against the built-in engine.
    auto* computerWhite = new QCheckBox("Computer plays White");
    auto* computerBlack = new QCheckBox("Computer plays Black");
    auto* depthRow = new QHBoxLayout;
    auto* depth = new QSpinBox;
    depth->setRange(1, 8);
    // The option's default is "1"; whatever depth the board keeps is read back into the spin box,
    // which holds it within 1..8, and the valueChanged connection is made only later, so this
    // setValue does not write back to the board.
    board->SetSearchDepth(parser.value(depthOption).toInt());
    depth->setValue(board->SearchDepth());
    depth->setToolTip(
        "Search depth of the built-in engine in half-moves (1..8); deeper is stronger and slower.");
    depthRow->addWidget(new QLabel("Search depth"));
    depthRow->addWidget(depth);
    auto* thinking = new QLabel;
    // What a screen reader hears after each move.
    auto* spoken = new QLabel;
    spoken->setWordWrap(true);
    // Set directly once here; after that, status is rewritten through note below and by the
    // new-game button.
    auto* status = new QLabel(board->WhiteToMove() ? "White to move" : "Black to move");
    status->setWordWrap(true);
    status->setMinimumWidth(180);
    for (QWidget* w :
         std::initializer_list<QWidget*>{turned, coords, lines, resizable, scalePieces, animate, lastMove,
                                         targets, keyboard, computerWhite, computerBlack})
        panel->addWidget(w);
    panel->addLayout(depthRow);
    for (QWidget* w : std::initializer_list<QWidget*>{thinking, moveEdit, newGame, status, spoken})
        panel->addWidget(w);
    panel->addStretch();

    QObject::connect(turned, &QCheckBox::toggled, [=](bool on) { board->SetWhiteOnTop(on); });
    // Turning coordinates back on restores the sides given on the command line, or West and South
    // when those sides were empty (for example "--coords x").
    QObject::connect(coords, &QCheckBox::toggled, [=](bool on) {
        board->SetDisplayCoords(
            on ? (coordSides.IsEmpty() ? CoordSet{DisplayCoords::West, DisplayCoords::South} : coordSides)
               : CoordSet{});
    });
    QObject::connect(lines, &QCheckBox::toggled, [=](bool on) { board->SetBoardLines(on); });
    QObject::connect(resizable, &QCheckBox::toggled, [=](bool on) { board->SetResizable(on); });
    QObject::connect(scalePieces, &QCheckBox::toggled, [=](bool on) { board->SetScalePieces(on); });
    QObject::connect(lastMove, &QCheckBox::toggled, [=](bool on) { board->SetHighlightLastMove(on); });
    QObject::connect(targets, &QCheckBox::toggled, [=](bool on) { board->SetShowLegalTargets(on); });
    // Focus moves to the board when keyboard play is switched on, so the arrow keys reach it
    // without a click or Tab first.
    QObject::connect(keyboard, &QCheckBox::toggled, [=](bool on) {
        board->SetKeyboardPlay(on);
        if (on)
            board->setFocus(Qt::TabFocusReason);
    });
    QObject::connect(animate, &QCheckBox::toggled, [=](bool on) {
        board->SetAnimateMoves(on);
        board->SetAnimationDelay(on ? 2 : 0);
    });
    // Matches the animate box, which starts checked; toggling it switches between delay 2 and 0.
    board->SetAnimationDelay(2);
    QObject::connect(computerWhite, &QCheckBox::toggled, [=](bool on) { board->SetComputerPlaysWhite(on); });
    QObject::connect(computerBlack, &QCheckBox::toggled, [=](bool on) { board->SetComputerPlaysBlack(on); });
    QObject::connect(depth, &QSpinBox::valueChanged, [=](int value) { board->SetSearchDepth(value); });
    // A new game parks the engine; writing the computer's sides again lets it play the new game.
    QObject::connect(newGame, &QPushButton::clicked, [=] {
        board->NewGame();
        // The status line is written here directly rather than through note.
        board->Paint();
        status->setText("White to move");
        // Only White's setting is written again, using its own current value.
        board->SetComputerPlaysWhite(board->ComputerPlaysWhite());
    });
    // Parented to the window, so it stops and is deleted together with it.
    auto* thinkingTimer = new QTimer(&window);
    // Polled every 100 ms instead of driven by board events: the thinking line and the last
    // announcement are read from the board and its private part on each tick, and an empty
    // announcement clears the label.
    QObject::connect(thinkingTimer, &QTimer::timeout, [=] {
        thinking->setText(board->Thinking() ? "The computer is thinking ..." : "");
        spoken->setText(TChessBrdPrivate::get(board)->Announcement().isEmpty()
                            ? QString()
                            : "Spoken: " + TChessBrdPrivate::get(board)->Announcement());
    });
    thinkingTimer->start(100);

    // The board's events, shown as they come.
    const auto note = [=](const QString& text) {
        status->setText(text + "\n" + (board->WhiteToMove() ? "White" : "Black") + " to move");
    };
    // Each handler ignores the board pointer and turns its event into a status line; a legal move
    // joins the two square names with a hyphen.
    board->OnLegalMove = [=](TChessBrd*, Square f, Square t) { note(Name(f) + "-" + Name(t)); };
    board->OnCheck = [=](TChessBrd*, Square, Square) { note("Check"); };
    board->OnMate = [=](TChessBrd*, Square, Square) { note("Checkmate"); };
    board->OnStaleMate = [=](TChessBrd*, Square, Square) { note("Stalemate"); };
    board->OnNoMatingMaterial = [=](TChessBrd*) { note("No mating material"); };
    board->OnThreefoldPosition = [=](TChessBrd*) { note("Threefold repetition"); };
    board->OnDraw = [=](TChessBrd*) { note("Draw"); };
    board->OnIllegalMove = [=](TChessBrd*, Square sq) { note("Put back on " + Name(sq)); };
    QObject::connect(moveEdit, &QLineEdit::returnPressed, [=] {
        Square from, to;
        // As a drop would: the engine stops, the move is made, the engine answers.
        if (!ParseMove(moveEdit->text(), from, to) || !board->MovePiece(from, to))
            note("Not a legal move: " + moveEdit->text());
        // The field is cleared whether the move was made or refused.
        moveEdit->clear();
    });

    // Matched case-insensitively; any value other than white, black or both, including none,
    // leaves both boxes unchecked.
    const QString computerSide = parser.value(computer).toLower();
    // Unlike the hints boxes, these are checked after their connections exist, so the toggled
    // signal carries the choice on to the board.
    computerWhite->setChecked(computerSide == "white" || computerSide == "both");
    computerBlack->setChecked(computerSide == "black" || computerSide == "both");
    window.show();
    if (parser.isSet(shot)) {
        // The 300 ms delay lets the shown window paint before it is grabbed; the reference
        // captures stay valid because window, parser and app outlive app.exec, and quit makes exec
        // return so main ends.
        QTimer::singleShot(300, [&] {
            window.grab().save(parser.value(shot));
            app.quit();
        });
    }
    return app.exec();
}
