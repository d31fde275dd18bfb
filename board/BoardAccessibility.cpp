// The board's accessible interfaces: the board is a table, its squares are cells in screen order
// (row 0 at the top), named and described in German. Cells are not objects of their own; the board's
// interface creates them on demand, registers them with Qt and deletes them with itself.
//
// The board offers no data-table interface: a reader that finds one reads the whole row at each step
// up or down (Orca does by default), and a player could not tell which square the cursor is on. Each
// cell's name says its square, so one cell per step is all a player needs.
#include "board/BoardAccessibility.h"

#include "board/BoardScreenReader.h"
#include "board/BoardWording.h"
#include "board/ChessBrd_p.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include <array>

using namespace Zugwerk;

namespace {

BoardAccessibilityTap& Tap() {
    static BoardAccessibilityTap tap;
    return tap;
}

void Send(QAccessibleEvent& event) {
    if (const BoardAccessibilityTap tap = Tap())
        tap(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

// Child index of a square: its screen row and column, row by row from the top-left.
int CellIndex(const TChessBrd& b, Square sq) {
    const QPoint cell = TChessBrdPrivate::get(b)->ScreenCell(sq);
    return cell.y() * 8 + cell.x();
}

class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(TChessBrd* board, int index) : m_board(board), m_index(index) {}

    Square Sq() const {
        return m_board ? TChessBrdPrivate::get(m_board)->SquareAtScreen(m_index % 8, m_index / 8)
                       : Square::None;
    }

    bool isValid() const override { return m_board; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board ? m_board->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_board); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !m_board)
            return {};
        return SquareDescription(Sq(), TChessBrdPrivate::get(m_board)->Game().PieceAt(Sq()));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_board)
            return {};
        const int s = m_board->SizeOfSquare();
        return QRect(m_board->mapToGlobal(m_board->SquareToPoint(Sq())), QSize(s, s));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!m_board)
            return st;
        st.focusable = m_board->KeyboardPlay();
        st.focused = m_board->hasFocus() && TChessBrdPrivate::get(m_board)->CursorSquare() == Sq();
        st.selectable = true;
        st.selected = IsSelected();
        st.invisible = !m_board->isVisible();
        return st;
    }
    bool IsSelected() const { return m_board && TChessBrdPrivate::get(m_board)->PickedUpSquare() == Sq(); }

private:
    QPointer<TChessBrd> m_board;
    int m_index;
};

class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(TChessBrd* board) : QAccessibleWidget(board, QAccessible::Table) {}
    ~BoardAccessible() override {
        for (QAccessible::Id id : m_cellIds)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    TChessBrd* Board() const { return static_cast<TChessBrd*>(widget()); }

    int childCount() const override { return 64; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= 64)
            return nullptr;
        QAccessible::Id& id = m_cellIds[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(Board(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 64; ++i)
            if (m_cellIds[std::size_t(i)] &&
                QAccessible::accessibleInterface(m_cellIds[std::size_t(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = Board()->mapFromGlobal(QPoint(x, y));
        const Square sq = Board()->SquareFromPoint(p.x(), p.y());
        return IsOnBoard(sq) ? child(CellIndex(*Board(), sq)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Board()->hasFocus()
                   ? child(CellIndex(*Board(), TChessBrdPrivate::get(Board())->CursorSquare()))
                   : nullptr;
    }
    // Busy while the engine searches: the reply is on its way.
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.busy = Board()->Thinking();
        return st;
    }
    // A name or description the host gave the widget comes first.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return Board()->accessibleDescription().isEmpty() ? TChessBrdPrivate::get(Board())->Announcement()
                                                              : Board()->accessibleDescription();
        const QString own = QAccessibleWidget::text(t);
        if (own.isEmpty() && t == QAccessible::Name)
            return QCoreApplication::translate("TChessBrd", "Schachbrett");
        return own;
    }

private:
    mutable std::array<QAccessible::Id, 64> m_cellIds{};
};

QAccessibleInterface* BoardFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("TChessBrd"))
        if (auto* board = qobject_cast<TChessBrd*>(object))
            return new BoardAccessible(board);
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

void SetBoardAccessibilityTap(BoardAccessibilityTap tap) {
    Tap() = std::move(tap);
}

void TChessBrdPrivate::Announce(const QString& text) {
    m_announcement = text;
    // The board's description keeps the last report for readers that ask for it; the report itself
    // reaches them through the announcer, which a reader speaks whatever has its focus.
    QAccessibleEvent changed(q, QAccessible::DescriptionChanged);
    if (const BoardAccessibilityTap tap = Tap())
        tap(changed);
    Zugwerk::BoardScreenReader::For(q)->Report(text);
}

void TChessBrdPrivate::NotifyCursorFocus() {
    if (!q->hasFocus())
        return;
    // The keys of the reader's commands are heard from the first focus on.
    Zugwerk::BoardScreenReader::For(q);
    QAccessibleEvent focus(q, QAccessible::Focus);
    focus.setChild(CellIndex(*q, m_cursor));
    Send(focus);
}
