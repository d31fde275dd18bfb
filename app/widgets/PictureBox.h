// The two picture controls of the dialogs: a holder shown unscaled from its top-left corner (through
// its rendition at twice the size on a high-density screen), and a paint box that shows whatever was
// last drawn into its canvas.
#pragma once

#include "app/pictures/Picture.h"

#include <QImage>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const Picture& Holder() const { return m_picture; }
    // The picture to load into; call Changed() after changing it.
    Picture& Holder() { return m_picture; }
    void SetPicture(const Picture& picture);
    void Changed();
    // Resize to the picture's size whenever it changes.
    void SetAutoSize(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
    QImage m_twice; // the picture's rendition at twice the size, drawn at a high device pixel ratio
    bool m_autoSize = false;
};

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Drawing surface the size of the control in logical pixels, at the control's device pixel ratio,
    // also before it is first shown; call update() after drawing.
    QImage& Canvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_canvas;
};
