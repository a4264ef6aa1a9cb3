// Every kind of document a new data folder prints: the start profile and its files, recipients
// and products read from the start databases, drawn into real PDFs. A customer must be able to
// read each page: no words over each other or off the sheet, every amount beside its label, and
// the sender, title, number, date and customer number there to see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "../printing/PdfProbe.h"
#include "PageWords.h"
#include "RenderFixture.h"
#include "core/AmountFormatting.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/AddressSearch.h"
#include "data/CountryTable.h"
#include "data/ProductSearch.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "documents/DocumentRecord.h"
#include "documents/PlaceholderSources.h"
#include "documents/SideTexts.h"
#include "platform/Decimal.h"
#include "printing/render/PageJob.h"
#include "render/entry/DocumentFile.h"
#include "support/StandInServices.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr const char* kSeller = "Beispiel Bürowelt GmbH";
constexpr const char* kDate = "14. März 2026";

class StartProfile : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // A data folder as the first start leaves it: a copy of the start data's files (the
    // mail-job server's folder is taken only by -S).
    const std::string startData = std::string(KALVO_BINARY_DIR) + "/bin/StartDat/";
    for (const auto& entry : fs::directory_iterator(startData))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), Dir().File(entry.path().filename().string()));
    ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
    Paths().dataFolder = Dir().Path();
    FixClock(20260314, 101500);
    InstallPlaceholderSources();
    services_.countryName = [](const std::string& land) {
      std::string name;
      FindCountry(land, &name);
      return name;
    };
    SetDefaultSettings();
    ASSERT_GT(ReadConfigFile("standard.cfg", TellByMessageBox()), 0);
    EXPECT_TRUE(Messages().empty()) << "every file the profile names is there";
  }

  Strings Messages() {
    Strings out;
    for (const PromptRequest& r : Prompter().Transcript()) out.push_back(r.text);
    return out;
  }

  std::vector<Strings> pages_;
  kalvo::test::StandInServices services_;

 public:
  // The document the helpers build and RenderAndLook draws.
  DocumentRecord current;
  // A new document for the start address with that ID, as taking its search row fills it.
  void NewDocument(int type, int addressId) {
    Stored().addressSearchField = Config().ODBCKUNDENNUMMER;
    ASSERT_EQ(SearchAddresses(std::to_string(addressId)).rows, 1);
    auto a = [](AddressResult field) { return AddressResultColumns()[field].at(0); };
    DocumentRecord& d = current;
    d = DocumentRecord();
    DocValues().grossMode = 0;
    d.DOCTYPE = type;
    d.DOCNR = type == kInvoice ? 202600007 : 82600007;
    d.DOCDATUM = 20260314;
    d.NAME1 = a(AddressResult::NAME1), d.NAME2 = a(AddressResult::NAME2);
    d.NAME3 = a(AddressResult::NAME3);
    d.STRASSE = a(AddressResult::STRASSE), d.PLZ = a(AddressResult::PLZ);
    d.ORT = a(AddressResult::ORT);
    d.LAND = int(LeadingInteger(a(AddressResult::LAND)));
    d.UID = a(AddressResult::UID), d.EMAIL = a(AddressResult::EMAIL);
    d.HANDY = a(AddressResult::HANDY);
    d.TITEL = a(AddressResult::TITEL), d.VORNAME = a(AddressResult::VORNAME);
    d.ZUNAME = a(AddressResult::ZUNAME), d.PERSANREDE = a(AddressResult::PERSANREDE);
    d.KUNDENNR = int(LeadingInteger(a(AddressResult::KUNDENNR)));
    d.ZAHLUNGZ = 14;
    d.GUELTIG = 30;
    d.BEZAHLTU = 1;
    d.NUM1 = 1;
  }
  // A start product by its number, in the quantity.
  void AddProduct(const std::string& number, double quantity) {
    ProductSearchTerms terms;
    terms.number = number;
    ASSERT_EQ(SearchProducts(terms).found, 1) << number;
    const auto& p = ProductResultColumns();
    AddItemLine(current, quantity, p[ProductResult::STUECK][0], p[ProductResult::KURZBEZ][0],
                p[ProductResult::BEZ][0], LeadingDecimal(p[ProductResult::MWST][0]),
                LeadingDecimal(p[ProductResult::PREIS][0]));
  }
  void AddInvoiceProducts() {
    AddProduct("1100", 2);
    AddProduct("2200", 12);
    AddProduct("3300", 3);
  }
  // An invoice a dunning letter lists: date, number, text, term and open amount.
  void AddDunnedInvoice(int number, int date, double amount) {
    ItemLine invoice;
    invoice.KURZBEZ = std::to_string(number);
    invoice.BEZEICH = "Rechnung vom " + FormatDateText(date, 0);
    invoice.MENGE = date;
    invoice.MWST = 14;
    invoice.PREIS = amount;
    current.lines.push_back(invoice);
    current.lineCount = int(current.lines.size());
  }
  // The message text as the editor hands it over, its lines ended by CR LF.
  void SetText(const std::string& text) {
    current.text = ReadDocumentText(current.DOCTYPE, 0, ReplaceAll(text, "\n", "\r\n"));
  }
  void Recalc() {
    DocumentRecord& d = current;
    d.RecalcTotals();
    // Dunning letters and receipts carry their amount as stored; the others their total.
    if (!IsDunningLetterType(d.DOCTYPE) && d.DOCTYPE != kReceipt) d.EBETRAG = d.total;
  }

  // Renders the document; every page is checked for what a reader would object to.
  RenderRun RenderAndLook(const std::string& name, int slipFlag = 0) {
    const std::string pdf = Dir().File(name);
    RenderRun run = RenderDocumentToPdf(pdf, current, slipFlag);

    EXPECT_GE(run.pages, 1);
    pages_.clear();
    for (int page = 1; page <= run.pages; ++page) {
      std::vector<PdfWord> words = PdfWords(pdf, page);
      EXPECT_EQ(OverlappingWords(words), Strings{}) << name << " page " << page;
      EXPECT_EQ(WordsOffTheSheet(words), Strings{}) << name << " page " << page;
      pages_.push_back(PageRows(words));
    }
    EXPECT_EQ(Messages(), Strings{}) << name;
    return run;
  }
  bool AnyPageHolds(const std::string& text) {
    for (const Strings& rows : pages_)
      if (RowHolds(rows, text)) return true;
    return false;
  }
  std::string AllRows() {
    std::string out;
    for (const Strings& rows : pages_)
      for (const std::string& r : rows) out += r + "\n";
    return out;
  }
  static std::string Amount(double value) { return FormatAmountBySetting(value, AmountDecimals); }
};

