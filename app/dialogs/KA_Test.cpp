/*
 * Opens a test board that shows the main dialog's current piece set and square textures. The
 * constructor runs three steps in a fixed order. BuildWindow creates the caption bar, the board
 * from the generated form, and the black button panel. ShowHintsAndTurn needs that panel and
 * board, and adds a label that names the side to move after each legal move. FormCreate then
 * copies the main dialog's pictures into the board. The dialog has no title-bar buttons; it closes
 * only through "Schließen".
 */
#include "app/dialogs/KA_Test.h"

#include "app/dialogs/KAMain.h"
#include "app/widgets/CaptionBar.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/WindowFrame.h"
#include "board/BoardWording.h"
#include "board/ChessBrd.h"
#include "ui_KA_Test.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

using namespace Zugwerk;

namespace {

// Same frame width as the main dialog, so the caption bar and client area sit 2 pixels inside the
// painted raised frame.
constexpr int Frame = 2; // the raised frame around caption and client area

// One flag sets both bold and italic; the SansSerif style hint gives a fallback face where Arial
// is not installed.
QFont ArialFont(int pixelSize, bool boldItalic) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

} // namespace

// BuildWindow must come first: ShowHintsAndTurn puts its label on Panel1 and hooks ChessBrd1,
// which BuildWindow creates. Centring uses rect() after setFixedSize, so the final size is used.
TForm2::TForm2(TForm1& mainDialog, QWidget* parent) : QDialog(parent), m_main(mainDialog) {
    BuildWindow();
    ShowHintsAndTurn();
    FormCreate();
    // With no primary screen the dialog stays where the window system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm2::~TForm2() = default;

void TForm2::BuildWindow() {
    // The title bar offers no buttons: the dialog closes through "Schließen".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Schachbrett testen"));
    setFont(DialogFont());
    setFixedSize(ClientWidth + 2 * Frame, CaptionBar::BarHeight + ClientHeight + 2 * Frame);

    Caption = new CaptionBar(this);
    Caption->SetSystemButtons(false);
    Caption->setGeometry(Frame, Frame, ClientWidth, CaptionBar::BarHeight);
    auto* client = new QWidget(this);
    client->setGeometry(Frame, Frame + CaptionBar::BarHeight, ClientWidth, ClientHeight);

    // The board with its stored settings (KA_Test.ui), applied before it is first shown.
    Ui::KA_TestBoard form;
    // The generated form's widgets become children of client, so the board is positioned inside
    // the client area, not the frame.
    form.setupUi(client);
    ChessBrd1 = form.ChessBrd1;

    Panel1 = new QWidget(client);
    Panel1->setGeometry(0, 416, ClientWidth, 41);
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(panelPalette);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setAutoRaise(true);
    // The button takes no keyboard focus, so clicking it leaves focus on the board.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setText(QStringLiteral("Schließen"));
    SpeedButton1->setFont(ArialFont(21, true));
    QPalette buttonPalette = SpeedButton1->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::red);
    buttonPalette.setColor(QPalette::Button, Qt::black);
    SpeedButton1->setPalette(buttonPalette);
    SpeedButton1->setGeometry(152, 8, 113, 30);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TForm2::ShowHintsAndTurn() {
    TurnLabel = new QLabel(Panel1);
    TurnLabel->setGeometry(8, 12, 140, 17);
    QPalette palette = TurnLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    TurnLabel->setPalette(palette);
    ChessBrd1->SetHighlightLastMove(true);
    ChessBrd1->SetShowLegalTargets(true);
    // A lambda shared by the move handler and the initial call, so the label is filled before the
    // first move and after every legal one.
    const auto showTurn = [this] { TurnLabel->setText(SideToMoveWords(ChessBrd1->WhiteToMove())); };
    ChessBrd1->OnLegalMove = [showTurn](TChessBrd*, Square, Square) { showTurn(); };
    showTurn();
}

void TForm2::FormCreate() {
    // The board copies each picture; a holder that is not a bitmap becomes an empty one.
    ChessBrd1->SetCustomPieceSet(TForm1::AsBitmap(m_main.ibuf));
    ChessBrd1->SetSquareDark(TForm1::AsBitmap(m_main.isc->Holder()));
    // Changed is called right after each holder is read, as the main dialog does after loading
    // into a holder.
    m_main.isc->Changed();
    ChessBrd1->SetSquareLight(TForm1::AsBitmap(m_main.iw->Holder()));
    m_main.iw->Changed();
    ChessBrd1->update();
}

void TForm2::SpeedButton1Click() {
    close();
}

// The frameless window draws its own raised border in the 2-pixel margin around caption and
// client.
void TForm2::paintEvent(QPaintEvent*) {
    PaintRaisedFrame(this);
}
