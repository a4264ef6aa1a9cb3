/*
 * Counts the distinct VAT rates of a document's lines and refuses more than MaxVatRates. The
 * editor asks before a line joins the others, save and output ask for the finished set, and both
 * paths share the same count. Types whose lines carry no VAT rate pass without being counted.
 */
#include "documents/VatRateLimit.h"

#include <cstdio>
#include <vector>

#include "core/NumberText.h"

namespace kalvo {

bool LinesCarryVatRates(int documentType) { return !IsDunningLetterType(documentType); }

int CountDistinctVatRates(std::span<const double> rates) {
  std::vector<double> seen;
  for (double r : rates) {
    bool known = false;
    // Rates are compared exactly, without a tolerance: 19, 7 and 19 count as two, while 19 and
    // 19.001 are two rates as well.
    for (double s : seen) known = known || s == r;
    if (!known) seen.push_back(r);
  }
  return int(seen.size());
}

Outcome AcceptLineVatRate(int documentType, std::span<const double> otherRates, double rate) {
  if (!LinesCarryVatRates(documentType)) return {};
  std::vector<double> all(otherRates.begin(), otherRates.end());
  // The new rate is counted along with the others, so a repeated one adds nothing: with five rates
  // in use it still passes, and a sixth is refused.
  all.push_back(rate);
  if (CountDistinctVatRates(all) <= MaxVatRates) return {};
  char text[512];
  std::snprintf(text, sizeof text,
                "Ein Dokument kann höchstens %d verschiedene MWSt-Sätze haben!\n\n"
                "Die Zeile mit %s %% MWSt wird nicht übernommen.",
                MaxVatRates, FormatNumber(rate, -2).c_str());
  return Outcome::Failed(FailureKind::Refused, text);
}

Outcome CheckVatRates(int documentType, std::span<const double> lineRates) {
  if (!LinesCarryVatRates(documentType)) return {};
  if (CountDistinctVatRates(lineRates) <= MaxVatRates) return {};
  char text[512];
  std::snprintf(text, sizeof text,
                "Das Dokument hat mehr als %d verschiedene MWSt-Sätze und kann weder gespeichert "
                "noch ausgegeben werden!\n\nBitte verteilen Sie die Positionen auf mehrere "
                "Dokumente.",
                MaxVatRates);
  return Outcome::Failed(FailureKind::Refused, text);
}

Outcome CheckDocumentVatRates(const DocumentRecord& document) {
  std::vector<double> rates;
  rates.reserve(document.lines.size());
  for (const ItemLine& line : document.lines) rates.push_back(line.MWST);
  return CheckVatRates(document.DOCTYPE, rates);
}

}  // namespace kalvo
