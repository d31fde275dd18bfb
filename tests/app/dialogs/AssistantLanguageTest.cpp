// The assistant is a German program: its start-up makes the controls speak German whatever locale the
// environment names.
#include "app/dialogs/ApplicationSetup.h"
#include "board/ChessBrd.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(AssistantLanguage, TheBoardSpeaksGermanInAnEnglishEnvironment) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PrepareApplication(*qApp);
    TChessBrd board;
    board.SetEngineLink(nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&board)->text(QAccessible::Name),
              QStringLiteral("Schachbrett"));
    QLocale::setDefault(before);
}

} // namespace
