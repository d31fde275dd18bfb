// The board as a screen reader finds it: a table of 64 named cells, the cursor's cell focused, and a
// German report of every move, caught where the board sends its accessibility events.
#include "board/BoardAccessibility.h"
#include "board/ChessBrd_p.h"

#include "KeyboardFixture.h"
#include "common/PrintQt.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <ostream>

using namespace Zugwerk;

namespace {

// The events the board sends, in order, with the interface's name and description at the time.
struct SentEvent {
    QAccessible::Event type;
    int child;
    QString name, description;
};

struct AccessibilityFixture : KeyboardFixture {
    std::vector<SentEvent> sent;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&b);

    AccessibilityFixture() {
        SetBoardAccessibilityTap([this](QAccessibleEvent& e) {
            QAccessibleInterface* target = e.accessibleInterface();
            sent.push_back({e.type(), e.child(), target ? target->text(QAccessible::Name) : QString(),
                            target ? target->text(QAccessible::Description) : QString()});
        });
    }
    ~AccessibilityFixture() { SetBoardAccessibilityTap({}); }

    QString Cell(int row, int column) const {
        return iface->child(row * 8 + column)->text(QAccessible::Name);
    }
    // The reports, in order.
    std::vector<QString> Said() const {
        std::vector<QString> out;
        for (const SentEvent& e : sent)
            if (e.type == QAccessible::DescriptionChanged)
                out.push_back(e.description);
        return out;
    }
};

TEST(BoardAccessibility, TableOfSixtyFourNamedCellsInScreenOrder) {
    AccessibilityFixture f;
    ASSERT_NE(f.iface, nullptr);
    EXPECT_EQ(f.iface->role(), QAccessible::Table);
    EXPECT_EQ(f.iface->text(QAccessible::Name), "Schachbrett");
    EXPECT_EQ(f.iface->childCount(), 64);
    EXPECT_EQ(f.iface->child(0)->text(QAccessible::Name), "a8, schwarzer Turm");
    EXPECT_EQ(f.iface->child(0)->role(), QAccessible::Cell);
    EXPECT_EQ(f.Cell(0, 3), "d8, schwarze Dame");
    EXPECT_EQ(f.Cell(4, 4), "e4, leer");
    EXPECT_EQ(f.Cell(7, 3), "d1, weiße Dame");
    EXPECT_EQ(f.Cell(7, 6), "g1, weißer Springer");
    EXPECT_EQ(f.iface->indexOfChild(f.iface->child(37)), 37);
    // No data-table interface: a reader would read a whole rank at each step up or down.
    EXPECT_EQ(f.iface->tableInterface(), nullptr);
    // The cell under a point of the screen.
    const QPoint e2 = f.b.mapToGlobal(f.Centre(Square::E2));
    EXPECT_EQ(f.iface->childAt(e2.x(), e2.y())->text(QAccessible::Name), "e2, weißer Bauer");

    f.Type("e2e4");
    EXPECT_EQ(f.Cell(4, 4), "e4, weißer Bauer");
    EXPECT_EQ(f.Cell(6, 4), "e2, leer");
    // Turned, the top-left cell is h1.
    f.b.SetWhiteOnTop(true);
    EXPECT_EQ(f.Cell(0, 0), "h1, weißer Turm");
}

TEST(BoardAccessibility, FocusedChildFollowsTheCursor) {
    AccessibilityFixture f;
    f.other->setFocus();
    EXPECT_EQ(f.iface->focusChild(), nullptr);
    f.sent.clear();
    f.b.setFocus(Qt::TabFocusReason);
    ASSERT_NE(f.iface->focusChild(), nullptr);
    EXPECT_EQ(f.iface->focusChild()->text(QAccessible::Name), "a1, weißer Turm");
    EXPECT_TRUE(f.iface->focusChild()->state().focused);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Up);
    EXPECT_EQ(f.iface->focusChild()->text(QAccessible::Name), "b2, weißer Bauer");
    EXPECT_FALSE(f.iface->child(56)->state().focused);
    // Each step told the screen reader which cell has the focus now.
    std::vector<QString> focused;
    for (const SentEvent& e : f.sent)
        if (e.type == QAccessible::Focus)
            focused.push_back(e.name);
    EXPECT_EQ(focused, (std::vector<QString>{"a1, weißer Turm", "b1, weißer Springer", "b2, weißer Bauer"}));
    // The piece picked up is the selected cell.
    f.Key(Qt::Key_Space);
    EXPECT_TRUE(f.iface->focusChild()->state().selected);
    int selected = 0;
    for (int i = 0; i < 64; ++i)
        selected += f.iface->child(i)->state().selected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    // With White on top the cursor's square keeps the focus, at its new place.
    f.b.SetWhiteOnTop(true);
    EXPECT_EQ(f.iface->focusChild()->text(QAccessible::Name), "b2, weißer Bauer");
    EXPECT_EQ(f.iface->indexOfChild(f.iface->focusChild()), 1 * 8 + 6);
}

