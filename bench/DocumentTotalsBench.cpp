// Totals of a 1000-line invoice, the stored-document path and the editor path, each beside the
// same arithmetic done plainly (doubles, rounding by std::round) in the same run. Rounds:
// KALVO_BENCH_ROUNDS (5), calls a round: KALVO_BENCH_TOTALS_CALLS (300).
#include <cmath>
#include <cstdio>

#include "bench/support/SideBySide.h"
#include "platform/Decimal.h"

#include "documents/DocumentRecord.h"
#include "documents/EditorTotals.h"
#include "core/NumberText.h"

using namespace kalvo;

namespace {

constexpr int kLines = 1000;
// The line's index modulo 5 picks the rate, so each rate gets 200 of the 1000 lines. PlainTotals
// has five buckets filled by the same modulo; a sixth rate needs both changed.
const double kRates[] = {20, 10, 13, 0, 5.5};

DocumentRecord Invoice() {
  DocumentRecord d;
  d.RABATT = 3;
  d.SKONTO = 2;
  d.ResizeItemLines(kLines);
  for (int i = 0; i < kLines; ++i) {
    ItemLine& l = d.lines[size_t(i)];
    // Prices run from 1.2345 to 119.7465 with four decimals, so rounding to cents has work to do.
    // The cycles of 97, 13 and 5 share no factor, so no combination of price, quantity and rate
    // repeats within the 1000 lines.
    l.PREIS = 1.2345 * (i % 97 + 1);
    l.MENGE = (i % 13) + 0.5;
    l.MWST = kRates[i % 5];
    l.lineTotal = ItemLineTotal(l.PREIS, l.MENGE);
  }
  return d;
}

// Read before main starts, so changing the environment later has no effect.
const int kCalls = bench::EnvCount("KALVO_BENCH_TOTALS_CALLS", 300);
const int kRounds = bench::EnvCount("KALVO_BENCH_ROUNDS", 5);

double Cents(double x) { return std::round(x * 100) / 100; }

// Line totals per rate, discount per line, tax per rate, the sums: what both paths compute.
double PlainTotals(const std::vector<double>& prices, const std::vector<double>& quantities,
                   const std::vector<double>& rates) {
  double net[5] = {}, tax[5] = {}, discount[5] = {};
  for (size_t i = 0; i < prices.size(); ++i) {
    const int r = int(i % 5);
    const double line = Cents(Cents(prices[i]) * quantities[i]);
    const double d = Cents(line * 3 / 100);
    net[r] += line - d;
    discount[r] += d;
    // Tax is summed unrounded and rounded once per rate below; rounding it per line could give
    // another total.
    tax[r] += rates[i] * (line - d) / 100;
  }
  double total = 0;
  // The discount sums are rounded for the work only: times 0 they add nothing, as net already has
  // the discount taken off.
  for (int r = 0; r < 5; ++r) total += Cents(net[r]) + Cents(tax[r]) + Cents(discount[r]) * 0;
  return Cents(total);
}

template <class F>
double MicrosecondsPerCall(F&& f) {
  const double start = bench::Now();
  for (int i = 0; i < kCalls; ++i) f();
  return (bench::Now() - start) * 1e6 / kCalls;
}

// Volatile forces each result to be stored, so the optimiser cannot drop the timed arithmetic as
// unused.
volatile double g_sink;

}  // namespace

int main() {
  DocumentRecord d = Invoice();
  std::vector<double> prices, quantities, rates;
  for (const ItemLine& l : d.lines) {
    prices.push_back(l.PREIS);
    quantities.push_back(l.MENGE);
    rates.push_back(l.MWST);
  }
  auto plain = [&] { return MicrosecondsPerCall([&] { g_sink = PlainTotals(prices, quantities, rates); }); };
  bench::CompareSideBySide("totals of 1000 lines, stored", "same arithmetic, plain", "us", kRounds,
                           [&] { return MicrosecondsPerCall([&] { d.RecalcTotals(); g_sink = d.total; }); },
                           plain);

  std::vector<ItemLine> rows(kLines);
  for (int i = 0; i < kLines; ++i) {
    rows[size_t(i)].quantityText = FormatNumber(d.lines[size_t(i)].MENGE, -4);
    rows[size_t(i)].vatText = FormatNumber(d.lines[size_t(i)].MWST, -2);
    rows[size_t(i)].priceText = FormatNumber(d.lines[size_t(i)].PREIS, -4);
    rows[size_t(i)].STAFFEL = i % 10 == 0 ? "1=5.00;10=4.50" : "";
  }
  EditorConditions c;
  c.discountPercent = "3";
  c.skontoPercent = "2";
  // The editor reads its numbers from the grid's texts and writes the line totals back.
  auto plainFromTexts = [&] {
    return MicrosecondsPerCall([&] {
      for (size_t i = 0; i < rows.size(); ++i) {
        // Parsing sits inside the timed call because the editor path has to read the same texts.
        // It overwrites the vectors the stored comparison used, which has finished by then.
        prices[i] = LeadingDecimal(rows[i].priceText);
        quantities[i] = LeadingDecimal(rows[i].quantityText);
        rates[i] = LeadingDecimal(rows[i].vatText);
      }
      g_sink = PlainTotals(prices, quantities, rates);
    });
  };
  bench::CompareSideBySide("totals of 1000 lines, editor", "same arithmetic from the texts", "us",
                           kRounds,
                           [&] {
                             return MicrosecondsPerCall([&] {
                               EditorTotals t = CalculateEditorTotals(rows, c);
                               g_sink = double(t.finalText.size());
                             });
                           },
                           plainFromTexts);
  return 0;
}
