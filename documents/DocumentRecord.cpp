#include "documents/DocumentRecord.h"

#include "core/Globals.h"
#include "core/NumberText.h"

namespace kalvo {

void DocumentRecord::Clear() {
  ID = STORNO = DOCTYPE = DOCNR = importedDocNr = DOCDATUM = MAHNUNG = MAHNDAT = 0;
  LAND = KUNDENNR = BEZAHLTU = ZAHLUNGZ = NUM2 = SELDATUM = BEZAM = VERSAND = AUSGABE = 0;
  RABATT = SKONTO = EBETRAG = SEBETRAG = ZEICHEN1 = 0.0;
  NUM1 = 3;
  for (std::string* s : {&NAME1, &NAME2, &NAME3, &STRASSE, &PLZ, &ORT, &UID, &EMAIL, &HANDY,
                         &TELEFON, &TITEL, &VORNAME, &ZUNAME, &PERSANREDE, &FAX, &AMERKUNG,
                         &VAR1, &VAR2, &VAR3, &VAR4, &VAR5})
    s->clear();
}

void DocumentRecord::ResizeItemLines(int count) {
  lines.clear();
  lines.shrink_to_fit();
  if (count == -1) return;
  lineCount = count;
  if (count > 0) lines.resize(size_t(count));
}

void DocumentRecord::RecalcTotals() {
  if (IsDunningLetterType(DOCTYPE)) RABATT = 0.0;
  bool gross = DocValues().grossMode != 0;
  std::vector<TotalsLine> totalsLines;
  totalsLines.reserve(lines.size());
  for (const ItemLine& line : lines) totalsLines.push_back({line.MWST, line.lineTotal});
  ComputeTotals(totalsLines, RABATT, gross, *this);
  if (IsDunningLetterType(DOCTYPE)) {
    linesTotal = netTotal = 0.0;
    total = RoundToDecimals(gross ? netTotal : netTotal + taxTotal, AmountDecimals);
  }
  // The percentage multiplies the total directly: the renderer reads the figure as "a skonto
  // applies". A manual dunning letter keeps its stage in SKONTO, and a credit note gets no
  // skonto, as in the editor.
  bool skonto = DOCTYPE != kManualDunning && total >= 0;
  skontoAmount = skonto ? RoundToDecimals(SKONTO * total, AmountDecimals) : 0.0;
}

}  // namespace kalvo