// What a page of each type must show; "" where the type prints no such thing.
struct TypeCase {
  const char* name;
  int type;
  int addressId;
  const char* title;
  std::function<void(StartProfile&)> fill;
  bool customerNumber = true;
  const char* number = "82600007";
  const char* shows = "";  // a further text the page must show
};

TEST_F(StartProfile, EveryDocumentTypeIsReadable) {
  const TypeCase cases[] = {
      {"invoice", 0, 2, "Rechnung", [](StartProfile& t) { t.AddInvoiceProducts(); }, true,
       "202600007"},
      {"offer", 6, 3, "Angebot", [](StartProfile& t) { t.AddInvoiceProducts(); }},
      {"cost estimate", 9, 1, "Kostenvoranschlag",
       [](StartProfile& t) { t.AddProduct("3300", 8); }},
      {"order confirmation", 11, 2, "Auftragsbestätigung",
       [](StartProfile& t) { t.AddInvoiceProducts(); }},
      {"delivery note", 7, 2, "Lieferschein", [](StartProfile& t) { t.AddInvoiceProducts(); }},
      {"pro-forma invoice", 14, 3, "Proforma-Rechnung",
       [](StartProfile& t) { t.AddProduct("1100", 4); }},
      {"cancellation invoice", 10, 2, "StornoRechn.",
       [](StartProfile& t) { t.AddProduct("1100", -2); }},
      {"credit note", 0, 2, "Gutschrift", [](StartProfile& t) { t.AddProduct("2200", -5); }, true,
       "202600007"},
      {"receipt", 13, 1, "Quittung",
       [](StartProfile& t) {
         t.current.EBETRAG = 379.8;
         t.SetText(Config().QUITTUNGVORLAGE);
       },
       true, "=82600007=", "Barerhalt von EURO: ===379,80===."},
      {"letter", 8, 3, "",
       [](StartProfile& t) {
         t.current.AMERKUNG = "Ihre Anfrage zu Schulungen";
         t.SetText("!!PERSANREDE\n\nVielen Dank für Ihre Anfrage. Gerne schulen wir Ihr Team vor "
                   "Ort.\n\nMit freundlichen Grüßen\n\n[[UNTERSCHRIFT]]\n\n\n\n\nMaria Muster");
       },
       false, "", "Hallo Lukas!"},
      {"e-mail", 5, 2, "E-Mail",
       [](StartProfile& t) {
         t.current.AMERKUNG = "Ihre Bestellung";
         t.SetText("!!PERSANREDE\n\nIhre Bestellung ist unterwegs.\n\nMit freundlichen Grüßen");
       },
       true, "", "Sehr geehrte Frau Größwang!"},
      {"SMS", 4, 2, "SMS", [](StartProfile& t) { t.SetText("Ihre Bestellung ist abholbereit."); },
       true, ""},
      {"payment reminder", 1, 2, "Mahnung",
       [](StartProfile& t) {
         t.AddDunnedInvoice(202600003, 20260115, 1107.96);
         t.current.EBETRAG = 1107.96;
       }},
      {"second dunning letter", 2, 2, "Mahnung",
       [](StartProfile& t) {
         t.AddDunnedInvoice(202600003, 20260115, 1107.96);
         t.AddDunnedInvoice(202600005, 20260201, 284.5);
         t.current.EBETRAG = 1107.96 + 284.5 + 5.0;
       }},
      {"third dunning letter", 12, 2, "Mahnung",
       [](StartProfile& t) {
         t.AddDunnedInvoice(202600003, 20260115, 1107.96);
         t.current.EBETRAG = 1107.96 + 5.0;
       }},
      {"manual dunning letter", 15, 3, "MAHNUNG",
       [](StartProfile& t) {
         State().manualDunningStage = 1;
         t.current.ZAHLUNGZ = 20260115;
         t.AddProduct("1100", 1);
       }},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prompter().ClearTranscript();
    State().manualDunningStage = 0;
    NewDocument(c.type, c.addressId);
    c.fill(*this);
    Recalc();
    RenderAndLook(std::string(c.name) + ".pdf");
    const std::string rows = AllRows();
    const DocumentRecord& d = current;
    EXPECT_TRUE(AnyPageHolds(kSeller)) << rows;
    if (*c.title) EXPECT_TRUE(AnyPageHolds(c.title)) << rows;
    if (*c.number) EXPECT_NE(rows.find(c.number), std::string::npos) << rows;
    if (*c.shows) EXPECT_NE(rows.find(c.shows), std::string::npos) << rows;
    EXPECT_NE(rows.find(kDate), std::string::npos) << rows;
    if (c.customerNumber)
      EXPECT_TRUE(AnyPageHolds("Kunden-Nr.: " + std::to_string(d.KUNDENNR))) << rows;
    else
      EXPECT_EQ(rows.find("Kunden-Nr.:"), std::string::npos) << rows;

    // Every amount of the totals beside its label; a credit note prints its amounts unsigned.
    const bool creditNote = c.type == kInvoice && d.EBETRAG < 0;
    auto shown = [&](double value) { return Amount(creditNote ? std::fabs(value) : value); };
    Strings totals;
    const bool items = !IsTextDocumentType(c.type);
    if (items && c.type != kDeliveryNote && !IsDunningLetterType(c.type)) {
      totals.push_back("Summe netto: " + shown(d.linesTotal));
      totals.push_back((d.vatCount > 1 ? std::string("MwSt.:")
                                       : "+ " + FormatNumber(d.vatRates[0], -2) + "% MwSt.:") +
                       " " + shown(d.taxTotal));
      totals.push_back("Endbetrag in EUR: " + shown(d.total));
    }
    if (IsDunningLetterType(c.type)) totals.push_back("Endbetrag in EUR: " + Amount(d.EBETRAG));
    // The VAT table of documents with several rates, one row per rate.
    if (d.vatCount > 1 && c.type != kOffer && c.type != kCostEstimate && c.type != kDeliveryNote)
      for (int i = 0; i < d.vatCount; ++i)
        totals.push_back(FormatNumber(d.vatRates[size_t(i)], -2) + " % Basisbetrag: " +
                         shown(d.vatNet[size_t(i)]) + " MwSt: " + shown(d.vatTax[size_t(i)]));
    for (const std::string& line : totals) EXPECT_TRUE(AnyPageHolds(line)) << line << "\n" << rows;
  }
}

