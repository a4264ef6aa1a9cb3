/*
 * Turns the codes for document types, payment methods and dispatch ways into German names, letters
 * and labels, and sorts document types into groups. The table kTypes is indexed by the type code,
 * and its flags answer the group tests through HasFlag. Codes outside a table get a fallback or an
 * empty name. Some texts also depend on the configuration or on the manual dunning stage in the
 * global state, read at the time of the call.
 */
#include "core/Vocabulary.h"

#include <cctype>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

// Each flag is one bit, so a row can belong to several groups at once: SMS carries 1 + 2 + 4 = 7.
enum TypeFlag : unsigned {
  kText = 1,            // SMS, e-mail, letter, receipt
  kCorrespondence = 2,  // SMS, e-mail, letter
  kMessage = 4,         // SMS, e-mail
  kDunningLetter = 8,   // dunning letters 1 to 3
  kQuote = 16,          // offer, cost estimate
};

// A row without flags belongs to no group. The manual dunning letter is such a row, so
// IsDunningLetterType is false for it although its name is "Mahnung".
struct TypeRow {
  const char* name;
  char letter;
  unsigned flags = 0;
};

// Index = type code. The manual dunning letter writes "X": the dunning letters share "M" on
// screen, but a template of the manual dunning letter must read back as that type, never as an
// invoice.
constexpr TypeRow kTypes[] = {
    {"Rechnung", 'R'},
    {"Mahnung", 'M', kDunningLetter},
    {"Mahnung", 'M', kDunningLetter},
    {"Unbek. Dok. Type", 'Y'},
    {"SMS", 'S', kText | kCorrespondence | kMessage},
    {"E-Mail", 'E', kText | kCorrespondence | kMessage},
    {"Angebot", 'A', kQuote},
    {"Lieferschein", 'L'},
    {"Brief", 'B', kText | kCorrespondence},
    {"Kostenvoranschlag", 'K', kQuote},
    {"StornoRechn.", 'N'},
    {"Auftragsbestätigung", 'U'},
    {"Mahnung", 'M', kDunningLetter},
    {"Quittung", 'Q', kText},
    {"Proforma-Rechnung", 'P'},
    {"Mahnung", 'X'},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];
// A new type code needs a row here or the build stops. Only the number of rows is checked; their
// order must follow the enum by hand.
static_assert(kTypeCount == kLastDocumentType + 1);

// The index is the payment code, so inserting an entry in the middle would rename every code
// behind it.
constexpr const char* kPaymentMethods[] = {
    "Geldinst. mit Zahlschein", "Geldinst. ohne Zahlschein", "Bar", "Scheck",
    "Bankomat Maestro", "Quick Maestro", "Kreditkarte", "Paybox", "Bankeinzug",
    "Belastungsanzeige", "Vorkasse", "PayPal"};

constexpr const char* kDispatchWays[] = {"Persönlich", "Post", "Posvarra", "E-Mail", "SMS",
                                         "Fax", "PosvarraFA", "PosvarraEIN", "PosvarraFE"};

bool FeeNote() { return Config().HONORARNOTE != 0; }

bool HasFlag(int type, unsigned flag) {
  // The range test comes before the table access, so the group tests accept any int and answer
  // false for unknown codes.
  return type >= 0 && type < kTypeCount && (kTypes[type].flags & flag) != 0;
}

}  // namespace

std::string GetDocumentTypeName(int type, int letterFlag) {
  // An out-of-range code such as 99 is named as type 3: "Unbek. Dok. Type", or "Y" as a letter.
  if (type < 0 || type >= kTypeCount) type = kUnknownDocumentType;
  if (letterFlag) return std::string(1, kTypes[type].letter);
  // The fee note setting changes the name only; the letter, returned above, stays "R".
  if (type == kInvoice && FeeNote()) return "Honorarnote";
  return kTypes[type].name;
}

bool IsTextDocumentType(int type) { return HasFlag(type, kText); }
bool IsCorrespondenceType(int type) { return HasFlag(type, kCorrespondence); }
bool IsElectronicMessageType(int type) { return HasFlag(type, kMessage); }
bool IsDunningLetterType(int type) { return HasFlag(type, kDunningLetter); }
bool IsOfferType(int type) { return HasFlag(type, kQuote); }
bool IsKnownDocumentType(int type) {
  return type >= 0 && type <= kLastDocumentType && type != kUnknownDocumentType;
}

int DocumentTypeFromLetter(char letter) {
  // toupper is undefined for negative values other than EOF, which a plain char above 127 can be;
  // hence the cast.
  char up = char(std::toupper(static_cast<unsigned char>(letter)));
  if (up == 'M') return kDunning1;  // shared by the dunning letters; the first one stands for all
  // "Y" must be caught before the loop, which would otherwise return the unknown type for it.
  if (up == 'Y' || up == 'R') return kInvoice;
  for (int t = 0; t < kTypeCount; ++t)
    if (kTypes[t].letter == up) return t;
  return kInvoice;
}

// Several images stand for one type (11 and 13 are both the first dunning letter), so an image
// cannot be told from a type. Indexes not listed, such as 17, give an invoice.
int DocumentTypeFromImageIndex(int index) {
  switch (index) {
    case 4: return kSms;
    case 5: return kEmail;
    case 6: return kCancellationInvoice;
    case 7: return kOffer;
    case 8: return kDeliveryNote;
    case 9: return kLetter;
    case 10: return kCostEstimate;
    case 11: return kDunning1;
    case 12: return kDunning2;
    case 13: return kDunning1;
    case 14: return kDunning2;
    case 15: return kOrderConfirmation;
    case 16: return kDunning3;
    case 19: return kReceipt;
    case 22: return kProformaInvoice;
    case 23: return kManualDunning;
    default: return kInvoice;
  }
}

int GetDunningLevel(int type, int secondType) {
  // A second type other than 0 wins: type 4 with second type 12 gives level 3. The manual dunning
  // letter has level 0.
  int t = secondType == 0 ? type : secondType;
  switch (t) {
    case kDunning1: return 1;
    case kDunning2: return 2;
    case kDunning3: return 3;
    default: return 0;
  }
}

std::string GetPaymentMethodName(int code) {
  if (code < 0 || code >= int(std::size(kPaymentMethods))) return {};
  return kPaymentMethods[code];
}

std::string GetDispatchWayName(int code, int outputFlag, int copyFlag) {
  // An unknown code gives an empty name, but the marks are still appended. Code 3 with both flags
  // gives "E-Mail OK+Ko".
  std::string s = (code >= 0 && code < int(std::size(kDispatchWays))) ? kDispatchWays[code] : "";
  if (outputFlag) s += " OK";
  if (copyFlag) s += "+Ko";
  return s;
}

std::string GetDocumentNumberLabel(int type, long long number) {
  std::string label;
  switch (type) {
    case kInvoice: label = FeeNote() ? "Hon.NoteNr:" : "RechNr.:"; break;
    case kOffer: label = "Angeb.Nr: "; break;
    case kDeliveryNote: label = "LS Nr.: "; break;
    case kCostEstimate: label = "KV Nr.: "; break;
    case kProformaInvoice: label = FeeNote() ? "Prof.Hon.Nr:" : "Prof.RNr.:"; break;
    case kManualDunning: {
      // The label follows the stage held in the global state, so the stage must be set before this
      // call.
      int stage = State().manualDunningStage;
      label = (stage == 1 || stage == 2) ? "Mahnung Nr.:" : "Dokument Nr.:";
      break;
    }
    // Types without a label give an empty text, without the number.
    default: return {};
  }
  return label + std::to_string(number);
}

}  // namespace kalvo
