/*
 * Turns the current result row into texts, driven by two tables that pair a configured column list
 * with its target. ComposeFieldText splits such a list, fetches each column through Lookup and
 * joins the values; the Build functions run it for each table row and store the texts once all
 * have succeeded. A column the row lacks is reported through the shared g_missing. The row's names
 * and values must already be in place, which TakeAddressRow and TakeProductRow see to for the
 * values.
 */
#include "data/FieldMapping.h"

#include <vector>

#include "core/Globals.h"
#include "core/ProgramEnd.h"
#include "core/ProgramServices.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CurrentAddress.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/Salutation.h"

namespace kalvo {
namespace {

// The message of the name the current row lacked; empty while none did.
std::string g_missing;
const bool g_registered = RegisterGlobalReset([] { g_missing.clear(); });

// Names match by their beginning and the first hit wins: with names {"ORTSTEIL", "ORT"}, looking
// up "ORT" returns the value of "ORTSTEIL". A hit without a value gives an empty text. nullopt
// comes back for an empty name and for a missing one, but only the missing one sets g_missing.
std::optional<std::string> Lookup(const std::string& name, const std::vector<std::string>& names,
                                  const std::vector<std::string>& values) {
  if (name.empty()) return std::nullopt;
  for (size_t i = 0; i < names.size(); ++i)
    if (StartsWith(names[i], name)) return i < values.size() ? values[i] : std::string();
  g_missing =
      "Definiertes Feld aus Konfigurationsdatei '" + name + "' wurde in Datenbank nicht gefunden!";
  return std::nullopt;
}

// Only a text of exactly one byte counts as a code: "m" becomes "Herr", while "Max" and other
// single letters pass through unchanged.
std::string TranslateName3(const std::string& v) {
  if (v.size() != 1) return v;
  switch (v[0]) {
    case 'M':
    case 'm':
      return "Herr";
    case 'W':
    case 'w':
      return "Frau";
    case 'A':
    case 'a':
      return "Fam.";
    default:
      return v;
  }
}

using C = ConfigValues;
using A = CurrentAddressRecord;
using R = AddressResult;

struct AddressFieldRow {
  std::string C::*list;
  std::string A::*field;  // nullptr: the text goes to its result list only
  R result;
};

// In the order of composition.
const AddressFieldRow kAddressRows[] = {
    {&C::ODBCID, &A::ID, R::ID},
    {&C::ODBCKUNDENNUMMER, &A::KUNDENNR, R::KUNDENNR},
    {&C::ODBCNAME3, &A::NAME3, R::NAME3},
    {&C::ODBCNAME1, &A::NAME1, R::NAME1},
    {&C::ODBCNAME2, &A::NAME2, R::NAME2},
    {&C::ODBCTITEL, &A::TITEL, R::TITEL},
    {&C::ODBCANREDE1, &A::ANREDE1, R::ANREDE1},
    {&C::ODBCANREDE2, &A::ANREDE2, R::ANREDE2},
    {&C::ODBCANREDE3, &A::ANREDE3, R::ANREDE3},
    {&C::ODBCANREDE4, &A::ANREDE4, R::ANREDE4},
    {&C::ODBCANREDE5, &A::ANREDE5, R::ANREDE5},
    {&C::ODBCVORNAME, &A::VORNAME, R::VORNAME},
    {&C::ODBCZUNAME, &A::ZUNAME, R::ZUNAME},
    {&C::ODBCVAR1, &A::VAR1, R::VAR1},
    {&C::ODBCVAR2, &A::VAR2, R::VAR2},
    {&C::ODBCVAR3, &A::VAR3, R::VAR3},
    {&C::ODBCVAR4, &A::VAR4, R::VAR4},
    {&C::ODBCVAR5, &A::VAR5, R::VAR5},
    {&C::ODBCDATUM, &A::DATUM, R::DATUM},
    {&C::ODBCSTRASSE, &A::STRASSE, R::STRASSE},
    {&C::ODBCPLZ, &A::PLZ, R::PLZ},
    {&C::ODBCORT, &A::ORT, R::ORT},
    {&C::ODBCLAND, &A::LAND, R::LAND},
    {&C::ODBCXUID, &A::UID, R::UID},
    {&C::ODBCEMAIL, &A::EMAIL, R::EMAIL},
    {&C::ODBCHANDY, &A::HANDY, R::HANDY},
    {&C::ODBCOPTIONAL, &A::OPTIONAL, R::OPTIONAL},
    {&C::ODBCINFO, nullptr, R::INFO},
    {&C::ODBCTELEFON, &A::TELEFON, R::TELEFON},
    {&C::ODBCFAX, &A::FAX, R::FAX},
};

struct ProductFieldRow {
  std::string C::*list;
  ProductResult result;
};

const ProductFieldRow kProductRows[] = {
    {&C::ODBCPRID, ProductResult::ID},           {&C::ODBCPRSTUECK, ProductResult::STUECK},
    {&C::ODBCPRSTAFFEL, ProductResult::STAFFEL}, {&C::ODBCPRKURZBEZ, ProductResult::KURZBEZ},
    {&C::ODBCPRBEZ, ProductResult::BEZ},         {&C::ODBCPRMWST, ProductResult::MWST},
    {&C::ODBCPRPREIS, ProductResult::PREIS},
};

}  // namespace

std::optional<std::string> LookupAddressField(const std::string& name) {
  return Lookup(name, AddressFieldNames(), AddressRecordValues());
}

std::optional<std::string> LookupProductField(const std::string& name) {
  return Lookup(name, ProductFieldNames(), ProductRecordValues());
}

// Values are trimmed and joined with blanks, so an empty column in the middle leaves no gap:
// "Anna", "" and "Berg" give "Anna Berg". An empty return means a missing column only when
// g_missing is set; otherwise the columns just held no text.
std::string ComposeFieldText(const std::string& columnList, ComposeKind kind) {
  bool product = kind == ComposeKind::Product || kind == ComposeKind::ProductStaffel;
  g_missing.clear();
  std::string text;
  for (const auto& name : SplitText(columnList, ",", true)) {
    std::optional<std::string> value =
        product ? LookupProductField(name) : LookupAddressField(name);
    // An empty name yields nullopt too but is no failure, so g_missing decides here and not the
    // value.
    if (!g_missing.empty()) return {};
    std::string v = value.value_or("");
    if (kind == ComposeKind::AddressName3) v = TranslateName3(v);
    text += Trim(v) + " ";
  }
  // Runs of up to eight blanks shrink to one.
  for (int pass = 0; pass < 3; ++pass) text = ReplaceAll(text, "  ", " ");
  // Product texts are cut only at the end: "" and "5" give " 5", where an address text would be
  // "5".
  if (product) {
    TrimTrailingChar(' ', text);
    while (!text.empty() && (text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
      text.pop_back();
  } else {
    text = Trim(text);
  }
  // Done after the trimming, so no ";" follows the last value: "10 20 50" becomes "10;20;50". A
  // blank inside a value is replaced as well.
  if (kind == ComposeKind::ProductStaffel) text = ReplaceAll(text, " ", ";");
  return text;
}

Outcome BuildAddressLines(bool toCurrentAddress) {
  g_missing.clear();
  CurrentAddressRecord& current = CurrentAddress();
  // Cleared even when the row goes to the result lists or is refused further down, so no field of
  // an earlier address survives.
  current.Clear();
  // All texts first, so a missing column leaves the result lists index-parallel.
  std::vector<std::string> texts;
  for (const auto& row : kAddressRows) {
    ComposeKind kind = row.result == R::NAME3 ? ComposeKind::AddressName3 : ComposeKind::Address;
    texts.push_back(ComposeFieldText(Config().*row.list, kind));
    // Tested before the next turn, because the next ComposeFieldText clears the message on entry.
    if (!g_missing.empty()) return Outcome::Failed(FailureKind::Refused, g_missing);
  }
  AddressResultLists& results = AddressResultColumns();
  for (size_t i = 0; i < texts.size(); ++i) {
    const AddressFieldRow& row = kAddressRows[i];
    if (!toCurrentAddress)
      results[row.result].push_back(std::move(texts[i]));
    else if (row.field)
      current.*row.field = std::move(texts[i]);
  }
  // It takes no argument, so it runs after the texts are stored; with toCurrentAddress false,
  // CurrentAddress is still empty at this point.
  std::string salutation = PersonalSalutation();
  if (toCurrentAddress)
    current.PERSANREDE = salutation;
  else
    results[R::PERSANREDE].push_back(salutation);
  return {};
}

Outcome BuildProductListLines() {
  g_missing.clear();
  std::vector<std::string> texts;
  for (const auto& row : kProductRows) {
    ComposeKind kind =
        row.result == ProductResult::STAFFEL ? ComposeKind::ProductStaffel : ComposeKind::Product;
    texts.push_back(ComposeFieldText(Config().*row.list, kind));
    if (!g_missing.empty()) return Outcome::Failed(FailureKind::Refused, g_missing);
  }
  // Reached only when all texts exist, so a refused row leaves each product list at its old
  // length.
  ProductResultLists& results = ProductResultColumns();
  for (size_t i = 0; i < texts.size(); ++i)
    results[kProductRows[i].result].push_back(std::move(texts[i]));
  return {};
}

void EndSearchRun(SearchEnd end) {
  switch (end) {
    case SearchEnd::None: return;
    case SearchEnd::AtOnce: EndProgramAtOnce(1); return;
    case SearchEnd::AfterMissingField: Services().MissingFieldConfirmed(); return;
  }
}

}  // namespace kalvo
