#pragma once
// The invoice set: a configured list of output steps that F7 runs for an invoice, each a token
// name with an optional repeat count ("AUTODRUCK:2,PDF+EMAIL").
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

// Codes of the steps.
constexpr int kSetAutoPrint = 1;
constexpr int kSetWithoutSlip = 2;
constexpr int kSetWithSlip = 3;
constexpr int kSetPdf = 4;
constexpr int kSetPdfAndMail = 5;
constexpr int kSetLetterService = 6;
constexpr int kSetSlipOnly = 7;
constexpr int kSetFax = 8;

struct InvoiceSetToken {
  const char* name;
  int code;
  bool repeated;  // runs count times; the others once
};
extern const InvoiceSetToken kInvoiceSetTokens[8];

struct InvoiceSetStep {
  int code = 0;
  int count = 1;
};

struct ParsedInvoiceSet {
  std::vector<InvoiceSetStep> steps;  // the known tokens before a bad one
  std::string badName;                // the first name outside the table, empty when none
};
ParsedInvoiceSet ParseInvoiceSet(const std::string& set);

// The codes in the order they run, each repeated as the table says.
std::vector<int> InvoiceSetRuns(const ParsedInvoiceSet& set);

// A name outside the table stops the set: its failure, shown after the steps before it ran;
// success when every name is known.
Outcome BadInvoiceSetName(const ParsedInvoiceSet& set);

}  // namespace kalvo
