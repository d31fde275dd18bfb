// TForm1's controls at their places, page by page, and the keyboard order.
#include "app/dialogs/CompactTabStyle.h"
#include "app/dialogs/GlyphIcon.h"
#include "app/dialogs/KAMain.h"
#include "app/pictures/BuiltInPictures.h"
#include "app/widgets/CaptionBar.h"
#include "app/widgets/FileNameEdit.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/UpDown.h"
#include "app/widgets/WindowFrame.h"
#include "controls/arrowbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// Order matches TabSheet1 to TabSheet6 in BuildWindow, which reads captions[0] to captions[5] by
// position.
constexpr const char* PageCaptions[] = {
    "Programminfo", "Schachbrett", "Spielparameter", "Weitere Programmparameter", "Pfade", "Tray-Manager"};

// The inner width of a page, and the height of one line of a label in the dialog's font.
constexpr int PageWidth = 395;
// Default height for MakeLabel; the title label on the info page passes 22 instead.
constexpr int LabelLineHeight = 16;

// Width of the frame around the caption bar and the client area.
constexpr int Frame = 2;
// The client area holds the tab widget (321 high) and the button panel below it (48 high at top
// 321): 321 + 48 = 369.
constexpr int ClientWidth = 401;
constexpr int ClientHeight = 369;