struct Report {
    const char* name;
    const char* position; // FEN placement, or nullptr for the initial position
    bool blackToMove;
    std::vector<const char*> moves; // the last one typed, the others made by the host
    QString said;
    friend void PrintTo(const Report& r, std::ostream* os) { *os << r.name; }
};

std::string Letters(const char* fen) {
    std::string out;
    for (const char* c = fen; *c; ++c)
        if (*c >= '1' && *c <= '8')
            out.append(std::size_t(*c - '0'), ' ');
        else if (*c != '/')
            out.push_back(*c);
    return out;
}

class BoardAccessibilityReport : public ::testing::TestWithParam<Report> {};

TEST_P(BoardAccessibilityReport, AfterTheMove) {
    const Report& r = GetParam();
    AccessibilityFixture f;
    if (r.position)
        f.b.SetPosition(QString::fromStdString(Letters(r.position)));
    f.b.SetWhiteToMove(!r.blackToMove);
    for (std::size_t i = 0; i + 1 < r.moves.size(); ++i) {
        const std::string m = r.moves[i];
        ASSERT_TRUE(f.b.PerformMove(Sq(m.substr(0, 2)), Sq(m.substr(2, 2)))) << m;
    }
    f.sent.clear();
    f.Type(r.moves.back());
    EXPECT_EQ(f.Said(), std::vector<QString>{r.said});
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->Announcement(), r.said);
    EXPECT_EQ(f.iface->text(QAccessible::Description), r.said);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BoardAccessibilityReport,
    ::testing::Values(
        Report{"Quiet", nullptr, false, {"g1f3"}, "Weiß: Springer g1 nach f3"},
        Report{"Check", nullptr, false, {"e2e4", "f7f5", "d1h5"}, "Weiß: Dame d1 nach h5, Schach"},
        Report{
            "Mate", nullptr, false, {"f2f3", "e7e5", "g2g4", "d8h4"}, "Schwarz: Dame d8 nach h4, Schachmatt"},
        Report{"Capture", nullptr, false, {"e2e4", "d7d5", "e4d5"}, "Weiß: Bauer e4 schlägt Bauer d5"},
        Report{"EnPassant",
               nullptr,
               false,
               {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"},
               "Weiß: Bauer e5 schlägt en passant d6"},
        Report{"ShortCastling", "r3k2r/8/8/8/8/8/8/R3K2R", false, {"e1g1"}, "Weiß: kurze Rochade"},
        Report{"LongCastling", "r3k2r/8/8/8/8/8/8/R3K2R", true, {"e8c8"}, "Schwarz: lange Rochade"},
        Report{"Promotion",
               "8/P3k2r/8/8/8/8/8/4K3",
               false,
               {"a7a8n"},
               "Weiß: Bauer a7 nach a8, Umwandlung in Springer"},
        Report{"PromotionWithCheck",
               "3r4/4P3/8/k7/8/8/8/4K3",
               false,
               {"e7d8q"},
               "Weiß: Bauer e7 schlägt Turm d8, Umwandlung in Dame, Schach"},
        Report{"LoneKings",
               "8/8/8/8/3p4/4K3/8/k7",
               false,
               {"e3d4"},
               "Weiß: König e3 schlägt Bauer d4, ungenügendes Material, Remis"},
        Report{"StaleMate", "k7/8/1K6/8/8/8/8/2Q5", false, {"c1c7"}, "Weiß: Dame c1 nach c7, Patt, Remis"},
        Report{"Threefold",
               nullptr,
               false,
               {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
               "Schwarz: Springer f6 nach g8, dreifache Stellungswiederholung, Remis"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardAccessibility, MatingMoveOfTheEngineIsReportedToo) {
    // Every way a move is made reports it: here the host's own call, with a bound mate handler.
    AccessibilityFixture f;
    bool mated = false;
    f.b.OnMate = [&](TChessBrd*, Square, Square) { mated = true; };
    for (const char* m : {"f2f3", "e7e5", "g2g4", "d8h4"})
        ASSERT_TRUE(f.b.PerformMove(Sq(std::string(m).substr(0, 2)), Sq(std::string(m).substr(2, 2))));
    EXPECT_TRUE(mated);
    EXPECT_TRUE(f.b.GameEnded());
    EXPECT_EQ(f.Said().back(), "Schwarz: Dame d8 nach h4, Schachmatt");
    EXPECT_EQ(f.Said().size(), 4u);
}

} // namespace
