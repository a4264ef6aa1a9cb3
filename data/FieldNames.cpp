/*
 * Connects the configured column names with the columns of a query result. For each result the Map
 * functions record where each name sits; for each row the Take functions then copy the values in
 * the order of the names, so names, indexes and values correspond by position. The names live in
 * Config(), the indexes and values in g_lists, and the accessors hand out references through which
 * callers can change them. Mapping has to come first, and again whenever the names or the result's
 * columns change, because TakeRow sees only the indexes.
 */
#include "data/FieldNames.h"

#include "core/Globals.h"
#include "core/config/ConfigReader.h"
#include "core/TextHelpers.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// The column name lists themselves are filled by the profile reader (Config()); here live the
// values of the current rows and where each configured name sits in a result.
struct FieldLists {
  std::vector<std::string> addressValues, productValues;
  std::vector<unsigned> addressIndex, productIndex;
};
FieldLists g_lists;
// Only the indexes and values go back to empty here; the names belong to Config().
const bool g_registered = RegisterGlobalReset([] { g_lists = FieldLists(); });

using C = ConfigValues;

// The keys ApplyColumnListKey accepts for addresses. ODBCSORT is among them, although
// BuildAddressLines composes no text from it.
const std::vector<ColumnListKey> kAddressKeys = {
    {"ODBCID", &C::ODBCID},           {"ODBCNAME3", &C::ODBCNAME3},
    {"ODBCNAME2", &C::ODBCNAME2},     {"ODBCNAME1", &C::ODBCNAME1},
    {"ODBCSTRASSE", &C::ODBCSTRASSE}, {"ODBCTITEL", &C::ODBCTITEL},
    {"ODBCANREDE1", &C::ODBCANREDE1}, {"ODBCANREDE2", &C::ODBCANREDE2},
    {"ODBCANREDE3", &C::ODBCANREDE3}, {"ODBCANREDE4", &C::ODBCANREDE4},
    {"ODBCANREDE5", &C::ODBCANREDE5}, {"ODBCVORNAME", &C::ODBCVORNAME},
    {"ODBCZUNAME", &C::ODBCZUNAME},   {"ODBCVAR1", &C::ODBCVAR1},
    {"ODBCVAR2", &C::ODBCVAR2},       {"ODBCVAR3", &C::ODBCVAR3},
    {"ODBCVAR4", &C::ODBCVAR4},       {"ODBCVAR5", &C::ODBCVAR5},
    {"ODBCDATUM", &C::ODBCDATUM},     {"ODBCPLZ", &C::ODBCPLZ},
    {"ODBCORT", &C::ODBCORT},         {"ODBCLAND", &C::ODBCLAND},
    {"ODBCXUID", &C::ODBCXUID},       {"ODBCEMAIL", &C::ODBCEMAIL},
    {"ODBCHANDY", &C::ODBCHANDY},     {"ODBCOPTIONAL", &C::ODBCOPTIONAL},
    {"ODBCINFO", &C::ODBCINFO},       {"ODBCTELEFON", &C::ODBCTELEFON},
    {"ODBCFAX", &C::ODBCFAX},         {"ODBCKUNDENNUMMER", &C::ODBCKUNDENNUMMER},
    {"ODBCSORT", &C::ODBCSORT},
};

const std::vector<ColumnListKey> kProductKeys = {
    {"ODBCPRID", &C::ODBCPRID},           {"ODBCPRSTUECK", &C::ODBCPRSTUECK},
    {"ODBCPRSTAFFEL", &C::ODBCPRSTAFFEL}, {"ODBCPRKURZBEZ", &C::ODBCPRKURZBEZ},
    {"ODBCPRBEZ", &C::ODBCPRBEZ},         {"ODBCPRSORT", &C::ODBCPRSORT},
    {"ODBCPRMWST", &C::ODBCPRMWST},       {"ODBCPRPREIS", &C::ODBCPRPREIS},
};

