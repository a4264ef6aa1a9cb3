/*
 * Loads the column names of the address or product table into the shared catalog, sorted for the
 * selection list, and switches that list's mode. Names and types are separate lists tied by index,
 * so they are reordered and cleared together. The address side works on local lists and replaces
 * the catalog only on success, while the product side sorts the catalog in place. The captions and
 * hints for the same list are made here too.
 */
#include "data/SearchFields.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "data/ConnectionStrings.h"
#include "data/DataConnection.h"
#include "data/SearchState.h"
#include "data/TableFields.h"

namespace kalvo {
namespace {

// Names byte-wise in order, each type staying with its name.
void SortCatalog(std::vector<std::string>& names, std::vector<std::string>& types) {
  // Missing types become empty text, so that every index of the names is valid for both lists.
  types.resize(names.size());
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  // Positions are sorted instead of names, so one order serves both lists: names C, A with types
  // 1, 2 give the order 1, 0 and thus A, C with 2, 1.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return names[a] < names[b]; });
  std::vector<std::string> sortedNames, sortedTypes;
  for (size_t i : order) {
    sortedNames.push_back(names[i]);
    sortedTypes.push_back(types[i]);
  }
  names = std::move(sortedNames);
  types = std::move(sortedTypes);
}

// Counts characters by leaving out UTF-8 continuation bytes (binary 10xxxxxx): "Größe" has seven
// bytes and gives 5.
size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Cuts only where a new character begins, so a multi-byte character is never split: three
// characters of "Größe" are "Grö", four bytes.
std::string Utf8Prefix(const std::string& text, size_t characters) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == characters) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}

}  // namespace

Outcome ListAddressTableColumns() {
  DataConnection db;
  // Needed only for the failure text; Open is given the area, not this string.
  std::string connect = BuildAddressConnectString();
  if (!db.Open(DataArea::Address)) {
    // Reported, not fatal: the document in the editor must survive a missing data source.
    std::string text = "Datenquelle:" + ConnectStringWithoutPassword(connect) + "; " + db.LastError();
    LogToEventLog(0, text);
    return Outcome::Failed(FailureKind::Unreachable, std::move(text));
  }
  // Run for its column descriptions; no row is fetched here.
  auto stmt = db.Query(SqlCommand("SELECT * FROM " + Config().ODBCTABLE));
  if (!stmt) return Outcome::Failed(FailureKind::Statement, db.LastError());
  std::vector<std::string> names, types;
  for (const auto& column : stmt->Columns()) {
    names.push_back(column.name);
    types.push_back(ColumnTypeText(column.sqlType, column.size));
  }
  SortCatalog(names, types);
  // Nothing can return a failure from here on, so catalog and mode change together.
  AddressTableColumns() = std::move(names);
  AddressTableColumnTypes() = std::move(types);
  SearchState().selectionListMode = kListAddressColumns;
  return {};
}

Outcome ListProductTableColumns() {
  const TableFieldsRead read = ReadProductTableFields();
  // Names and types both go, so that no leftover of an earlier read is shown as this table's
  // columns.
  if (!read.failure.Ok()) {
    ProductTableColumns().clear();
    ProductTableColumnTypes().clear();
  }
  SortCatalog(ProductTableColumns(), ProductTableColumnTypes());
  SearchState().selectionListMode = kListProductColumns;
  if (!read.failure.Ok()) return Outcome::Failed(FailureKind::Statement, read.failure.Message());
  return {};
}

std::string SearchFieldButtonCaption(const std::string& field) {
  // Seven characters still fit whole; "KUNDENNR" has eight and becomes "KUNDENN...".
  if (Utf8Length(field) <= 7) return field;
  return Utf8Prefix(field, 7) + "...";
}

// 1, 3 and 4 are the selection list modes for address columns, product results and address
// results. -1 is not among those modes, and product columns (2) have no hint.
std::string ListHintText(int mode) {
  switch (mode) {
    case 1:
      return "Bitte wählen Sie jenes Feld, in welchem gesucht werden soll.";
    case 3:
      return "Durch einen Klick auf ein Produkt, wird dieses in die aktuelle Produktliste "
             "übernommen.\n\nWenn keine Eingabezeile markiert ist, wird das Produkt in der "
             "Produktliste angefügt. Bei markierter Produktlistenzeile wird in diese Zeile "
             "übertragen.\n\nMarkieren einer Produktlistenzeile: Sie klicken in der ersten "
             "Spalte auf die entsprechende Zeile.\nDemarkieren einer Produktlistenzeile: Sie "
             "klicken in der ersten Spalte unter die letzte Zeile.";
    case 4:
      return "Durch einen Klick auf einen Adresseintrag übernehmen Sie die Empfängeradresse in "
             "die Empfänger-Adressfelder des Eingabedialogs.";
    case -1:
      return "In dieser Übersicht werden Felder der Produktdatenbank angezeigt.";
    default:
      return {};
  }
}

}  // namespace kalvo
