// The title bar of a frameless dialog: a gradient from lime green with the caption in yellow Arial,
// a system menu behind the icon (and Alt+Space), a close button, and dragging to move the window.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QMenu;
class QToolButton;

class CaptionBar : public QWidget {
    Q_OBJECT
public:
    explicit CaptionBar(QWidget* window);

    static constexpr int BarHeight = 22;

    void SetIcon(const QPixmap& icon);
    // Without the system buttons the bar shows neither icon, system menu nor close button; the
    // window closes only by its own controls (and Alt+F4).
    void SetSystemButtons(bool value);
    bool SystemButtons() const { return m_systemButtons; }
    QToolButton* CloseButton() const { return m_close; }
    QMenu* SystemMenu() const { return m_menu; }
    // Opens the system menu below the icon.
    void ShowSystemMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect IconRect() const;

    QWidget* m_window;
    QPixmap m_icon;
    QToolButton* m_close;
    QMenu* m_menu;
    class QShortcut* m_menuKey;
    bool m_systemButtons = true;
    bool m_dragging = false;
    QPoint m_dragOffset; // pointer position relative to the window's top-left corner
};
