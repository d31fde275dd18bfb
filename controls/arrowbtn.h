/// @file
/// TArrowButton: a small button that shows a coloured triangle pointing up, right, left or down.
#pragma once

#include <zugwerk/controls/zugwerk_controls_export.h>

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class TArrowButtonPrivate;

/// A button that shows a coloured triangle pointing up, right, left or down.
///
/// The button draws only its triangle (a 2-pixel black frame around a filled inner triangle with a
/// 1-pixel raised or pressed edge); everything else shows the parent's background. A left press counts
/// only inside the triangle; the click fires on the release if it happens inside the widget's rectangle.
/// The button takes the keyboard focus (Tab or click); Space pressed and released, or Enter, click it as
/// they click a push button. A disabled button looks the same and receives no input. Created 33 x 33,
/// arwUP, teal. Its accessible name says its direction, in German, or in English where QLocale() at its
/// construction names another language (the C locale keeps German). Every property that changes has a
/// NOTIFY signal, fired once per change of its value.
class ZUGWERK_CONTROLS_EXPORT TArrowButton : public QWidget {
    Q_OBJECT
    // The published properties, so .ui files store them and Qt Designer edits them. Colour and
    // direction are always stored. ShowHint comes before ParentShowHint: writing ShowHint turns
    // ParentShowHint off, and a stored ParentShowHint then has the last word.
    /// The colour of the triangle; teal (0, 128, 128) by default.
    Q_PROPERTY(QColor ButtonColor READ ButtonColor WRITE SetButtonColor NOTIFY buttonColorChanged STORED true)
    /// Where the triangle points; arwUP by default.
    Q_PROPERTY(
        TButtonDirection Direction READ Direction WRITE SetDirection NOTIFY directionChanged STORED true)
    /// The button shows its tool tip. See ShowHint().
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint NOTIFY showHintChanged)
    /// ShowHint follows the nearest ancestor's ShowHint property; on by default.
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint NOTIFY parentShowHintChanged)

public:
    /// Where the triangle points; stored as the values 0 to 3, in this order. Holds any int, so that a
    /// value outside the four reaches SetDirection, which ignores it.
    enum TButtonDirection : int {
        arwUP,    ///< Up (0).
        arwRIGHT, ///< Right (1).
        arwLEFT,  ///< Left (2).
        arwDOWN   ///< Down (3).
    };
    Q_ENUM(TButtonDirection)

    /// A button of 33 x 33 pixels pointing up, in teal (0, 128, 128).
    explicit TArrowButton(QWidget* parent = nullptr);
    ~TArrowButton() override;

    /// Where the triangle points; arwUP by default.
    TButtonDirection Direction() const;
    /// Stores a different value and schedules a repaint; the current value, or one that is no
    /// direction, changes nothing.
    void SetDirection(TButtonDirection value);

    /// The colour of the filled inner triangle; teal (0, 128, 128) by default.
    QColor ButtonColor() const;
    /// Stores a different colour and schedules a repaint; the current colour changes nothing.
    void SetButtonColor(const QColor& value);

    ///@{
    /// Whether the button shows its tool tip. With ParentShowHint the value is the nearest ancestor's
    /// "ShowHint" property (false when no ancestor has one), read when asked; showHintChanged fires when
    /// a write or a new parent changes it, not when an ancestor's property changes. Writing a different
    /// ShowHint turns ParentShowHint off.
    bool ShowHint() const;
    void SetShowHint(bool value);
    ///@}
    /// Whether ShowHint follows the nearest ancestor's "ShowHint" property; on by default.
    bool ParentShowHint() const;
    /// Turned off, the button keeps the value it last took from its parent.
    void SetParentShowHint(bool value);

    /// True between a press (inside the triangle, or Space) and the release that ends it.
    bool Pressed() const;

    /// Fired with the sender after a press inside the triangle and a release inside the rectangle, or a
    /// click by the keyboard; the clicked() signal follows it. Adding an event like it changes the
    /// class's size: it is a change of the binary interface.
    std::function<void(TArrowButton*)> OnClick;

    ///@{
    /// The corner points P0, P1, P2 for a control of w x h pixels: the outer triangle (the hit region
    /// and its frame) and the inner, filled one.
    static std::array<QPoint, 3> OuterTriangle(TButtonDirection direction, int w, int h);
    static std::array<QPoint, 3> InnerTriangle(TButtonDirection direction, int w, int h);
    ///@}

    /// The size it is created with, 33 x 33.
    QSize sizeHint() const override;
    /// 15 x 15: the smallest size at which the frame and the inner triangle stay a triangle.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Clicks the button as a user does (nothing when it is disabled): OnClick, then clicked().
    void Click();

Q_SIGNALS:
    /// The button was clicked (after OnClick).
    void clicked();
    /// ButtonColor changed.
    void buttonColorChanged(const QColor& buttonColor);
    /// Direction changed.
    void directionChanged(TArrowButton::TButtonDirection direction);
    /// ShowHint changed: by a write, by ParentShowHint, or by a new parent while it follows its parent.
    void showHintChanged(bool showHint);
    /// ParentShowHint changed, also when writing ShowHint turned it off.
    void parentShowHintChanged(bool parentShowHint);

protected:
    /// Draws the triangle; the rest shows the parent.
    void paintEvent(QPaintEvent* event) override;
    /// A left press inside the triangle presses the button.
    void mousePressEvent(QMouseEvent* event) override;
    /// Two quick clicks are two clicks: the second press presses the button as the first did.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// The release of a press clicks the button when it happens inside the rectangle.
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Space presses the button, Enter clicks it.
    void keyPressEvent(QKeyEvent* event) override;
    /// The release of Space clicks the button it pressed.
    void keyReleaseEvent(QKeyEvent* event) override;
    /// A press by Space ends without a click when the focus leaves.
    void focusOutEvent(QFocusEvent* event) override;
    /// A button disabled while pressed drops the pressed look; a new parent may change ShowHint.
    void changeEvent(QEvent* event) override;
    /// Takes the tool-tip event when ShowHint is off, so no ancestor shows its tip in the button's place.
    bool event(QEvent* event) override;

private:
    friend class TArrowButtonPrivate;
    std::unique_ptr<TArrowButtonPrivate> const d;
};
