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
  return int(std::llround(double(v) * num / den));
}
}  // namespace

PageDevice::PageDevice(QPainter& painter, PageCalls pageCalls, int printerOrientation)
    : painter_(painter), pageCalls_(pageCalls), orientation_(printerOrientation) {}

int PageDevice::DpiX() const { return painter_.device()->logicalDpiX(); }
int PageDevice::DpiY() const { return painter_.device()->logicalDpiY(); }
int PageDevice::HorzRes() const { return painter_.device()->width(); }
int PageDevice::VertRes() const { return painter_.device()->height(); }

ColorRef PageDevice::SetTextColor(ColorRef color) {
  ColorRef old = textColor_;
  textColor_ = color;
  return old;
}

void PageDevice::SetMapModeText() { mapMode_ = kMapText; }

void PageDevice::SetMapModeAnisotropic(int windowExtX, int windowExtY, int viewportOrgX,
                                       int viewportOrgY, int viewportExtX, int viewportExtY) {
  mapMode_ = kMapAnisotropic;
  // A zero extent would make the mapping meaningless; the device keeps the last usable one.
  if (windowExtX != 0 && windowExtY != 0 && viewportExtX != 0 && viewportExtY != 0) {
    winExtX_ = windowExtX;
    winExtY_ = windowExtY;
    vpExtX_ = viewportExtX;
    vpExtY_ = viewportExtY;
  }
  vpOrgX_ = viewportOrgX;
  vpOrgY_ = viewportOrgY;
}

DevicePoint PageDevice::LogicalToDevice(int x, int y) const {
  if (mapMode_ == kMapText) return {x, y};
  return {vpOrgX_ + Scale(x, vpExtX_, winExtX_), vpOrgY_ + Scale(y, vpExtY_, winExtY_)};
}

DevicePoint PageDevice::DeviceToLogical(int x, int y) const {
  if (mapMode_ == kMapText) return {x, y};
  return {Scale(x - vpOrgX_, winExtX_, vpExtX_), Scale(y - vpOrgY_, winExtY_, vpExtY_)};
}

int PageDevice::PenWidthToDevice(int width) const {
  if (width <= 0 || mapMode_ == kMapText) return width < 0 ? 0 : width;
  return std::max(1, std::abs(Scale(width, vpExtX_, winExtX_)));
}

void PageDevice::StartPage() {
  if (pageCalls_ == PageCalls::Ignored || pageOpen_) return;
  pageOpen_ = true;
  if (pagesEnded_ == 0) return;  // painting began on the first sheet
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device())) paged->newPage();
}

void PageDevice::EndPage() {
  if (pageCalls_ == PageCalls::Ignored) return;
  // An EndPage without StartPage closes the sheet painting began on.
  pageOpen_ = false;
  ++pagesEnded_;
}

}  // namespace kalvo
