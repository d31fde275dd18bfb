// The Qt Designer plugin of the board and the arrow button: both appear in the widget box under
// "Zugwerk", and a dropped board shows the start position in its built-in piece set.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>

// One control as Designer sees it: its class, header, icon, tool tip and how to make one.
class ZugwerkWidgetDescription : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    struct Details {
        QString className;
        QString includeFile;
        QString toolTip;
        QIcon icon;
        // Makes one; `designing` is true inside Designer, false for QUiLoader.
        std::function<QWidget*(QWidget* parent, bool designing)> create;
        QSize size;               // a dropped control's size
        QStringList untranslated; // string properties that hold data, not text
    };
    ZugwerkWidgetDescription(Details details, QObject* parent);

    QString name() const override { return m_details.className; }
    QString group() const override { return QStringLiteral("Zugwerk"); }
    QString toolTip() const override { return m_details.toolTip; }
    QString whatsThis() const override { return m_details.toolTip; }
    QString includeFile() const override { return m_details.includeFile; }
    QIcon icon() const override { return m_details.icon; }
    bool isContainer() const override { return false; }
    // QUiLoader builds custom widgets through this factory as well, but never calls initialize(): only
    // Designer does, so only a control made after it is one on a form being designed.
    QWidget* createWidget(QWidget* parent) override { return m_details.create(parent, m_initialized); }
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface*) override { m_initialized = true; }
    QString domXml() const override;

private:
    Details m_details;
    bool m_initialized = false;
};

class ZugwerkDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit ZugwerkDesignerPlugin(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return m_widgets; }

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};
