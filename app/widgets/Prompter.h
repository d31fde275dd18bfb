// Everything the dialogs ask of the user or the desktop: message boxes, beeps and file dialogs. The
// program uses QtPrompter; tests script the answers.
#pragma once

#include <QString>
#include <optional>

class QWidget;

// What a file-open dialog shows and accepts.
struct FileDialogRequest {
    QString title;
    // Qt name filters separated by ";;", for example "Bitmaps (*.bmp)".
    QString filter;
    // Shows only files the user may run (and the folders to reach them), whatever their names.
    bool executablesOnly = false;
    // Appended to a typed name without an extension, without the dot; empty for none.
    QString defaultSuffix;
    // The file or folder the dialog starts at; empty for the current folder.
    QString start;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // The desktop's default beep.
    virtual void Beep() = 0;
    // Modal error box: title "Fehler", error icon, one button "OK".
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // Modal confirmation: title "Bestätigung", question icon, "&Ja" and "&Nein". True for "&Ja".
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // Modal open dialog that accepts only an existing file; nothing when the user cancels.
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
};
