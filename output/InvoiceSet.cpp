/*
 * Turns the configured invoice set, a comma-separated list of names with optional counts such as
 * DRUCK+ERLAG:2,PDF+EMAIL, into the output runs it stands for. ParseInvoiceSet reads the text into
 * steps by way of the token table, InvoiceSetRuns expands them into a flat list of codes in the
 * same order, and BadInvoiceSetName words the refusal for a name that stopped the parsing.
 */
#include "output/InvoiceSet.h"

#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

// The last field tells whether a count applies; names must match exactly, upper case included.
const InvoiceSetToken kInvoiceSetTokens[8] = {
    {"AUTODRUCK", kSetAutoPrint, true},       {"DRUCK-ERLAG", kSetWithoutSlip, true},
    {"DRUCK+ERLAG", kSetWithSlip, true},      {"PDFSPEICHERN", kSetPdf, false},
    {"PDF+EMAIL", kSetPdfAndMail, false},     {"POSVARRA", kSetLetterService, false},
    {"ERLAGSCHEIN", kSetSlipOnly, true},      {"DRUCKFAX", kSetFax, true},
};

namespace {

std::string Trimmed(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}

const InvoiceSetToken* FindToken(const std::string& name) {
  for (const InvoiceSetToken& t : kInvoiceSetTokens)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace

ParsedInvoiceSet ParseInvoiceSet(const std::string& set) {
  ParsedInvoiceSet parsed;
  const std::string text = Trimmed(set);
  size_t start = 0;
  // start may equal the length, as after a trailing comma, and then yields an empty token that is
  // skipped; length + 1 ends the loop before substr could throw.
  while (!text.empty() && start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string token = Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                              : comma - start));
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (token.empty()) continue;
    size_t colon = token.find(':');
    std::string name = Trimmed(token.substr(0, colon));
    InvoiceSetStep step;
    if (colon != std::string::npos) {
      const std::string count = Trimmed(token.substr(colon + 1));
      if (!count.empty()) step.count = int(LeadingInteger(count));
    }
    const InvoiceSetToken* known = FindToken(name);
    if (!known) {
      // Parsing ends at the first unknown name, but the steps before it stay in the result.
      parsed.badName = name;
      break;
    }
    step.code = known->code;
    parsed.steps.push_back(step);
  }
  return parsed;
}

std::vector<int> InvoiceSetRuns(const ParsedInvoiceSet& set) {
  std::vector<int> runs;
  for (const InvoiceSetStep& step : set.steps) {
    bool repeated = false;
    for (const InvoiceSetToken& t : kInvoiceSetTokens)
      if (t.code == step.code) repeated = t.repeated;
    // A count of 2 on DRUCK+ERLAG gives two runs, a count of 3 on PDF+EMAIL still one; a repeated
    // step with zero or less gives none.
    const int times = repeated ? step.count : 1;
    for (int i = 0; i < times; ++i) runs.push_back(step.code);
  }
  return runs;
}

Outcome BadInvoiceSetName(const ParsedInvoiceSet& set) {
  if (set.badName.empty()) return {};
  return Outcome::Failed(FailureKind::Refused, "Ungültiger Drucker: '" + set.badName +
                                                   "' in der Konfiguration beim Rechnungssatz!");
}

}  // namespace kalvo
