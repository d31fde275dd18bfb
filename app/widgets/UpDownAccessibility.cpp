// UpDown as screen readers see it: a spin box with its own name, its position as its value, and the
// range; a reader can also set the value.
#include "app/widgets/UpDown.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace {

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    UpDown* Control() const { return static_cast<UpDown*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // Its own name only: unnamed, Qt would take the title of the group it sits in.
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        if (t == QAccessible::Value)
            return QString::number(Control()->Position());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return Control()->Position(); }
    void setCurrentValue(const QVariant& value) override { Control()->SetPosition(value.toInt()); }
    QVariant maximumValue() const override { return Control()->Maximum(); }
    QVariant minimumValue() const override { return Control()->Minimum(); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* UpDownFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("UpDown"))
        if (auto* upDown = qobject_cast<UpDown*>(object))
            return new UpDownAccessible(upDown);
    return nullptr;
}

} // namespace

void UpDown::InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(UpDownFactory);
        return true;
    }();
    (void)installed;
}
