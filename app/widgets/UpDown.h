// A spin box that steps the number shown in a separate edit field, within a range and without wrapping.
// Screen readers see a spin box with its own name and the position as its value (UpDownAccessibility.cpp).
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    // Shows its position in buddy, which also takes the arrow keys and typed numbers.
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    // The position; a number typed into the buddy counts once it is in range.
    int Position() const;
    // Clamps value into the range and shows it in the buddy.
    void SetPosition(int value);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Registers the accessible interface (once per program).
    static void InstallAccessibility();
    void Step(int delta);
    // Takes a valid number from the buddy's text, or shows the position again.
    void Sync();

    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum;
    int m_maximum;
    int m_position;
};
