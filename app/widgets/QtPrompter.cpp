#include "app/widgets/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>

namespace {

// Lets through folders and the files the user may run. Qt's own executable filter of the file model
// shows nothing at all in Qt 6.4, so the dialog's rows pass through this instead.
class ExecutableFilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

// Wide enough for a file name beside the size, type and date columns in German.
constexpr int MinimumOpenDialogWidth = 760;

// A box for a window that is not shown yet (start-up errors) is centred on the screen instead.
QWidget* Owner(QWidget* parent) {
    return parent && parent->isVisible() ? parent : nullptr;
}

} // namespace

void QtPrompter::Beep() {
    QApplication::beep();
}

void QtPrompter::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::NoButton,
                    Owner(parent));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtPrompter::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), text, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtPrompter::ConfigureOpenDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(request.filter);
    if (QFileInfo(request.start).isDir())
        dialog.setDirectory(request.start);
    else if (!request.start.isEmpty())
        dialog.selectFile(request.start);
    // Qt's own dialog behaves the same on every desktop, and only it takes the filter below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (request.executablesOnly)
        dialog.setProxyModel(new ExecutableFilesOnly(&dialog));
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // The German headers and entries ("Änderungsdatum", a folder's type "Verzeichnis") are wider than
    // Qt's default columns: the columns beside the name take what their contents need, the name the rest.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        dialog.resize(std::max(dialog.width(), MinimumOpenDialogWidth), dialog.height());
    }
}

std::optional<QString> QtPrompter::OpenFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(Owner(parent));
    ConfigureOpenDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}
