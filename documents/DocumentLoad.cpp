/*
 * Copies a fetched header row and its item rows from a DocumentTable into the shared
 * CurrentDocument. Cells are recognised by column position alone, so the two name lists and the
 * index numbers further down form one contract. Header cells are applied from left to right, and
 * some later columns are interpreted by the type and STORNO value that earlier ones set. Loading
 * also changes the program-wide DocValues, not just the record.
 */
#include "documents/DocumentRecord.h"
#include "documents/DocumentTable.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {

// SetHeaderField addresses these by index, so an insertion shifts each field after it. DOCTYPE (1)
// and STORNO (24) must stay ahead of GUELTIG (28), NUM1 (45) and ZEICHEN1 (46), which test them.
const char* const kLoadHeaderColumns[49] = {
    "ID",       "DOCTYPE", "DOCNR",    "DOCDATUM",   "NAME1",    "NAME2",   "NAME3",
    "STRASSE",  "LAND",    "PLZ",      "ORT",        "KUNDENNR", "RABATT",  "SKONTO",
    "BEZAHLTU", "ZAHLUNGZ", "EBETRAG", "SEBETRAG",   "BEZAM",    "VERSAND", "AMERKUNG",
    "UID",      "BEARBEITER", "REFERENZ", "STORNO",  "EMAIL",    "HANDY",   "DOCZEIT",
    "GUELTIG",  "MAHNUNG", "MAHNDAT",  "FAX",        "AUSGABE",  "TELEFON", "TITEL",
    "VORNAME",  "ZUNAME",  "PERSANREDE", "SELDATUM", "VAR1",     "VAR2",    "VAR3",
    "VAR4",     "VAR5",    "KOPIEVER", "NUM1",       "ZEICHEN1", "NUM2",    "REFERENZ"};
const char* const kLoadLineColumns[9] = {"ID",   "ADRID", "KURZBEZ",  "BEZEICH", "PREIS",
                                         "MWST", "MENGE", "MEINHEIT", "STAFFEL"};

namespace {

int Int(const std::string& s) { return int(LeadingInteger(s)); }
double Real(const std::string& s) { return LeadingDecimal(s); }

void SetHeaderField(DocumentRecord& d, int c, const std::string& v) {
  std::string* texts[48] = {};
  texts[4] = &d.NAME1;  texts[5] = &d.NAME2;  texts[6] = &d.NAME3;  texts[7] = &d.STRASSE;
  texts[9] = &d.PLZ;    texts[10] = &d.ORT;   texts[20] = &d.AMERKUNG; texts[21] = &d.UID;
  texts[22] = &d.BEARBEITER; texts[23] = &d.REFERENZ; texts[25] = &d.EMAIL; texts[26] = &d.HANDY;
  texts[31] = &d.FAX;   texts[33] = &d.TELEFON; texts[34] = &d.TITEL; texts[35] = &d.VORNAME;
  texts[36] = &d.ZUNAME; texts[37] = &d.PERSANREDE; texts[39] = &d.VAR1; texts[40] = &d.VAR2;
  texts[41] = &d.VAR3;  texts[42] = &d.VAR4;  texts[43] = &d.VAR5;
  // An index without a pointer, such as 8 for LAND, goes on to the switch, where it is converted
  // to a number.
  if (c < 48 && texts[c]) {
    *texts[c] = v;
    return;
  }
  switch (c) {
    case 0: d.ID = Int(v); break;
    case 1: d.DOCTYPE = Int(v); break;
    case 2: d.DOCNR = Int(v); break;
    case 3: d.DOCDATUM = Int(v); break;
    case 8: d.LAND = Int(v); break;
    case 11: d.KUNDENNR = Int(v); break;
    case 12: d.RABATT = Real(v); break;
    case 13: d.SKONTO = Real(v); break;
    case 14: d.BEZAHLTU = Int(v); break;
    case 15: d.ZAHLUNGZ = Int(v); break;
    case 16: d.EBETRAG = Real(v); break;
    case 17: d.SEBETRAG = Real(v); break;
    case 18: d.BEZAM = Int(v); break;
    case 19: d.VERSAND = Int(v); break;
    case 24: d.STORNO = Int(v); break;
    case 27: d.DOCZEIT = Int(v); break;
    // Only offers and estimates have a validity; other types may hold a stale value.
    case 28: d.GUELTIG = IsOfferType(d.DOCTYPE) ? Int(v) : 0; break;
    case 29: d.MAHNUNG = Int(v); break;
    case 30: d.MAHNDAT = Int(v); break;
    case 32: d.AUSGABE = Int(v); break;
    case 38: d.SELDATUM = Int(v); break;
    case 44: d.KOPIEVER = Int(v); break;
    case 45:
      // A stored 0 is replaced by the configured PRODUKTZEILEN. Correspondence types keep the
      // result to themselves, so loading one leaves the shared ItemRowLines alone.
      d.NUM1 = Int(v) != 0 ? Int(v) : Config().PRODUKTZEILEN;
      if (!IsCorrespondenceType(d.DOCTYPE)) DocValues().ItemRowLines = d.NUM1;
      break;
    case 46: d.ZEICHEN1 = (d.DOCTYPE == kInvoice && d.STORNO == 0) ? Real(v) : 0.0; break;
    case 47:
      d.NUM2 = Int(v);
      DocValues().GrossMode = d.NUM2;
      break;
    default: break;
  }
}

const std::string& Cell(const std::vector<std::vector<std::string>>& data, size_t c, size_t r) {
  // Static because a reference is returned; a missing column or row then reads as empty text
  // instead of running past a vector.
  static const std::string empty;
  if (c >= data.size() || r >= data[c].size()) return empty;
  return data[c][r];
}

}  // namespace

int LoadDocumentRecordFromRow(DocumentTable& table, int lineCountPlusOne) {
  DocumentRecord& d = CurrentDocument();
  // Clear keeps DOCZEIT, KOPIEVER, GUELTIG, BEARBEITER and REFERENZ; the header columns overwrite
  // them, so without a header row they would remain from the previous document.
  d.Clear();
  for (int r = 0; r < table.m_nHeaderRows; ++r)
    for (size_t c = 0; c < table.m_apHeaderData.size() && c < 48; ++c)
      SetHeaderField(d, int(c), Cell(table.m_apHeaderData, c, size_t(r)));

  // The argument is one more than the wanted row count: 4 loads 3 lines, while 0 or 1 keeps the
  // table's own count. Rows beyond the fetched data are filled from empty cells.
  if (lineCountPlusOne >= 2) table.m_nLineRows = lineCountPlusOne - 1;
  int count = table.m_nLineRows;
  d.ResizeItemLines(-1);
  d.ResizeItemLines(count);
  const auto& L = table.m_apLineData;
  for (int j = 0; j < count; ++j) {
    ItemLine& line = d.Lines[size_t(j)];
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
    if (L.size() > 8) line.STAFFEL = Cell(L, 8, r);
    // RecalcTotals adds up these line totals and does not multiply price by quantity again, so
    // they must be set here.
    line.LineTotal = ItemLineTotal(line.PREIS, line.MENGE);
  }
  return 0;
}

}  // namespace kalvo
