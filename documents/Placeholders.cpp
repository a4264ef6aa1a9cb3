/*
 * Replaces "!!" names in a text with values from a document or from the installed address source.
 * ExpandPlaceholders first fills in currency and receipt amount, then goes through the kinds in
 * table order and calls ReplacePlaceholder for each name it finds. Each kind's row in kKinds says
 * how a document supplies the value and which address list does. Two paths share this loop: one
 * takes a const document, the other may write the salutation fallback into it. Address mode needs
 * SetPlaceholderAddressSource to have run before.
 */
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

// Null until a source is set and again after a global reset; address mode then replaces nothing
// and returns 0.
std::shared_ptr<const PlaceholderAddressSource> g_address;
const bool g_registered = RegisterGlobalReset([] {
  g_address.reset();
});

std::string CountryName(const std::string& land) { return Services().CountryName(land); }

using Doc = const DocumentRecord&;
using Cfg = const ConfigValues&;
using DocumentValue = std::string (*)(Doc, Cfg);

// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// constexpr.
struct KindRow {
  const char* name;
  DocumentValue document;
  const char* addressList;  // nullptr: not replaced in address mode
};

// Index = kind. Kinds 21 to 25 are renamed by the configuration.
constexpr KindRow kKinds[PlaceholderKindCount] = {
    {"!!NAME3", [](Doc d, Cfg) { return d.NAME3; }, "NAME3"},
    {"!!NAME1", [](Doc d, Cfg) { return d.NAME1; }, "NAME1"},
    {"!!NAME2", [](Doc d, Cfg) { return d.NAME2; }, "NAME2"},
    {"!!STRASSE", [](Doc d, Cfg) { return d.STRASSE; }, "STRASSE"},
    {"!!ORT", [](Doc d, Cfg) { return d.ORT; }, "ORT"},
    {"!!PLZ", [](Doc d, Cfg) { return d.PLZ; }, "PLZ"},
    {"!!LAND", [](Doc d, Cfg) { return CountryName(LongToText(d.LAND)); }, "LAND"},
    {"!!TITEL", [](Doc d, Cfg) { return d.TITEL; }, "TITEL"},
    {"!!VORNAME", [](Doc d, Cfg) { return d.VORNAME; }, "VORNAME"},
    {"!!ZUNAME", [](Doc d, Cfg) { return d.ZUNAME; }, "ZUNAME"},
    {"!!TELEFON", [](Doc d, Cfg) { return d.TELEFON; }, "TELEFON"},
    {"!!HANDY", [](Doc d, Cfg) { return d.HANDY; }, "HANDY"},
    {"!!EMAIL", [](Doc d, Cfg) { return d.EMAIL; }, "EMAIL"},
    {"!!OPTIONAL", [](Doc d, Cfg) { return d.REFERENZ; }, "OPTIONAL"},
    {"!!SELDATUM", [](Doc d, Cfg) { return FormatDateText(d.SELDATUM, 0); }, nullptr},
    {"!!UID", [](Doc d, Cfg) { return d.UID; }, "UID"},
    {"!!KUNDENNR", [](Doc d, Cfg) { return LongToText(d.KUNDENNR); }, "ID"},
    {"!!DOKUNR", [](Doc d, Cfg) { return LongToText(d.DOCNR); }, nullptr},
    {"!!PERSANREDE", [](Doc d, Cfg c) { return d.PERSANREDE.empty() ? c.ANREDELEER : d.PERSANREDE; },
     "PERSANREDE"},
    {"!!SELMONAT", [](Doc d, Cfg) { return GetMonthName(d.SELDATUM); }, nullptr},
    {"!!DOKUTYPE", [](Doc d, Cfg) { return GetDocumentTypeName(d.DOCTYPE); }, nullptr},
    {"!!VAR1", [](Doc d, Cfg) { return d.VAR1; }, "VAR1"},
    {"!!VAR2", [](Doc d, Cfg) { return d.VAR2; }, "VAR2"},
    {"!!VAR3", [](Doc d, Cfg) { return d.VAR3; }, "VAR3"},
    {"!!VAR4", [](Doc d, Cfg) { return d.VAR4; }, "VAR4"},
    {"!!VAR5", [](Doc d, Cfg) { return d.VAR5; }, "VAR5"},
};

// Tied to the position in kKinds; the assertion stops the build when a row is inserted or moved
// before it.
constexpr int kSalutationKind = 18;
static_assert(std::string_view(kKinds[kSalutationKind].name) == "!!PERSANREDE");

// The kind must have an addressList, since a string cannot be built from nullptr;
// ReplacePlaceholder checks this first.
std::string AddressValue(int kind, const PlaceholderAddressSource& address, const ConfigValues& c) {
  std::string list = kKinds[kind].addressList;
  if (list == "LAND") return CountryName(address.LastValue("LAND"));
  // The customer number is the address ID plus the configured offset: ID "120" with an offset of
  // 10000 gives "10120".
  if (list == "ID")
    return LongToText(LeadingInteger(address.LastValue("ID")) + c.ODBCKUNDENNRADDITION);
  return address.LastValue(list);
}

