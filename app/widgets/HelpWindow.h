// The assistant's German help: one window with a page per dialog page, opened on its contents; Escape
// closes it.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& source, QWidget* parent = nullptr);

    // Shows the contents page and brings the window to the front.
    void ShowContents();
    QTextBrowser* Browser() const { return m_browser; }

private:
    QUrl m_source;
    QTextBrowser* m_browser;
};
