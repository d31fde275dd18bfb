#include "app/widgets/ListChange.h"

#include <QComboBox>
#include <memory>

void ConnectListChange(QComboBox* list, std::function<void()> handler) {
    // Qt reports a pick as a text change (when the text differs) and then as an index change; either
    // may be the only one. Comparing with the state last reported makes one call per change.
    struct State {
        int index;
        QString text;
    };
    auto last = std::make_shared<State>(State{list->currentIndex(), list->currentText()});
    auto check = [list, last, handler = std::move(handler)] {
        const int index = list->currentIndex();
        const QString text = list->currentText();
        if (index == last->index && text == last->text)
            return;
        last->index = index;
        last->text = text;
        handler();
    };
    QObject::connect(list, &QComboBox::editTextChanged, list, check);
    QObject::connect(list, &QComboBox::currentIndexChanged, list, check);
}