TEST_F(StartProfile, ATwoPageInvoiceCarriesItsSubtotalAndPageNumbers) {
  NewDocument(0, 2);
  for (int i = 0; i < 12; ++i) AddInvoiceProducts();
  Recalc();
  RenderRun run = RenderAndLook("two-pages.pdf");
  ASSERT_EQ(run.pages, 2);
  // Page 1 ends with the sum of its own items, the first ones of the document.
  const auto& lines = current.lines;
  size_t onFirstPage = 0;
  for (const std::string& row : pages_[0])
    for (const char* product : {"1100 Bürostuhl", "2200 Kaffeebohnen", "3300 Schulung"})
      if (row.find(product) != std::string::npos) ++onFirstPage;
  ASSERT_GT(onFirstPage, 0u);
  ASSERT_LT(onFirstPage, lines.size());
  double pageSum = 0;
  for (size_t i = 0; i < onFirstPage; ++i) pageSum += lines[i].lineTotal;
  EXPECT_TRUE(RowHolds(pages_[0], "Zwischensumme: " + Amount(pageSum))) << AllRows();
  EXPECT_TRUE(RowHolds(pages_[0], "Seite 1"));
  EXPECT_TRUE(RowHolds(pages_[1], "Seite 2"));
  EXPECT_TRUE(RowHolds(pages_[1], "Rechnung Nr.: 202600007")) << "the number on the follow page";
  EXPECT_TRUE(RowHolds(pages_[1], "Endbetrag in EUR: " + Amount(current.total)));
  EXPECT_TRUE(RowHolds(pages_[1], kSeller)) << "the footer of the last page";
}

