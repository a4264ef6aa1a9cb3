/*
 * Maps page units to device pixels and turns page calls into sheets for one QPainter. The mapping
 * and the text colour last until they are set again, so pages drawn on the same device share them.
 * StartPage and EndPage keep a count of closed pages, which decides when a new sheet is due.
 */
#include "printing/PageDevice.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kalvo {
namespace {
// Rounded to the nearest pixel, as the device maps coordinates.
int Scale(long long v, int num, int den) {
  if (den == 0) return 0;
  // The product is taken in double, so large coordinates do not overflow int; halves round away
  // from zero.
  return int(std::llround(double(v) * num / den));
}
}  // namespace

PageDevice::PageDevice(QPainter& painter, PageCalls pageCalls, int printerOrientation)
    : m_painter(painter), m_pageCalls(pageCalls), m_orientation(printerOrientation) {}

int PageDevice::DpiX() const { return m_painter.device()->logicalDpiX(); }
int PageDevice::DpiY() const { return m_painter.device()->logicalDpiY(); }
int PageDevice::HorzRes() const { return m_painter.device()->width(); }
int PageDevice::VertRes() const { return m_painter.device()->height(); }

ColorRef PageDevice::SetTextColor(ColorRef color) {
  ColorRef old = m_textColor;
  m_textColor = color;
  return old;
}

void PageDevice::SetMapModeText() { m_mapMode = kMapText; }

void PageDevice::SetMapModeAnisotropic(int windowExtX, int windowExtY, int viewportOrgX,
                                       int viewportOrgY, int viewportExtX, int viewportExtY) {
  m_mapMode = kMapAnisotropic;
  // A zero extent would make the mapping meaningless; the device keeps the last usable one.
  if (windowExtX != 0 && windowExtY != 0 && viewportExtX != 0 && viewportExtY != 0) {
    m_winExtX = windowExtX;
    m_winExtY = windowExtY;
    m_vpExtX = viewportExtX;
    m_vpExtY = viewportExtY;
  }
  m_vpOrgX = viewportOrgX;
  m_vpOrgY = viewportOrgY;
}

DevicePoint PageDevice::LogicalToDevice(int x, int y) const {
  if (m_mapMode == kMapText) return {x, y};
  // With a window of 1000 over 4961 pixels and origin 0, x = 500 gives 2480.5, rounded to 2481.
  return {m_vpOrgX + Scale(x, m_vpExtX, m_winExtX), m_vpOrgY + Scale(y, m_vpExtY, m_winExtY)};
}

DevicePoint PageDevice::DeviceToLogical(int x, int y) const {
  if (m_mapMode == kMapText) return {x, y};
  // Rounding makes the way back inexact: with the same extents, pixel 2482 gives 500, which maps
  // to 2481 again.
  return {Scale(x - m_vpOrgX, m_winExtX, m_vpExtX), Scale(y - m_vpOrgY, m_winExtY, m_vpExtY)};
}

int PageDevice::PenWidthToDevice(int width) const {
  if (width <= 0 || m_mapMode == kMapText) return width < 0 ? 0 : width;
  // A positive width never falls to 0, and abs covers an extent of negative sign.
  return std::max(1, std::abs(Scale(width, m_vpExtX, m_winExtX)));
}

void PageDevice::StartPage() {
  if (m_pageCalls == PageCalls::Ignored || m_pageOpen) return;
  m_pageOpen = true;
  if (m_pagesEnded == 0) return;  // painting began on the first sheet
  // A device that is not paged, such as an image, gets no new sheet.
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(m_painter.device())) paged->newPage();
}

void PageDevice::EndPage() {
  if (m_pageCalls == PageCalls::Ignored) return;
  // An EndPage without StartPage closes the sheet painting began on.
  m_pageOpen = false;
  ++m_pagesEnded;
}

}  // namespace kalvo
