// Regions of a page and the page operations that draw inside them.
#include "printing/CPage.h"
#include "printing/FormatText.h"

namespace kalvo {
namespace {
// Local to this file and equal to the constant in CPage.cpp; change both if texts inside and
// outside regions are to share one buffer size.
constexpr size_t kFormatBufferSize = 5120;
}  // namespace

bool CPrintRegion::Create(int top, int left, int bottom, int right) {
  // A reference to the page's live context, not a copy: what is written through it takes effect
  // for the printer calls and is undone by RestoreContext.
  PrintContext& c = m_page.m_context;
  // Leaving the page is refused, crossing the current limits is not; the region is cut to them.
  // With a page height of 1000 and a bottom limit of 900, a region from 800 to 950 ends at 900,
  // while one ending at 1001 fails.
  if (top < 0 || left < 0 || right > c.pageWidth || bottom > c.pageHeight) return false;
  if (bottom > c.bottom) bottom = c.bottom;
  if (right > c.right) right = c.right;
  m_top = top;
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  // Position 0, 0 lies one unit inside the corner, off the edge on which DrawFrame draws.
  m_originTop = top + 1;
  m_originLeft = left + 1;
  m_page.SaveContext();
  c.top = top;
  c.left = left;
  c.bottom = bottom;
  c.right = right;
  c.fillFlags = m_fillFlags;
  m_page.m_printer.FillRect(c);
  m_page.RestoreContext();
  return true;
}

void CPrintRegion::PrintTitle(const std::string& text, int pointSize, unsigned textFlags,
                              unsigned fill) {
  PrintContext& c = m_page.m_context;
  m_page.SaveContext();
  c.top = m_top;
  c.left = m_left;
  c.right = m_right;
  c.bottom = m_bottom;
  c.text = text;
  if (pointSize > 0) c.pointSize = pointSize;
  // The title is centred vertically on a single line whatever flags the caller adds.
  c.textFlags = textFlags | TextFlags::VCenter | TextFlags::SingleLine;
  c.fillFlags = fill;
  int bandBottom;
  if (textFlags & TextFlags::Boxed) {
    // A boxed title is measured first, and the band ends 10 units below the measured text. The
    // size and text must be in the context before that.
    c.bottom = 0;
    m_page.m_printer.MeasureText(c);
    bandBottom = c.drawnBottom + 10;
  } else {
    // Otherwise the band is twice the point size high: 18 points give 36/72, half an inch, which
    // is 150 units at 300 dpi in mode 1.
    bandBottom = m_top + m_page.InchesToUnits(2.0 * c.pointSize / 72.0, Axis::Vertical);
  }
  c.top = m_top;
  c.bottom = bandBottom;
  m_page.DrawContextText();
  // Kept in the region, so it survives the restore and later rows count from below the band. m_top
  // stays, so a frame still encloses the title.
  m_originTop = bandBottom + 1;
  m_page.RestoreContext();
}

void CPrintRegion::DrawFrame() {
  PrintContext& c = m_page.m_context;
  m_page.SaveContext();
  c.top = m_top;
  c.left = m_left;
  c.bottom = m_bottom;
  c.right = m_right;
  // Pen width 1, with the fill and line flags the page has at the moment, not the region's own
  // m_fillFlags.
  m_page.m_printer.DrawBox(c, 1);
  m_page.RestoreContext();
}

CPrintRegion* CPage::CreateRegion(int top, int left, int bottom, int right, unsigned fillFlags) {
  auto region = std::make_unique<CPrintRegion>(*this, fillFlags);
  // A refused region is destroyed here and the caller gets null, which the region drawing calls
  // accept by doing nothing.
  if (!region->Create(top, left, bottom, right)) return nullptr;
  // The vector holds pointers to the regions, so the address handed out stays valid while more are
  // added, until the page itself goes.
  m_regions.push_back(std::move(region));
  return m_regions.back().get();
}

CPrintRegion* CPage::CreateRegionInch(double top, double left, double bottom, double right,
                                      unsigned fillFlags) {
  RectToUnits(top, left, bottom, right);
  return CreateRegion(int(top), int(left), int(bottom), int(right), fillFlags);
}

void CPage::PlaceInRegion(const CPrintRegion& r, int& top, int& left, int& bottom,
                          int& right) const {
  // Shifts the rectangle by the origin, then cuts each edge by itself. With origin row 101 and
  // region bottom 300, rows 50 to 250 become 151 to 351 and end at 300; rows 250 to 280 both land
  // on 300 and leave no height. Negative positions are not cut and reach above or left of the
  // origin.
  left += r.m_originLeft;
  right += r.m_originLeft;
  top += r.m_originTop;
  bottom += r.m_originTop;
  if (bottom > r.m_bottom) bottom = r.m_bottom;
  if (top > r.m_bottom) top = r.m_bottom;
  if (left > r.m_right) left = r.m_right;
  if (right > r.m_right) right = r.m_right;
}

// Inside dark regions texts, lines and outlines are white. (A transparent background, the
// other half of the rule, is what this surface always draws with.)
ColorRef CPage::EnterRegionColours(const CPrintRegion& region) {
  // The colour is returned for light regions too, but changed only for fill flags above 2.
  // LeaveRegionColours tests the same field, so m_fillFlags must not change between the two. The
  // pair is needed because RestoreContext does not bring back the surface's colour.
  ColorRef current = m_device.TextColor();
  if (region.m_fillFlags > 2) m_device.SetTextColor(kWhite);
  return current;
}

void CPage::LeaveRegionColours(const CPrintRegion& region, ColorRef saved) {
  if (region.m_fillFlags > 2) m_device.SetTextColor(saved);
}

void CPage::PrintRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                           unsigned textFlags, int pointSize, const std::string& text) {
  if (!region) return;
  SaveContext();
  ColorRef colour = EnterRegionColours(*region);
  // Changes the by-value arguments. Unlike PrintBox there is no test against the page's limits;
  // the region's edges take their place.
  PlaceInRegion(*region, top, left, bottom, right);
  m_context.text = text;
  if (pointSize > 0) m_context.pointSize = pointSize;
  if (textFlags != kKeepFlags) m_context.textFlags = textFlags;
  m_context.top = top;
  m_context.left = left;
  m_context.bottom = bottom;
  m_context.right = right;
  DrawContextText();
  LeaveRegionColours(*region, colour);
  RestoreContext();
}

