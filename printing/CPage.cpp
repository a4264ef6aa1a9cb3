#include "printing/CPage.h"

#include <filesystem>
#include <set>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "printing/DibFile.h"
#include "printing/FormatText.h"

namespace kalvo {
namespace {
constexpr size_t kFormatBufferSize = 5120;

// Unreadable picture files already named, with their modification time: a PDF builds a page
// engine for every page and the logo stands on each, but the user is told once per file as it
// stands.
std::set<std::pair<std::string, long long>>& ReportedBitmaps() {
  static std::set<std::pair<std::string, long long>> reported;
  return reported;
}
const bool g_registered = RegisterGlobalReset([] { ReportedBitmaps().clear(); });
}  // namespace

CPage::CPage(PageRect rect, PageDevice& device, int mode) : device_(device) {
  mode_ = mode == kMapAnisotropic ? kMapAnisotropic : kMapText;
  orientation_ = device.PrinterOrientation();
  context_.device = &device;
  if (mode_ == kMapAnisotropic) {
    device.SetMapModeAnisotropic(1000, 1000, rect.left, rect.top, rect.right, rect.bottom);
    context_.left = context_.top = 0;
    context_.right = context_.pageWidth = 1000;
    context_.bottom = context_.pageHeight = 1000;
  } else {
    device.SetMapModeText();
    context_.left = rect.left;
    context_.top = rect.top;
    context_.right = context_.pageWidth = rect.right;
    context_.bottom = context_.pageHeight = rect.bottom;
  }
  dpiX_ = device.DpiX();
  dpiY_ = device.DpiY();
  pageWidthInches_ = dpiX_ > 0 ? double(rect.right) / dpiX_ : 0.0;
  pageHeightInches_ = dpiY_ > 0 ? double(rect.bottom) / dpiY_ : 0.0;
  surfaceMetrics_ = CPrinter::SurfaceTextMetrics(device);

  // Sheets wider than the forms were laid out for are centred. Landscape forms were laid out
  // 10.5 inches wide, portrait ones 8.0.
  if (orientation_ == 2) {
    if (pageWidthInches_ > 10.9)
      context_.horizontalOffset =
          int(InchesToUnits(pageWidthInches_ - 10.5, Axis::Horizontal) * 0.5);
  } else if (pageWidthInches_ > 8.0) {
    context_.horizontalOffset = int(InchesToUnits(pageWidthInches_ - 8.0, Axis::Horizontal) * 0.5);
  }
}

// The surface keeps the mapping: the next page engine on it sets its own, and may be built
// before this one goes.
CPage::~CPage() = default;

// --- conversions -------------------------------------------------------------------------

int CPage::InchesToUnits(double inches, Axis axis) const {
  if (inches <= 0) return 0;
  const bool h = axis == Axis::Horizontal;
  if (device_.MapMode() == kMapText) return int(inches * (h ? dpiX_ : dpiY_));
  double pageInches = h ? pageWidthInches_ : pageHeightInches_;
  int pageUnits = h ? context_.pageWidth : context_.pageHeight;
  if (pageInches <= 0 || pageUnits <= 0) return 0;
  return int(inches / (pageInches / pageUnits));
}

double CPage::UnitsToInches(int units, Axis axis) const {
  if (units < 1) return 0.0;
  const bool h = axis == Axis::Horizontal;
  if (device_.MapMode() == kMapText) {
    int res = h ? dpiX_ : dpiY_;
    return res > 0 ? double(units) / res : 0.0;
  }
  double pageInches = h ? pageWidthInches_ : pageHeightInches_;
  int pageUnits = h ? context_.pageWidth : context_.pageHeight;
  return pageUnits > 0 ? units * (pageInches / pageUnits) : 0.0;
}

void CPage::PointToUnits(double& row, double& column) const {
  row = InchesToUnits(row, Axis::Vertical);
  column = InchesToUnits(column, Axis::Horizontal);
}

void CPage::RectToUnits(double& top, double& left, double& bottom, double& right) const {
  top = InchesToUnits(top, Axis::Vertical);
  left = InchesToUnits(left, Axis::Horizontal);
  bottom = InchesToUnits(bottom, Axis::Vertical);
  right = InchesToUnits(right, Axis::Horizontal);
}

// --- save stack ----------------------------------------------------------------------------

// The callers nest three deep at most; the stack is not capped, so a deeper nesting still
// gets its own state back.
void CPage::SaveContext() { saved_.push_back(context_); }

void CPage::RestoreContext() {
  if (saved_.empty()) return;
  context_ = std::move(saved_.back());
  saved_.pop_back();
}

int CPage::GetPrinterOrientation() const { return orientation_; }

// --- settings ------------------------------------------------------------------------------

double CPage::SetLineSpacing(double factor) {
  double old = lineSpacing_;
  if (factor > 0) lineSpacing_ = factor;
  return old;
}

std::string CPage::SetFontName(std::string_view face) {
  std::string old = context_.faceName;
  if (!face.empty()) context_.faceName = std::string(face);
  return old;
}

ColorRef CPage::SetTextColor(ColorRef color) { return device_.SetTextColor(color); }

int CPage::SetPointSize(int pointSize) {
  int old = context_.pointSize;
  context_.pointSize = pointSize;
  return old;
}

int CPage::SetRightLimit(int right) {
  int old = context_.right;
  if (right > 0)
    context_.right = right;
  else if (right == -1)
    context_.right = context_.pageWidth;
  return old;
}

double CPage::SetRightLimitInch(double right) {
  int old = context_.right;
  if (right > 0)
    context_.right = InchesToUnits(right, Axis::Horizontal);
  else if (right == -1.0)
    context_.right = context_.pageWidth;
  return UnitsToInches(old, Axis::Horizontal);
}

int CPage::SetBottomLimit(int bottom) {
  int old = context_.bottom;
  if (bottom > 0)
    context_.bottom = bottom;
  else if (bottom == -1)
    context_.bottom = context_.pageHeight;
  return old;
}

double CPage::SetBottomLimitInch(double bottom) {
  int old = context_.bottom;
  if (bottom > 0)
    context_.bottom = InchesToUnits(bottom, Axis::Vertical);
  else if (bottom == -1.0)
    context_.bottom = context_.pageHeight;
  return UnitsToInches(old, Axis::Vertical);
}

double CPage::GetNextColumn(bool inches, bool addSpace) const {
  int v = lastRight_ + (addSpace ? textMetrics_.maxCharWidth : 0);
  return inches ? UnitsToInches(v, Axis::Horizontal) : double(v);
}

// --- texts in rows -------------------------------------------------------------------------

void CPage::DrawContextText() {
  printer_.PrintText(context_, lineSpacing_, surfaceMetrics_);
  lastRight_ = context_.lastRight;
  if (!context_.text.empty()) textMetrics_ = context_.textMetrics;
}

int CPage::LineSpacingExtra() const {
  if (lineSpacing_ <= 1.0) return 0;
  return int(InchesToUnits(context_.pointSize / 72.0, Axis::Vertical) * (lineSpacing_ - 1));
}

int CPage::Print(const std::string& text, int column, unsigned textFlags, int pointSize) {
  if (column > context_.right || context_.top > context_.bottom) return context_.top;
  context_.text = text;
  if (pointSize > 0) context_.pointSize = pointSize;
  if (textFlags != kKeepFlags) context_.textFlags = textFlags;
  context_.left = column == -1 ? lastRight_ : column;
  DrawContextText();
  return context_.drawnBottom;
}

int CPage::RowFormatted(int row, int column, unsigned textFlags, int pointSize,
                        const std::string& text) {
  context_.top = row;
  int next = Print(text, column, textFlags, pointSize);
  return next + LineSpacingExtra();
}

double CPage::RowFormattedInch(double row, double column, unsigned textFlags, int pointSize,
                               const std::string& text) {
  int next = RowFormatted(InchesToUnits(row, Axis::Vertical),
                          InchesToUnits(column, Axis::Horizontal), textFlags, pointSize, text);
  return UnitsToInches(next, Axis::Vertical);
}

int CPage::PrintFormat(int row, int column, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormatted(row, column, kKeepFlags, 0, text);
}

double CPage::PrintFormatInch(double row, double column, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormattedInch(row, column, kKeepFlags, 0, text);
}

int CPage::PrintFormatStyled(int row, int column, unsigned textFlags, int pointSize,
                             const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormatted(row, column, textFlags, pointSize, text);
}

double CPage::PrintFormatStyledInch(double row, double column, unsigned textFlags, int pointSize,
                                    const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormattedInch(row, column, textFlags, pointSize, text);
}

int CPage::PrintFormatAdvance(int row, int* column, unsigned textFlags, int pointSize,
                              const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  int next = RowFormatted(row, column ? *column : 0, textFlags, pointSize, text);
  if (column) *column = lastRight_;
  return next;
}

double CPage::PrintFormatAdvanceInch(double row, double* column, unsigned textFlags, int pointSize,
                                     const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  double next = RowFormattedInch(row, column ? *column : 0.0, textFlags, pointSize, text);
  if (column) *column = UnitsToInches(lastRight_, Axis::Horizontal);
  return next;
}

int CPage::PrintValue(int row, int column, const void* value) {
  if (!formatter_) return 0;
  return RowFormatted(row, column, kKeepFlags, 0, formatter_(value));
}

double CPage::PrintValueInch(double row, double column, const void* value) {
  if (!formatter_) return 0;
  return RowFormattedInch(row, column, kKeepFlags, 0, formatter_(value));
}

int CPage::PrintValueStyled(int row, int column, unsigned textFlags, int pointSize,
                            const void* value) {
  if (!formatter_) return 0;
  return RowFormatted(row, column, textFlags, pointSize, formatter_(value));
}

double CPage::PrintValueStyledInch(double row, double column, unsigned textFlags, int pointSize,
                                   const void* value) {
  if (!formatter_) return 0;
  return RowFormattedInch(row, column, textFlags, pointSize, formatter_(value));
}

// --- texts in boxes ------------------------------------------------------------------------

void CPage::PrintBox(int top, int left, int bottom, int right, unsigned textFlags, int pointSize,
                     const std::string& text) {
  if (left > context_.right || top > context_.bottom) return;
  SaveContext();
  context_.text = text;
  if (pointSize > 0) context_.pointSize = pointSize;
  if (textFlags != kKeepFlags) context_.textFlags = textFlags;
  context_.top = top;
  context_.left = left;
  context_.bottom = bottom;
  context_.right = right;
  DrawContextText();
  RestoreContext();
}

void CPage::PrintBoxInch(double top, double left, double bottom, double right, unsigned textFlags,
                         int pointSize, const std::string& text) {
  RectToUnits(top, left, bottom, right);
  PrintBox(int(top), int(left), int(bottom), int(right), textFlags, pointSize, text);
}

void CPage::PrintBoxValue(int top, int left, int bottom, int right, unsigned textFlags,
                          int pointSize, const void* value) {
  if (!formatter_) return;
  PrintBox(top, left, bottom, right, textFlags, pointSize, formatter_(value));
}

void CPage::PrintBoxValueInch(double top, double left, double bottom, double right,
                              unsigned textFlags, int pointSize, const void* value) {
  if (!formatter_) return;
  PrintBoxInch(top, left, bottom, right, textFlags, pointSize, formatter_(value));
}

// --- lines and boxes -----------------------------------------------------------------------

void CPage::DrawLine(int top, int left, int bottom, int right, int penWidth, unsigned lineFlags) {
  SaveContext();
  context_.top = top;
  context_.left = left;
  context_.bottom = bottom;
  context_.right = right;
  if (lineFlags != kKeepFlags) context_.lineFlags = lineFlags;
  printer_.DrawLine(context_, penWidth);
  RestoreContext();
}

void CPage::DrawLineInch(double top, double left, double bottom, double right, int penWidth,
                         unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawLine(int(top), int(left), int(bottom), int(right), penWidth, lineFlags);
}

void CPage::DrawBox(int top, int left, int bottom, int right, int penWidth, unsigned fillFlags,
                    unsigned lineFlags) {
  SaveContext();
  context_.top = top;
  context_.left = left;
  context_.bottom = bottom;
  context_.right = right;
  if (fillFlags != kKeepFlags) context_.fillFlags = fillFlags;
  if (lineFlags != kKeepFlags) context_.lineFlags = lineFlags;
  printer_.DrawBox(context_, penWidth);
  RestoreContext();
}

void CPage::DrawBoxInch(double top, double left, double bottom, double right, int penWidth,
                        unsigned fillFlags, unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawBox(int(top), int(left), int(bottom), int(right), penWidth, fillFlags, lineFlags);
}

// --- check boxes ---------------------------------------------------------------------------

void CPage::CheckBoxAt(const std::string& label, bool checked, int row, int column, int pointSize,
                       bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags) {
  int size = pointSize > 0 ? pointSize : context_.pointSize;
  int h = InchesToUnits(size / 72.0, Axis::Horizontal);
  int v = InchesToUnits(size / 72.0, Axis::Vertical);
  int boxLeft = column;
  // A label is printed as it stands: a "%" in it is no format.
  if (labelFirst) {
    RowFormatted(row, column, textFlags, pointSize, label);
    boxLeft = lastRight_ + textMetrics_.maxCharWidth;
  } else {
    RowFormatted(row, column + 2 * h, textFlags, pointSize, label);
  }
  context_.top = row;
  context_.left = boxLeft;
  context_.bottom = row + v;
  context_.right = boxLeft + h;
  context_.fillFlags = 0;
  printer_.DrawBox(context_, penWidth);
  if (!checked) return;
  if (fillFlags != 0) {
    context_.fillFlags = fillFlags;
    printer_.DrawBox(context_, penWidth);
    return;
  }
  printer_.DrawLine(context_, penWidth);
  context_.top = row + v;
  context_.bottom = row;
  printer_.DrawLine(context_, penWidth);
}

void CPage::DrawCheckBox(const std::string& label, bool checked, int row, int column, int pointSize,
                         bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags) {
  SaveContext();
  CheckBoxAt(label, checked, row, column, pointSize, labelFirst, penWidth, fillFlags, textFlags);
  RestoreContext();
}

void CPage::DrawCheckBoxInch(const std::string& label, bool checked, double row, double column,
                             int pointSize, bool labelFirst, int penWidth, unsigned fillFlags,
                             unsigned textFlags) {
  PointToUnits(row, column);
  DrawCheckBox(label, checked, int(row), int(column), pointSize, labelFirst, penWidth, fillFlags,
               textFlags);
}

// --- bitmaps -------------------------------------------------------------------------------

std::string CPage::PrintBitmap(int top, int left, int bottom, int right,
                               const std::string& fileName) {
  SaveContext();
  context_.top = top;
  context_.left = left;
  context_.bottom = bottom;
  context_.right = right;
  context_.text = fileName;
  const bool printed = DibPrintFile(context_) == 1;
  RestoreContext();
  // A missing file stays quiet as it always did; one that is there but damaged (or declares more
  // than it holds) would otherwise vanish from the document unexplained.
  if (printed || fileName.empty() || !FileExists(fileName)) return {};
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(fileName, ec).time_since_epoch().count();
  if (!ReportedBitmaps().insert({fileName, changed}).second) return {};
  return UnreadableBitmapMessage(fileName);
}

std::string CPage::PrintBitmapInch(double top, double left, double bottom, double right,
                                   const std::string& fileName) {
  RectToUnits(top, left, bottom, right);
  return PrintBitmap(int(top), int(left), int(bottom), int(right), fileName);
}

}  // namespace kalvo
