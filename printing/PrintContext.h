#pragma once
// The drawing state of a page, and the bit values every caller of the page engine passes.
#include <string>

#include "printing/DrawText.h"

namespace kalvo {

class PageDevice;

namespace TextFlags {
constexpr unsigned Bold = 0x1;
constexpr unsigned Italic = 0x2;
constexpr unsigned Underline = 0x4;
constexpr unsigned StrikeOut = 0x8;
constexpr unsigned Boxed = 0x10;  // rectangle filled with the fill brush and outlined
constexpr unsigned Left = 0x20;
constexpr unsigned Right = 0x40;
constexpr unsigned Center = 0x80;  // wins over Right
constexpr unsigned ExpandTabs = 0x100;
constexpr unsigned SingleLine = 0x200;  // without it the text is word-wrapped
constexpr unsigned NoClip = 0x400;
constexpr unsigned VCenter = 0x800;  // single-line texts
constexpr unsigned Default = 0x420;
}  // namespace TextFlags

// Tested bit by bit in this order; no bit: hollow.
namespace FillFlags {
constexpr unsigned Gray = 1;
constexpr unsigned LightGray = 2;
constexpr unsigned DarkGray = 4;
constexpr unsigned Black = 8;
}  // namespace FillFlags

// Lines test Dashed, Dotted, DashDot, DashDotDot in this order; box outlines only the first two.
namespace LineFlags {
constexpr unsigned Dotted = 0x1;
constexpr unsigned Dashed = 0x2;
constexpr unsigned DashDot = 0x10;
constexpr unsigned DashDotDot = 0x20;
}  // namespace LineFlags

constexpr unsigned kKeepFlags = 0xFFFF;

// Saved and restored as a whole by the page's save stack.
struct PrintContext {
  PageDevice* device = nullptr;  // not owned
  int left = 0;
  int top = 0;
  int right = 0;   // for row texts the current right limit of the page
  int bottom = 0;  // for row texts the current bottom limit of the page
  int pointSize = 10;
  std::string text;  // or the file name of a bitmap
  unsigned textFlags = TextFlags::Default;
  unsigned fillFlags = 0;
  unsigned lineFlags = 0;
  std::string faceName = "Times New Roman";
  int pageWidth = 0;
  int pageHeight = 0;
  int lastRight = 0;    // right edge of the last text drawn
  int textHeight = 10;  // height of the last text drawn
  int drawnLeft = 0;
  int drawnTop = 0;
  int drawnRight = 0;
  int drawnBottom = 0;       // the next row
  int horizontalOffset = 0;  // centring offset added to every x drawn
  TextMetrics textMetrics;
};

}  // namespace kalvo
