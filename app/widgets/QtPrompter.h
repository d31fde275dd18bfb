// The Prompter of the running program: Qt message boxes and Qt's own file dialog.
#pragma once

#include "app/widgets/Prompter.h"

class QFileDialog;

class QtPrompter : public Prompter {
public:
    void Beep() override;
    void Error(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) override;

    // Sets up Qt's own open dialog as OpenFile shows it.
    static void ConfigureOpenDialog(QFileDialog& dialog, const FileDialogRequest& request);
};
