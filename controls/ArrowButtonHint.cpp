// TArrowButton: whether its tool tip shows, on its own or as its parent says.
#include "controls/arrowbtn.h"

#include <QHelpEvent>
#include <QToolTip>

bool TArrowButton::InheritedShowHint() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        const QVariant value = w->property("ShowHint");
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

bool TArrowButton::ShowHint() const {
    return m_parentShowHint ? InheritedShowHint() : m_showHint;
}

void TArrowButton::SetShowHint(bool value) {
    // The value it already shows keeps the inheritance, so a stored ShowHint beside ParentShowHint
    // loads the same in either order.
    if (value == ShowHint())
        return;
    m_showHint = value;
    m_parentShowHint = false;
}

void TArrowButton::SetParentShowHint(bool value) {
    if (m_parentShowHint && !value)
        m_showHint = InheritedShowHint();
    m_parentShowHint = value;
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
