#include "documents/DocumentRecord.h"

#include "core/Globals.h"
#include "core/NumberText.h"

namespace kalvo {

void DocumentRecord::Clear() {
  ID = STORNO = DOCTYPE = DOCNR = ImportedDocNr = DOCDATUM = MAHNUNG = MAHNDAT = 0;
  LAND = KUNDENNR = BEZAHLTU = ZAHLUNGZ = NUM2 = SELDATUM = BEZAM = VERSAND = AUSGABE = 0;
  RABATT = SKONTO = EBETRAG = SEBETRAG = ZEICHEN1 = 0.0;
  NUM1 = 3;
  for (std::string* s : {&NAME1, &NAME2, &NAME3, &STRASSE, &PLZ, &ORT, &UID, &EMAIL, &HANDY,
                         &TELEFON, &TITEL, &VORNAME, &ZUNAME, &PERSANREDE, &FAX, &AMERKUNG,
                         &VAR1, &VAR2, &VAR3, &VAR4, &VAR5})
    s->clear();
}

void DocumentRecord::ResizeItemLines(int count) {
  Lines.clear();
  Lines.shrink_to_fit();
  if (count == -1) return;
  LineCount = count;
  if (count > 0) Lines.resize(size_t(count));
}

void DocumentRecord::RecalcTotals() {
  if (IsDunningLetterType(DOCTYPE)) RABATT = 0.0;
  bool gross = DocValues().GrossMode != 0;
  std::vector<TotalsLine> lines;
  lines.reserve(Lines.size());
  for (const ItemLine& line : Lines) lines.push_back({line.MWST, line.LineTotal});
  ComputeTotals(lines, RABATT, gross, *this);
  if (IsDunningLetterType(DOCTYPE)) {
    LinesTotal = NetTotal = 0.0;
    Total = RoundToDecimals(gross ? NetTotal : NetTotal + TaxTotal, AmountDecimals);
  }
  // The percentage multiplies the total directly: the renderer reads the figure as "a skonto
  // applies". A manual dunning letter keeps its stage in SKONTO, and a credit note gets no
  // skonto, as in the editor.
  bool skonto = DOCTYPE != kManualDunning && Total >= 0;
  SkontoAmount = skonto ? RoundToDecimals(SKONTO * Total, AmountDecimals) : 0.0;
}

}  // namespace kalvo
