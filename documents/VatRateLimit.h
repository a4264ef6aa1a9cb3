#pragma once
// The VAT table holds five rates. A line of a sixth rate would be left out of every sum and the
// document under-billed, so such a line is refused, and so is saving or printing a document
// that has one (an old template, an imported order).
#include <span>

#include "documents/DocumentRecord.h"
#include "core/Outcome.h"

namespace kalvo {

// Whether the rate column of the type's lines is a VAT rate (dunning letters hold payment days).
bool LinesCarryVatRates(int documentType);

// The number of distinct rates among the given ones.
int CountDistinctVatRates(std::span<const double> rates);

// For the editor: success when a line of this rate may join lines of the other rates; otherwise
// the refusal for the caller to show.
Outcome AcceptLineVatRate(int documentType, std::span<const double> otherRates, double rate);

// For save and output: success when every line's rate fits the VAT table; otherwise the
// refusal for the caller to show. The editor's lines hand their rates, a loaded record its own.
Outcome CheckVatRates(int documentType, std::span<const double> lineRates);
Outcome CheckDocumentVatRates(const DocumentRecord& document);

}  // namespace kalvo
