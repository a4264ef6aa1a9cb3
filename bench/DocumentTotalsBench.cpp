// Totals of a 1000-line invoice: the stored-document path and the editor path.
#include <benchmark/benchmark.h>

#include "documents/DocumentRecord.h"
#include "documents/EditorTotals.h"
#include "core/NumberText.h"

using namespace kalvo;

namespace {

constexpr int kLines = 1000;
const double kRates[] = {20, 10, 13, 0, 5.5};

DocumentRecord Invoice() {
  DocumentRecord d;
  d.RABATT = 3;
  d.SKONTO = 2;
  d.ResizeItemLines(kLines);
  for (int i = 0; i < kLines; ++i) {
    ItemLine& l = d.Lines[size_t(i)];
    l.PREIS = 1.2345 * (i % 97 + 1);
    l.MENGE = (i % 13) + 0.5;
    l.MWST = kRates[i % 5];
    l.LineTotal = ItemLineTotal(l.PREIS, l.MENGE);
  }
  return d;
}

void BM_RecalcTotals(benchmark::State& state) {
  DocumentRecord d = Invoice();
  for (auto _ : state) {
    d.RecalcTotals();
    benchmark::DoNotOptimize(d.Total);
  }
}
BENCHMARK(BM_RecalcTotals);

void BM_EditorTotals(benchmark::State& state) {
  const DocumentRecord d = Invoice();
  std::vector<GridRowTexts> rows(kLines);
  for (int i = 0; i < kLines; ++i) {
    rows[size_t(i)][1] = FormatNumber(d.Lines[size_t(i)].MENGE, -4);
    rows[size_t(i)][4] = FormatNumber(d.Lines[size_t(i)].MWST, -2);
    rows[size_t(i)][5] = FormatNumber(d.Lines[size_t(i)].PREIS, -4);
    rows[size_t(i)][7] = i % 10 == 0 ? "1=5.00;10=4.50" : "";
  }
  EditorConditions c;
  c.discountPercent = "3";
  c.skontoPercent = "2";
  for (auto _ : state) {
    EditorTotals t = CalculateEditorTotals(rows, c);
    benchmark::DoNotOptimize(t.finalText);
  }
}
BENCHMARK(BM_EditorTotals);

}  // namespace

BENCHMARK_MAIN();
