// TForm2: the modal dialog "Schachbrett testen", a full board in the look chosen in the main dialog on
// which the user moves both sides. Nothing played on it is kept.
#pragma once

#include "app/widgets/TabCycle.h"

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
    // Left of "Schließen": whose turn it is ("Weiß am Zug"), or how the last move ended the game ("Weiß
    // setzt matt", "Patt – Remis", "Remis: zu wenig Material", "Remis: dreifache Wiederholung").
    QLabel* TurnLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab: the board, then "Schließen", round without end.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildWindow();
    // The move hints on, and whose turn it is or how the game ended shown in the panel after every move.
    void ShowHintsAndTurn();
    // The turn, or the end the current move reported; the first end reported wins (a mate with too little
    // material left is a mate).
    void ShowTurnOrEnd();
    void ReportEnd(const QString& words);

    TForm1& m_main;
    TabCycle m_tabCycle;
    QString m_end; // how the move being made ended the game; empty while it goes on
};
