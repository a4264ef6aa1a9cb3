#include "core/Vocabulary.h"

#include <cctype>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

struct TypeRow {
  const char* name;
  char letter;
  bool text = false;  // SMS, e-mail, letter, receipt
};

// Index = type code. Type 15 writes "X": the dunning letters share "M" on screen, but a template
// of the manual dunning letter must read back as type 15, never as an invoice.
constexpr TypeRow kTypes[] = {
    {"Rechnung", 'R'},      {"Mahnung", 'M'},      {"Mahnung", 'M'},       {"Unbek. Dok. Type", 'Y'},
    {"SMS", 'S', true},     {"E-Mail", 'E', true},       {"Angebot", 'A'},       {"Lieferschein", 'L'},
    {"Brief", 'B', true},         {"Kostenvoranschlag", 'K'}, {"StornoRechn.", 'N'}, {"Auftragsbestätigung", 'U'},
    {"Mahnung", 'M'},       {"Quittung", 'Q', true},     {"Proforma-Rechnung", 'P'}, {"Mahnung", 'X'},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

constexpr const char* kPaymentMethods[] = {
    "Geldinst. mit Zahlschein", "Geldinst. ohne Zahlschein", "Bar", "Scheck",
    "Bankomat Maestro", "Quick Maestro", "Kreditkarte", "Paybox", "Bankeinzug",
    "Belastungsanzeige", "Vorkasse", "PayPal"};

constexpr const char* kDispatchWays[] = {"Persönlich", "Post", "Posvarra", "E-Mail", "SMS",
                                         "Fax", "PosvarraFA", "PosvarraEIN", "PosvarraFE"};

bool FeeNote() { return Config().HONORARNOTE != 0; }

}  // namespace

std::string GetDocumentTypeName(int type, int letterFlag) {
  if (type < 0 || type >= kTypeCount) type = 3;
  if (letterFlag) return std::string(1, kTypes[type].letter);
  if (type == kInvoice && FeeNote()) return "Honorarnote";
  return kTypes[type].name;
}

bool IsTextDocumentType(int type) { return type >= 0 && type < kTypeCount && kTypes[type].text; }

int DocumentTypeFromLetter(char letter) {
  char up = char(std::toupper(static_cast<unsigned char>(letter)));
  if (up == 'M') return kDunning1;  // shared by the dunning letters; the first one stands for all
  if (up == 'Y' || up == 'R') return kInvoice;
  for (int t = 0; t < kTypeCount; ++t)
    if (kTypes[t].letter == up) return t;
  return kInvoice;
}

int DocumentTypeFromImageIndex(int index) {
  switch (index) {
    case 4: return 4;
    case 5: return 5;
    case 6: return 10;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 1;
    case 12: return 2;
    case 13: return 1;
    case 14: return 2;
    case 15: return 11;
    case 16: return 12;
    case 19: return 13;
    case 22: return 14;
    case 23: return 15;
    default: return 0;
  }
}

int GetDunningLevel(int type, int secondType) {
  int t = secondType == 0 ? type : secondType;
  switch (t) {
    case 1: return 1;
    case 2: return 2;
    case 12: return 3;
    default: return 0;
  }
}

std::string GetPaymentMethodName(int code) {
  if (code < 0 || code >= int(std::size(kPaymentMethods))) return {};
  return kPaymentMethods[code];
}

std::string GetDispatchWayName(int code, int outputFlag, int copyFlag) {
  std::string s = (code >= 0 && code < int(std::size(kDispatchWays))) ? kDispatchWays[code] : "";
  if (outputFlag) s += " OK";
  if (copyFlag) s += "+Ko";
  return s;
}

std::string GetDocumentNumberLabel(int type, long long number) {
  std::string label;
  switch (type) {
    case 0: label = FeeNote() ? "Hon.NoteNr:" : "RechNr.:"; break;
    case 6: label = "Angeb.Nr: "; break;
    case 7: label = "LS Nr.: "; break;
    case 9: label = "KV Nr.: "; break;
    case 14: label = FeeNote() ? "Prof.Hon.Nr:" : "Prof.RNr.:"; break;
    case 15: {
      int stage = State().ManualDunningStage;
      label = (stage == 1 || stage == 2) ? "Mahnung Nr.:" : "Dokument Nr.:";
      break;
    }
    default: return {};
  }
  return label + std::to_string(number);
}

}  // namespace kalvo
