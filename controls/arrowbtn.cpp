#include "controls/ArrowButtonAccessibility.h"
#include "controls/ArrowButtonSmooth.h"
#include "controls/ArrowButtonTranslations.h"
#include "controls/arrowbtn_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

// The pixels of a line from a up to, not including, b, so that edges sharing a corner do not paint it
// twice and the later edge decides its colour.
QPolygon LinePixels(QPoint a, QPoint b) {
    QPolygon pixels;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        pixels << QPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

void DrawLine(QPainter& painter, const QColor& color, QPoint a, QPoint b) {
    painter.setPen(QPen(color, 1));
    painter.drawPoints(LinePixels(a, b));
}

// The band of the region lying within w pixels horizontally or h pixels vertically of its border.
QRegion FrameOf(const QRegion& region, int w, int h) {
    const QRegion core = region & region.translated(-w, 0) & region.translated(w, 0) &
                         region.translated(0, -h) & region.translated(0, h);
    return region - core;
}

} // namespace

TArrowButton::TArrowButton(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TArrowButtonPrivate>(this)) {
    resize(33, 33);
    // Reached by Tab and by a click, as a push button is.
    setFocusPolicy(Qt::StrongFocus);
    InstallArrowButtonAccessibility();
    Zugwerk::LoadArrowButtonTranslations();
    d->m_reportedShowHint = ShowHint();
}

TArrowButton::~TArrowButton() = default;

TArrowButton::TButtonDirection TArrowButton::Direction() const {
    return d->m_direction;
}

void TArrowButton::SetDirection(TButtonDirection value) {
    if (value == d->m_direction || value < arwUP || value > arwDOWN)
        return;
    d->m_direction = value;
    update();
    Q_EMIT directionChanged(value);
}

QColor TArrowButton::ButtonColor() const {
    return d->m_buttonColor;
}

void TArrowButton::SetButtonColor(const QColor& value) {
    if (value == d->m_buttonColor)
        return;
    d->m_buttonColor = value;
    update();
    Q_EMIT buttonColorChanged(value);
}

bool TArrowButton::Pressed() const {
    return d->m_pressed;
}

QSize TArrowButton::sizeHint() const {
    return {33, 33};
}

QSize TArrowButton::minimumSizeHint() const {
    // The frame of two pixels and the inner triangle's steps need this much to stay a triangle.
    return {15, 15};
}

std::array<QPoint, 3> TArrowButton::OuterTriangle(TButtonDirection direction, int w, int h) {
    switch (direction) {
    case arwRIGHT:
        return {QPoint(3, 3), QPoint(w - 3, h / 2), QPoint(3, h - 3)};
    case arwLEFT:
        return {QPoint(w - 3, 3), QPoint(w - 3, h - 3), QPoint(3, h / 2)};
    case arwDOWN:
        return {QPoint(w - 3, 3), QPoint(w / 2, h - 3), QPoint(3, 3)};
    case arwUP:
    default:
        return {QPoint(w / 2, 3), QPoint(w - 3, h - 3), QPoint(3, h - 3)};
    }
}

std::array<QPoint, 3> TArrowButton::InnerTriangle(TButtonDirection direction, int w, int h) {
    // The inward steps differ per corner on purpose: they are the look the button has always had.
    switch (direction) {
    case arwRIGHT:
        return {QPoint(5, 6), QPoint(w - 6, h / 2), QPoint(5, h - 6)};
    case arwLEFT:
        return {QPoint(w - 5, 6), QPoint(w - 5, h - 5), QPoint(6, h / 2)};
    case arwDOWN:
        return {QPoint(w - 6, 5), QPoint(w / 2, h - 6), QPoint(5, 5)};
    case arwUP:
    default:
        return {QPoint(w / 2, 6), QPoint(w - 7, h - 5), QPoint(6, h - 5)};
    }
}