TEST_F(StartProfile, AnInvoiceWithPaymentSlipKeepsTheSlipClear) {
  NewDocument(0, 2);
  AddInvoiceProducts();
  current.BEZAHLTU = 0;
  Recalc();
  RenderRun run = RenderAndLook("slip.pdf", 1);
  ASSERT_EQ(run.pages, 1);
  EXPECT_TRUE(AnyPageHolds("Endbetrag in EUR: " + Amount(current.total)));
  // The slip names bank and payee, and carries the amount to pay.
  EXPECT_TRUE(AnyPageHolds("Musterbank Wien"));
  EXPECT_TRUE(AnyPageHolds("---" + ReplaceAll(FormatFixed(current.total, 2), ".", ",")));
}

// How far (points) a word's box stands off the nearest line or other ink beside it, looked for
// up to reach points away; reach when there is none.
enum class Side { Left, Right, Above, Below };
double Clearance(const QImage& page, int dpi, const PdfWord& w, Side side, double reach) {
  const double px = dpi / 72.0;
  const int midX = int((w.xMin + w.xMax) / 2 * px), midY = int((w.yMin + w.yMax) / 2 * px);
  const int steps = int(reach * px);
  for (int k = 1; k <= steps; ++k) {
    int x = midX, y = midY;
    switch (side) {
      case Side::Left: x = int(w.xMin * px) - k; break;
      case Side::Right: x = int(w.xMax * px) + k; break;
      case Side::Above: y = int(w.yMin * px) - k; break;
      case Side::Below: y = int(w.yMax * px) + k; break;
    }
    if (!page.rect().contains(x, y)) break;
    if (page.constScanLine(y)[x] < 128) return (k - 1) / px;
  }
  return reach;
}