void CPage::PrintRegionBoxInch(CPrintRegion* region, double top, double left, double bottom,
                               double right, unsigned textFlags, int pointSize,
                               const std::string& text) {
  RectToUnits(top, left, bottom, right);
  PrintRegionBox(region, int(top), int(left), int(bottom), int(right), textFlags, pointSize, text);
}

void CPage::PrintRegionBoxValue(CPrintRegion* region, int top, int left, int bottom, int right,
                                unsigned textFlags, int pointSize, const void* value) {
  if (!m_formatter) return;
  PrintRegionBox(region, top, left, bottom, right, textFlags, pointSize, m_formatter(value));
}

void CPage::PrintRegionBoxValueInch(CPrintRegion* region, double top, double left, double bottom,
                                    double right, unsigned textFlags, int pointSize,
                                    const void* value) {
  if (!m_formatter) return;
  PrintRegionBoxInch(region, top, left, bottom, right, textFlags, pointSize, m_formatter(value));
}

int CPage::RegionRowText(CPrintRegion* region, int row, int column, unsigned textFlags,
                         int pointSize, const std::string& text) {
  if (!region) return 0;
  SaveContext();
  ColorRef colour = EnterRegionColours(*region);
  // The region's edges become the limits before Print, which compares the text's start with them.
  // Size and flags end with the restore, unlike those of row texts on the page.
  m_context.top = region->m_originTop + row;
  m_context.right = region->m_right;
  m_context.bottom = region->m_bottom;
  m_context.left = region->m_originLeft;
  // The origin is added before Print sees the column, so -1 is a plain offset here and does not
  // continue the last text.
  int next = Print(text, region->m_originLeft + column, textFlags, pointSize) + LineSpacingExtra();
  LeaveRegionColours(*region, colour);
  RestoreContext();
  // Counted from the origin again, so the result can be passed as the next row: with origin 101
  // and a next row of 151 on the page, the caller gets 50.
  return next - region->m_originTop;
}

int CPage::PrintRegionFormat(CPrintRegion* region, int row, int column, unsigned textFlags,
                             int pointSize, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RegionRowText(region, row, column, textFlags, pointSize, text);
}

