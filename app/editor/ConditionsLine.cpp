/*
 * Builds the conditions summary from a table: BuildConditionsLine finds the row that lists the
 * document type, and PartText turns each part named there into a short text. The texts are joined
 * in table order with no separator added, so each non-empty one brings its own leading blank and,
 * except for the dispatch way, its closing semicolon. A part that returns an empty text leaves no
 * gap.
 */
#include "app/editor/ConditionsLine.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "documents/SaveHeader.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

enum Part { Z, Rab, Sko, Bez, Ziel, Uid, Ref, Gueltig, Versand };

struct TypeParts {
  std::initializer_list<int> types;
  std::initializer_list<Part> parts;
};

// The order of the parts in a row is the order shown. A type belongs in one row only, since the
// first match ends the search.
const TypeParts kTable[] = {
    {{kInvoice, kOrderConfirmation, kProformaInvoice, kManualDunning},
     {Z, Rab, Sko, Bez, Ziel, Uid, Ref, Versand}},
    {{kOffer, kCostEstimate}, {Z, Rab, Sko, Bez, Ziel, Uid, Ref, Gueltig, Versand}},
    {{kDunning1, kDunning2, kDunning3}, {Z, Bez, Uid, Ref, Versand}},
    {{kDeliveryNote}, {Z, Uid, Ref, Versand}},
    {{kLetter}, {Versand}},
};

// Cuts count characters as the program counts them: the Windows-1252 bytes.
std::string Head(const std::string& text, size_t count) { return Cp1252Truncate(text, count); }

// A decimal comma is accepted as well as a point: "2,5" is read as 2.5.
double Number(const std::string& s) { return LeadingDecimal(ReplaceAll(s, ",", ".")); }

std::string PartText(Part p, const EditorConditionValues& c) {
  switch (p) {
    case Z: return " (Z:" + std::to_string(c.itemRowLines) + ");";
    case Rab:
      return Number(c.discount) == 0.0 ? "" : " Rab.: " + FormatFixed(Number(c.discount), 2) + "%;";
    case Sko:
      return Number(c.skonto) == 0.0 ? "" : " Sko.: " + FormatFixed(Number(c.skonto), 2) + "%;";
    case Bez: return " Bez.: " + Head(GetPaymentMethodName(c.paymentMethod), 11) + ";";
    // The term the save would store: a stale value (a receipt's invoice date) reads 0.
    case Ziel:
      return " Ziel: " +
             std::to_string(LeadingInteger(ApplyPaymentTermRule(c.documentType, c.paymentTerm))) + ";";
    // The two dots follow whatever the length: "ATU12345678" shows as "ATU12..", a mere "ATU" as
    // "ATU..".
    case Uid: return c.vatId.empty() ? "" : " UID: " + Head(c.vatId, 5) + "..;";
    case Ref: return c.reference.empty() ? "" : " Ref: " + Head(c.reference, 5) + "..;";
    case Gueltig: return " Gültig: " + std::to_string(LeadingInteger(c.validity)) + ";";
    case Versand: return " " + Head(GetDispatchWayName(c.dispatchWay), 6);
  }
  return {};
}

}  // namespace

std::string BuildConditionsLine(const EditorConditionValues& c) {
  for (const TypeParts& row : kTable) {
    for (int t : row.types) {
      if (t != c.documentType) continue;
      std::string s;
      for (Part p : row.parts) s += PartText(p, c);
      return "Kond.:" + s;
    }
  }
  return {};
}

}  // namespace kalvo
