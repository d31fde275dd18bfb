// The raised two-pixel frame that the window system would draw around a frameless dialog.
#pragma once

class QWidget;

void PaintRaisedFrame(QWidget* window);
