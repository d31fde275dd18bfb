// TForm1: the configuration assistant's main dialog. Creating it reads the settings file into its six
// pages (start-up errors appear before it is shown); OK validates the user files, asks, saves and
// closes; Abbrechen, Esc and the close button end without writing. The program itself may let the five
// pages behind the first one come right after the dialog's first paint (see Creation).
//
// Names kept from the dialog's forms (see the README's "Names"): KA is the assistant, TForm1 this dialog,
// TForm2 the board test dialog. Handlers are <Control><Event> (BitBtn1Click = OK, BitBtn2Click =
// Abbrechen, BitBtn3Click = Hilfe, ComboBox1Change = piece-set list, ComboBox2Change = texture list).
// ibuf holds the chosen piece set, itest only tests that a user file loads, ileer is the empty picture;
// iw / isc are the light / dark texture previews. Edit1 is the black player's name, Edit2 the white
// player's. Paths: fe2 Konfigurationsassistent, fe3 Spielstand-Editor, fe4 Set-Editor, fe5 Zugwerk
// (main program), fe6 Image-Browser. Quoted texts keep their spelling: other programs read the same file.
#pragma once

#include "app/pictures/Picture.h"
#include "app/settings/SettingsFile.h"
#include "app/widgets/TabCycle.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <optional>

class CaptionBar;
class FileNameEdit;
class HelpWindow;
class PaintBox;
class PictureBox;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;
class TArrowButton;
class UpDown;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // How much of the dialog its creation makes before it returns.
    enum class Creation {
        // Every page, with the settings read into it (FormCreate).
        Complete,
        // The first page and the buttons; the five hidden pages are built and FormCreate runs right after
        // the dialog's first paint, or at once when something needs them first (OK, Hilfe, a change of
        // page). Only where the settings can give no start-up error: one that can (a user piece set or user
        // textures) makes the creation complete, so that its error box still comes before the dialog.
        HiddenPagesAfterFirstPaint,
    };

    // programFolder is the folder of the program's executable; a separator is appended when missing.
    TForm1(Prompter& prompter, SettingsFile settingsFile, const QString& programFolder,
           QWidget* parent = nullptr, Creation creation = Creation::Complete);
    ~TForm1() override;

    // Builds the pages the creation left for later and reads the settings into them; does nothing once
    // they are there.
    void CompleteCreation();
    bool CreationComplete() const { return m_created; }

    // The settings as the controls show them now, in the stored encoding (the creation complete).
    Settings CurrentSettings() const;
    // The selected entry of a drop-down list with an edit field, or -1 when its text names none.
    static int ListItemIndex(const QComboBox* list);

    // Handlers.
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void FormClose();

    // What the piece preview shows, for screen readers: "Figur: Bauer, weiß".
    static QString PieceDescription(int piece, int colour);

    // Choosers' helpers used by the start-up: put the built-in picture that the list's selected entry
    // names into the set buffer, or the built-in pair into the two texture previews. Other entries
    // leave them unchanged.
    void PutBuiltInPieceSet();
    void PutBuiltInTextures();

    // Piece-set chooser (PieceSetChooser.cpp): the preview shows one cell of the set buffer.
    void SelectImage();
    void ShowImage(int piece, int colour);
    void ComboBox1Change();
    void RadioGroup8Click();
    void ArrowButton1Click();
    void ArrowButton2Click();
    void Button3Click();
    void TabSheet2Show();

    // Texture chooser (TextureChooser.cpp).
    void ComboBox2Change();
    void Button1Click();
    void Button2Click();

    // Opens the board test dialog (BoardTestButton.cpp).
    void Button4Click();

    // The last entry of both lists, "Benutzerdefiniert": the user's own pictures. Its position in each list
    // follows the stored choice.
    static const QString UserDefinedEntry;
    static constexpr int UserSetEntry = Choices::UserSet - 1;
    static constexpr int UserTextureEntry = Choices::UserTexture - 1;

    // A holder's picture where a bitmap is needed: anything else is replaced by an empty bitmap.
    static const QImage& AsBitmap(Picture& holder);

    HelpWindow* Help() const;

    // Values the dialog holds.
    QString ProgramFolder;
    QString FiguresPath;
    QString WhiteSquaresPath;
    QString BlackSquaresPath;
    int PieceIndex = 0;
    int CellWidth = 0;
    int CellHeight = 0;

    // Hidden picture holders.
    Picture ibuf;  // the chosen piece set
    Picture itest; // scratch: proves that a user file loads
    Picture ileer; // no picture at all

    // Controls, by their form names.
    CaptionBar* Caption = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    PictureBox* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    RadioGroup* RadioGroup8 = nullptr;
    QLabel* Label11 = nullptr;
    TArrowButton* ArrowButton2 = nullptr;
    PaintBox* pb = nullptr;
    TArrowButton* ArrowButton1 = nullptr;
    QPushButton* Button3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    PictureBox* iw = nullptr;
    PictureBox* isc = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    RadioGroup* RadioGroup7 = nullptr;
    QPushButton* Button4 = nullptr;
    RadioGroup* RadioGroup4 = nullptr;
    RadioGroup* RadioGroup5 = nullptr;
    RadioGroup* RadioGroup6 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    UpDown* UpDown1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    FileNameEdit* fe2 = nullptr;
    FileNameEdit* fe3 = nullptr;
    FileNameEdit* fe4 = nullptr;
    FileNameEdit* fe5 = nullptr;
    FileNameEdit* fe6 = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    PictureBox* Image2 = nullptr;
    PictureBox* Image3 = nullptr;
    PictureBox* Image4 = nullptr;
    PictureBox* Image5 = nullptr;
    PictureBox* Image6 = nullptr;
    QLabel* Label14 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    Prompter& Prompt() const { return m_prompter; }

public slots:
    void reject() override; // Esc

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab: round the keyboard order of the page shown and the buttons, without end.
    bool focusNextPrevChild(bool next) override;

private:
    // Layout, one page each (KAMainPages.cpp).
    void BuildWindow();
    void BuildInfoPage();
    void BuildBoardPage();
    void BuildGamePage();
    void BuildMorePage();
    void BuildPathsPage();
    void BuildTrayPage();
    void BuildButtonPanel();
    // The five pages behind the first one, and the keyboard order through all pages.
    void BuildHiddenPages();
    void SetTabOrder();
    // Reads the settings file, keeping what it read for FormCreate, and tells whether it names nothing whose
    // loading could fail at start-up.
    bool StartsWithoutErrors();

    // Handlers wired to their controls once the start-up has set them.
    void ConnectChoosers();
    // Loads a texture file chosen under a preview into it; the path takes the name either way.
    void LoadTexture(const QString& title, QString& path, PictureBox* preview);

    // Loads fileName into holder; false (and no message) when it fails.
    bool TryLoad(const QString& fileName, Picture& holder);
    // Beep, then the error box.
    void Fail(const QString& message);

    Prompter& m_prompter;
    SettingsFile m_settingsFile;
    QPointer<HelpWindow> m_help;
    QString m_helpSource;
    QWidget* m_client = nullptr;
    TabCycle m_tabCycle;
    bool m_saving = false;
    bool m_created = false;
    bool m_completeAfterPaint = false;      // the first paint has yet to schedule CompleteCreation
    std::optional<Settings> m_settingsRead; // read by StartsWithoutErrors, not yet taken by FormCreate
};
