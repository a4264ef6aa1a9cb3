#include <algorithm>
#include <cstdio>

#include "core/AmountFormatting.h"
#include "core/config/ConfigValues.h"
#include "documents/store/ReportAggregation.h"
#include "printing/PdfComponent.h"
#include "printing/reports/ReportDocument.h"
#include "printing/reports/ReportPdf.h"

namespace kalvo {
namespace {

// The chart's baseline and the height of the largest bar.
constexpr double kBaseline = 450;
constexpr double kFullBar = 350;

const char* Currency() { return Config().WAEHRUNGIST ? " CHF" : " Euro"; }

std::string Amount(double value) { return FormatAmountBySetting(value, 2); }

double At(std::span<const double> values, size_t i) { return i < values.size() ? values[i] : 0.0; }

double BarHeight(double amount, double maximum) {
  return maximum > 0 ? amount / (maximum / 100) * (kFullBar / 100) : 0.0;
}

void Bar(PdfComponent& pdf, double x1, double height, double x2, double radius) {
  // Corners never round more than half the bar: a low bar stays a flat bar, not a blob.
  radius = std::min({radius, (x2 - x1) / 2, height / 2});
  pdf.AddRoundedRect(x1, kBaseline - height, x2, kBaseline, radius, radius);
  pdf.PaintPath();
}

// The first n characters of a UTF-8 text, and "..." when it had more.
std::string Shortened(const std::string& text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == n) return text.substr(0, i) + "...";
    ++count;
  }
  return text;
}

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the maximum into four to six parts.
double ScaleStep(double maximum) {
  const double rough = maximum / 6;
  double power = 1;
  while (power * 10 <= rough) power *= 10;
  while (power > rough && power > 0.01) power /= 10;
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (power * factor >= rough) return power * factor;
  return power * 10;
}

// The value axis left of the first bar: a line, a tick and an amount per step, and a light
// line across the chart at each step, so a bar's height reads as an amount.
void ValueAxis(PdfComponent& pdf, double axisX, double maximum) {
  const double step = ScaleStep(maximum);
  const int decimals = step < 1 ? 2 : 0;
  SelectReportFont(pdf, "Arial", 9);
  // Shapes are outlined in the second colour: a thin line outlined in the white of the bars
  // would vanish, so each line is outlined in its own colour.
  auto line = [&pdf](double x1, double y1, double x2, double y2, double grey) {
    pdf.SetPaintColor(grey, grey, grey);
    pdf.SetSecondColor(grey, grey, grey);
    pdf.AddRoundedRect(x1, y1, x2, y2, 0, 0);
    pdf.PaintPath();
  };
  for (double value = step; value <= maximum * 1.0001; value += step) {
    const double y = kBaseline - BarHeight(value, maximum);
    line(axisX, y - 0.3, 782, y + 0.3, 0.7);
    line(axisX - 3, y - 0.4, axisX, y + 0.4, 0);
    pdf.PrintTextInBox(2, y - 6, axisX - 4, y + 6, FormatAmountBySetting(value, decimals), 2, 1);
  }
  line(axisX - 0.4, kBaseline - kFullBar, axisX + 0.4, kBaseline, 0);
  line(axisX, kBaseline - 0.4, 782, kBaseline + 0.4, 0);
  pdf.SetSecondColor(1, 1, 1);
}

// A bar's amount, running up in the middle of the bar: in white inside a dark bar tall enough
// for it; above the bar otherwise, unless that would reach into the title.
void BarValue(PdfComponent& pdf, double middle, double height, const std::string& text,
              bool insideWhenRoom) {
  const double length = pdf.TextWidth(text);
  const double top = kBaseline - height;
  const bool fitsInside = height >= length + 6;
  const bool above = !(insideWhenRoom && fitsInside) && top - length - 3 >= 100;
  if (!above && insideWhenRoom && fitsInside)
    pdf.SetPaintColor(1, 1, 1);
  else
    pdf.SetPaintColor(0, 0, 0);
  pdf.PrintTextAt(middle - 4.5, above ? top - 3 : kBaseline - 3, 90, text);
  pdf.SetPaintColor(0, 0, 0);
}

