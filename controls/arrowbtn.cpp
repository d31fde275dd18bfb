#include "controls/arrowbtn.h"
#include "controls/ArrowButtonAccessibility.h"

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

TArrowButton::TArrowButton(QWidget* parent) : QWidget(parent) {
    resize(33, 33);
    InstallArrowButtonAccessibility();
}

TArrowButton::~TArrowButton() = default;

void TArrowButton::SetDirection(TButtonDirection value) {
    if (value == m_direction || value < arwUP || value > arwDOWN)
        return;
    m_direction = value;
    update();
}

void TArrowButton::SetButtonColor(const QColor& value) {
    if (value == m_buttonColor)
        return;
    m_buttonColor = value;
    update();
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

void TArrowButton::Paint() {
    const int w = width(), h = height();
    // Drawn at the device pixel ratio, so the triangle's edges stay sharp on a screen of high density.
    const qreal ratio = devicePixelRatioF();
    if (m_canvas.deviceIndependentSize().toSize() != size() || m_canvas.devicePixelRatio() != ratio) {
        m_canvas = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_canvas.setDevicePixelRatio(ratio);
    }
    m_canvas.fill(Qt::transparent);

    const auto outer = OuterTriangle(m_direction, w, h);
    m_hitRegion = QRegion(QPolygon({outer[0], outer[1], outer[2]}), Qt::OddEvenFill);
    m_inner = InnerTriangle(m_direction, w, h);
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

void TArrowButton::DrawEdges() {
    if (m_canvas.isNull())
        return; // nothing painted yet, so there are no points to draw from
    {
        QPainter painter(&m_canvas);
        const auto& p = m_inner;
        if (m_pressed) {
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
        update();
}

void TArrowButton::paintEvent(QPaintEvent*) {
    m_painting = true;
    Paint();
    m_painting = false;
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas);
}

void TArrowButton::mousePressEvent(QMouseEvent* event) {
    // Accepted either way, so the press never reaches the parent: a press outside the triangle is
    // simply dropped.
    event->accept();
    if (event->button() != Qt::LeftButton || !m_hitRegion ||
        !m_hitRegion->contains(event->position().toPoint()))
        return;
    m_pressed = true;
    DrawEdges();
}

void TArrowButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Two quick clicks are two clicks.
    mousePressEvent(event);
}

void TArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    DrawEdges();
    // While pressed the widget holds the mouse grab, so the release arrives wherever it happens.
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TArrowButton::changeEvent(QEvent* event) {
    // A button disabled while pressed never sees its release; drop the pressed look.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_pressed) {
        m_pressed = false;
        DrawEdges();
    }
    QWidget::changeEvent(event);
}
