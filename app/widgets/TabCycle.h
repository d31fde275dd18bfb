// The keyboard order of a dialog as one closed cycle: Tab goes to the next control of the list that can
// take the focus now (shown, enabled, a tab stop), Shift+Tab to the previous one, and both wrap around
// without end. Qt's own focus chain runs through every widget in creation order, so controls made later
// or behind a focus proxy can slip out of it; a window that keeps its order here cannot lose a control.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class TabCycle {
public:
    // The controls in keyboard order. A control with a focus proxy stands for the widget that gets the
    // focus (a tab page control for its tab bar, a path field for its line edit).
    void SetOrder(const std::vector<QWidget*>& order);

    // Moves the focus inside window one step; false when no control of the list can take it.
    bool Move(QWidget* window, bool next) const;

    // The controls that Tab reaches now, in order.
    std::vector<QWidget*> Reachable() const;

private:
    static QWidget* FocusTarget(QWidget* control);
    static bool TakesTabFocus(QWidget* control);

    std::vector<QPointer<QWidget>> m_order;
};
