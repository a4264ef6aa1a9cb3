/*
 * Turns the overview's invoice and cancellation rows into fixed-width text lines, then prints them
 * or cuts them into ";"-separated fields. BuildInvoiceList makes the lines; PrintInvoiceList
 * prints its narrow form, while InvoiceListCsvLines slices finished lines at the positions in
 * kCuts and WriteInvoiceListCsv stores the result. The column widths of a row and kCuts therefore
 * belong together: a changed width moves the fields after it. Lines are cut in Windows-1252, where
 * a character is one byte.
 */
#include "printing/InvoiceList.h"

#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/NumberText.h"
#include "core/TextFitting.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "printing/CPage.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/TextList.h"

namespace kalvo {
namespace {

enum Column {
  kCustomerNumber = 2,
  kDocumentNumber = 3,
  kName1 = 4,
  kName3 = 6,
  kCountry = 7,
  kPostcode = 8,
  kTown = 9,
  kDate = 10,
  kAmount = 11,
  kPaymentKind = 12,
  kPaidDate = 13,
  kVat = 16,
};

const char* kHeaderNarrow =
    "Storno RechnungNr KundenNr Dok.Datum      Bez.Datum    Name           Land PLZ  Ort       "
    "MWST       Betrag    ";
const char* kHeaderWide =
    "Storno RechnungNr KundenNr Dok.Datum      Bez.Datum    Name                                   "
    "  Land PLZ  Ort            MWST       Betrag    ";
const char* kHeaderPayment = "Zahlungsart    Bar Beträge    Andere Beträge ";

// Field positions (start, length) of the table, counted in characters of the list lines.
struct Cut {
  int start, length;
};
// Matches the wide rows with wideNames set. The date, for example, starts at 26: 7 characters of
// cancellation mark, two numbers of 9 and a space.
constexpr Cut kCuts[] = {{0, 6},    {6, 11},   {17, 9},   {26, 14},  {40, 14},
                         {54, 42},  {95, 5},   {100, 6},  {106, 15}, {121, 11},
                         {132, 10}, {142, 15}, {157, 15}, {172, 18}};
constexpr size_t kFirstAmountCut = 9;  // from the VAT column on
// The first 11 cuts end with the amount; the last three are payment kind, cash amount and other
// amount.
constexpr size_t kListCuts = 11;       // the reports take no payment columns

// "12. Mai 2024 10:15" -> the date part, "Mai" as wide as the other month names.
std::string ListDate(const std::string& column) {
  // Cutting the Windows-1252 form counts an umlaut as one character, and 13 of them keep the date
  // but drop the time: "12. Mai 2024 10:15" gives "12. Mai  2024".
  std::string text = Cp1252ToUtf8(Utf8ToCp1252(column).substr(0, 13));
  size_t mai = text.find("Mai ");
  if (mai != std::string::npos) text.insert(mai + 3, " ");
  return Trim(text);
}

std::string Amount(double v) { return FormatFixed(v, 2); }

}  // namespace

// "1.234,56" becomes "1234.56" before parsing. Points count as thousands marks only beside a
// comma, so "1234.56" keeps its value.
double OverviewNumber(const std::string& text) {
  std::string t;
  bool comma = text.find(',') != std::string::npos;
  for (char c : text) {
    if (c == ' ') continue;
    if (comma && c == '.') continue;  // thousands
    t += comma && c == ',' ? '.' : c;
  }
  return LeadingDecimal(t);
}

// Rows keep the overview's order. The two money totals are the overview's own running sums, while
// the VAT totals are added up here from the listed rows.
int BuildInvoiceList(bool narrow, bool paidOnly, std::vector<std::string>& lines, bool wideNames,
                     const OverviewInvoices& overview) {
  lines.clear();
  lines.push_back(narrow ? kHeaderNarrow : std::string(kHeaderWide) + kHeaderPayment);
  const std::string rule(111, '-');
  lines.push_back(narrow ? rule : rule + std::string(54, '-'));

  int listed = 0;
  double vatTotal = 0, paidVatTotal = 0;
  for (const OverviewListRow& row : overview.rows) {
    const int type = DocumentTypeFromImageIndex(row.imageIndex);
    if (type != kInvoice && type != kCancellationInvoice) continue;
    const auto& c = row.columns;
    const bool paid = !Trim(c[kPaidDate]).empty();
    if (paidOnly && !paid) continue;
    const bool cancelled = type == kCancellationInvoice;
    const double vat = OverviewNumber(c[kVat]);
    const double amount = OverviewNumber(c[kAmount]);

    std::string line = cancelled ? "STORNO " : "       ";
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%9lld%9lld ", LeadingInteger(c[kDocumentNumber]),
                  LeadingInteger(c[kCustomerNumber]));
    line += numbers;
    line += FitText(ListDate(c[kDate]), -14, ' ') + " ";
    line += FitText(FitText(ListDate(c[kPaidDate]), -13, ' ') + " ", 14, ' ');
    std::string name = Trim(c[kName1]);
    if (name.empty()) name = Trim(c[kName3]);
    line += FitText(name, wideNames ? 40 : 14, ' ') + " ";
    line += FitText(c[kCountry], 3, ' ') + " ";
    line += FitText(c[kPostcode], -5, ' ') + " ";
    line += FitText(c[kTown], wideNames ? 14 : 9, ' ') + " ";
    line += FitText(Amount(vat), -11, ' ');
    line += FitText(Amount(amount), -9, ' ') + " ";
    if (!narrow) {
      // A payment text containing "Bar" puts the amount in the cash column, any other text in the
      // second one; the blank keeps the columns aligned.
      const bool cash = c[kPaymentKind].find("Bar") != std::string::npos;
      const std::string blank(14, ' ');
      line += FitText(c[kPaymentKind], 14, ' ') + " ";
      line += (cash ? FitText(Amount(amount), -14, ' ') : blank) + " ";
      line += (cash ? blank : FitText(Amount(amount), -14, ' ')) + " ";
    }
    lines.push_back(line);
    ++listed;
    // Cancellations are listed and counted but stay out of both VAT sums.
    if (!cancelled) {
      vatTotal += vat;
      if (paid) paidVatTotal += vat;
    }
  }
  if (listed > 0) {
    lines.push_back(rule);
    lines.push_back("Gesamtsumme aller nicht stornierten Rechnungen: " +
                    Amount(overview.invoiceTotal));
    lines.push_back("Gesamtsumme der MWST aller nicht stornierten Rechnungen: " + Amount(vatTotal));
    lines.push_back("");
    lines.push_back("Gesamtsumme aller bezahlten Rechnungen:         " +
                    Amount(overview.paidTotal));
    lines.push_back("Gesamtsumme der MWST aller bezahlten Rechnungen: " + Amount(paidVatTotal));
    lines.push_back(rule);
    lines.push_back(rule);
  }
  return listed;
}

