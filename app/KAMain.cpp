// TForm1's life: creation, Abbrechen and Esc, help, closing.
#include "app/KAMain.h"

#include "app/BuiltInPictures.h"
#include "app/CaptionBar.h"
#include "app/HelpWindow.h"
#include "app/PictureLoader.h"
#include "app/Prompter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

// Resource initialisation must happen outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(app);
    Q_INIT_RESOURCE(help);
}

TForm1::TForm1(Prompter& prompter, SettingsFile settingsFile, const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_settingsFile(std::move(settingsFile)) {
    InitResources();
    ProgramFolder = programFolder;
    BuildWindow();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Caption->SetIcon(QPixmap::fromImage(ResourceBitmap(QStringLiteral(":/images/program_icon.bmp")).image));
    setWindowIcon(
        QIcon(QPixmap::fromImage(ResourceBitmap(QStringLiteral(":/images/program_icon.bmp")).image)));
    FormCreate();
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
    // A raised frame around caption and client area, as the window system would draw it.
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}
