// The board as screen readers see it: a table of 64 cells in screen order, each named by its square
// and piece ("e4, weißer Bauer"), the keyboard cursor's cell as the focused child, and a spoken report
// after every move.
#pragma once

#include <QAccessibleEvent>

#include <functional>

// Registers the board's accessible interfaces; each board does so when it is created (once per program).
void InstallBoardAccessibility();

// Every accessibility event a board sends passes here first. Qt drops events while no assistive
// technology is listening, so tests and hosts that keep a log of what the board said listen here.
// An empty function removes the listener.
using BoardAccessibilityTap = std::function<void(QAccessibleEvent& event)>;
void SetBoardAccessibilityTap(BoardAccessibilityTap tap);
