// TArrowButton: a small button that shows a coloured triangle pointing up, right, left or down.
#pragma once

#include <zugwerk/controls/zugwerk_controls_export.h>

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class TArrowButtonPrivate;

// The button draws only its triangle (a 2-pixel black frame around a filled inner triangle with a
// 1-pixel raised or pressed edge); everything else shows the parent's background. A left press counts
// only inside the triangle; the click fires on the release if it happens inside the widget's rectangle.
// The button takes the keyboard focus (Tab or click); Space pressed and released, or Enter, click it as
// they click a push button. A disabled button looks the same and receives no input. Created 33 x 33,
// arwUP, teal.
class ZUGWERK_CONTROLS_EXPORT TArrowButton : public QWidget {
    Q_OBJECT
    // The published properties, so .ui files store them and Qt Designer edits them. Colour and
    // direction are always stored. ShowHint comes before ParentShowHint: writing ShowHint turns
    // ParentShowHint off, and a stored ParentShowHint then has the last word.
    Q_PROPERTY(QColor ButtonColor READ ButtonColor WRITE SetButtonColor STORED true)
    Q_PROPERTY(TButtonDirection Direction READ Direction WRITE SetDirection STORED true)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)

public:
    // Stored values 0 to 3, in this order.
    // Holds any int, so that a value outside the four reaches SetDirection, which ignores it.
    enum TButtonDirection : int { arwUP, arwRIGHT, arwLEFT, arwDOWN };
    Q_ENUM(TButtonDirection)

    explicit TArrowButton(QWidget* parent = nullptr);
    ~TArrowButton() override;

    TButtonDirection Direction() const;
    // Stores a different value and schedules a repaint; the current value, or one that is no
    // direction, changes nothing.
    void SetDirection(TButtonDirection value);

    QColor ButtonColor() const;
    // Stores a different colour and schedules a repaint; the current colour changes nothing.
    void SetButtonColor(const QColor& value);

    // Whether the button shows its tool tip. With ParentShowHint the value is the nearest ancestor's
    // "ShowHint" property (false when no ancestor has one); writing a different ShowHint turns
    // ParentShowHint off.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const;
    // Turned off, the button keeps the value it last took from its parent.
    void SetParentShowHint(bool value);

    // True between a press (inside the triangle, or Space) and the release that ends it.
    bool Pressed() const;

    // Fired with the sender after a press inside the triangle and a release inside the rectangle, or a
    // click by the keyboard; the clicked() signal follows it.
    std::function<void(TArrowButton*)> OnClick;

    // The corner points P0, P1, P2 for a control of w x h pixels: the outer triangle (the hit region
    // and its frame) and the inner, filled one.
    static std::array<QPoint, 3> OuterTriangle(TButtonDirection direction, int w, int h);
    static std::array<QPoint, 3> InnerTriangle(TButtonDirection direction, int w, int h);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Clicks the button as a user does (nothing when it is disabled): OnClick, then clicked().
    void Click();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TArrowButtonPrivate;
    std::unique_ptr<TArrowButtonPrivate> const d;
};
