#pragma once
// Where the printed document breaks a text's first line, measured in the editor's font on
// screen; no printer is needed.
#include <QFont>
#include <QString>

namespace kalvo {

struct FirstLineMeasure {
  int firstLineEnd = 0;  // x of the last character of the first line, screen pixels
  int lineHeight = 25;
};

// Lays text out over widthTenthMm at printer resolution with the face and point size of font,
// and measures the first line on screen.
FirstLineMeasure MeasureFirstLine(const QString& text, const QFont& screenFont, int widthTenthMm);
// A line of wide characters: what the editors' widths are measured with before any text.
QString MeasureSampleText();

}  // namespace kalvo
