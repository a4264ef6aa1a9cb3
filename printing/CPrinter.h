#pragma once
// The drawing of one state of a page on its surface: texts, lines, boxes, fills. Coordinates
// are page units; the centring offset of the context is added to every x.
#include <QFont>

#include "printing/PrintContext.h"

namespace kalvo {

class CPrinter {
 public:
  // Font of a page text: pixel height MulDiv(points, dpiY, 72), kerning and shaping off.
  static QFont MakeFont(const std::string& faceName, int pointSize, unsigned textFlags, int dpiY);
  // The surface's own font, which the page's text-metrics record describes after a text.
  static TextMetrics SurfaceTextMetrics(const PageDevice& device);

  // Measures the context's text in its rectangle and records it as drawn, without drawing.
  void MeasureText(PrintContext& context) const;
  // Draws the context's text and records its measured rectangle and the surface's text
  // metrics in the context. An empty text draws and records nothing.
  int PrintText(PrintContext& context, double lineSpacing, const TextMetrics& surfaceMetrics) const;
  // From (left, top) to (right, bottom) of the context.
  void DrawLine(const PrintContext& context, int penWidth) const;
  void DrawBox(const PrintContext& context, int penWidth) const;
  void FillRect(const PrintContext& context) const;
};

}  // namespace kalvo
