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
#include <QTabWidget>
#include <QTimer>

using namespace Zugwerk;

// Resource initialisation must happen outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(help);
}

const QString TForm1::UserDefinedEntry = QStringLiteral("Benutzerdefiniert");

TForm1::TForm1(Prompter& prompter, SettingsFile settingsFile, const QString& programFolder, QWidget* parent,
               Creation creation)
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
    // A page chosen while the others are still to come completes them first.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { CompleteCreation(); });
    if (creation == Creation::Complete || !StartsWithoutErrors())
        CompleteCreation();
    else
        m_completeAfterPaint = true;
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::CompleteCreation() {
    if (m_created)
        return;
    m_created = true;
    m_completeAfterPaint = false;
    QWidget* const chosen = PageControl1->currentWidget();
    BuildHiddenPages();
    // Controls made on a page that is on screen already stay hidden until shown.
    if (chosen != TabSheet1 && chosen->isVisible())
        for (QWidget* control : chosen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->show();
    FormCreate();
    ConnectChoosers();
    // FormCreate opens the dialog on its first page; a page the user chose meanwhile stays chosen.
    PageControl1->setCurrentWidget(chosen);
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
    CompleteCreation(); // the help's source is set by FormCreate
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
    // The dialog is on screen: the pages left for later come now, before the user can reach them.
    if (m_completeAfterPaint) {
        m_completeAfterPaint = false;
        QTimer::singleShot(0, this, [this] { CompleteCreation(); });
    }
}
