#include "app/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), m_columns(std::max(1, columns)), m_group(new QButtonGroup(this)) {
    // Unnamed, a group inside another group would be read by the outer group's title.
    setAccessibleName(caption);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        button->installEventFilter(this);
        m_buttons.push_back(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick)
            OnClick(this);
    });
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            UpdateTabStop();
    });
    UpdateTabStop();
    Arrange();
}

int RadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its last check mark.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
    UpdateTabStop();
}

void RadioGroup::UpdateTabStop() {
    // One tab stop per group, on its selected item (the first when none is): Tab enters the group
    // there and the next Tab leaves it, so Space never changes a setting by accident. The arrow keys
    // move within the group and select as they go (Qt's exclusive-button handling).
    const int stop = std::max(0, ItemIndex());
    for (int i = 0; i < Count(); ++i)
        m_buttons[std::size_t(i)]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt moves among radio buttons by their places on screen, which in columns skips items or stops.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = -1;
        if (plain && step != 0) {
            StepFrom(qobject_cast<QRadioButton*>(watched), step);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void RadioGroup::StepFrom(QRadioButton* focused, int step) {
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), focused);
    if (at == m_buttons.end() || Count() < 2)
        return;
    const int from = int(at - m_buttons.begin());
    QRadioButton* target = m_buttons[std::size_t((from + step + Count()) % Count())];
    target->setFocus(Qt::OtherFocusReason);
    if (!target->isChecked())
        target->click();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

void RadioGroup::Arrange() {
    if (m_buttons.empty())
        return;
    // Items share the room below the caption evenly, column by column, as the classic radio group does.
    const int textHeight = QFontMetrics(font()).height();
    const int perColumn = (Count() + m_columns - 1) / m_columns;
    const int buttonWidth = (width() - 10) / m_columns;
    const int room = height() - textHeight - 5;
    const int buttonHeight = std::max(1, room / perColumn);
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < Count(); ++i) {
        const int left = (i / perColumn) * buttonWidth + 8;
        const int top = (i % perColumn) * buttonHeight + topMargin;
        m_buttons[std::size_t(i)]->setGeometry(left, top, buttonWidth, buttonHeight);
    }
}
