/*
 * Sets the German default titles and widths of two printed tables.
 */
#include "app/document/TableColumns.h"

namespace kalvo {

void ItemTableColumns::SetDefaults() {
  Top = 1000;
  Titles = {"Menge", "Kurzbez.", "Bezeichnung", "MWSt", "€ Einz.Preise", "€ Ges.Preise"};
  // Together 1650 tenths of a millimetre, so the six columns make a table 165 mm wide.
  Widths = {160, 160, 850, 160, 160, 160};
}

void InvoiceListColumns::SetDefaults() {
  Titles = {"Rechn.Datum", "Rechn.Nr.", "Referenz", "Zahlungsziel", "€ Betrag"};
  Widths[0] = 240;
  Widths[1] = 240;
  Widths[3] = 160;
  Widths[4] = 160;
}

}  // namespace kalvo
