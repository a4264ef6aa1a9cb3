/*
 * Reads one stored document back and turns its text cells into a record. LoadStoredDocument copies
 * the header row and then the item rows out of the shared DocumentStore into a DocumentTable,
 * which RecordFromTable converts by column position. The store is closed before the result is
 * returned, so the record holds its own copies. MakeCurrentDocument is the separate step that
 * changes the document in work.
 */
#include "documents/StoredDocumentLoad.h"

#include "documents/HeaderColumns.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {

// The index of a name is its column in the table: LoadStoredDocument takes ID from column 0 and
// DOCTYPE from column 1. DOCTYPE and STORNO must stand before GUELTIG and ZEICHEN1, whose rules in
// SetLoadedColumn read them.
const char* const kLoadHeaderColumns[49] = {
    "ID",       "DOCTYPE", "DOCNR",    "DOCDATUM",   "NAME1",    "NAME2",   "NAME3",
    "STRASSE",  "LAND",    "PLZ",      "ORT",        "KUNDENNR", "RABATT",  "SKONTO",
    "BEZAHLTU", "ZAHLUNGZ", "EBETRAG", "SEBETRAG",   "BEZAM",    "VERSAND", "AMERKUNG",
    "UID",      "BEARBEITER", "REFERENZ", "STORNO",  "EMAIL",    "HANDY",   "DOCZEIT",
    "GUELTIG",  "MAHNUNG", "MAHNDAT",  "FAX",        "AUSGABE",  "TELEFON", "TITEL",
    "VORNAME",  "ZUNAME",  "PERSANREDE", "SELDATUM", "VAR1",     "VAR2",    "VAR3",
    "VAR4",     "VAR5",    "KOPIEVER", "NUM1",       "ZEICHEN1", "NUM2",    "REFERENZ"};
// RecordFromTable reads the cells by these positions, 0 for ID up to 8 for STAFFEL; a new order
// needs the same change there.
const char* const kLoadLineColumns[9] = {"ID",   "ADRID", "KURZBEZ",  "BEZEICH", "PREIS",
                                         "MWST", "MENGE", "MEINHEIT", "STAFFEL"};

namespace {

int Int(const std::string& s) { return int(LeadingInteger(s)); }
double Real(const std::string& s) { return LeadingDecimal(s); }

using R = DocumentRecord;

// A loaded column's rules beyond its stored value; they read columns the select list has
// already delivered (DOCTYPE, STORNO).
void SetLoadedColumn(DocumentRecord& d, const HeaderColumn& column, const std::string& v) {
  SetHeaderText(d, column, v);
  const HeaderMember& m = column.member;
  // Only offers and estimates have a validity; other types may hold a stale value.
  if (m == HeaderMember(&R::GUELTIG) && !IsOfferType(d.DOCTYPE)) d.GUELTIG = 0;
  // A stored 0 takes the configured number, which TakeDocumentValues then passes on as the lines
  // per item row.
  if (m == HeaderMember(&R::NUM1) && d.NUM1 == 0) d.NUM1 = Config().PRODUKTZEILEN;
  if (m == HeaderMember(&R::ZEICHEN1) && !(d.DOCTYPE == kInvoice && d.STORNO == 0)) d.ZEICHEN1 = 0.0;
}

// The outer index is the column, the inner one the row. A cell outside the data reads as empty
// text; the static string keeps the returned reference valid.
const std::string& Cell(const std::vector<std::vector<std::string>>& data, size_t c, size_t r) {
  static const std::string empty;
  if (c >= data.size() || r >= data[c].size()) return empty;
  return data[c][r];
}

}  // namespace