// The words that share the word's baseline, left to right.
std::vector<PdfWord> RowOf(const std::vector<PdfWord>& words, const PdfWord& w) {
  std::vector<PdfWord> row;
  for (const PdfWord& o : words)
    if (std::fabs(o.yMax - w.yMax) < 0.6) row.push_back(o);
  std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
  return row;
}

// The first item row stands clear below the header bar's line, and the VAT table's texts clear
// of their cell lines on every side.
TEST_F(StartProfile, TableTextsKeepOffTheLines) {
  NewDocument(0, 2);
  AddInvoiceProducts();  // two rates: a VAT table of two rows
  Recalc();
  RenderAndLook("lines.pdf");
  const std::string pdf = Dir().File("lines.pdf");
  const int dpi = 300;
  const QImage page = RenderPdfPage(pdf, dpi, 1);
  ASSERT_FALSE(page.isNull());
  const std::vector<PdfWord> words = PdfWords(pdf, 1);
  constexpr double kMargin = 0.3 * 72 / 25.4;  // 0.3 mm
  constexpr double kReach = 3.0;

  const std::optional<PdfWord> first = FindWord(words, "Bürostuhl");
  ASSERT_TRUE(first);
  for (const PdfWord& w : RowOf(words, *first))
    EXPECT_GE(Clearance(page, dpi, w, Side::Above, kReach), kMargin) << w.text << " under the header";

  int vatRows = 0;
  for (const PdfWord& label : words) {
    if (label.text != "Basisbetrag:") continue;
    ++vatRows;
    std::vector<PdfWord> row = RowOf(words, label);
    ASSERT_GE(row.size(), 6u);
    row.resize(6);  // rate, "%", label, base, "MwSt:", tax; the totals' words follow
    for (const PdfWord& w : row)
      for (Side side : {Side::Left, Side::Right, Side::Above, Side::Below})
        EXPECT_GE(Clearance(page, dpi, w, side, kReach), kMargin)
            << w.text << " side " << int(side);
  }
  EXPECT_EQ(vatRows, 2);
}

TEST_F(StartProfile, AFourPageInvoiceWithSlipCarriesTheAmountOnItsFirstPage) {
  NewDocument(0, 2);
  for (int i = 0; i < 30; ++i) AddInvoiceProducts();
  current.BEZAHLTU = 0;
  Recalc();
  RenderRun run = RenderAndLook("four-pages-slip.pdf", 1);
  ASSERT_GE(run.pages, 4);
  const std::string amount = "---" + ReplaceAll(FormatFixed(current.total, 2), ".", ",");
  EXPECT_TRUE(RowHolds(pages_[0], "Musterbank Wien")) << "the slip is on page 1";
  EXPECT_NE(AllRows().find(amount), std::string::npos) << "with the amount to pay\n" << AllRows();
  for (int page = 1; page <= run.pages; ++page)
    EXPECT_TRUE(RowHolds(pages_[size_t(page - 1)], "Seite " + std::to_string(page))) << page;
  // On the last page the number stands clear above the footer's lines, not beside them.
  const std::vector<PdfWord> last = PdfWords(Dir().File("four-pages-slip.pdf"), run.pages);
  const std::optional<PdfWord> number = FindWord(last, "Seite");
  const std::optional<PdfWord> bank = FindWord(last, "Musterbank");
  const std::optional<PdfWord> street = FindWord(last, "Musterstraße");
  ASSERT_TRUE(number && bank && street);
  EXPECT_LT(number->yMax, std::min(bank->yMin, street->yMin));
}

}  // namespace
}  // namespace kalvo::test
