// Qt's open dialog as the program sets it up: "Anwendungen" lists the files the user may run.
#include "app/widgets/QtPrompter.h"
#include "common/PrintQt.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

void MakeFile(const QString& path, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// The names the dialog's list shows for its current folder, once the folder has been read.
QStringList ShownNames(QFileDialog& dialog) {
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view)
        return {"<no list>"};
    const auto names = [view] {
        QStringList shown;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            shown << model->index(row, 0, view->rootIndex()).data().toString();
        shown.sort();
        return shown;
    };
    // The folder is read on a thread of Qt's file model; its rows arrive a little later, and the list
    // is complete once the model holds a row for every entry of the folder.
    const auto* files = dialog.findChild<QFileSystemModel*>();
    if (!files)
        return {"<no file model>"};
    const QString folder = dialog.directory().absolutePath();
    const int entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    QTest::qWaitFor([&] { return files->rowCount(files->index(folder)) == entries; }, 5000);
    return names();
}

TEST(OpenDialogTest, AnwendungenListsExecutableFilesAndFoldersWhateverTheirNames) {
    QTemporaryDir dir;
    const auto runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    MakeFile(dir.filePath("Zugwerk"), runnable);
    MakeFile(dir.filePath("start.sh"), runnable);
    MakeFile(dir.filePath("Editor.exe"), plain); // a Windows name is no Linux program
    MakeFile(dir.filePath("notes.txt"), plain);
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));

    FileDialogRequest request;
    request.title = "Durchsuchen";
    request.filter = "Anwendungen (*)";
    request.executablesOnly = true;
    request.start = dir.path();
    QFileDialog dialog;
    QtPrompter::ConfigureOpenDialog(dialog, request);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Durchsuchen");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Anwendungen (*)"});
    EXPECT_EQ(ShownNames(dialog), (QStringList{"Zugwerk", "bin", "start.sh"}));

    // Without the request, the same folder shows every file that matches the name filter.
    request.executablesOnly = false;
    QFileDialog all;
    QtPrompter::ConfigureOpenDialog(all, request);
    all.show();
    EXPECT_EQ(ShownNames(all), (QStringList{"Editor.exe", "Zugwerk", "bin", "notes.txt", "start.sh"}));
}

} // namespace

namespace {

TEST(OpenDialogTest, TheDetailColumnsAreWideEnoughForTheirGermanHeadersAndEntries) {
    QTemporaryDir dir;
    MakeFile(dir.filePath("Zugwerk"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Spiele"));
    FileDialogRequest request;
    request.title = "Durchsuchen";
    request.filter = "Anwendungen (*)";
    request.start = dir.path();
    QFileDialog dialog;
    QtPrompter::ConfigureOpenDialog(dialog, request);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    const QAbstractItemModel* model = details->model();
    QTest::qWaitFor([&] { return model->rowCount(details->rootIndex()) >= 2; }, 5000);
    QHeaderView* header = details->header();
    const QFontMetrics metrics(header->font());
    // The columns follow the rows' contents once these have arrived.
    const auto wideEnough = [&] {
        for (int column = 0; column < header->count(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            if (header->sectionSize(column) < metrics.horizontalAdvance(title) + 8)
                return false;
            for (int row = 0; column > 0 && row < model->rowCount(details->rootIndex()); ++row) {
                const QString text = model->index(row, column, details->rootIndex()).data().toString();
                if (header->sectionSize(column) < QFontMetrics(details->font()).horizontalAdvance(text))
                    return false;
            }
        }
        return true;
    };
    QTest::qWaitFor(wideEnough, 5000);
    for (int column = 0; column < header->count(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        // The header's text plus room for the sort mark.
        EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(title) + 8) << title.toStdString();
        if (column == 0)
            continue;
        for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
            const QString text = model->index(row, column, details->rootIndex()).data().toString();
            EXPECT_GE(header->sectionSize(column), QFontMetrics(details->font()).horizontalAdvance(text))
                << title.toStdString() << ": " << text.toStdString();
        }
    }
}

} // namespace
