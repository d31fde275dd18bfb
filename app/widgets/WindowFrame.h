// What both dialogs share of their window: the raised two-pixel frame that the window system would draw
// around a frameless dialog.
#pragma once

#include <QFont>

class QWidget;

void PaintRaisedFrame(QWidget* window);

// The dialogs' own font: the metric match of Arial at 11 pixels.
QFont DialogFont();
// The title font of the caption bar and the info page: the same face, 16 pixels, bold italic. For the
// program's fixed texts only: it borrows no characters from other fonts.
QFont TitleFont();
