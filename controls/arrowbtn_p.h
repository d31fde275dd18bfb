// The private side of TArrowButton: its state and drawing steps. Not installed.
#pragma once

#include "controls/arrowbtn.h"

#include <QImage>
#include <QRegion>

#include <optional>

class TArrowButtonPrivate {
public:
    explicit TArrowButtonPrivate(TArrowButton* button) : q(button) {}

    static TArrowButtonPrivate* get(TArrowButton* button) { return button->d.get(); }

    // Draws the whole button into the canvas and replaces the hit region.
    void Paint();
    // Draws the three inner edges in the released or pressed look from the points of the last paint,
    // straight into the canvas, and asks for the widget to show it; callable outside a repaint.
    void DrawEdges();
    // The pressed look on or off.
    void SetPressed(bool value);
    bool InheritedShowHint() const;
    // showHintChanged when ShowHint gives another value than at the last report: after a write, or when
    // the button moves to another parent while it follows its parent's value.
    void ReportShowHint();
    bool m_reportedShowHint = false;

    TArrowButton* const q;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TArrowButton::TButtonDirection m_direction = TArrowButton::arwUP;
    QColor m_buttonColor{0, 128, 128};
    bool m_pressed = false;
    bool m_spacePressed = false; // the press came from the Space key, whose release clicks
    bool m_painting = false;
    std::optional<QRegion> m_hitRegion; // none until the first paint
    std::array<QPoint, 3> m_inner{};    // inner points of the last paint
    std::array<QPoint, 3> m_outer{};    // outer points of the last paint
    QImage m_canvas;                    // transparent where the parent shows through
};
