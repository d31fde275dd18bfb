#include "app/widgets/CaptionBar.h"

#include "app/widgets/WindowFrame.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

namespace {

// The close button's cross, drawn: the caption's fonts have no such character (finding one would load
// another font at start-up), and the style's own glyph would load Qt's icon plugins.
QIcon CloseCross() {
    QPixmap cross(10, 10);
    cross.fill(Qt::transparent);
    QPainter painter(&cross);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(1, 1, 8, 8);
    painter.drawLine(8, 1, 1, 8);
    painter.end();
    return QIcon(cross);
}

} // namespace

CaptionBar::CaptionBar(QWidget* window)
    : QWidget(window), m_window(window), m_close(new QToolButton(this)), m_menu(new QMenu(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_close->setIcon(CloseCross());
    m_close->setToolTip(QStringLiteral("Schließen"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setAutoRaise(false);
    connect(m_close, &QToolButton::clicked, m_window, &QWidget::close);

    QAction* move = m_menu->addAction(QStringLiteral("&Verschieben"));
    connect(move, &QAction::triggered, this, [this] {
        if (QWindow* handle = m_window->windowHandle())
            handle->startSystemMove();
    });
    m_menu->addSeparator();
    // The key is shown only; the window's own shortcut below handles it, so the two never compete.
    QAction* close = m_menu->addAction(QStringLiteral("&Schließen\tAlt+F4"));
    connect(close, &QAction::triggered, m_window, &QWidget::close);

    m_menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), m_window);
    connect(m_menuKey, &QShortcut::activated, this, &CaptionBar::ShowSystemMenu);
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), m_window);
    connect(closeKey, &QShortcut::activated, m_window, &QWidget::close);
}

void CaptionBar::SetIcon(const QPixmap& icon) {
    m_icon = icon;
    update();
}

void CaptionBar::SetSystemButtons(bool value) {
    m_systemButtons = value;
    m_close->setVisible(value);
    m_menuKey->setEnabled(value);
    update();
}

QRect CaptionBar::IconRect() const {
    return QRect(3, (height() - 16) / 2, 16, 16);
}

void CaptionBar::ShowSystemMenu() {
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void CaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int side = height() - 4;
    m_close->setGeometry(width() - side - 2, 2, side, side);
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = m_window->isActiveWindow();
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0.0, active ? QColor(0, 255, 0) : QColor(128, 160, 128));
    gradient.setColorAt(1.0, active ? QColor(0, 64, 0) : QColor(64, 64, 64));
    painter.fillRect(rect(), gradient);

    if (m_systemButtons && !m_icon.isNull())
        painter.drawPixmap(IconRect(), m_icon);

    painter.setFont(TitleFont());
    const int textLeft = m_systemButtons ? IconRect().right() + 6 : 4;
    const int textRight = m_systemButtons ? m_close->x() - 4 : width() - 4;
    const QRect textRect(textLeft, 0, textRight - textLeft, height());
    const QString text =
        painter.fontMetrics().elidedText(m_window->windowTitle(), Qt::ElideRight, textRect.width());
    // A dark shadow keeps the yellow legible on the light end of the gradient.
    painter.setPen(QColor(0, 64, 0));
    painter.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.setPen(active ? QColor(255, 255, 0) : QColor(224, 224, 160));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    if (!m_systemButtons && event->button() == Qt::RightButton)
        return;
    if (m_systemButtons && event->button() == Qt::LeftButton &&
        IconRect().adjusted(-3, -3, 3, 3).contains(event->pos())) {
        ShowSystemMenu();
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_menu->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Let the window system move the window where it can; otherwise follow the pointer by hand.
    if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        m_window->move(event->globalPosition().toPoint() - m_dragOffset);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the icon closes the window, as on the classic desktop; the window cannot be
    // maximised, so a double click elsewhere does nothing.
    if (m_systemButtons && event->button() == Qt::LeftButton &&
        IconRect().adjusted(-3, -3, 3, 3).contains(event->pos()))
        m_window->close();
}

bool CaptionBar::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate ||
        event->type() == QEvent::ActivationChange)
        update();
    return QWidget::event(event);
}