DocumentRecord RecordFromTable(DocumentTable& table, int lineCountPlusOne) {
  DocumentRecord d;
  for (int r = 0; r < table.headerRows; ++r)
    for (size_t c = 0; c < table.apHeaderData.size() && c < std::size(kLoadHeaderColumns); ++c)
      if (const HeaderColumn* column = FindHeaderColumn(kLoadHeaderColumns[c]))
        SetLoadedColumn(d, *column, Cell(table.apHeaderData, c, size_t(r)));

  // 4 makes three lines and is written back to the table; 0 and 1 leave its count alone. Lines
  // beyond the delivered rows are filled from empty cells.
  if (lineCountPlusOne >= 2) table.lineRows = lineCountPlusOne - 1;
  int count = table.lineRows;
  d.ResizeItemLines(count);
  const auto& L = table.apLineData;
  for (int j = 0; j < count; ++j) {
    ItemLine& line = d.lines[size_t(j)];
    line.Clear();
    size_t r = size_t(j);
    line.ID = Int(Cell(L, 0, r));
    line.ADRID = Int(Cell(L, 1, r));
    line.KURZBEZ = Cell(L, 2, r);
    line.SetStoredDesignation(Cell(L, 3, r));
    line.PREIS = Real(Cell(L, 4, r));
    line.MWST = Real(Cell(L, 5, r));
    line.MENGE = Real(Cell(L, 6, r));
    line.MEINHEIT = Cell(L, 7, r);
    // The rows may come without this ninth column; the line then keeps what Clear left.
    if (L.size() > 8) line.STAFFEL = Cell(L, 8, r);
    line.lineTotal = ItemLineTotal(line.PREIS, line.MENGE);
  }
  return d;
}

LoadedDocument LoadStoredDocument(int key, LoadBy by) {
  LoadedDocument loaded;
  DocumentStore& store = DocumentStoreDb();
  loaded.messages = store.OpenHeaderDb();
  const std::vector<std::string>& headerColumns = LoadHeaderColumns();
  HeaderQueryInputs in;
  in.headerSelect = headerColumns;
  in.headerWhere = (by == LoadBy::Number ? "DOCNR=" : "ID=") + LongToText(key);
  in.headerOrder = "ID";
  in.ascending = 1;
  // One row at most is asked for: where several documents carry the number, the order decides
  // which one is loaded.
  const QueriedRows header = store.QueryHeaders(in, 1);
  for (const std::string& text : header.Messages()) loaded.messages.push_back(text);
  // The line source is not open yet, so the header side alone is closed.
  if (header.rows <= 0) {
    store.CloseHeaderDb();
    return loaded;
  }
  loaded.headerFound = true;
  DocumentTable table;
  table.headerRows = 1;
  table.apHeaderData.resize(headerColumns.size());
  for (size_t c = 0; c < headerColumns.size(); ++c)
    table.apHeaderData[c].emplace_back(store.HeaderValue(0, int(c)));
  const int id = int(LeadingInteger(store.HeaderValue(0, 0)));
  const int type = int(LeadingInteger(store.HeaderValue(0, 1)));

  const std::vector<std::string>& lineColumns = LoadLineColumns();
  for (const std::string& text : store.OpenLineDb()) loaded.messages.push_back(text);
  // Item rows hold the header's ID in ADRID. After a load by number the key is a DOCNR, so the ID
  // just read is used: number 1024 stored under ID 57 asks for ADRID=57.
  const QueriedRows lines =
      store.QueryLines({lineColumns, "ADRID=" + LongToText(by == LoadBy::Number ? id : key)});
  for (const std::string& text : lines.Messages()) loaded.messages.push_back(text);
  const int lineRows = lines.rows;
  table.lineRows = lineRows;
  table.apLineData.resize(lineColumns.size());
  for (size_t c = 0; c < lineColumns.size(); ++c)
    for (int r = 0; r < lineRows; ++r) table.apLineData[c].emplace_back(store.LineValue(r, int(c)));
  loaded.record = RecordFromTable(table, 0);
  store.CloseLineDb();
  store.CloseHeaderDb();
  loaded.lineRows = lineRows;
  loaded.result = HasSideText(type) ? 1 : lineRows;
  return loaded;
}

void TakeDocumentValues(const DocumentRecord& d, DocumentValues& values) {
  if (!IsCorrespondenceType(d.DOCTYPE)) values.itemRowLines = d.NUM1;
  values.grossMode = d.NUM2;
}

void MakeCurrentDocument(const LoadedDocument& loaded, DocumentRecord& current) {
  if (!loaded.headerFound) return;
  current = loaded.record;
  TakeDocumentValues(loaded.record, DocValues());
}

}  // namespace kalvo
