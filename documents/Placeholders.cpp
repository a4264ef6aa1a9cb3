#include "documents/Placeholders.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/ProgramServices.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

std::shared_ptr<const PlaceholderAddressSource> g_address;
std::string g_receiptAmount;
const bool g_registered = RegisterGlobalReset([] {
  g_address.reset();
  g_receiptAmount.clear();
});

std::string CountryName(const std::string& land) { return Services().CountryName(land); }

using DocumentValue = std::string (*)(DocumentRecord&);

struct KindRow {
  const char* name;
  DocumentValue document;
  const char* addressList;  // nullptr: not replaced in address mode
};

// Index = kind. Kinds 21 to 25 are renamed by the configuration.
const KindRow kKinds[PlaceholderKindCount] = {
    {"!!NAME3", [](DocumentRecord& d) { return d.NAME3; }, "NAME3"},
    {"!!NAME1", [](DocumentRecord& d) { return d.NAME1; }, "NAME1"},
    {"!!NAME2", [](DocumentRecord& d) { return d.NAME2; }, "NAME2"},
    {"!!STRASSE", [](DocumentRecord& d) { return d.STRASSE; }, "STRASSE"},
    {"!!ORT", [](DocumentRecord& d) { return d.ORT; }, "ORT"},
    {"!!PLZ", [](DocumentRecord& d) { return d.PLZ; }, "PLZ"},
    {"!!LAND", [](DocumentRecord& d) { return CountryName(LongToText(d.LAND)); }, "LAND"},
    {"!!TITEL", [](DocumentRecord& d) { return d.TITEL; }, "TITEL"},
    {"!!VORNAME", [](DocumentRecord& d) { return d.VORNAME; }, "VORNAME"},
    {"!!ZUNAME", [](DocumentRecord& d) { return d.ZUNAME; }, "ZUNAME"},
    {"!!TELEFON", [](DocumentRecord& d) { return d.TELEFON; }, "TELEFON"},
    {"!!HANDY", [](DocumentRecord& d) { return d.HANDY; }, "HANDY"},
    {"!!EMAIL", [](DocumentRecord& d) { return d.EMAIL; }, "EMAIL"},
    {"!!OPTIONAL", [](DocumentRecord& d) { return d.REFERENZ; }, "OPTIONAL"},
    {"!!SELDATUM", [](DocumentRecord& d) { return FormatDateText(d.SELDATUM, 0); }, nullptr},
    {"!!UID", [](DocumentRecord& d) { return d.UID; }, "UID"},
    {"!!KUNDENNR", [](DocumentRecord& d) { return LongToText(d.KUNDENNR); }, "ID"},
    {"!!DOKUNR", [](DocumentRecord& d) { return LongToText(d.DOCNR); }, nullptr},
    {"!!PERSANREDE",
     [](DocumentRecord& d) {
       // The document keeps the fallback, so later texts and the saved row agree.
       if (d.PERSANREDE.empty()) d.PERSANREDE = Config().ANREDELEER;
       return d.PERSANREDE;
     },
     "PERSANREDE"},
    {"!!SELMONAT", [](DocumentRecord& d) { return GetMonthName(d.SELDATUM); }, nullptr},
    {"!!DOKUTYPE", [](DocumentRecord& d) { return GetDocumentTypeName(d.DOCTYPE); }, nullptr},
    {"!!VAR1", [](DocumentRecord& d) { return d.VAR1; }, "VAR1"},
    {"!!VAR2", [](DocumentRecord& d) { return d.VAR2; }, "VAR2"},
    {"!!VAR3", [](DocumentRecord& d) { return d.VAR3; }, "VAR3"},
    {"!!VAR4", [](DocumentRecord& d) { return d.VAR4; }, "VAR4"},
    {"!!VAR5", [](DocumentRecord& d) { return d.VAR5; }, "VAR5"},
};

std::string AddressValue(int kind, const PlaceholderAddressSource& address) {
  std::string list = kKinds[kind].addressList;
  if (list == "LAND") return CountryName(address.LastValue("LAND"));
  if (list == "ID")
    return LongToText(LeadingInteger(address.LastValue("ID")) + Config().ODBCKUNDENNRADDITION);
  return address.LastValue(list);
}

int ReplaceCounting(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
    ++count;
  }
  return count;
}

// One pass each, longest run first, as the texts have always been tidied.
void ShortenBlankRuns(std::string& text) {
  for (int run = 6; run >= 2; --run) text = ReplaceAll(std::move(text), std::string(run, ' '), " ");
}

}  // namespace

std::string MapAddressSource::LastValue(std::string_view list) const {
  auto it = values_.find(list);
  return it == values_.end() ? std::string() : it->second;
}

void SetPlaceholderAddressSource(std::shared_ptr<const PlaceholderAddressSource> source) {
  g_address = std::move(source);
}

std::string& ReceiptAmountText() { return g_receiptAmount; }

std::string PlaceholderName(int kind) {
  if (kind < 0 || kind >= PlaceholderKindCount) return {};
  const std::string* labels[] = {&Config().VARBEZ1, &Config().VARBEZ2, &Config().VARBEZ3,
                                 &Config().VARBEZ4, &Config().VARBEZ5};
  if (kind >= 21) return *labels[kind - 21];
  return kKinds[kind].name;
}

int ReplacePlaceholder(int addressMode, std::string& text, int kind, DocumentRecord& document) {
  if (kind < 0 || kind >= PlaceholderKindCount) return 0;
  std::string value;
  if (addressMode) {
    if (!g_address || g_address->Empty() || !kKinds[kind].addressList) return 0;
    value = AddressValue(kind, *g_address);
  } else {
    value = kKinds[kind].document(document);
  }
  int count = ReplaceCounting(text, PlaceholderName(kind), value);
  if (count > 0) ShortenBlankRuns(text);
  return count;
}

int ReplacePlaceholder(int addressMode, std::string& text, int kind) {
  return ReplacePlaceholder(addressMode, text, kind, CurrentDocument());
}

int ExpandPlaceholders(int addressMode, std::string& text, DocumentRecord& document) {
  text = ReplaceAll(std::move(text), "!!WAEHRUNG!!", Config().WAEHRUNGIST == 1 ? "CHF" : "EURO");
  text = ReplaceAll(std::move(text), "!!QUITTUNGSBETRAG!!", g_receiptAmount);
  int result = 0;
  for (int kind = 0; kind < PlaceholderKindCount; ++kind) {
    std::string name = PlaceholderName(kind);
    if (!name.empty() && text.find(name) != std::string::npos)
      result = ReplacePlaceholder(addressMode, text, kind, document);
  }
  return result;
}

int ExpandPlaceholders(int addressMode, std::string& text) {
  return ExpandPlaceholders(addressMode, text, CurrentDocument());
}

}  // namespace kalvo
