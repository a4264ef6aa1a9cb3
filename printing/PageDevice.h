#pragma once
// The drawing surface a page engine works on: a printer, the preview or the PDF writer, seen
// through one QPainter. It keeps the state that belongs to the surface rather than to a page,
// as a device context does: the mapping from page units to device pixels, the text colour
// (lines and outlines take it too) and whether a page is open.
#include <cstdint>
#include <optional>

class QPainter;

namespace kalvo {

// Colours as the profile stores them: 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeRgb(int r, int g, int b) {
  return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr ColorRef kBlack = MakeRgb(0, 0, 0);
constexpr ColorRef kWhite = MakeRgb(255, 255, 255);

// How StartPage/EndPage reach the surface. A printer job turns them into sheets; the PDF
// component starts its pages itself, so there they do nothing.
enum class PageCalls { Honoured, Ignored };

// Mapping modes: device pixels, or a window of fixed extent stretched over a viewport.
constexpr int kMapText = 1;
constexpr int kMapAnisotropic = 8;

struct DevicePoint {
  int x = 0;
  int y = 0;
};

struct DeviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class PageDevice {
 public:
  // painter must be active; orientation is 2 for a printer set to landscape, else 0.
  explicit PageDevice(QPainter& painter, PageCalls pageCalls = PageCalls::Honoured,
                      int printerOrientation = 0);

  QPainter& Painter() const { return m_painter; }
  int DpiX() const;     // LOGPIXELSX
  int DpiY() const;     // LOGPIXELSY
  int HorzRes() const;  // printable width in device pixels
  int VertRes() const;
  // Printers report their orientation; the preview and the PDF surface are no printing
  // surfaces and report 0.
  int PrinterOrientation() const { return m_orientation; }
  // The part of the sheet a printer prints, in device pixels from the sheet's corner. Only
  // printer jobs know one: the preview and the PDF writer print the whole page.
  const std::optional<DeviceRect>& PrintableArea() const { return m_printable; }
  void SetPrintableArea(DeviceRect area) { m_printable = area; }

  ColorRef TextColor() const { return m_textColor; }
  ColorRef SetTextColor(ColorRef color);  // returns the previous colour

  int MapMode() const { return m_mapMode; }
  void SetMapModeText();
  void SetMapModeAnisotropic(int windowExtX, int windowExtY, int viewportOrgX, int viewportOrgY,
                             int viewportExtX, int viewportExtY);
  DevicePoint LogicalToDevice(int x, int y) const;
  DevicePoint DeviceToLogical(int x, int y) const;
  // A pen width in page units as device pixels (0 stays 0: the thinnest line).
  int PenWidthToDevice(int width) const;

  // The first page is open when painting begins; every later StartPage after an EndPage
  // starts a new sheet.
  void StartPage();
  void EndPage();
  int PagesEnded() const { return m_pagesEnded; }

 private:
  QPainter& m_painter;
  PageCalls m_pageCalls;
  int m_orientation;
  std::optional<DeviceRect> m_printable;
  ColorRef m_textColor = kBlack;
  int m_mapMode = kMapText;
  int m_winExtX = 1, m_winExtY = 1, m_vpOrgX = 0, m_vpOrgY = 0, m_vpExtX = 1, m_vpExtY = 1;
  bool m_pageOpen = false;
  int m_pagesEnded = 0;
};

}  // namespace kalvo
