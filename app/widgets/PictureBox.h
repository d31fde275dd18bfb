// The two picture controls of the dialogs: a holder shown unscaled from its top-left corner (through
// its rendition at twice the size on a high-density screen), and a paint box that shows whatever was
// last drawn into its canvas.
#pragma once

#include "app/pictures/Picture.h"

#include <QImage>
#include <QWidget>
#include <functional>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const Picture& Holder() const;
    // The picture to load into; call Changed() after changing it.
    Picture& Holder();
    void SetPicture(const Picture& picture);
    // Shows the picture `load` makes, made the first time the box is painted or its picture asked for:
    // a box on a page not yet shown need not decode its picture at start-up.
    void SetPictureLater(std::function<Picture()> load);
    void Changed();
    // Resize to the picture's size whenever it changes.
    void SetAutoSize(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the picture a SetPictureLater left pending.
    void Resolve() const;

    mutable Picture m_picture;
    mutable std::function<Picture()> m_pending;
    // The picture's rendition at twice the size, drawn at a high device pixel ratio; looked up the first
    // time such a paint needs it, so screens of ratio 1 never decode it.
    QImage m_twice;
    bool m_twiceLookedUp = false;
    // The picture in a format the painter copies directly, made at the first paint after it changed.
    QImage m_drawable;
    qint64 m_drawableOf = 0; // the cache key of the picture it was made from
    bool m_autoSize = false;
};

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Drawing surface the size of the control in logical pixels, at the control's device pixel ratio,
    // also before it is first shown; call update() after drawing.
    QImage& Canvas();

    // Makes the box a tab stop that answers the Left and Right keys with onStep(-1) and onStep(+1).
    // While it has the focus, a focus mark is drawn over the canvas (the canvas itself is not changed).
    void SetStepKeys(std::function<void(int step)> onStep);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_canvas;
    std::function<void(int)> m_onStep;
};
