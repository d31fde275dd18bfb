#include "app/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), m_columns(std::max(1, columns)), m_group(new QButtonGroup(this)) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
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
