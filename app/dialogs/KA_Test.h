// TForm2: the modal dialog "Schachbrett testen", a full board in the look chosen in the main dialog on
// which the user moves both sides. Nothing played on it is kept.
#pragma once

#include <QDialog>

class CaptionBar;
class QLabel;
class QToolButton;
class TChessBrd;
class TForm1;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 416;
    static constexpr int ClientHeight = 457;

    explicit TForm2(TForm1& mainDialog, QWidget* parent = nullptr);
    ~TForm2() override;

    // Hands the set buffer and the two texture previews of the main dialog to the board.
    void FormCreate();
    void SpeedButton1Click();

    CaptionBar* Caption = nullptr;
    TChessBrd* ChessBrd1 = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    // "Weiß am Zug" / "Schwarz am Zug", left of "Schließen".
    QLabel* TurnLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildWindow();
    // The move hints on, and whose turn it is shown in the panel after every move.
    void ShowHintsAndTurn();

    TForm1& m_main;
};