// A text that fits the width is set across; one that does not runs up from (x, bottom), cut
// to the height it has there.
void ColumnText(PdfComponent& pdf, const std::string& text, double left, double right, double y,
                double x, double bottom, double height) {
  if (pdf.TextWidth(text) <= right - left) {
    pdf.PrintTextInBox(left, y, right, y + 14, text, 1, 0);
    return;
  }
  std::string shown = text;
  for (size_t n = 40; n > 1 && pdf.TextWidth(shown) > height; --n) shown = Shortened(text, n);
  pdf.PrintTextAt(x, bottom, 90, shown);
}

void TitleAndSummary(PdfComponent& pdf, const std::string& title, const std::string& summary) {
  pdf.SetPaintColor(0, 0, 0);
  SelectReportFont(pdf, "Arial", 20);
  pdf.PrintTextInBox(100, 30, 742, 100, title, 1, 1);
  SelectReportFont(pdf, "Arial", 10);
  pdf.PrintTextInBox(100, 510, 742, 580, summary, 1, 1);
}

ReportWritten NoData() {
  return {ReportResult::NoData,
          Outcome::Failed(FailureKind::NotFound,
                          "Im selektierten Zeitraum sind keine Daten vorhanden!")};
}

}  // namespace

std::string TurnoverSummary(const TurnoverFigures& f) {
  double current = 0, previous = 0;
  for (size_t m = 1; m <= 12; ++m) {
    current += At(f.current, m);
    previous += At(f.previous, m);
  }
  std::string text = "Gesamtumsatz im Zeitraum: " + Amount(current) + Currency();
  if (f.comparison) {
    text += ". Vorjahresumsatz: " + Amount(previous) + Currency();
    if (previous > 0)
      text += std::string(". Umsatzentwicklung: ") + (current >= previous ? "+ " : "- ") +
              Amount(current / (previous / 100)) + "%.";
  }
  return text;
}

ReportWritten ReportTurnover(PdfComponent& pdf, const std::string& path, const TurnoverFigures& f) {
  double maximum = 0;
  for (size_t m = 1; m <= 12; ++m)
    maximum = std::max({maximum, At(f.current, m), At(f.previous, m)});
  if (maximum <= 0) return NoData();
  if (Outcome begun = BeginReportDocument(pdf, path, f.title, true, true, {"Arial", "Arial Bold"});
      !begun.Ok())
    return {ReportResult::NotWritable, std::move(begun)};
  TitleAndSummary(pdf, f.title, TurnoverSummary(f));
  pdf.SetSecondColor(1, 1, 1);
  ValueAxis(pdf, 48, maximum);
  for (int n = 0; n < 12; ++n) {
    const double x = 92 + 62 * n;
    const size_t month = size_t((f.startMonth - 1 + n) % 12 + 1);
    const double current = At(f.current, month), previous = At(f.previous, month);
    pdf.SetPaintColor(0, 0, 0);
    const std::string label = size_t(n + 1) < f.labels.size() ? f.labels[size_t(n + 1)] : "";
    SelectReportFont(pdf, "Arial", 10);
    if (pdf.TextWidth(label) <= 60) {
      // Across under its bars, where the column has the room.
      pdf.PrintTextInBox(x - 51, 456, x + 11, 470, label, 1, 0);
    } else {
      SelectReportFont(pdf, "Arial", 14);
      pdf.PrintTextAt(x - 22, 520, 90, label);
    }
    if (current <= 0 && previous <= 0) continue;
    pdf.SetPaintColor(0, 0, 1);
    if (double h = BarHeight(current, maximum); h > 0) Bar(pdf, x - 30, h, x, 10);
    SelectReportFont(pdf, "Arial", 8);
    BarValue(pdf, x - 15, BarHeight(current, maximum), Amount(current), true);
    if (f.comparison && previous > 0) {
      pdf.SetPaintColor(0.4, 0.8, 1.0);
      Bar(pdf, x - 40, BarHeight(previous, maximum), x - 30, 3);
      // The year before's amount on its own bar, as this year's on its.
      BarValue(pdf, x - 35, BarHeight(previous, maximum), Amount(previous), false);
    }
  }
  return EndReportDocument(pdf);
}

