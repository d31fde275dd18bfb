// Qt's own texts in German: what the open dialog, an edit field's context menu and a message box show.
#include "app/widgets/GermanTranslations.h"
#include "app/widgets/QtPrompter.h"
#include "common/PrintQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Texts of the open dialog's labels and buttons and of an edit field's context menu, without the
// shortcut keys that menus append.
QStringList VisibleTexts(QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << (button->text().isEmpty() ? button->toolTip() : button->text());
    texts.removeAll(QString());
    return texts;
}

QStringList ContextMenuTexts() {
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

// Records what Qt asks the translators for in the given contexts, passing every question on.
class AskedTexts : public QTranslator {
public:
    QSet<QPair<QByteArray, QByteArray>> asked;
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const QSet<QByteArray> watched = {"QFileDialog", "QFileSystemModel", "QLineEdit",
                                                 "QPlatformTheme", "QMessageBox"};
        if (context && source && watched.contains(context))
            const_cast<AskedTexts*>(this)->asked.insert({context, source});
        return {};
    }
    bool isEmpty() const override { return false; }
};

class GermanTranslationsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_qtLoaded = InstallGermanTranslations(*QCoreApplication::instance()); }
    static inline bool s_qtLoaded = false;
};

TEST_F(GermanTranslationsTest, TheOpenDialogEditMenuAndMessageBoxSpeakGerman) {
    EXPECT_TRUE(s_qtLoaded) << "Qt's German translations (qtbase_de) were not found";
    QFileDialog dialog;
    FileDialogRequest request;
    request.title = "Durchsuchen";
    request.filter = "Anwendungen (*)";
    request.executablesOnly = true;
    QtPrompter::ConfigureOpenDialog(dialog, request);
    const QStringList dialogTexts = VisibleTexts(dialog);
    for (const char* german : {"Suchen in:", "Datei&name:", "&Öffnen", "Abbrechen", "Zurück"})
        EXPECT_TRUE(dialogTexts.contains(QString::fromUtf8(german)))
            << german << " in " << dialogTexts.join(" | ").toStdString();
    for (const char* english : {"Look in:", "File &name:", "&Open", "Cancel", "Files of type:", "Back"})
        EXPECT_FALSE(dialogTexts.contains(english)) << english;

    EXPECT_EQ(ContextMenuTexts(), (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",
                                               "&Kopieren", "Einf&ügen", "Löschen", "Alles auswählen"}));

    QMessageBox box(QMessageBox::Question, "Bestätigung", "?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Nein");
}

TEST_F(GermanTranslationsTest, TheFallbackHasGermanForEveryTextTheseDialogsAskFor) {
    // Without Qt's translations the program's own German must still cover the same places.
    AskedTexts spy;
    QCoreApplication::installTranslator(&spy);
    {
        QFileDialog dialog;
        QtPrompter::ConfigureOpenDialog(dialog,
                                        FileDialogRequest{"Durchsuchen", "Anwendungen (*)", true, {}, {}});
        dialog.show();
        ContextMenuTexts();
        QMessageBox box(QMessageBox::Critical, "Fehler", "x", QMessageBox::Ok | QMessageBox::Cancel);
        box.show();
    }
    QCoreApplication::removeTranslator(&spy);
    ASSERT_FALSE(spy.asked.isEmpty());
    GermanFallbackTranslator fallback;
    for (const auto& [context, source] : spy.asked) {
        // Key sequences stay as they are: Qt parses its own translation of them.
        if (source.contains('+') && !source.contains(' '))
            continue;
        EXPECT_FALSE(fallback.translate(context, source).isEmpty())
            << context.constData() << ": " << source.constData();
    }
}

} // namespace