int ReplaceCounting(std::string& text, std::string_view from, std::string_view to) {
  // An empty name would match at every position and the loop would not end; a configured label can
  // be empty.
  if (from.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Continues behind the inserted value, so a value that contains its own placeholder name is
    // not replaced again.
    pos += to.size();
    ++count;
  }
  return count;
}

// One pass each, longest run first, as the texts have always been tidied.
void ShortenBlankRuns(std::string& text) {
  // Ten blanks become five in the pass for six, and those five become one in the next pass.
  for (int run = 6; run >= 2; --run) text = ReplaceAll(std::move(text), std::string(run, ' '), " ");
}

}  // namespace

std::string MapAddressSource::LastValue(std::string_view list) const {
  // The map's transparent comparison allows the lookup by string_view without building a string.
  auto it = m_values.find(list);
  return it == m_values.end() ? std::string() : it->second;
}

void SetPlaceholderAddressSource(std::shared_ptr<const PlaceholderAddressSource> source) {
  g_address = std::move(source);
}

std::string PlaceholderName(int kind, const ConfigValues& c) {
  if (kind < 0 || kind >= PlaceholderKindCount) return {};
  const std::string* labels[] = {&c.VARBEZ1, &c.VARBEZ2, &c.VARBEZ3, &c.VARBEZ4, &c.VARBEZ5};
  // Kind 23, for example, takes index 2 and so VARBEZ3.
  if (kind >= 21) return *labels[kind - 21];
  return kKinds[kind].name;
}

std::string PlaceholderName(int kind) { return PlaceholderName(kind, Config()); }

int ReplacePlaceholder(const ConfigValues& c, int addressMode, std::string& text, int kind,
                       const DocumentRecord& document) {
  if (kind < 0 || kind >= PlaceholderKindCount) return 0;
  std::string value;
  if (addressMode) {
    // Returning here leaves the name standing in the text, as with "!!DOKUNR" in address mode; a
    // kind whose value is merely empty is erased instead.
    if (!g_address || g_address->Empty() || !kKinds[kind].addressList) return 0;
    value = AddressValue(kind, *g_address, c);
  } else {
    value = kKinds[kind].document(document, c);
  }
  int count = ReplaceCounting(text, PlaceholderName(kind, c), value);
  // A text in which nothing was replaced keeps its spacing.
  if (count > 0) ShortenBlankRuns(text);
  return count;
}

int ReplacePlaceholder(int addressMode, std::string& text, int kind, DocumentRecord& document) {
  const ConfigValues& c = Config();
  // The document keeps the salutation's fallback, so later texts and the saved row agree.
  if (!addressMode && kind == kSalutationKind && document.PERSANREDE.empty())
    document.PERSANREDE = c.ANREDELEER;
  return ReplacePlaceholder(c, addressMode, text, kind, document);
}

namespace {

// Currency and receipt amount first, then each kind found in the text, in kind order.
template <class ReplaceKind>
int ExpandKinds(const ConfigValues& c, std::string& text, const std::string& receiptAmount,
                ReplaceKind replace) {
  text = ReplaceAll(std::move(text), "!!WAEHRUNG!!", c.WAEHRUNGIST == 1 ? "CHF" : "EURO");
  text = ReplaceAll(std::move(text), "!!QUITTUNGSBETRAG!!", receiptAmount);
  int result = 0;
  for (int kind = 0; kind < PlaceholderKindCount; ++kind) {
    std::string name = PlaceholderName(kind, c);
    // The text is searched afresh for each kind, so an inserted value is expanded too if it holds
    // the name of a later kind: "!!EMAIL" inside a first name is replaced, "!!TITEL" is not. The
    // result is the last count, not a sum: two "!!ORT" followed by one "!!UID" give 1.
    if (!name.empty() && text.find(name) != std::string::npos) result = replace(kind);
  }
  return result;
}

}  // namespace

int ExpandPlaceholders(const ConfigValues& c, int addressMode, std::string& text,
                       const DocumentRecord& document, const std::string& receiptAmount) {
  return ExpandKinds(c, text, receiptAmount, [&](int kind) {
    return ReplacePlaceholder(c, addressMode, text, kind, document);
  });
}

int ExpandPlaceholders(int addressMode, std::string& text, DocumentRecord& document) {
  // The empty receipt amount removes "!!QUITTUNGSBETRAG!!" from the text.
  return ExpandKinds(Config(), text, {}, [&](int kind) {
    return ReplacePlaceholder(addressMode, text, kind, document);
  });
}

}  // namespace kalvo