int TopListCount(const TopListFigures& f) {
  size_t n = 0;
  while (n < size_t(kTopListSize) && n < f.amounts.size() && f.amounts[n] != 0) ++n;
  return int(n);
}

ReportWritten ReportTop30(PdfComponent& pdf, const std::string& path, const TopListFigures& f) {
  const size_t count = size_t(TopListCount(f));
  double sum = 0, maximum = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += f.amounts[i];
    maximum = std::max(maximum, f.amounts[i]);
  }
  if (count == 0) return NoData();
  const char* what = f.kind == kReportTopDebtors    ? "Schuldner"
                     : f.kind == kReportTopProducts ? "Produkte"
                                                    : "Kunden";
  char head[80];
  std::snprintf(head, sizeof head, "Gesamtumsatz der Top %d %s: ", int(count), what);
  const std::string summary = head + Amount(sum) + Currency() + ".";
  if (Outcome begun = BeginReportDocument(pdf, path, f.title, true, true, {"Arial", "Arial Bold"});
      !begun.Ok())
    return {ReportResult::NotWritable, std::move(begun)};
  TitleAndSummary(pdf, f.title, summary);
  pdf.SetSecondColor(1, 1, 1);
  ValueAxis(pdf, 56, maximum);
  // The columns share the width between the axis and the margin: thirty columns of 24 points,
  // fewer ones wider, each bar in the middle of its column.
  const double width = std::max(24.0, 720.0 / double(count));
  const double barWidth = width <= 28 ? 14 : std::min(width / 2, 48.0);
  for (size_t i = 0; i < count && 62 + width * double(i) < 782; ++i) {
    const double left = 62 + width * double(i), right = left + width;
    const double x = left + (width - barWidth) / 2;
    const double h = BarHeight(f.amounts[i], maximum);
    const std::string first = i < f.firstTexts.size() ? f.firstTexts[i] : std::string();
    pdf.SetPaintColor(0, 0, 0);
    SelectReportFont(pdf, "Arial", 10);
    ColumnText(pdf, first, left + 2, right - 2, 456, x, 535, 78);
    if (h > 0) {
      if (f.kind == kReportTopDebtors)
        pdf.SetPaintColor(1, 0, 0);
      else
        pdf.SetPaintColor(0, 0, 1);
      Bar(pdf, x, h, x + barWidth, 10);
    }
    pdf.SetPaintColor(0, 0, 0);
    SelectReportFont(pdf, "Arial", 8);
    std::string text;
    if (f.kind == kReportTopProducts) {
      text = "Summe: " + Amount(f.amounts[i]) +
             " Bez: " + (i < f.secondTexts.size() ? f.secondTexts[i] : std::string());
    } else {
      char number[48];
      std::snprintf(number, sizeof number,
                    "KuNr.: %08ld, Summe: ", long(i < f.numbers.size() ? f.numbers[i] : 0));
      text = number + Amount(f.amounts[i]);
    }
    // Above its bar where the column has the room, else up the middle of the bar, white on it
    // where it fits: black on the bar's blue or red does not read.
    SelectReportFont(pdf, "Arial", 9);
    if (pdf.TextWidth(text) <= width - 4) {
      pdf.PrintTextInBox(left + 2, kBaseline - h - 14, right - 2, kBaseline - h - 2, text, 1, 2);
    } else {
      SelectReportFont(pdf, "Arial", 8);
      BarValue(pdf, x + barWidth / 2, h, text, true);
    }
  }
  return EndReportDocument(pdf);
}

}  // namespace kalvo
