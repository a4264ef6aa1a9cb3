// The invoice list of the overview rows: its lines, its totals, the CSV table and the printout.
#include <gtest/gtest.h>

#include <filesystem>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "printing/InvoiceList.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Columns missing from texts stay as OverviewListRow constructs them. That is how a fixture row
// comes to have no payment date in column 13 or no name in column 4.
OverviewListRow Row(int image, std::vector<std::pair<int, std::string>> texts) {
  OverviewListRow row;
  row.imageIndex = image;
  for (auto& [column, text] : texts) row.columns[size_t(column)] = text;
  return row;
}

// Five overview rows: a paid cash invoice, an unpaid one without Name1, a cancelled one, an
// offer, and a paid invoice with a long name.
OverviewInvoices Fixture() {
  // Several tests pick rows by position: 0 is the plain paid invoice, 3 the offer. Reordering or
  // inserting rows changes what those tests cover. The amounts in column 11 mix "1.234,56" with
  // "99.90" on purpose of coverage, so both notations pass through the list.
  OverviewInvoices o;
  o.rows = {
      Row(3, {{2, "10001"},
              {3, "202400017"},
              {4, "Müller GmbH"},
              {7, "AT"},
              {8, "1010"},
              {9, "Wien"},
              {10, "12. Mai 2024 10:15"},
              {11, "1.234,56"},
              {12, "Bar"},
              {13, "14. Mai 2024"},
              {16, "205,76"}}),
      Row(0, {{2, "10002"},
              {3, "202400018"},
              {6, "Büro Huber"},
              {7, "DE"},
              {8, "80331"},
              {9, "München-Schwabing"},
              {10, "28. März 2024 14:05"},
              {11, "99.90"},
              {12, "Geldinst. mit Zahlschein"},
              {16, "16.65"}}),
      Row(6, {{2, "10003"},
              {3, "202400019"},
              {4, "Storniert KG"},
              {7, "AT"},
              {8, "4020"},
              {9, "Linz"},
              {10, "20. Feb. 2024 11:11"},
              {11, "50.00"},
              {12, "Bar"},
              {16, "8.33"}}),
      Row(7, {{2, "10005"}, {3, "82400003"}, {4, "Angebot AG"}, {11, "70.00"}}),
      Row(3, {{2, "10004"},
              {3, "202400020"},
              {4, "Sehr lange Firmenbezeichnung Aktiengesellschaft"},
              {7, "CH"},
              {8, "8001"},
              {9, "Zürich"},
              {10, "1. März 2024 08:00"},
              {11, "10.00"},
              {12, "Kreditkarte"},
              {13, "2. März 2024"},
              {16, "0.00"}}),
  };
  // These totals are set by hand and have to agree with the rows: 1234.56 + 99.90 + 10.00 =
  // 1344.46 for all invoices, and 1234.56 + 10.00 = 1244.56 for the paid ones. The cancelled 50.00
  // and the offer's 70.00 are in neither.
  o.invoiceTotal = 1344.46;
  o.paidTotal = 1244.56;
  return o;
}

class InvoiceList : public PrintingTest {};

// Width in characters, not bytes: an umlaut takes two bytes in UTF-8 but one in CP1252, so size()
// on the line itself would come out too large for "Müller GmbH".
size_t Width(const std::string& line) { return Utf8ToCp1252(line).size(); }

}  // namespace

TEST_F(InvoiceList, RowsTotalsAndColumnsOfTheWideList) {
  std::vector<std::string> lines;
  // Four of the five rows count: the cancelled invoice is still listed, the offer is not.
  ASSERT_EQ(BuildInvoiceList(false, false, lines, true, Fixture()), 4);
  // Four invoices plus ten fixed lines: the header, the rule under it and the eight closing lines
  // compared below.
  ASSERT_EQ(lines.size(), 4u + 10u);
  EXPECT_EQ(Width(lines[0]), 187u);
  EXPECT_EQ(lines[1], std::string(165, '-'));
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(Width(lines[i]), 187u) << lines[i];
  // The first seven characters are the cancellation column, blank here and "STORNO " on the
  // cancelled row. Cutting by bytes works because nothing before this point is an umlaut.
  EXPECT_EQ(lines[2].substr(0, 26), "       202400017    10001 ");
  EXPECT_EQ(lines[4].substr(0, 7), "STORNO ");
  // The tax sums come from column 16 of the listed rows: 205.76 + 16.65 + 0.00 = 222.41 overall,
  // and 205.76 + 0.00 = 205.76 for the paid ones.
  const std::vector<std::string> totals = {
      std::string(111, '-'),
      "Gesamtsumme aller nicht stornierten Rechnungen: 1344.46",
      "Gesamtsumme der MWST aller nicht stornierten Rechnungen: 222.41",  // the cancelled 8.33 left
                                                                          // out
      "",
      "Gesamtsumme aller bezahlten Rechnungen:         1244.56",
      "Gesamtsumme der MWST aller bezahlten Rechnungen: 205.76",
      std::string(111, '-'),
      std::string(111, '-')};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), totals);
}

