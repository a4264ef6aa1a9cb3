#pragma once
// The invoice list: the invoice rows the document overview shows, as fixed-width text lines
// with totals, printed on printer 1 or exported as a ";"-separated table.
#include <array>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "printing/PrinterBackend.h"

namespace kalvo {

// One overview row as the list reads it: the row's icon and the texts of its 17 columns
// (2 KundenNr, 3 Dok-Nr, 4 Name1, 6 Name3, 7 Land, 8 Plz, 9 Ort, 10 Datum, 11 Betrag,
// 12 Bez.über, 13 Bez.am, 16 MwSt).
struct OverviewListRow {
  int imageIndex = 0;
  std::array<std::string, 17> columns;
};

// The rows in list order and the overview's running sums of invoices and of paid invoices.
struct OverviewInvoices {
  std::vector<OverviewListRow> rows;
  double invoiceTotal = 0;
  double paidTotal = 0;
};

// Fills lines (header, rows, totals); the number of invoice rows listed, 0 for none. narrow:
// without the payment columns; wideNames: name 40 and town 14 characters instead of 14 and 9.
int BuildInvoiceList(bool narrow, bool paidOnly, std::vector<std::string>& lines, bool wideNames,
                     const OverviewInvoices& overview);

// The list's header and rows cut into fields at fixed positions, each trimmed and followed by
// ";", decimal points of the amount columns made commas. toFile adds the three payment
// columns; without it the lines are the ones the reports take.
std::vector<std::string> InvoiceListCsvLines(const std::vector<std::string>& lines, bool toFile);
// Replaces the file by the lines, each ended by CRLF, in Windows-1252; the lines written.
[[nodiscard]] int WriteInvoiceListCsv(const std::string& path,
                                      const std::vector<std::string>& csvLines);

// The list of commands 40096 (paid only) and 40097 on the printer of that name (printer 1): job
// "KalventoRechnung-Uebersicht", "Courier New" 7 pt. Without a row nothing is printed. The
// failure, for the command to show: the printer could not be opened, the frame makes no region
// (nothing reaches the printer then), or the printer did not take the job; or the stopped queue
// the list waits on.
EndedJob PrintInvoiceList(const std::string& printerName, bool paidOnly,
                          const OverviewInvoices& overview);

// A number as the overview shows it ("1.234,56", "1234.56").
double OverviewNumber(const std::string& text);

}  // namespace kalvo
