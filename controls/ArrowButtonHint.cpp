// TArrowButton: whether its tool tip shows, on its own or as its parent says.
#include "controls/arrowbtn_p.h"

#include <QHelpEvent>
#include <QToolTip>

#include <utility>

bool TArrowButtonPrivate::InheritedShowHint() const {
    for (const QWidget* w = q->parentWidget(); w; w = w->parentWidget()) {
        const QVariant value = w->property("ShowHint");
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

bool TArrowButton::ShowHint() const {
    return d->m_parentShowHint ? d->InheritedShowHint() : d->m_showHint;
}

void TArrowButtonPrivate::ReportShowHint() {
    const bool now = q->ShowHint();
    if (now == m_reportedShowHint)
        return;
    m_reportedShowHint = now;
    Q_EMIT q->showHintChanged(now);
}

void TArrowButton::SetShowHint(bool value) {
    // The value it already shows keeps the inheritance, so a stored ShowHint beside ParentShowHint
    // loads the same in either order.
    if (value == ShowHint())
        return;
    d->m_showHint = value;
    const bool wasFollowing = std::exchange(d->m_parentShowHint, false);
    d->ReportShowHint();
    if (wasFollowing)
        Q_EMIT parentShowHintChanged(false);
}

void TArrowButton::SetParentShowHint(bool value) {
    if (d->m_parentShowHint && !value)
        d->m_showHint = d->InheritedShowHint();
    const bool changed = value != d->m_parentShowHint;
    d->m_parentShowHint = value;
    d->ReportShowHint();
    if (changed)
        Q_EMIT parentShowHintChanged(value);
}

bool TArrowButton::ParentShowHint() const {
    return d->m_parentShowHint;
}

bool TArrowButton::event(QEvent* event) {
    // Taken here, so that no ancestor shows its tip in the button's place.
    if (event->type() == QEvent::ToolTip && !ShowHint()) {
        QToolTip::hideText();
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
