#include "app/widgets/FileNameEdit.h"

#include "app/widgets/Prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

FileNameEdit::FileNameEdit(Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_prompter(prompter), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)) {
    m_edit->setReadOnly(true);
    m_edit->installEventFilter(this);
    m_edit->setToolTip(QStringLiteral("Alt+Pfeil nach unten: Durchsuchen"));
    setFocusProxy(m_edit);
    m_button->setText(QStringLiteral("…"));
    m_button->setToolTip(QStringLiteral("Durchsuchen"));
    // Only the field is a tab stop; the button is reached by mouse or Alt+Down.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, [this] { Browse(); });
}

void FileNameEdit::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    m_edit->setText(fileName.contains(u' ') ? u'"' + fileName + u'"' : fileName);
    m_edit->setCursorPosition(0);
}

QString FileNameEdit::Text() const {
    return m_edit->text();
}

void FileNameEdit::Browse() {
    FileDialogRequest request;
    request.title = QStringLiteral("Durchsuchen");
    // Linux programs carry no extension: "Anwendungen" are the files the user may run.
    request.filter = QStringLiteral("Anwendungen (*)");
    request.executablesOnly = true;
    request.start = m_fileName;
    if (const auto chosen = m_prompter.OpenFile(this, request))
        SetFileName(*chosen);
}

bool FileNameEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_F4) {
            Browse();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileNameEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button sits inside the field's right end, as tall as the field.
    const int side = height();
    m_edit->setGeometry(0, 0, width(), height());
    m_edit->setTextMargins(0, 0, side - 2, 0);
    m_button->setGeometry(width() - side + 1, 1, side - 2, side - 2);
}
