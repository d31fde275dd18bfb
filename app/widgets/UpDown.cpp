/*
 * A spin control beside a line edit. The arrow buttons and the arrow keys step an integer position
 * that is clamped to the minimum and maximum, and the result is written back into the edit as
 * text. A number typed within range becomes the position at once. Text that is out of range or not
 * a number leaves the last valid position, and that position replaces the text when editing
 * finishes. The control takes the focus itself and draws a focus frame, and each SetPosition sends
 * an accessibility value-change event.
 */
#include "app/widgets/UpDown.h"

#include <QAccessible>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_minimum(minimum), m_maximum(maximum), m_position(minimum) {
    InstallAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* button : {m_up, m_down}) {
        // The buttons never take the focus, so clicking them leaves it where it was; auto-repeat
        // keeps stepping while a button is held down.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 4));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    // The validator only limits typing to four digits and a sign; Position checks the real range.
    m_buddy->setValidator(new QIntValidator(-9999, 9999, m_buddy));
    m_buddy->installEventFilter(this);
    connect(m_buddy, &QLineEdit::editingFinished, this, [this] { Sync(); });
    // A number typed in range becomes the position at once, so a later invalid text falls back to it.
    connect(m_buddy, &QLineEdit::textChanged, this, [this] { m_position = Position(); });
    // This writes the first text into the edit.
    SetPosition(minimum);
}

int UpDown::Position() const {
    bool ok = false;
    const int typed = m_buddy->text().trimmed().toInt(&ok);
    // With range 0–10: " 7 " gives 7, while "12" or an empty field gives the last valid position.
    return ok && typed >= m_minimum && typed <= m_maximum ? typed : m_position;
}

void UpDown::SetPosition(int value) {
    // With range 0–10, a Step of +1 at 10 stays at 10.
    m_position = std::clamp(value, m_minimum, m_maximum);
    m_buddy->setText(QString::number(m_position));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, m_position);
        QAccessible::updateAccessibility(&changed);
    }
}

void UpDown::Step(int delta) {
    // With range 0–10, a last valid 4 and the text "15", Up gives 5.
    SetPosition(Position() + delta);
}

void UpDown::Sync() {
    // Called on editingFinished: it normalises the text, so " 07" becomes "7" and invalid text
    // becomes the last valid position.
    SetPosition(Position());
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // In the edit, Up and Down step the value and are consumed, so they never reach the edit.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right)
        Step(1);
    else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left)
        Step(-1);
    else
        QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A one-pixel margin stays free for the focus frame.
    const int half = height() / 2;
    // With a height of 20, half is 10: Up covers rows 1–9 and Down rows 10–18, and rows 0 and 19
    // stay free for the frame.
    m_up->setGeometry(1, 1, width() - 2, half - 1);
    m_down->setGeometry(1, half, width() - 2, height() - half - 1);
}

void UpDown::paintEvent(QPaintEvent*) {
    // A focus frame around the arrows shows where the arrow keys go.
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A repaint makes the focus frame appear or disappear.
    update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
