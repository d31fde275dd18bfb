// A captioned group of radio buttons in columns, filled column by column, where at most one item is
// selected and "no item" is a valid state. From the keyboard the group is one tab stop: Tab enters it
// at the selected item (the first when none is), the arrow keys step through the items in their order
// whatever the columns (Down and Right to the next, Up and Left to the previous, round at the ends) and
// select as they go, Tab leaves it. Screen readers name the group by its caption.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    // The selected item, or -1 for none.
    int ItemIndex() const;
    // Selects item index; anything outside the items selects none.
    void SetItemIndex(int index);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton* Button(int index) const { return m_buttons.at(std::size_t(index)); }

    // Fired with the sender when the user selects an item.
    std::function<void(RadioGroup*)> OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    void UpdateTabStop();
    // Selects the item step places after the focused one, as a click would.
    void StepFrom(QRadioButton* focused, int step);

    int m_columns;
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
};
