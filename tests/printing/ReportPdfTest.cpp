// The report files written through the PDF component and read back: the turnover summary, the
// top-list columns and their names, the text lists over several pages with their totals.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <filesystem>
#include <functional>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "core/config/ConfigValues.h"
#include "printing/PdfComponent.h"
#include "printing/reports/ReportPdf.h"
#include "support/StandInServices.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class ReportPdf : public PrintingTest {
 protected:
  kalvo::test::StandInServices services_;
  void SetUp() override {
    PrintingTest::SetUp();
    services_.showPdf = [this](const std::string& path) { shown.push_back(path); };
  }
  void TearDown() override {
    services_.showPdf = nullptr;
    PrintingTest::TearDown();
  }
  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
  PdfComponent pdf;
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(ReportPdf, TurnoverSummaryComparesOnlyWithAYearThatHasTurnover) {
  std::array<double, 13> current{}, previous{};
  current[4] = 1500;
  current[5] = 500;
  TurnoverFigures f;
  f.current = current;
  f.previous = previous;
  f.startMonth = 4;
  EXPECT_EQ(TurnoverSummary(f),
            "Gesamtumsatz im Zeitraum: 2.000,00 Euro. Vorjahresumsatz: 0,00 Euro");
  previous[4] = 1000;
  EXPECT_EQ(TurnoverSummary(f),
            "Gesamtumsatz im Zeitraum: 2.000,00 Euro. Vorjahresumsatz: 1.000,00 Euro. "
            "Umsatzentwicklung: + 200,00%.");
  previous[4] = 4000;
  Config().WAEHRUNGIST = 1;
  EXPECT_EQ(TurnoverSummary(f),
            "Gesamtumsatz im Zeitraum: 2.000,00 CHF. Vorjahresumsatz: 4.000,00 CHF. "
            "Umsatzentwicklung: - 50,00%.");
  f.comparison = false;
  EXPECT_EQ(TurnoverSummary(f), "Gesamtumsatz im Zeitraum: 2.000,00 CHF");
}

TEST_F(ReportPdf, TopListStopsAtTheFirstEmptyEntryAndShowsNamesWhole) {
  std::array<double, 30> amounts{};
  std::array<int, 30> numbers{};
  TopListFigures f;
  f.kind = 23;
  f.title = "Top 30 - Kunden";
  for (int i = 0; i < 5; ++i) {
    amounts[size_t(i)] = 500 - 100 * i;
    numbers[size_t(i)] = 1001 + i;
    f.firstTexts.push_back(i == 0 ? "Großhandel Müller" : "Kunde " + std::to_string(i));
  }
  amounts[6] = 50;  // after the empty entry: not listed
  f.amounts = amounts;
  f.numbers = numbers;
  EXPECT_EQ(TopListCount(f), 5);
  const std::string path = Dir().File("Top30Kunden.pdf");
  ASSERT_EQ(ReportTop30(pdf, path, f).result, ReportResult::Written);
  EXPECT_EQ(shown, std::vector<std::string>{path});
  EXPECT_EQ(pdf.OpenAfterWrite(), 0);
  const std::string text = PdfText(path);
  EXPECT_NE(text.find("Gesamtumsatz der Top 5 Kunden: 1.500,00 Euro."), std::string::npos) << text;
  EXPECT_NE(text.find("Großhandel Müller"), std::string::npos) << "five columns have the room";
  EXPECT_NE(text.find("KuNr.: 00001001, Summe: 500,00"), std::string::npos);
  EXPECT_EQ(Count(text, "KuNr.:"), 5);
}

