// A program path field: the path is shown, not typed, and changes only through its browse dialog.
#pragma once

#include <QWidget>

class Prompter;
class QLineEdit;
class QToolButton;

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    FileNameEdit(Prompter& prompter, QWidget* parent = nullptr);

    // The path, never in quotes.
    QString FileName() const { return m_fileName; }
    // Shows the path, in double quotes when it contains a blank.
    void SetFileName(const QString& fileName);
    // The text the field shows.
    QString Text() const;

    // Opens "Durchsuchen" for an existing executable file and takes the one the user confirms.
    void Browse();

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* BrowseButton() const { return m_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Prompter& m_prompter;
    QLineEdit* m_edit;
    QToolButton* m_button;
    QString m_fileName;
};
