#include "app/widgets/PictureBox.h"

#include "board/HighDensityPictures.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(const Picture& picture) {
    m_picture = picture;
    if (m_autoSize && !m_picture.IsEmpty())
        resize(m_picture.image.size());
    Changed();
}

void PictureBox::Changed() {
    m_twice = HighDensityPictures::RenditionOf(m_picture.image);
    update();
}

void PictureBox::SetAutoSize(bool value) {
    m_autoSize = value;
    if (m_autoSize && !m_picture.IsEmpty())
        resize(m_picture.image.size());
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (m_picture.IsEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    if (HighDensityPictures::UsesRendition(devicePixelRatioF()) && !m_twice.isNull())
        painter.drawImage(QRect(QPoint(0, 0), m_picture.image.size()), m_twice);
    else
        painter.drawImage(QPoint(0, 0), m_picture.image);
}

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

QImage& PaintBox::Canvas() {
    const qreal ratio = devicePixelRatioF();
    if (m_canvas.deviceIndependentSize().toSize() != size() || m_canvas.devicePixelRatio() != ratio) {
        // Keep what was drawn; new room starts transparent so the parent's background shows.
        QImage canvas(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        if (!m_canvas.isNull()) {
            QPainter painter(&canvas);
            painter.drawImage(QPoint(0, 0), m_canvas);
        }
        m_canvas = canvas;
    }
    return m_canvas;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Canvas());
}