// A chart reads at a glance: its bars share the page's width, the value axis has a scale with
// grid lines one can see, names and amounts stand across where their column has the room and
// run up along it, cut to the room there, where it has not.
TEST_F(ReportPdf, ChartsSpreadTheirBarsAndSetTextsAcrossWhereTheyFit) {
  std::array<double, 30> amounts{};
  std::array<int, 30> numbers{};
  TopListFigures f;
  f.title = "Top 30 - Kunden";
  amounts[0] = 500;
  amounts[1] = 250;
  numbers = {1001, 1002};
  f.firstTexts = {"Bäckerei Grötzinger", "Kunde Zwei"};
  f.amounts = amounts;
  f.numbers = numbers;
  const std::string two = Dir().File("Top2.pdf");
  ASSERT_EQ(ReportTop30(pdf, two, f).result, ReportResult::Written);
  const std::vector<PdfWord> words = PdfWords(two);
  auto across = [](const PdfWord& w) { return w.xMax - w.xMin > w.yMax - w.yMin; };
  const auto name = FindWord(words, "Grötzinger"), second = FindWord(words, "Zwei");
  ASSERT_TRUE(name && second) << PdfText(two);
  EXPECT_TRUE(across(*name) && across(*second)) << "the names stand across";
  EXPECT_GT(name->yMin, 450) << "under the baseline";
  // Two columns of 360 points from x 62: one in each half of the landscape page.
  EXPECT_LT(name->xMax, 421);
  EXPECT_GT(second->xMin, 421);
  const auto amount = FindWord(words, "500,00");
  ASSERT_TRUE(amount);
  EXPECT_TRUE(across(*amount));
  EXPECT_LT(amount->yMax, 101) << "above the bar, which reaches up to 100";
  const QImage page = RenderPdfPage(two, 144);
  auto at = [&page](double x, double y) { return QRect(int(x * 2), int(y * 2), 2, 2); };
  EXPECT_LT(MeanGray(page, at(242, 300)), 100) << "the first bar in the middle of its column";
  EXPECT_LT(MeanGray(page, at(602, 400)), 100) << "the second bar, half as high";
  EXPECT_GT(MeanGray(page, at(602, 250)), 200) << "and not higher";
  // The scale of 100: its grid line at 100 across the chart (450 - 100 / 500 * 350 = 380), and
  // white between the lines.
  EXPECT_TRUE(FindWord(words, "100") && FindWord(words, "400")) << PdfText(two);
  EXPECT_GT(DarkPixels(page, QRect(300, 758, 40, 5), 235), 20) << "a grid line one can see";
  EXPECT_EQ(DarkPixels(page, QRect(300, 740, 40, 5), 235), 0);

  // Thirty columns of 24 points: texts run up along them, a long name cut to the room there.
  std::array<double, 30> many{};
  std::array<int, 30> manyNumbers{};
  f.firstTexts.clear();
  for (size_t i = 0; i < 30; ++i) {
    many[i] = 3000 - 10 * double(i);
    manyNumbers[i] = int(2001 + i);
    f.firstTexts.push_back(i == 0    ? "Installationsbetrieb Grötzinger & Söhne"
                           : i == 29 ? "Letzte Kundin"
                                     : "Kunde " + std::to_string(i + 1));
  }
  f.amounts = many;
  f.numbers = manyNumbers;
  const std::string thirty = Dir().File("Top30.pdf");
  ASSERT_EQ(ReportTop30(pdf, thirty, f).result, ReportResult::Written);
  const std::string text = PdfText(thirty);
  EXPECT_EQ(Count(text, "KuNr.:"), 30);
  EXPECT_EQ(text.find("Söhne"), std::string::npos) << text;
  EXPECT_NE(text.find("..."), std::string::npos) << text;
  const auto up = FindWord(PdfWords(thirty), "Kundin");
  ASSERT_TRUE(up);
  EXPECT_FALSE(across(*up));
  EXPECT_GT(up->xMin, 750) << "the thirtieth column at the right margin";
}

