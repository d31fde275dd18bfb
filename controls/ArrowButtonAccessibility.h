// The arrow button as screen readers see it: a button named by its direction, in German, that can be
// pressed.
#pragma once

#include "controls/arrowbtn.h"

#include <QString>

// "Nach oben", "Nach rechts", "Nach links", "Nach unten".
QString ArrowDirectionName(TArrowButton::TButtonDirection direction);

// Registers the button's accessible interface; each button does so when it is created (once per program).
void InstallArrowButtonAccessibility();
