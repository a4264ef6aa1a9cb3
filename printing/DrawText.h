#pragma once
// Text in a rectangle by the rules the page layouts were measured with (GDI's DrawText): lines
// end at line breaks and, when asked, between words; a word wider than the rectangle stays
// whole; the measuring pass gives a rectangle from the left and top edge as given. Device
// pixels throughout.
#include <QColor>
#include <QFont>
#include <QString>

#include "printing/PageDevice.h"

class QPainter;
class QPaintDevice;

namespace kalvo {

constexpr unsigned kDtLeft = 0x0;
constexpr unsigned kDtCenter = 0x1;
constexpr unsigned kDtRight = 0x2;
constexpr unsigned kDtVCenter = 0x4;
constexpr unsigned kDtWordBreak = 0x10;
constexpr unsigned kDtSingleLine = 0x20;
constexpr unsigned kDtExpandTabs = 0x40;
constexpr unsigned kDtNoClip = 0x100;
constexpr unsigned kDtCalcRect = 0x400;
constexpr unsigned kDtNoPrefix = 0x800;

// A font's metrics in whole device pixels, as a text-metrics record holds them.
struct TextMetrics {
  int height = 0;  // ascent + descent: the distance of two lines
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};
TextMetrics MeasureTextMetrics(const QFont& font, QPaintDevice* device);

// a × b ÷ c rounded half away from zero; 0 for c = 0.
int MulDiv(int a, int b, int c);

// Draws text in rect (or only measures it with kDtCalcRect) and returns the rectangle the text
// takes: left and top as given, right at the end of the widest line, bottom below the last one.
DeviceRect DrawText(QPainter& painter, const QFont& font, const QString& text, DeviceRect rect,
                    unsigned format, QColor color);

}  // namespace kalvo
