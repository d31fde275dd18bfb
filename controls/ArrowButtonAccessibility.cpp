// The arrow button's accessible interface: role button, its direction as its name unless the host
// named the widget, and the press action, which clicks as the mouse does.
#include "controls/ArrowButtonAccessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

class ArrowButtonAccessible : public QAccessibleWidget {
public:
    explicit ArrowButtonAccessible(TArrowButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    TArrowButton* Button() const { return static_cast<TArrowButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // The host's name or the direction; Qt's own fallback would be the title of the enclosing group.
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? ArrowDirectionName(Button()->Direction()) : own;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A disabled button takes no mouse input, and no press from here either.
        Button()->Click();
    }
};

QAccessibleInterface* ArrowButtonFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("TArrowButton"))
        if (auto* button = qobject_cast<TArrowButton*>(object))
            return new ArrowButtonAccessible(button);
    return nullptr;
}

} // namespace

QString ArrowDirectionName(TArrowButton::TButtonDirection direction) {
    switch (direction) {
    case TArrowButton::arwUP:
        return QCoreApplication::translate("TArrowButton", "Nach oben");
    case TArrowButton::arwRIGHT:
        return QCoreApplication::translate("TArrowButton", "Nach rechts");
    case TArrowButton::arwLEFT:
        return QCoreApplication::translate("TArrowButton", "Nach links");
    case TArrowButton::arwDOWN:
        return QCoreApplication::translate("TArrowButton", "Nach unten");
    }
    return {};
}

void InstallArrowButtonAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ArrowButtonFactory);
        return true;
    }();
    (void)installed;
}
