#include "app/widgets/PictureBox.h"

#include "board/HighDensityPictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

using namespace Zugwerk;

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

const Picture& PictureBox::Holder() const {
    Resolve();
    return m_picture;
}

Picture& PictureBox::Holder() {
    Resolve();
    return m_picture;
}

void PictureBox::Resolve() const {
    if (!m_pending)
        return;
    // Taken out first: the loader runs once, also should it ask for the picture itself.
    const std::function<Picture()> load = std::move(m_pending);
    m_pending = nullptr;
    m_picture = load();
}

void PictureBox::SetPictureLater(std::function<Picture()> load) {
    m_pending = std::move(load);
    // A box that takes its picture's size needs the picture now.
    if (m_autoSize) {
        SetPicture(Holder());
        return;
    }
    Changed();
}

void PictureBox::SetPicture(const Picture& picture) {
    m_pending = nullptr;
    m_picture = picture;
    if (m_autoSize && !m_picture.IsEmpty())
        resize(m_picture.image.size());
    Changed();
}

void PictureBox::Changed() {
    m_twice = QImage();
    m_twiceLookedUp = false;
    update();
}

void PictureBox::SetAutoSize(bool value) {
    m_autoSize = value;
    if (m_autoSize && !Holder().IsEmpty())
        resize(m_picture.image.size());
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (Holder().IsEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    const bool highDensity = HighDensityPictures::UsesRendition(devicePixelRatioF());
    if (highDensity && !m_twiceLookedUp) {
        m_twice = HighDensityPictures::RenditionOf(m_picture.image);
        m_twiceLookedUp = true;
    }
    if (highDensity && !m_twice.isNull()) {
        painter.drawImage(QRect(QPoint(0, 0), m_picture.image.size()), m_twice);
        return;
    }
    // Pictures of 256 colours and other formats the painter cannot copy directly it draws pixel run by
    // pixel run, split among helper threads it starts for the purpose; converted once, they are copied.
    if (m_drawableOf != m_picture.image.cacheKey()) {
        m_drawable = m_picture.image.convertToFormat(
            m_picture.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        m_drawableOf = m_picture.image.cacheKey();
    }
    painter.drawImage(QPoint(0, 0), m_drawable);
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

void PaintBox::SetStepKeys(std::function<void(int)> onStep) {
    m_onStep = std::move(onStep);
    setFocusPolicy(Qt::StrongFocus);
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Canvas());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || !m_onStep || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_onStep(step);
}
