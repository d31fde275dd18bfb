// What a host program checks of the installed controls: each check prints a line for every fault it
// finds and counts it, so one run reports all of them.
#pragma once

#include <QRect>
#include <QString>

class QWidget;
class TChessBrd;

class HostChecks {
public:
    void Expect(bool ok, const QString& fault);
    int Faults() const { return m_faults; }

    // The widget lies inside the cell its layout gave it, and a board draws all of its squares
    // inside its own rectangle.
    void ExpectInsideCell(const QWidget* widget, const QRect& cell, const QString& name);
    // The start position is drawn with pieces: the light squares e2 (a pawn) and e4 (empty) differ.
    void ExpectPiecesShown(TChessBrd* board, const QString& name);
    // After 1.e4 the board's engine answers with a move of Black's; the board's signals come in the
    // order of its On… events, and the properties that changed announced it.
    void ExpectEngineAnswers(TChessBrd* board, const QString& name);

private:
    int m_faults = 0;
};