namespace {

// RFC 4180 with ";" between fields: a field holding the separator, a quote or a line break is
// quoted, so a name such as "Maier; Söhne" stays one column.
std::string CsvField(const std::string& field) {
  // A field 3" Rohr is written as "3"" Rohr": the quote is doubled and the whole field enclosed.
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::vector<std::string> InvoiceListCsvLines(const std::vector<std::string>& lines, bool toFile) {
  std::vector<std::string> out;
  // The header and the rows: the first line up to the fifth-last, without the rule below the
  // header, up to the rule above the totals.
  for (size_t i = 0; i + 4 < lines.size(); ++i) {
    if (i == 1) continue;
    // The rule above the totals ends the table; the one below the header was skipped at index 1. A
    // list without rows has two lines and never enters the loop.
    if (lines[i].find("-------------------") != std::string::npos) break;
    const std::string bytes = Utf8ToCp1252(lines[i]);
    std::string csv;
    const size_t cuts = toFile ? std::size(kCuts) : kListCuts;
    for (size_t f = 0; f < cuts; ++f) {
      const Cut cut = kCuts[f];
      // substr throws for a start beyond the end, so a line too short for a cut gives an empty
      // field.
      std::string field = size_t(cut.start) < bytes.size()
                              ? bytes.substr(size_t(cut.start), size_t(cut.length))
                              : "";
      field = Trim(Cp1252ToUtf8(field));
      if (f >= kFirstAmountCut)
        for (char& ch : field)
          if (ch == '.') ch = ',';
      // The report lines are split by the reports' own column reader, which knows no quotes.
      csv += (toFile ? CsvField(field) : field) + ";";
    }
    out.push_back(csv);
  }
  return out;
}

// The old file goes first because the lines are appended. Writing stops at the first failure, so a
// result below csvLines.size() means the file is incomplete.
int WriteInvoiceListCsv(const std::string& path, const std::vector<std::string>& csvLines) {
  ::unlink(path.c_str());
  int written = 0;
  for (const std::string& line : csvLines) {
    if (!AppendToFile(path, Utf8ToCp1252(line) + "\r\n")) break;
    ++written;
  }
  return written;
}

// The job is started before the list is built, so the early exits after that have to abort it.
EndedJob PrintInvoiceList(const std::string& printerName, bool paidOnly,
                          const OverviewInvoices& overview) {
  std::unique_ptr<PrintJob> job =
      StartPrinterJobByName(printerName, std::string("Kalvento") + "Rechnung-Uebersicht");
  if (!job)
    return {Outcome::Failed(FailureKind::Device, PrinterNotOpenedMessage(printerName, 1)), {}};
  std::vector<std::string> lines;
  if (BuildInvoiceList(true, paidOnly, lines, false, overview) == 0) {
    job->Abort();
    return {};
  }
  TextListPages printed;
  {
    // The inner block destroys the page before the job it draws on is aborted or ended.
    CPage page(job->PageRectangle(), job->Device(), 1);
    printed = PrintTextList(&page, "Courier New", 7, lines);
  }
  // A refused list sends no empty sheet.
  if (printed.pages == 0) {
    job->Abort();
    return {printed.refusal, {}};
  }
  return EndJob(*job);
}

}  // namespace kalvo