void TArrowButtonPrivate::Paint() {
    const int w = q->width(), h = q->height();
    // Drawn at the device pixel ratio, so the triangle's edges stay sharp on a screen of high density.
    const qreal ratio = q->devicePixelRatioF();
    if (m_canvas.deviceIndependentSize().toSize() != q->size() || m_canvas.devicePixelRatio() != ratio) {
        m_canvas = QImage(q->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_canvas.setDevicePixelRatio(ratio);
    }
    m_canvas.fill(Qt::transparent);

    const auto outer = TArrowButton::OuterTriangle(m_direction, w, h);
    m_hitRegion = QRegion(QPolygon({outer[0], outer[1], outer[2]}), Qt::OddEvenFill);
    m_inner = TArrowButton::InnerTriangle(m_direction, w, h);
    m_outer = outer;
    // At a ratio other than 1 the pixel drawing would show doubled or uneven stair steps: the same
    // shapes are drawn antialiased instead (DrawEdges draws the whole button then).
    if (ratio != 1) {
        DrawEdges();
        return;
    }
    {
        QPainter painter(&m_canvas);
        for (const QRect& r : FrameOf(*m_hitRegion, 2, 2))
            painter.fillRect(r, Qt::black);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(m_buttonColor);
        painter.drawPolygon(QPolygon({m_inner[0], m_inner[1], m_inner[2]}));
    }
    DrawEdges();
}

void TArrowButtonPrivate::DrawEdges() {
    if (m_canvas.isNull())
        return; // nothing painted yet, so there are no points to draw from
    {
        QPainter painter(&m_canvas);
        const auto& p = m_inner;
        if (m_canvas.devicePixelRatio() != 1) {
            Zugwerk::PaintSmoothArrow(painter, m_outer, m_inner, m_buttonColor, m_pressed);
        } else if (m_pressed) {
            DrawLine(painter, Qt::black, p[0], p[2]);
            DrawLine(painter, m_buttonColor, p[0], p[1]);
            DrawLine(painter, m_buttonColor, p[1], p[2]);
        } else {
            DrawLine(painter, Qt::black, p[0], p[1]);
            DrawLine(painter, Qt::black, p[1], p[2]);
            DrawLine(painter, Qt::white, p[0], p[2]);
        }
    }
    if (!m_painting)
        q->update();
}

void TArrowButtonPrivate::SetPressed(bool value) {
    if (value == m_pressed)
        return;
    m_pressed = value;
    DrawEdges();
}

void TArrowButton::Click() {
    if (!isEnabled())
        return;
    if (const auto click = OnClick)
        click(this);
    Q_EMIT clicked();
}

void TArrowButton::paintEvent(QPaintEvent*) {
    d->m_painting = true;
    d->Paint();
    d->m_painting = false;
    QPainter painter(this);
    painter.drawImage(0, 0, d->m_canvas);
}

void TArrowButton::mousePressEvent(QMouseEvent* event) {
    // Accepted either way, so the press never reaches the parent: a press outside the triangle is
    // simply dropped.
    event->accept();
    if (event->button() != Qt::LeftButton || !d->m_hitRegion ||
        !d->m_hitRegion->contains(event->position().toPoint()))
        return;
    d->m_spacePressed = false;
    d->SetPressed(true);
}

void TArrowButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Two quick clicks are two clicks.
    mousePressEvent(event);
}

void TArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !d->m_pressed || d->m_spacePressed)
        return;
    d->SetPressed(false);
    // While pressed the widget holds the mouse grab, so the release arrives wherever it happens.
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TArrowButton::keyPressEvent(QKeyEvent* event) {
    // As a push button: Space shows the press and clicks on its release; Enter clicks at once.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat() && !d->m_pressed) {
            d->m_spacePressed = true;
            d->SetPressed(true);
        }
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TArrowButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && d->m_spacePressed) {
        event->accept();
        d->m_spacePressed = false;
        d->SetPressed(false);
        Click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TArrowButton::focusOutEvent(QFocusEvent* event) {
    // A Space press whose release goes elsewhere clicks nothing.
    if (d->m_spacePressed) {
        d->m_spacePressed = false;
        d->SetPressed(false);
    }
    QWidget::focusOutEvent(event);
}

void TArrowButton::changeEvent(QEvent* event) {
    // A button disabled while pressed never sees its release; drop the pressed look.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && d->m_pressed) {
        d->m_spacePressed = false;
        d->SetPressed(false);
    }
    if (event->type() == QEvent::ParentChange)
        d->ReportShowHint();
    QWidget::changeEvent(event);
}
