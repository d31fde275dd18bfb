/*
 * A separate top-level window that shows the help document at m_source in a text browser, with
 * buttons for Contents, Back and Close. The constructor only builds the window; ShowContents loads
 * the document, jumps to its "inhalt" anchor and brings the window to the front. The Back button
 * follows the browser's history through the backwardAvailable signal.
 */
#include "app/widgets/HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& source, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(source), m_browser(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Hilfe – Konfigurationsassistent"));
    // The help is left out of the last-window-closed count, so closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 520);

    auto* back = new QPushButton(QStringLiteral("&Zurück"), this);
    auto* contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    // There is no history until backwardAvailable reports one.
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    // Links are followed inside the browser; none is handed to the desktop.
    m_browser->setOpenExternalLinks(false);
}

void HelpWindow::ShowContents() {
    // The document is loaded on every call, so the window opens on the contents page whatever page
    // it showed last.
    m_browser->setSource(m_source);
    m_browser->scrollToAnchor(QStringLiteral("inhalt"));
    show();
    raise();
    activateWindow();
}