TEST_F(InvoiceList, NarrowListOfPaidInvoices) {
  std::vector<std::string> lines;
  // Only the two rows with image index 3 remain, so the unpaid and the cancelled invoice drop out
  // along with the offer.
  ASSERT_EQ(BuildInvoiceList(true, true, lines, false, Fixture()), 2);
  EXPECT_EQ(Width(lines[0]), 111u);
  EXPECT_EQ(lines[1], std::string(111, '-'));
  // The time of day is cut from the date, and the three-letter "Mai" gets an extra blank so that
  // the year lines up with months such as "März" or "Feb.".
  EXPECT_EQ(
      lines[2],
      "       202400017    10001  12. Mai  2024 14. Mai  2024 Müller GmbH    AT   1010 Wien      "
      "     205.76  1234.56 ");
  // Cutting in CP1252 makes 54 a character position. It is the blank before the name, which the
  // narrow list shortens to 14 characters.
  EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(lines[3]).substr(54, 15)), " Sehr lange Fir");
  EXPECT_EQ(Width(lines[3]), 111u);
  // The label is the same as in the full list, but the sum covers only the rows listed: 205.76
  // here against 222.41 there.
  EXPECT_EQ(lines[6], "Gesamtsumme der MWST aller nicht stornierten Rechnungen: 205.76");
}

TEST_F(InvoiceList, NoInvoiceMeansNoLinesBeyondTheHeader) {
  OverviewInvoices offers;
  offers.rows = {Fixture().rows[3]};
  std::vector<std::string> lines;
  EXPECT_EQ(BuildInvoiceList(false, false, lines, true, offers), 0);
  // Just the header and its rule: without invoices the totals block is left out too, and the CSV
  // below has not even its heading line.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(InvoiceListCsvLines(lines, true).empty());
}

TEST_F(InvoiceList, CsvTableIsByteExact) {
  std::vector<std::string> lines;
  BuildInvoiceList(false, false, lines, true, Fixture());
  std::string path = Dir().File("rechnungen.csv");
  // An existing file makes sure the writer replaces it; appended output would fail the byte
  // comparison.
  WriteBytes(path, "alte Datei, die ersetzt wird\r\n");
  EXPECT_EQ(WriteInvoiceListCsv(path, InvoiceListCsvLines(lines, true)), 5);
  // The CSV is made from the list's text lines, so it inherits their cuts: the name ends after 40
  // characters, the town after 14, and "Mai" keeps its double blank. Points become commas in the
  // amounts and also in the payment method, hence "Geldinst, mit", while dates keep theirs. Cash
  // amounts land in the column before last, all others in the last one, and the cancelled 50,00 is
  // still shown as cash.
  const std::string expected = Utf8ToCp1252(
      "Storno;RechnungNr;KundenNr;Dok.Datum;Bez.Datum;Name;Land;PLZ;Ort;MWST;Betrag;Zahlungsart;"
      "Bar "
      "Beträge;Andere Beträge;\r\n"
      ";202400017;10001;12. Mai  2024;14. Mai  2024;Müller GmbH;AT;1010;Wien;205,76;1234,56;Bar;"
      "1234,56;;\r\n"
      ";202400018;10002;28. März 2024;;Büro Huber;DE;80331;München-Schwab;16,65;99,90;Geldinst, "
      "mit;;99,90;\r\n"
      "STORNO;202400019;10003;20. Feb. 2024;;Storniert KG;AT;4020;Linz;8,33;50,00;Bar;50,00;;\r\n"
      ";202400020;10004;1. März 2024;2. März 2024;Sehr lange Firmenbezeichnung Aktiengesel;CH;8001;"
      "Zürich;0,00;10,00;Kreditkarte;;10,00;\r\n");
  EXPECT_EQ(ReadBytes(path), expected);
  // The reports take the same fields without the payment columns.
  std::vector<std::string> report = InvoiceListCsvLines(lines, false);
  // Heading plus four invoices, so index 3 is the third invoice, the cancelled one.
  ASSERT_EQ(report.size(), 5u);
  EXPECT_EQ(report[3],
            "STORNO;202400019;10003;20. Feb. 2024;;Storniert KG;AT;4020;Linz;8,33;50,00;");
}

