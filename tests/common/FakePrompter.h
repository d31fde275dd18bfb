// A Prompter for tests: records every beep, box and file dialog, and answers from a script.
#pragma once

#include "app/widgets/Prompter.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

class FakePrompter : public Prompter {
public:
    // What happened, in order: "beep", "error: <text>", "confirm: <text>", "open: <title>".
    QStringList log;
    // Answers to the next confirmations (true = "&Ja") and file dialogs (nothing = cancelled).
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    FileDialogRequest lastRequest;

    void Beep() override { log << "beep"; }
    void Error(QWidget*, const QString& text) override { log << "error: " + text; }
    bool Confirm(QWidget*, const QString& text) override {
        log << "confirm: " + text;
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected confirmation: " << text.toStdString();
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    std::optional<QString> OpenFile(QWidget*, const FileDialogRequest& request) override {
        log << "open: " + request.title;
        lastRequest = request;
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
            return std::nullopt;
        }
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};
