// TForm1's life: creation, Abbrechen and Esc, help, closing.
#include "app/dialogs/KAMain.h"

#include "app/pictures/BuiltInPictures.h"
#include "app/pictures/PictureLoader.h"
#include "app/widgets/CaptionBar.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/WindowFrame.h"
#include "board/HighDensityPictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

// Resource initialisation must happen outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(help);
}

const QString TForm1::UserDefinedEntry = QStringLiteral("Benutzerdefiniert");

TForm1::TForm1(Prompter& prompter, SettingsFile settingsFile, const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_settingsFile(std::move(settingsFile)) {
    InitResources();
    ProgramFolder = programFolder;
    BuildWindow();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    const Picture programIcon = ResourceBitmap(QStringLiteral(":/images/program_icon.bmp"));
    Caption->SetIcon(HighDensityPictures::PixmapFor(programIcon.image, devicePixelRatioF()));
    setWindowIcon(ResourceIcon(QStringLiteral(":/images/program_icon.bmp")));
    FormCreate();
    ConnectChoosers();
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
    if (m_help)
        delete m_help;
}

void TForm1::Fail(const QString& message) {
    m_prompter.Beep();
    m_prompter.Error(this, message);
}

bool TForm1::TryLoad(const QString& fileName, Picture& holder) {
    QString error;
    return LoadPicture(fileName, holder, error);
}

HelpWindow* TForm1::Help() const {
    return m_help.data();
}

void TForm1::BitBtn2Click() {
    close();
}

void TForm1::reject() {
    BitBtn2Click();
}

void TForm1::BitBtn3Click() {
    if (!m_help)
        m_help = new HelpWindow(m_helpSource);
    m_help->ShowContents();
}

void TForm1::FormClose() {
    // The help belongs to this dialog; it goes when the dialog goes.
    if (m_help)
        m_help->close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    // Not QDialog's handler: it would route the close through reject() and back here.
    event->accept();
}

void TForm1::paintEvent(QPaintEvent*) {
    PaintRaisedFrame(this);
}
