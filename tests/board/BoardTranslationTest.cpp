// The board's and the arrow button's own texts follow the default locale: English for an English one,
// German (the texts as written) for a German one and for the C locale the tests run in.
#include "board/BoardCommands.h"
#include "board/BoardTranslations.h"
#include "board/ChessBrd_p.h"
#include "controls/arrowbtn.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLocale>
#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// The default locale for one test, the one before it afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) : m_before(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

struct Words {
    QString boardName, moveReport, arrowName, whiteKnights, blackSide;
};

// A new board's and a new button's accessible names, and the board's report of 1. e4.
Words WordsOfNewControls() {
    TChessBrd board;
    board.SetEngineLink(nullptr);
    board.SetAnimateMoves(false);
    Words w;
    w.boardName = QAccessible::queryAccessibleInterface(&board)->text(QAccessible::Name);
    EXPECT_TRUE(board.PerformMove(Square::E2, Square::E4));
    w.moveReport = TChessBrdPrivate::get(board)->Announcement();
    const ChessGame& game = TChessBrdPrivate::get(board)->Game();
    w.whiteKnights = PiecesOfKindWords(game, true, 'n');
    w.blackSide = PiecesOfSideWords(game, false).section(QStringLiteral("; "), 0, 2);
    TArrowButton arrow;
    w.arrowName = QAccessible::queryAccessibleInterface(&arrow)->text(QAccessible::Name);
    return w;
}

struct LocaleCase {
    QLocale locale;
    const char* boardName;
    const char* moveReport;
    const char* arrowName;
    const char* whiteKnights;
    const char* blackSide; // its first three kinds
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.locale.name().toStdString();
}

class ControlTexts : public testing::TestWithParam<LocaleCase> {};

TEST_P(ControlTexts, FollowTheDefaultLocaleAtConstruction) {
    const LocaleCase& c = GetParam();
    DefaultLocale locale(c.locale);
    const Words w = WordsOfNewControls();
    EXPECT_EQ(w.boardName, QString::fromUtf8(c.boardName));
    EXPECT_EQ(w.moveReport, QString::fromUtf8(c.moveReport));
    EXPECT_EQ(w.arrowName, QString::fromUtf8(c.arrowName));
    EXPECT_EQ(w.whiteKnights, QString::fromUtf8(c.whiteKnights));
    EXPECT_EQ(w.blackSide, QString::fromUtf8(c.blackSide));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ControlTexts,
    testing::Values(
        LocaleCase{QLocale(QLocale::English, QLocale::UnitedStates), "Chessboard", "White: Pawn e2 to e4",
                   "Up", "White knights: b1, g1", "Black: King e8; Queen d8; Rooks a8, h8"},
        LocaleCase{QLocale(QLocale::German, QLocale::Germany), "Schachbrett", "Weiß: Bauer e2 nach e4",
                   "Nach oben", "Weiße Springer: b1, g1", "Schwarz: König e8; Dame d8; Türme a8, h8"},
        LocaleCase{QLocale(QLocale::French, QLocale::France), "Chessboard", "White: Pawn e2 to e4", "Up",
                   "White knights: b1, g1", "Black: King e8; Queen d8; Rooks a8, h8"},
        LocaleCase{QLocale::c(), "Schachbrett", "Weiß: Bauer e2 nach e4", "Nach oben",
                   "Weiße Springer: b1, g1", "Schwarz: König e8; Dame d8; Türme a8, h8"},
        // Back to English after German: the catalogue is swapped, not stacked.
        LocaleCase{QLocale(QLocale::English, QLocale::UnitedKingdom), "Chessboard", "White: Pawn e2 to e4",
                   "Up", "White knights: b1, g1", "Black: King e8; Queen d8; Rooks a8, h8"}));

TEST(CatalogueLanguage, GermanForGermanAndTheCLocaleEnglishOtherwise) {
    EXPECT_EQ(CatalogueLanguage(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("de"));
    EXPECT_EQ(CatalogueLanguage(QLocale::c()), QStringLiteral("de"));
    EXPECT_EQ(CatalogueLanguage(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("en"));
    EXPECT_EQ(CatalogueLanguage(QLocale(QLocale::Spanish)), QStringLiteral("en"));
}

} // namespace