// A report without data or without a writable file writes nothing and hands its reason up:
// the command shows it, the report itself shows nothing.
TEST_F(ReportPdf, AReportNotWrittenHandsItsReasonUp) {
  std::array<double, 30> none{}, amounts{100};
  TopListFigures empty, top;
  empty.amounts = none;
  top.amounts = amounts;
  TurnoverFigures turnover;
  turnover.current = none;
  turnover.previous = none;
  ReportListRequest list;
  list.path = Dir().File("fehlt/TagesListe.pdf");
  list.lines = {"Zeile"};
  const std::string noData = "Im selektierten Zeitraum sind keine Daten vorhanden!";
  auto notWritable = [](const std::string& path) {
    const std::string text = PdfFileNotCreatedMessage(path);
    EXPECT_EQ(text.rfind("Die Datei '" + path + "' kann nicht erstellt werden!", 0), 0u) << text;
    return text;
  };
  const struct {
    const char* what;
    std::string path;
    std::function<ReportWritten(const std::string&)> report;
    ReportResult result;
    FailureKind kind;
    std::string message;
  } cases[] = {
      {"top list without data", Dir().File("a.pdf"),
       [&](const std::string& p) { return ReportTop30(pdf, p, empty); }, ReportResult::NoData,
       FailureKind::NotFound, noData},
      {"turnover without data", Dir().File("b.pdf"),
       [&](const std::string& p) { return ReportTurnover(pdf, p, turnover); },
       ReportResult::NoData, FailureKind::NotFound, noData},
      {"top list into a missing folder", Dir().File("fehlt/Top30Kunden.pdf"),
       [&](const std::string& p) { return ReportTop30(pdf, p, top); }, ReportResult::NotWritable,
       FailureKind::Device, notWritable(Dir().File("fehlt/Top30Kunden.pdf"))},
      {"list into a missing folder", list.path,
       [&](const std::string&) { return ReportListPdf(pdf, list); }, ReportResult::NotWritable,
       FailureKind::Device, notWritable(list.path)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportWritten written = c.report(c.path);
    EXPECT_EQ(written.result, c.result);
    EXPECT_EQ(written.refusal.Kind(), c.kind);
    EXPECT_EQ(written.refusal.Message(), c.message);
    EXPECT_FALSE(std::filesystem::exists(c.path));
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(ReportPdf, ListRunsOverPagesAndEndsWithItsTotals) {
  // Lines as the day list makes them: the paid date in columns 45 to 58, the amount last.
  auto line = [](const std::string& storno, const std::string& paid, const std::string& amount) {
    std::string l = storno + std::string(7 - storno.size(), ' ') + std::string(38, 'x');
    l += paid + std::string(14 - paid.size(), ' ');
    l += std::string(61, ' ');
    return l + std::string(14 - amount.size(), ' ') + amount;
  };
  ReportListRequest r;
  r.path = Dir().File("TagesListe.pdf");
  r.title = "Tagesliste";
  r.lines.push_back("Storno RechnungNr KundenNr ... Betrag");
  for (int i = 0; i < 60; ++i) r.lines.push_back(line("", i % 2 ? "3. Mai  2024" : "", "10,50"));
  r.lines.push_back(line("STORNO", "3. Mai  2024", "999,00"));
  ASSERT_EQ(ReportListPdf(pdf, r).result, ReportResult::Written);
  const std::string info = RunForOutput("pdfinfo", {r.path});
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
  EXPECT_EQ(PdfText(r.path, true).rfind("---1---", 0), 0u) << "the page number on top of page one";
  const std::string text = PdfText(r.path);
  EXPECT_TRUE(FindWord(PdfWords(r.path, 2), "---2---"));
  // 42 lines fill page one; 20 more and the totals below an empty line on page two.
  EXPECT_NEAR(FindWord(PdfWords(r.path, 2), "---Summen---")->yMin, 50 + 12 * 21, 0.5);
  EXPECT_NE(text.find("---Summen--- Gesamtsumme: 630,00; Bezahlte Beträge: 315,00; Offene "
                      "Beträge: 315,00"),
            std::string::npos)
      << text;
}

TEST_F(ReportPdf, TurnoverDrawsThePreviousYearBesideTheMonthOnlyWhereItHadTurnover) {
  std::array<double, 13> current{}, previous{};
  current[3] = 1000;  // March: the first column
  previous[3] = 500;
  current[4] = 1000;  // April: the second column, the year before empty
  TurnoverFigures f;
  f.title = "Umsatzentwicklung";
  f.labels = {"", "März 2025", "Apr. 2025"};
  f.current = current;
  f.previous = previous;
  f.startMonth = 3;
  const std::string path = Dir().File("Umsatzentwicklung.pdf");
  ASSERT_EQ(ReportTurnover(pdf, path, f).result, ReportResult::Written);
  const std::string prefix = Dir().File("chart");
  RunForOutput("pdftoppm", {"-r", "72", "-png", "-singlefile", path, prefix});
  QImage chart(QString::fromStdString(prefix + ".png"));
  // Column n stands at x = 92 + 62 n: the current bar from x - 30 to x, the previous one from
  // x - 40 to x - 30, both down to 450.
  EXPECT_EQ(chart.pixelColor(77, 300), QColor(0, 0, 255));
  EXPECT_EQ(chart.pixelColor(57, 440), QColor(102, 204, 255)) << "light blue, half as high";
  EXPECT_EQ(chart.pixelColor(57, 200), QColor(255, 255, 255));
  EXPECT_EQ(chart.pixelColor(139, 300), QColor(0, 0, 255));
  EXPECT_EQ(chart.pixelColor(119, 440), QColor(255, 255, 255)) << "no previous bar in April";
  // The month names stand across under their bars.
  const auto march = FindWord(PdfWords(path), "März");
  ASSERT_TRUE(march);
  EXPECT_GT(march->xMax - march->xMin, march->yMax - march->yMin);
  EXPECT_GT(march->yMin, 450);
  EXPECT_LT(march->xMin, 92 - 40 + 2);
}
