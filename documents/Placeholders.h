#pragma once
// "!!" placeholders in document texts, filled from a document (document mode) or from the last
// row of the address search results (address mode, the salutation preview).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "documents/DocumentRecord.h"

namespace kalvo {

struct ConfigValues;

inline constexpr int PlaceholderKindCount = 26;

// The last row of the address search results, by result list name (ID, NAME1, NAME2, NAME3,
// STRASSE, ORT, PLZ, LAND, TITEL, VORNAME, ZUNAME, TELEFON, HANDY, EMAIL, OPTIONAL, UID,
// PERSANREDE, VAR1 ... VAR5). The address data installs one.
class PlaceholderAddressSource {
 public:
  virtual ~PlaceholderAddressSource() = default;
  virtual bool Empty() const = 0;
  virtual std::string LastValue(std::string_view list) const = 0;
};

// A source over values in hand (one address record).
class MapAddressSource : public PlaceholderAddressSource {
 public:
  explicit MapAddressSource(std::map<std::string, std::string, std::less<>> values)
      : m_values(std::move(values)) {}
  bool Empty() const override { return m_values.empty(); }
  std::string LastValue(std::string_view list) const override;

 private:
  std::map<std::string, std::string, std::less<>> m_values;
};

void SetPlaceholderAddressSource(std::shared_ptr<const PlaceholderAddressSource> source);

// The name of a kind; kinds 21 to 25 are named by VARBEZ1 to VARBEZ5.
std::string PlaceholderName(int kind);
std::string PlaceholderName(int kind, const ConfigValues& c);

// Replaces every placeholder in place; returns the result of the last ReplacePlaceholder call
// made, 0 when none was made. In document mode an empty salutation takes the profile's fallback
// into the document, so later texts and the saved row agree.
int ExpandPlaceholders(int addressMode, std::string& text, DocumentRecord& document);
// The same for a document being printed under the profile c: an empty salutation shows the
// profile's fallback but the document is left as it is. "!!QUITTUNGSBETRAG!!" becomes
// receiptAmount, the printed receipt's amount (empty elsewhere).
int ExpandPlaceholders(const ConfigValues& c, int addressMode, std::string& text,
                       const DocumentRecord& document, const std::string& receiptAmount = {});

// Replaces one kind; returns the number of occurrences replaced (0 when the kind has no value
// in this mode, or in address mode without address results). After a replacement runs of blanks
// are shortened in the whole text.
int ReplacePlaceholder(int addressMode, std::string& text, int kind, DocumentRecord& document);
int ReplacePlaceholder(const ConfigValues& c, int addressMode, std::string& text, int kind,
                       const DocumentRecord& document);

}  // namespace kalvo