// Works on a copy, so the font passed in is left unchanged.
QFont BoldOf(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Labels draw no background of their own, so the picture below shows through.
void SetTextColor(QLabel* label, const QColor& color) {
    // The colour goes into a copy of the label's palette, which is then set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

// A label reaching to the right edge of its page or group, one line high. Labels size themselves to
// their text otherwise, and measuring it would load the label's font at creation, long before a label
// on a hidden page is shown; with no background of their own the wider rectangle shows nothing more.
QLabel* MakeLabel(const QString& text, QWidget* parent, int left, int top, bool bold = false,
                  int lineHeight = LabelLineHeight) {
    // Right edge: inside a group box, 4 pixels short of the box's width; elsewhere the page width.
    // A label at left 8 in GroupBox3 (377 wide) gets 377 - 4 - 8 = 365; on a page it gets 395 - 8
    // = 387.
    auto* label = new QLabel(text, parent);
    if (bold)
        label->setFont(BoldOf(label->font()));
    // The group box's width is read here, so a group must get its geometry before labels are made
    // in it, as each Build...Page does.
    const int right = qobject_cast<QGroupBox*>(parent) ? parent->width() - 4 : PageWidth;
    label->setGeometry(left, top, right - left, lineHeight);
    return label;
}

// Fixed geometry, no layout: every control in the dialog is placed by absolute coordinates.
QPushButton* MakeButton(const QString& text, QWidget* parent, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    return button;
}

QCheckBox* MakeCheckBox(const QString& text, QWidget* parent, const QRect& place) {
    auto* box = new QCheckBox(text, parent);
    box->setGeometry(place);
    return box;
}

// The lambda holds its own copy of the resource name, because it runs after this function has
// returned.
PictureBox* MakeIcon(const QString& resource, QWidget* parent, int left, int top) {
    auto* icon = new PictureBox(parent);
    icon->setGeometry(left, top, 32, 32);
    // Read when its page is first shown: the icons' page is hidden at start-up.
    icon->SetPictureLater([resource] { return ResourceBitmap(resource); });
    return icon;
}

// The help button's glyph: a dark blue question mark, as help buttons traditionally show, in the title
// font (which the dialog has loaded already).
QIcon HelpGlyph() {
    QIcon icon;
    for (const auto& [mode, colour] :
         {std::pair{QIcon::Normal, QColor(0, 0, 128)}, std::pair{QIcon::Disabled, QColor(128, 128, 128)}}) {
        QPixmap pixmap(18, 18);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(TitleFont());
        painter.setPen(colour);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
        // The painter is ended before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

} // namespace

// Builds only the frame, caption bar, tab widget, info page and button panel; the other five pages
// come later from BuildHiddenPages, which needs the tab sheets and buttons made here.
void TForm1::BuildWindow() {
    // Frameless: the system title bar is replaced by the CaptionBar placed below.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Konfigurationsassistent V1.0"));
    setFont(DialogFont());
    // Fixed size: the client width plus a frame on each side, by the caption bar height plus the
    // client height plus a frame on each side.
    setFixedSize(ClientWidth + 2 * Frame, CaptionBar::BarHeight + ClientHeight + 2 * Frame);

    Caption = new CaptionBar(this);
    Caption->setGeometry(Frame, Frame, ClientWidth, CaptionBar::BarHeight);
    m_client = new QWidget(this);
    m_client->setGeometry(Frame, Frame + CaptionBar::BarHeight, ClientWidth, ClientHeight);

    PageControl1 = new QTabWidget(m_client);
    // 321 high, so the tabs end where Panel1 begins in BuildButtonPanel.
    PageControl1->setGeometry(0, 0, ClientWidth, 321);
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    // The six captions in the dialog's font need more than its width; condensed, they all fit in one row.
    QStringList captions;
    for (const char* caption : PageCaptions)
        captions << QString::fromUtf8(caption);
    // Fitted against the tab widget's 401-pixel width before any tab is added.
    FitTabsInOneRow(PageControl1->tabBar(), captions, PageControl1->width());
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    TabSheet5 = new QWidget;
    TabSheet6 = new QWidget;
    // The order of addTab sets the page indices, so TabSheet1 is index 0, the page FormCreate
    // opens on.
    PageControl1->addTab(TabSheet1, captions[0]);
    PageControl1->addTab(TabSheet2, captions[1]);
    PageControl1->addTab(TabSheet3, captions[2]);
    PageControl1->addTab(TabSheet4, captions[3]);
    PageControl1->addTab(TabSheet5, captions[4]);
    PageControl1->addTab(TabSheet6, captions[5]);

    BuildInfoPage();
    BuildButtonPanel();
}

// SetTabOrder must run last. It chains widgets from all five pages and the OK, Cancel and Help
// buttons from BuildButtonPanel, so BuildWindow must have run before this too.
void TForm1::BuildHiddenPages() {
    BuildBoardPage();
    BuildGamePage();
    BuildMorePage();
    BuildPathsPage();
    BuildTrayPage();
    SetTabOrder();
}

// The picture is made first and the labels after it, so the labels are stacked above it and their
// transparent backgrounds show it.
void TForm1::BuildInfoPage() {
    Image1 = new PictureBox(TabSheet1);
    Image1->move(0, 0);
    Image1->resize(395, 296);
    Image1->SetAutoSize(true);
    // Loaded at once, unlike the tray icons, because this page is the one shown at start.
    Image1->SetPicture(ResourceBitmap(QStringLiteral(":/images/programminfo.bmp")));

    Label1 = MakeLabel(QStringLiteral("Konfigurationsassistent V1.0"), TabSheet1, 8, 8, false, 22);
    Label1->setFont(TitleFont());
    SetTextColor(Label1, Qt::red);
    Label2 = MakeLabel(QStringLiteral("© 2026 Zugwerk-Projekt. Freie Software für Schachfreunde."), TabSheet1,
                       8, 32);
    SetTextColor(Label2, Qt::red);
}

void TForm1::BuildBoardPage() {
    GroupBox1 = new QGroupBox(QStringLiteral("Figurensatz"), TabSheet2);
    GroupBox1->setGeometry(8, 8, 185, 225);
    ComboBox1 = new QComboBox(GroupBox1);
    // Editable through a line edit made as the list's child: it takes the dialog's font at once, where
    // the one setEditable makes would first lay out its text in the desktop's font (loading that too).
    ComboBox1->setLineEdit(new QLineEdit(ComboBox1));
    // Typed text is never added as an entry, so text that names no entry leaves ListItemIndex at
    // -1.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // UserDefinedEntry is last: index 5 here, and index 4 in ComboBox2's list.
    ComboBox1->addItems({"Set 1", "Set 2", "Set 3", "Set 4", "Set 5", UserDefinedEntry});
    ComboBox1->setGeometry(8, 32, 161, 21);
    RadioGroup8 = new RadioGroup(QStringLiteral("Farbe"), {QStringLiteral("weiß"), QStringLiteral("schwarz")},
                                 2, GroupBox1);
    RadioGroup8->setGeometry(8, 56, 169, 33);
    RadioGroup8->SetItemIndex(0);
    Label11 = new QLabel(QStringLiteral("Bauer"), GroupBox1);
    Label11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label11->setGeometry(48, 96, 73, 13);
    ArrowButton2 = new TArrowButton(GroupBox1);
    ArrowButton2->setGeometry(24, 112, 25, 25);
    ArrowButton2->SetDirection(TArrowButton::arwLEFT);
    ArrowButton2->SetButtonColor(Qt::red);
    pb = new PaintBox(GroupBox1);
    pb->setGeometry(48, 112, 73, 73);
    // A tab stop: Left and Right step through the pieces (connected with the arrows' handlers).
    pb->setFocusPolicy(Qt::StrongFocus);
    pb->setAccessibleName(QStringLiteral("Figur"));
    pb->setToolTip(QStringLiteral("Pfeiltasten links/rechts: vorige/nächste Figur"));
    ArrowButton1 = new TArrowButton(GroupBox1);
    ArrowButton1->setGeometry(120, 112, 25, 25);
    ArrowButton1->SetDirection(TArrowButton::arwRIGHT);
    ArrowButton1->SetButtonColor(Qt::red);
    Button3 = MakeButton(QStringLiteral("Laden"), GroupBox1, QRect(48, 192, 73, 25));
    // Starts disabled; FormCreate leaves it so, and only a change of the list enables it.
    Button3->setEnabled(false);

    GroupBox2 = new QGroupBox(QStringLiteral("Schachbrett-Texturen"), TabSheet2);
    GroupBox2->setGeometry(200, 8, 185, 225);
    ComboBox2 = new QComboBox(GroupBox2);
    ComboBox2->setLineEdit(new QLineEdit(ComboBox2));
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({"Marmor", "Stein", "Holz", "Keine", UserDefinedEntry});
    ComboBox2->setGeometry(8, 32, 169, 21);
    Label9 = MakeLabel(QStringLiteral("Weiß"), GroupBox2, 8, 64);
    Label10 = MakeLabel(QStringLiteral("Schwarz:"), GroupBox2, 96, 64);
    iw = new PictureBox(GroupBox2);
    iw->setGeometry(8, 80, 73, 73);
    isc = new PictureBox(GroupBox2);
    isc->setGeometry(96, 80, 73, 73);
    Button1 = MakeButton(QStringLiteral("Laden"), GroupBox2, QRect(8, 160, 73, 25));
    // Both texture buttons start disabled; FormCreate enables them only when the stored texture is
    // the user's pair.
    Button1->setEnabled(false);
    Button2 = MakeButton(QStringLiteral("Laden"), GroupBox2, QRect(96, 160, 73, 25));
    Button2->setEnabled(false);

    // Placed on the page itself, below the two group boxes, which end at 8 + 225 = 233.
    RadioGroup7 = new RadioGroup(QStringLiteral("Aufstellung"),
                                 {QStringLiteral("Weiß oben"), QStringLiteral("Weiß unten")}, 2, TabSheet2);
    RadioGroup7->setGeometry(8, 240, 209, 49);
    Button4 = MakeButton(QStringLiteral("Schachbrett testen"), TabSheet2, QRect(224, 256, 153, 25));
}

void TForm1::BuildGamePage() {
    // Six choices in two columns give three rows in the 89-pixel-high group.
    RadioGroup4 = new RadioGroup(
        QStringLiteral("Spielstärke"),
        {"Sehr niedrig", "Niedrig", "Normal", "Fortgeschritten", "Hoch", "Sehr hoch"}, 2, TabSheet3);
    RadioGroup4->setGeometry(8, 0, 377, 89);
    RadioGroup5 =
        new RadioGroup(QStringLiteral("Berechnungstiefe"), {"1", "2", "3", "4", "5", "6"}, 2, TabSheet3);
    RadioGroup5->setGeometry(8, 96, 377, 89);
    RadioGroup6 = new RadioGroup(QStringLiteral("Spielmodus:"), {"Standard", "Blitzschach"}, 2, TabSheet3);
    RadioGroup6->setGeometry(8, 192, 377, 41);
    GroupBox4 = new QGroupBox(QStringLiteral("Dauer bei Blitzschach"), TabSheet3);
    GroupBox4->setGeometry(8, 240, 377, 49);
    Edit3 = new QLineEdit(GroupBox4);
    Edit3->setGeometry(8, 20, 121, 21);
    UpDown1 = new UpDown(Edit3, 1, 120, GroupBox4);
    // Flush against Edit3's right edge: 8 + 121 = 129, same top and height.
    UpDown1->setGeometry(129, 20, 15, 21);
}

void TForm1::BuildMorePage() {
    RadioGroup1 = new RadioGroup(QStringLiteral("Animationen"), {"Ein", "Aus"}, 2, TabSheet4);
    RadioGroup1->setGeometry(8, 8, 377, 49);
    RadioGroup2 = new RadioGroup(QStringLiteral("Soundeffekte"), {"Ein", "Aus"}, 2, TabSheet4);
    RadioGroup2->setGeometry(8, 64, 377, 49);
    RadioGroup3 = new RadioGroup(QStringLiteral("Pause bei Wiederholung"),
                                 {"1 sec.", "2 sec.", "5 sec.", "10 sec."}, 2, TabSheet4);
    RadioGroup3->setGeometry(8, 120, 377, 65);
    GroupBox3 = new QGroupBox(QStringLiteral("Spielernamen"), TabSheet4);
    GroupBox3->setGeometry(8, 192, 377, 97);
    Label3 = MakeLabel(QStringLiteral("Weiß:"), GroupBox3, 8, 16, true);
    Edit2 = new QLineEdit(GroupBox3);
    Edit2->setGeometry(8, 32, 353, 21);
    Label4 = MakeLabel(QStringLiteral("Schwarz:"), GroupBox3, 8, 56, true);
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setGeometry(8, 72, 353, 21);
}

void TForm1::BuildPathsPage() {
    // Each label sits 16 pixels above its field, one label line; the labels are not kept in
    // members.
    auto field = [this](const QString& caption, int top) {
        MakeLabel(caption, TabSheet5, 8, top - 16, true);
        // Every path field shares the dialog's prompter.
        auto* edit = new FileNameEdit(m_prompter, TabSheet5);
        edit->setGeometry(8, top, 377, 21);
        return edit;
    };
    // Fields are 48 pixels apart: top 24, 72, 120, 168, 216, with labels at 8, 56, 104, 152, 200.
    fe5 = field(QStringLiteral("Zugwerk-Hauptprogramm:"), 24);
    fe2 = field(QStringLiteral("Konfigurationsassistent:"), 72);
    fe3 = field(QStringLiteral("Spielstand-Editor:"), 120);
    fe4 = field(QStringLiteral("Set-Editor:"), 168);
    fe6 = field(QStringLiteral("Image-Browser:"), 216);
}

void TForm1::BuildTrayPage() {
    Label5 = MakeLabel(QStringLiteral("Icons in Taskleiste:"), TabSheet6, 8, 8, true);
    CheckBox1 = MakeCheckBox(QStringLiteral("Icon für Zugwerk"), TabSheet6, QRect(8, 40, 193, 17));
    CheckBox2 = MakeCheckBox(QStringLiteral("Icon für Spielstand-Editor"), TabSheet6, QRect(8, 72, 193, 17));
    CheckBox3 = MakeCheckBox(QStringLiteral("Icon für Set-Editor"), TabSheet6, QRect(8, 104, 193, 17));
    CheckBox4 = MakeCheckBox(QStringLiteral("Icon für Image-Browser"), TabSheet6, QRect(8, 136, 193, 17));
    CheckBox5 =
        MakeCheckBox(QStringLiteral("Icon für Konfigurationsassistent"), TabSheet6, QRect(8, 168, 193, 17));
    // Each 32-pixel icon is 8 pixels higher than its 17-pixel check box, so their centres line up:
    // 32 + 16 = 48 against 40 + 8.5 = 48.5.
    Image2 = MakeIcon(QStringLiteral(":/images/tray_zugwerk.bmp"), TabSheet6, 343, 32);
    Image3 = MakeIcon(QStringLiteral(":/images/tray_editor.bmp"), TabSheet6, 343, 64);
    Image4 = MakeIcon(QStringLiteral(":/images/tray_seteditor.bmp"), TabSheet6, 343, 96);
    // Image6 comes before Image5 so the icons follow the check boxes' order: image browser at 128,
    // configuration assistant at 160.
    Image6 = MakeIcon(QStringLiteral(":/images/tray_imagebrowser.bmp"), TabSheet6, 343, 128);
    Image5 = MakeIcon(QStringLiteral(":/images/tray_konfig.bmp"), TabSheet6, 343, 160);
    Label14 = MakeLabel(QStringLiteral("Tray-Manager aktiv:"), TabSheet6, 8, 208, true);
    CheckBox6 = MakeCheckBox(QStringLiteral("Tray-Manager bei Systemstart aktivieren"), TabSheet6,
                             QRect(8, 232, 217, 17));
}

void TForm1::BuildButtonPanel() {
    Panel1 = new QWidget(m_client);
    // 48 high at 321, filling the client area below the tab widget.
    Panel1->setGeometry(0, 321, ClientWidth, 48);
    // Buttons 89 wide at 96-pixel steps (60, 156, 252) leave 60 pixels on each side of the
    // 401-pixel panel.
    BitBtn1 = MakeButton(QStringLiteral("OK"), Panel1, QRect(60, 11, 89, 25));
    BitBtn1->setIcon(GlyphIcon(QStringLiteral(":/images/glyph_ok.bmp")));
    BitBtn1->setDefault(true);
    BitBtn2 = MakeButton(QStringLiteral("Abbrechen"), Panel1, QRect(156, 11, 89, 25));
    BitBtn2->setIcon(GlyphIcon(QStringLiteral(":/images/glyph_cancel.bmp")));
    BitBtn3 = MakeButton(QStringLiteral("&Hilfe"), Panel1, QRect(252, 11, 89, 25));
    BitBtn3->setIcon(HelpGlyph());
    // 18 x 18, the size HelpGlyph draws.
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setIconSize(QSize(18, 18));
}

void TForm1::SetTabOrder() {
    // Listed in the visual order of the pages; each radio button is its own stop, and the path
    // fields are reached through their inner edits.
    const std::vector<QWidget*> order = {
        PageControl1,
        // Schachbrett
        ComboBox1, Button3, RadioGroup8->Button(0), RadioGroup8->Button(1), pb, ComboBox2, Button1, Button2,
        RadioGroup7->Button(0), RadioGroup7->Button(1), Button4,
        // Spielparameter
        RadioGroup4->Button(0), RadioGroup4->Button(1), RadioGroup4->Button(2), RadioGroup4->Button(3),
        RadioGroup4->Button(4), RadioGroup4->Button(5), RadioGroup5->Button(0), RadioGroup5->Button(1),
        RadioGroup5->Button(2), RadioGroup5->Button(3), RadioGroup5->Button(4), RadioGroup5->Button(5),
        RadioGroup6->Button(0), RadioGroup6->Button(1), Edit3, UpDown1,
        // Weitere Programmparameter
        RadioGroup1->Button(0), RadioGroup1->Button(1), RadioGroup2->Button(0), RadioGroup2->Button(1), Edit1,
        Edit2, RadioGroup3->Button(0), RadioGroup3->Button(1), RadioGroup3->Button(2), RadioGroup3->Button(3),
        // Pfade
        fe2->Edit(), fe3->Edit(), fe4->Edit(), fe5->Edit(), fe6->Edit(),
        // Tray-Manager
        CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
        // Panel
        BitBtn1, BitBtn2, BitBtn3};
    // Each consecutive pair is linked, so n widgets need n - 1 calls; starting at 1 keeps i - 1 in
    // range.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