// RFC 4180 with ";": a field with a separator, a quote or a line break is quoted, quotes doubled;
// the report lines keep the plain fields their column reader splits.
TEST_F(InvoiceList, CsvFieldsHoldingSeparatorOrQuoteAreQuoted) {
  struct Case {
    const char* name;
    const char* field;
  } cases[] = {
      {"Maier; Söhne", "\"Maier; Söhne\""},
      {"Der \"Laden\"", "\"Der \"\"Laden\"\"\""},
      {"Geld, Gut", "Geld, Gut"},
      {";", "\";\""},
  };
  for (const auto& c : cases) {
    OverviewInvoices o;
    o.rows = {Fixture().rows[0]};
    // Column 4 is the name, which the wide list has room to carry whole in each of these cases.
    o.rows[0].columns[4] = c.name;
    std::vector<std::string> lines;
    ASSERT_EQ(BuildInvoiceList(false, false, lines, true, o), 1);
    std::vector<std::string> csv = InvoiceListCsvLines(lines, true);
    ASSERT_EQ(csv.size(), 2u);
    // rfind with position 0 tests for a prefix. The leading ";" is the empty cancellation field.
    // "Geld, Gut" stays unquoted because a comma does not separate fields here.
    EXPECT_EQ(csv[1].rfind(std::string(";202400017;10001;12. Mai  2024;14. Mai  2024;") + c.field +
                               ";AT;1010;Wien;",
                           0),
              0u)
        << c.name << ": " << csv[1];
    // The same lines without the payment columns keep the name raw, even where it contains ";".
    EXPECT_NE(InvoiceListCsvLines(lines, false)[1].find(std::string(";") + c.name + ";AT;"),
              std::string::npos);
  }
}

TEST_F(InvoiceList, PrintedOnTheNamedPrinterAsOneJob) {
  ASSERT_TRUE(PrintInvoiceList("Buero_Laser", false, Fixture()).Ok());
  ASSERT_EQ(Backend().Jobs().size(), 1u);
  PrintedJob job = Backend().Jobs()[0];
  EXPECT_EQ(job.queue, "Buero_Laser");
  EXPECT_EQ(FileNamePart(job.path), "KalventoRechnung-Uebersicht.pdf");
  std::string text = PdfText(job.path);
  for (const char* piece : {"STORNO", "202400019", "Müller GmbH", "--- Seite 1 von 1 ---",
                            "Gesamtsumme der MWST aller nicht stornierten Rechnungen: 222.41"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;

  // Nothing to list: no sheet comes out.
  OverviewInvoices offers;
  offers.rows = {Fixture().rows[3]};
  // Success alone does not show that nothing was printed; the job count at the end, still 1, does.
  EXPECT_TRUE(PrintInvoiceList("Buero_Laser", true, offers).Ok());
  // What keeps the list off the paper comes back as the failure; nothing is shown, nothing sent.
  for (const ListKeptOff& c : ListsKeptOffThePaper()) {
    SCOPED_TRACE(c.what);
    // The frame height is set anew for each case, so one case's layout does not carry over into
    // the next.
    Layout().a4Frame.height = c.frameHeight;
    const Outcome printed = PrintInvoiceList(c.printer, false, Fixture()).outcome;
    EXPECT_EQ(printed.Kind(), c.kind);
    EXPECT_EQ(printed.Message(), c.message);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Backend().Jobs().size(), 1u);
  // Counts the entries in the jobs folder: the empty list and the failed attempts must leave no
  // file beside the first job's PDF.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(JobsFolder()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(InvoiceList, OverviewAmountsReadWithEitherSeparator) {
  // With a comma present the point only groups thousands, so "1.234,56" is 1234.56; without one
  // the point is the decimal sign. Surrounding blanks are ignored, and empty or non-numeric text
  // counts as 0.
  const std::pair<const char*, double> cases[] = {{"1.234,56", 1234.56},
                                                  {"1234.56", 1234.56},
                                                  {"-12,50", -12.5},
                                                  {" 7 ", 7},
                                                  {"", 0},
                                                  {"abc", 0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(OverviewNumber(text), value) << text;
}