double CPage::PrintRegionFormatInch(CPrintRegion* region, double row, double column,
                                    unsigned textFlags, int pointSize, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  int next = RegionRowText(region, InchesToUnits(row, Axis::Vertical),
                           InchesToUnits(column, Axis::Horizontal), textFlags, pointSize, text);
  // Results below one unit come back as 0.0 inches.
  return UnitsToInches(next, Axis::Vertical);
}

int CPage::PrintRegionValue(CPrintRegion* region, int row, int column, unsigned textFlags,
                            int pointSize, const void* value) {
  if (!m_formatter) return 0;
  return RegionRowText(region, row, column, textFlags, pointSize, m_formatter(value));
}

double CPage::PrintRegionValueInch(CPrintRegion* region, double row, double column,
                                   unsigned textFlags, int pointSize, const void* value) {
  if (!m_formatter) return 0;
  int next = RegionRowText(region, InchesToUnits(row, Axis::Vertical),
                           InchesToUnits(column, Axis::Horizontal), textFlags, pointSize,
                           m_formatter(value));
  return UnitsToInches(next, Axis::Vertical);
}

void CPage::DrawRegionLine(CPrintRegion* region, int top, int left, int bottom, int right,
                           int penWidth, unsigned lineFlags) {
  if (!region) return;
  SaveContext();
  ColorRef colour = EnterRegionColours(*region);
  // The two ends are cut separately, so a slanted line that leaves the region changes its slope
  // instead of stopping where it meets the edge.
  PlaceInRegion(*region, top, left, bottom, right);
  // DrawLine saves the context once more; the nesting is harmless because saves and restores pair
  // up.
  DrawLine(top, left, bottom, right, penWidth, lineFlags);
  LeaveRegionColours(*region, colour);
  RestoreContext();
}

void CPage::DrawRegionLineInch(CPrintRegion* region, double top, double left, double bottom,
                               double right, int penWidth, unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawRegionLine(region, int(top), int(left), int(bottom), int(right), penWidth, lineFlags);
}

void CPage::DrawRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                          int penWidth, unsigned fillFlags, unsigned lineFlags) {
  if (!region) return;
  SaveContext();
  ColorRef colour = EnterRegionColours(*region);
  PlaceInRegion(*region, top, left, bottom, right);
  // Flags of kKeepFlags mean the page's current fill and line flags, not the fill of the region. A
  // box cut by PlaceInRegion is outlined along the region's edge.
  DrawBox(top, left, bottom, right, penWidth, fillFlags, lineFlags);
  LeaveRegionColours(*region, colour);
  RestoreContext();
}

void CPage::DrawRegionBoxInch(CPrintRegion* region, double top, double left, double bottom,
                              double right, int penWidth, unsigned fillFlags, unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawRegionBox(region, int(top), int(left), int(bottom), int(right), penWidth, fillFlags,
                lineFlags);
}

void CPage::DrawRegionCheckBox(CPrintRegion* region, const std::string& label, bool checked,
                               int row, int column, int pointSize, bool labelFirst, int penWidth,
                               unsigned fillFlags, unsigned textFlags) {
  if (!region) return;
  SaveContext();
  ColorRef colour = EnterRegionColours(*region);
  // The label inside CheckBoxAt goes through Print, which tests it against these limits.
  // CheckBoxAt moves the context without putting it back, so the save above covers that as well.
  m_context.right = region->m_right;
  m_context.bottom = region->m_bottom;
  m_context.left = region->m_originLeft;
  CheckBoxAt(label, checked, row + region->m_originTop, column + region->m_originLeft, pointSize,
             labelFirst, penWidth, fillFlags, textFlags);
  LeaveRegionColours(*region, colour);
  RestoreContext();
}

void CPage::DrawRegionCheckBoxInch(CPrintRegion* region, const std::string& label, bool checked,
                                   double row, double column, int pointSize, bool labelFirst,
                                   int penWidth, unsigned fillFlags, unsigned textFlags) {
  // Only the offsets are converted; the region's origin is already in page units and is added
  // afterwards.
  PointToUnits(row, column);
  DrawRegionCheckBox(region, label, checked, int(row), int(column), pointSize, labelFirst, penWidth,
                     fillFlags, textFlags);
}

}  // namespace kalvo
