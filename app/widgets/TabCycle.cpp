#include "app/widgets/TabCycle.h"

void TabCycle::SetOrder(const std::vector<QWidget*>& order) {
    m_order.assign(order.begin(), order.end());
}

QWidget* TabCycle::FocusTarget(QWidget* control) {
    QWidget* target = control;
    while (target && target->focusProxy())
        target = target->focusProxy();
    return target;
}

bool TabCycle::TakesTabFocus(QWidget* control) {
    const QWidget* target = FocusTarget(control);
    return target && target->isVisible() && target->isEnabled() &&
           (target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

std::vector<QWidget*> TabCycle::Reachable() const {
    std::vector<QWidget*> reachable;
    for (const QPointer<QWidget>& control : m_order)
        if (control && TakesTabFocus(control))
            reachable.push_back(control);
    return reachable;
}

bool TabCycle::Move(QWidget* window, bool next) const {
    const std::vector<QWidget*> reachable = Reachable();
    if (reachable.empty())
        return false;
    // Where the focus is now: the control whose focus target holds it, else the last control that
    // contains it (a page control contains every page, so it must not win over a control on a page).
    const QWidget* focus = window->focusWidget();
    int current = -1;
    for (int i = 0; i < int(reachable.size()) && focus && current < 0; ++i)
        if (FocusTarget(reachable[std::size_t(i)]) == focus)
            current = i;
    for (int i = int(reachable.size()) - 1; i >= 0 && focus && current < 0; --i)
        if (reachable[std::size_t(i)]->isAncestorOf(focus))
            current = i;
    const int count = int(reachable.size());
    int step;
    if (current < 0)
        step = next ? 0 : count - 1;
    else
        step = (current + (next ? 1 : count - 1)) % count;
    reachable[std::size_t(step)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