// A name without a match still gets an entry, kNoColumn; leaving it out would shift every later
// value to the wrong name.
void MapColumns(const std::vector<std::string>& names, std::vector<unsigned>& index,
                const std::vector<std::string>& resultColumns) {
  index.clear();
  for (const auto& name : names) index.push_back(MatchResultColumn(resultColumns, name));
}

// An index outside the row gives an empty text instead of being skipped: index {2, 0, 9} on the
// row {"7", "Wien", "Berg"} gives {"Berg", "7", ""}.
void TakeRow(const std::vector<unsigned>& index, std::vector<std::string>& values,
             const std::vector<std::string>& row) {
  values.clear();
  for (unsigned i : index) values.push_back(i < row.size() ? row[i] : std::string());
}

}  // namespace

std::vector<std::string>& AddressFieldNames() { return Config().addressFieldNames; }
std::vector<std::string>& AddressRecordValues() { return g_lists.addressValues; }
std::vector<std::string>& ProductFieldNames() { return Config().productFieldNames; }
std::vector<std::string>& ProductRecordValues() { return g_lists.productValues; }
std::vector<unsigned>& AddressColumnIndex() { return g_lists.addressIndex; }
std::vector<unsigned>& ProductColumnIndex() { return g_lists.productIndex; }
std::vector<std::string>& AddressAutoColumns() { return Config().ODBCAUTO; }
std::vector<std::string>& ProductAutoColumns() { return Config().ODBCPRAUTO; }

const std::vector<ColumnListKey>& AddressColumnListKeys() { return kAddressKeys; }
const std::vector<ColumnListKey>& ProductColumnListKeys() { return kProductKeys; }

// Keys are compared exactly, letter case included. An unknown key changes nothing and returns
// false, which tells the caller that the line was not a column list.
bool ApplyColumnListKey(const std::string& key, const std::string& value) {
  bool known = key == "ODBCAUTO" || key == "ODBCPRAUTO";
  for (const auto* keys : {&kAddressKeys, &kProductKeys})
    for (const auto& k : *keys) known = known || key == k.key;
  // Column lists name no files and no folders: their keys have nothing to tell.
  if (known) ApplyConfigLine(key, value, {});
  return known;
}

// The indexes and row values stay as they are until the next Map and Take calls replace them, and
// comma lists such as ODBCNAME1 keep their text.
void ClearFieldNameLists() {
  Config().addressFieldNames.clear();
  Config().productFieldNames.clear();
  Config().ODBCAUTO.clear();
  Config().ODBCPRAUTO.clear();
}

// The configured name need only be the beginning of a column, in any letter case, and the first
// such column wins: "name" on {"ID", "Name2", "NAME"} gives 1, not 2.
unsigned MatchResultColumn(const std::vector<std::string>& resultColumns,
                           const std::string& configuredName) {
  // An empty name is the beginning of every column and would otherwise match column 0.
  if (configuredName.empty()) return kNoColumn;
  for (size_t i = 0; i < resultColumns.size(); ++i) {
    const std::string& column = resultColumns[i];
    if (column.size() >= configuredName.size() &&
        EqualsNoCase(column.substr(0, configuredName.size()), configuredName))
      return static_cast<unsigned>(i);
  }
  return kNoColumn;
}

void MapAddressResultColumns(const std::vector<std::string>& resultColumns) {
  MapColumns(Config().addressFieldNames, g_lists.addressIndex, resultColumns);
}
void MapProductResultColumns(const std::vector<std::string>& resultColumns) {
  MapColumns(Config().productFieldNames, g_lists.productIndex, resultColumns);
}
void TakeAddressRow(const std::vector<std::string>& rowValues) {
  TakeRow(g_lists.addressIndex, g_lists.addressValues, rowValues);
}
void TakeProductRow(const std::vector<std::string>& rowValues) {
  TakeRow(g_lists.productIndex, g_lists.productValues, rowValues);
}

}  // namespace kalvo
