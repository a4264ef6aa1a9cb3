// The report commands as the user runs them from the menu: the report dialog answered, the
// invoices of a seeded store gathered, the PDF files read back; the period and the overview
// as they were afterwards.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <regex>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/reports/CBericht.h"
#include "app/ui/reports/ReportCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/CMyDatum.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documents/store/OverviewFilters.h"
#include "documentui/DocumentWindowTest.h"
#include "printing/PdfComponent.h"
#include "printing/PdfProbe.h"
#include "printing/reports/ReportPdf.h"
#include "support/MainDialogRun.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::Engine;

// One row for protadr. Dates are whole numbers such as 20250110, and paid holds the payment date
// or 0 for an open invoice. The tests fill it by position, as in {20240601, 999, 1, 0, 1} for a
// cancelled invoice, so the order of the fields must stay.
struct Doc {
  int date;
  double amount;
  int customer = 1;
  int paid = 0;
  int storno = 0;
  std::string name = "Kunde";
  int type = 0;
};

// A test stores its documents, then works inside InWindow: it runs a command through RunReport,
// reads the PDF from the test folder and checks that the period and the overview are back. Reports
// handed to the viewer are recorded in shown_ instead of being opened.
class ReportCommands : public test::DocumentWindow {
 protected:
  kalvo::test::StandInServices services_;
  void SetUp() override {
    DocumentWindow::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it touches the configuration.
    if (IsSkipped()) return;
    Config().PDFVERZEICHNIS = Dir().Path();
    services_.showPdf = [this](const std::string& path) { shown_.push_back(path); };
  }
  void TearDown() override {
    // The callback holds this fixture's pointer, so it is dropped before the base class takes the
    // window down.
    services_.showPdf = nullptr;
    DocumentWindow::TearDown();
  }
  // In statements of up to 400 rows.
  void Store(const std::vector<Doc>& docs) {
    // 2500 documents become seven statements, six of 400 rows and one of 100. An empty list runs
    // none, so StoreRows always gets at least one row to put after VALUES.
    for (size_t from = 0; from < docs.size(); from += 400)
      StoreRows(std::vector<Doc>(docs.begin() + long(from),
                                 docs.begin() + long(std::min(docs.size(), from + 400))));
  }
  void StoreRows(const std::vector<Doc>& docs) {
    std::string sql =
        "INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM, EBETRAG, STORNO, KUNDENNR, BEZAM, NAME1, "
        "LAND, PLZ) VALUES ";
    for (size_t i = 0; i < docs.size(); ++i) {
      const Doc& d = docs[i];
      // count_ runs on over all calls, which keeps the document numbers distinct: the first
      // invoice gets 202000001, and an offer stored sixth gets 82000006. It is also the row count
      // the overview is later expected to show.
      sql += (i ? ", (" : "(") + std::to_string(d.type) + ", " +
             std::to_string((d.type == 0 ? 202000000 : 82000000) + ++count_) + ", " +
             std::to_string(d.date) + ", " + std::to_string(d.amount) + ", " +
             std::to_string(d.storno) + ", " + std::to_string(d.customer) + ", " +
             std::to_string(d.paid) + ", '" + d.name + "', 43, '1010')";
    }
    Run({sql});
  }
  // The test's steps in the main dialog's loop, which ends after them.
  void InWindow(const std::function<void()>& steps) { test::RunMainDialog(Dlg(), steps); }
  // The command through its menu entry; the report dialog, when it opens, is answered with the
  // month and the year (and the title, unless empty).
  void RunReport(int command, int month = 0, int year = 0, const std::string& title = {}) {
    QAction* entry = Dlg().ActionFor(command);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(entry, nullptr) << command;
    if (month != 0)
      QTimer::singleShot(0, [month, year, title] { AnswerReportDialog(month, year, title); });
    // trigger() does not return while a modal dialog is open, so the answer has to be queued
    // before it. The zero timer then fires in the dialog's own event loop. With month 0 nothing is
    // queued, and a caller that expects another dialog queues its answer first.
    entry->trigger();
  }
  // The day list's date dialog: the date it opened with, the day chosen and confirmed.
  static void AnswerDateDialog(int day, int* openedWith) {
    QTimer::singleShot(0, [day, openedWith] {
      auto* dates = qobject_cast<CMyDatum*>(QApplication::activeModalWidget());
      ASSERT_NE(dates, nullptr);
      // Read before the new day is selected, since that replaces the date the dialog came up with.
      const QDate shown = dates->Calendar()->selectedDate();
      if (openedWith) *openedWith = shown.year() * 10000 + shown.month() * 100 + shown.day();
      // Splits the number into its parts: 20260314 gives year 2026, month 202603 % 100 = 3 and day
      // 14.
      dates->Calendar()->setSelectedDate(QDate(day / 10000, day / 100 % 100, day % 100));
      dates->findChild<QPushButton*>("1")->click();
    });
  }
  // Runs from a timer while the dialog is the active modal widget. The controls are found by their
  // object names, which are numbers written as text.
  static void AnswerReportDialog(int month, int year, const std::string& title) {
    auto* report = qobject_cast<CBericht*>(QApplication::activeModalWidget());
    ASSERT_NE(report, nullptr);
    if (!title.empty())
      report->findChild<QLineEdit*>("1373")->setText(QString::fromStdString(title));
    // The list counts from 0, so April, month 4, is entry 3.
    report->findChild<QComboBox*>("1371")->setCurrentIndex(month - 1);
    auto* years = report->findChild<QComboBox*>("1372");
    // The year is looked up by its text. A year the list does not offer gives -1, which leaves the
    // box without a selection.
    years->setCurrentIndex(years->findText(QString::number(year)));
    report->findChild<QPushButton*>("1")->click();
  }
  // The stored period reaches from 2000 to 2200 and so covers each date the tests use. The
  // overview must therefore show count_ rows again, cancelled invoices and offers included,
  // although a report reads a narrower range.
  void ExpectPeriodAndOverviewBack() {
    EXPECT_TRUE(Refilled());
    EXPECT_EQ(kalvo::Stored().displayPeriodFrom, 20000101);
    EXPECT_EQ(kalvo::Stored().displayPeriodTo, 22000101);
    EXPECT_TRUE(Overview()->Query().headerGroup.empty());
    EXPECT_EQ(Overview()->RowCount(), count_) << "all documents of the period again";
  }
  std::string File(const std::string& name) { return Dir().File(name); }
  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    // The search goes on one character after each hit, so overlapping hits would count separately.
    // The words searched here do not overlap themselves.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
  // The colour of the first top-list bar: the first coloured point from the axis rightwards,
  // 300 points down (the largest bar stands from 100 to 450).
  QColor FirstBarColour(const std::string& pdf) {
    const std::string prefix = File("balken");
    // At 72 dots per inch one pixel is one point, so positions on the page can be used as pixel
    // positions. With -singlefile the image is named prefix.png, without a page number.
    test::RunForOutput("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, prefix});
    QImage image(QString::fromStdString(prefix + ".png"));
    for (int x = 60; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, 300);
      // White, grey and black have no saturation, so the axis and the text are passed over. The
      // colour is taken three pixels further in, where the blended edge of the bar is behind it.
      if (c.saturation() > 150) return image.pixelColor(x + 3, 300);
    }
    // An invalid colour has zero for red, green and blue, so a chart without a bar fails the check
    // for blue as well as the one for red.
    return {};
  }
  int count_ = 0;
  std::vector<std::string> shown_;
};

TEST_P(ReportCommands, TurnoverFromAprilLabelsTwelveMonthsAndComparesWithTheYearBefore) {
  // The 430 are 100 + 250 + 80. The 999 is cancelled, the 500 belongs to an offer of type 6, and
  // the 50 from April 2023 counts for the year before.
  Store({{20240405, 100},
         {20240512, 250},
         {20250310, 80},
         {20240601, 999, 1, 0, 1},
         {20230415, 50},
         {20240701, 500, 1, 0, 0, "Angebot", 6}});
  InWindow([&] {
    RunReport(cmd::ReportTurnover, 4, 2024, "Umsatz Filiale Nord");
    const std::string path = File("Umsatzentwicklung.pdf");
    ASSERT_TRUE(std::filesystem::exists(path)) << ::testing::PrintToString(Messages());
    EXPECT_EQ(shown_, std::vector<std::string>{path});
    const std::string text = test::PdfText(path);
    EXPECT_NE(text.find("Umsatz Filiale Nord"), std::string::npos) << "the title typed\n" << text;
    EXPECT_NE(text.find("Gesamtumsatz im Zeitraum: 430,00 Euro. Vorjahresumsatz: 50,00 Euro. "
                        "Umsatzentwicklung: + 860,00%."),
              std::string::npos)
        << text;
    for (const char* label : {"Apr. 2024", "Mai 2024", "Dez. 2024", "Jän. 2025", "März 2025"})
      EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
    // April 2025 would be a thirteenth month.
    EXPECT_EQ(text.find("Apr. 2025"), std::string::npos);
    // Twelve months from the day 00 of April, then the same twelve months a year earlier.
    auto read = [this](const std::string& period) {
      return std::any_of(statements_.begin(), statements_.end(),
                         [&](const std::string& s) { return s.find(period) != std::string::npos; });
    };
    // No document has a day 00, so 20240400 lies before 1 April and 20250400 after 31 March. Both
    // ranges include the bound 20240400, yet no invoice can count in both years.
    EXPECT_TRUE(read("DOCDATUM >= 20240400 AND DOCDATUM <= 20250400"));
    EXPECT_TRUE(read("DOCDATUM >= 20230400 AND DOCDATUM <= 20240400"));
    EXPECT_NE(test::RunForOutput("pdfinfo", {path}).find("842 x 595 pts"), std::string::npos);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    ExpectPeriodAndOverviewBack();
  });
}

TEST_P(ReportCommands, TopListsShowThirtyColumnsAndDebtorsInRed) {
  std::vector<Doc> docs;
  // Customers 101 to 140 get distinct amounts from 1010 to 1400, so their order is fixed. The odd
  // ones carry a payment date, which leaves 20 debtors.
  for (int c = 1; c <= 40; ++c)
    docs.push_back({20250110 + c % 20, 1000.0 + 10 * c, 100 + c, c % 2 ? 20250201 : 0, 0,
                    "Kunde " + std::to_string(c)});
  Store(docs);
  InWindow([&] {
    RunReport(cmd::ReportTopCustomers, 1, 2025);
    const std::string customers = File("Top30Kunden.pdf");
    std::string text = test::PdfText(customers);
    EXPECT_EQ(Count(text, "KuNr.:"), 30) << text;
    EXPECT_NE(text.find("Gesamtumsatz der Top 30 Kunden: "), std::string::npos);
    EXPECT_NE(test::RunForOutput("pdfinfo", {customers}).find("842 x 595 pts"), std::string::npos);
    EXPECT_NE(text.find("KuNr.: 00000140, Summe: 1.400,00"), std::string::npos) << "the largest";
    // The thirty largest are customers 111 to 140. Customer 110, with 1100, is the largest one
    // left out.
    EXPECT_EQ(text.find("KuNr.: 00000110,"), std::string::npos) << "the eleventh from below";
    const QColor blue = FirstBarColour(customers);
    EXPECT_TRUE(blue.blue() > 200 && blue.red() < 60 && blue.green() < 60)
        << blue.name().toStdString();
    ExpectPeriodAndOverviewBack();

    RunReport(cmd::ReportTopDebtors, 1, 2025, "Offene Posten");
    const std::string debtors = File("Top30Schuldner.pdf");
    text = test::PdfText(debtors);
    EXPECT_NE(text.find("Offene Posten"), std::string::npos) << "the title typed\n" << text;
    // Fewer debtors than thirty are listed as they are, and the summary line names their real
    // number.
    EXPECT_EQ(Count(text, "KuNr.:"), 20) << "the unpaid ones";
    EXPECT_NE(text.find("Gesamtumsatz der Top 20 Schuldner: "), std::string::npos);
    const QColor red = FirstBarColour(debtors);
    EXPECT_TRUE(red.red() > 200 && red.green() < 60 && red.blue() < 60) << red.name().toStdString();
    ExpectPeriodAndOverviewBack();
    EXPECT_EQ(shown_, (std::vector<std::string>{customers, debtors}));
  });
}

// The dialog offers the twelve months that end with the current one, so this month's invoices
// count unless the user picks another start.
TEST_P(ReportCommands, TheOfferedTwelveMonthsEndWithTheCurrentOne) {
  Store({{20261210, 300, 5, 0, 0, "Dezember"},
         {20260105, 100, 6, 0, 0, "Jaenner"},
         {20251215, 50, 7, 0, 0, "Vorjahr"}});
  struct Case {
    // The expected start is eleven months before the current one: December 2026 gives January
    // 2026, and January 2026 gives February 2025, across the turn of the year.
    int today, month, year;
  } cases[] = {{20261216, 1, 2026}, {20260314, 4, 2025}, {20260101, 2, 2025}};
  InWindow([&] {
    for (const Case& c : cases) {
      // The clock is set before the dialog opens, because the offered month and year depend on it.
      FixClock(c.today, 120000);
      // The timer's function may fill these by reference, since trigger() returns only after the
      // dialog is closed. If no dialog appears they stay 0 and both checks fail.
      int month = 0, year = 0;
      QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<CBericht*>(QApplication::activeModalWidget());
        ASSERT_NE(report, nullptr);
        month = report->findChild<QComboBox*>("1371")->currentIndex() + 1;
        year = report->findChild<QComboBox*>("1372")->currentText().toInt();
        // This button leaves the dialog without confirming it; the offered values are all this
        // part needs.
        report->findChild<QPushButton*>("2")->click();
      });
      Dlg().ActionFor(cmd::ReportTopCustomers)->trigger();
      EXPECT_EQ(month, c.month) << c.today;
      EXPECT_EQ(year, c.year) << c.today;
    }
    FixClock(20261216, 120000);
    // This time the offered start, January 2026, is confirmed unchanged. The 300 and the 100 of
    // 2026 add up to 400, while the 50 of December 2025 falls outside.
    QTimer::singleShot(0, [] {
      auto* report = qobject_cast<CBericht*>(QApplication::activeModalWidget());
      ASSERT_NE(report, nullptr);
      report->findChild<QPushButton*>("1")->click();
    });
    Dlg().ActionFor(cmd::ReportTopCustomers)->trigger();
    const std::string text = test::PdfText(File("Top30Kunden.pdf"));
    EXPECT_NE(text.find("Gesamtumsatz der Top 2 Kunden: 400,00 Euro."), std::string::npos) << text;
    EXPECT_NE(text.find("Dezember"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vorjahr"), std::string::npos) << text;
    ExpectPeriodAndOverviewBack();
  });
}

// A chart reads at a glance: a value axis with its amounts, and the amount on every bar, the
// year before's included.
TEST_P(ReportCommands, ChartsHaveAValueAxisAndTheirAmountsOnTheBars) {
  // The two invoices lie a year apart, so in the report from April 2025 the 77 can only be the
  // year before's amount.
  Store({{20250405, 300, 1, 0, 0, "Erster"}, {20240405, 77, 2, 0, 0, "Zweiter"}});
  InWindow([&] {
    RunReport(cmd::ReportTurnover, 4, 2025);
    std::string text = test::PdfText(File("Umsatzentwicklung.pdf"));
    EXPECT_GE(Count(text, "77,00"), 2) << "in the summary and on its bar\n" << text;
    auto word = [](const std::string& in, const std::string& w) {
      // Matches whole words, because a plain search for "50" would also be satisfied by "150" or
      // "250".
      return std::regex_search(in, std::regex("(^|\\s)" + w + "(\\s|$)"));
    };
    for (const char* tick : {"50", "150", "250"}) EXPECT_TRUE(word(text, tick)) << tick << "\n" << text;
    ExpectPeriodAndOverviewBack();

    RunReport(cmd::ReportTopCustomers, 4, 2025);
    text = test::PdfText(File("Top30Kunden.pdf"));
    for (const char* tick : {"100", "200"}) EXPECT_TRUE(word(text, tick)) << tick << "\n" << text;
    ExpectPeriodAndOverviewBack();
  });
}

// A written report says in the status line where its file lies, as a document's PDF does.
TEST_P(ReportCommands, AWrittenReportNamesItsFileInTheStatusLine) {
  Store({{20260314, 120, 7, 0, 0, "Tagkunde"}});
  struct Case {
    int command;
    const char* file;
  };
  const Case cases[] = {
      {cmd::ReportTurnover, "Umsatzentwicklung.pdf"},
      {cmd::ReportTopCustomers, "Top30Kunden.pdf"},
      {cmd::ReportDayList, "TagesListe.pdf"},
  };
  InWindow([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      // A known text goes in first, so what the line shows afterwards was put there by the
      // command.
      Dlg().ShowStatus("vorher");
      if (c.command == cmd::ReportDayList) {
        // The day list asks for a date instead of a month and a year. Its answer is queued here,
        // and RunReport gets no month, so it queues none of its own.
        AnswerDateDialog(20260314, nullptr);
        RunReport(c.command);
      } else {
        RunReport(c.command, 1, 2026);
      }
      ASSERT_TRUE(std::filesystem::exists(File(c.file)));
      EXPECT_NE(Dlg().StatusLine()->text().toStdString().find("(PDF-Datei: " + File(c.file) + ")"),
                std::string::npos)
          << Dlg().StatusLine()->text().toStdString();
    }
  });
}

TEST_P(ReportCommands, TopProductsSumTheItemLinesOfThePeriod) {
  // Both invoices have the amount 0, so whatever the report adds up must come from the item lines
  // inserted below.
  Store({{20250110, 0}, {20260110, 0}});
  Run(
      {"INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) SELECT ID, 'T-1', 'Tee', 4, 10 "
       "FROM protadr",
       "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, PREIS, MENGE) SELECT ID, 'K-2', 'Kaffee', 9, "
       "1 "
       "FROM protadr WHERE DOCDATUM < 20260000"});
  InWindow([&] {
    RunReport(cmd::ReportTopProducts, 1, 2025, "Renner 2025");
    const std::string text = test::PdfText(File("Top30Produkte.pdf"));
    EXPECT_NE(text.find("Renner 2025"), std::string::npos) << "the title typed\n" << text;
    // The period covers 2025 alone: tea 10 x 4 = 40 and coffee 1 x 9 = 9 make 49. The tea of the
    // 2026 invoice would raise it to 89.
    EXPECT_NE(text.find("Gesamtumsatz der Top 2 Produkte: 49,00 Euro."), std::string::npos) << text;
    EXPECT_NE(text.find("Summe: 40,00 Bez: Tee"), std::string::npos) << text;
    ExpectPeriodAndOverviewBack();
  });
}

TEST_P(ReportCommands, WithoutDataThereIsTheMessageAndNoFile) {
  InWindow([&] {
    RunReport(cmd::ReportTurnover, 1, 2025);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Im selektierten Zeitraum sind keine Daten vorhanden!"});
    AnswerDateDialog(20260314, nullptr);
    RunReport(cmd::ReportDayList);
    // The messages of both commands gather in one list, so the second command's message is the
    // last entry.
    EXPECT_EQ(Messages().back(), "Es sind keine Daten im angegebenen Zeitraum verfügbar!");
    EXPECT_FALSE(std::filesystem::exists(File("Umsatzentwicklung.pdf")));
    EXPECT_FALSE(std::filesystem::exists(File("TagesListe.pdf")));
    EXPECT_TRUE(shown_.empty());
    ExpectPeriodAndOverviewBack();
  });
}

// A report whose file cannot be written is told once, by the command that asked for it; no status
// line claims a file and no viewer opens one.
TEST_P(ReportCommands, AFolderThatCannotBeWrittenIsToldOnce) {
  Store({{20260314, 120, 7, 0, 0, "Tagkunde"}});
  // The folder is not created by the test, so writing into it fails. The slash at the end is
  // needed because the expected paths are made by appending the file name directly.
  const std::string folder = File("fehlt/");
  Config().PDFVERZEICHNIS = folder;
  const struct {
    int command;
    int month, year;  // 0: the day list's date dialog
    const char* file;
  } cases[] = {{cmd::ReportTopCustomers, 1, 2026, "Top30Kunden.pdf"},
               {cmd::ReportDayList, 0, 0, "TagesListe.pdf"}};
  InWindow([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file);
      // Messages and status are cleared for each case. The comparison with a list of one entry
      // then shows that this command told the failure exactly once.
      Prompter().ClearTranscript();
      Dlg().SetStatusText({});
      if (c.month == 0) AnswerDateDialog(20260314, nullptr);
      RunReport(c.command, c.month, c.year);
      EXPECT_EQ(Messages(), std::vector<std::string>{NormalizeMessageLineEnds(
                                PdfFileNotCreatedMessage(folder + c.file))});
      EXPECT_FALSE(std::filesystem::exists(folder + c.file));
      EXPECT_EQ(Status().find("Der Bericht wurde"), std::string::npos) << Status();
      ExpectPeriodAndOverviewBack();
    }
    EXPECT_TRUE(shown_.empty());
  });
}

TEST_P(ReportCommands, DayListAndCustomerStatementListTheirInvoicesWithTotals) {
  // The day list of 14 March has 120 paid and 80 open, together 200. The statement of customer 7
  // from January 2026 has 120 + 55 = 175, without the 33 of June 2025.
  Store({{20260314, 120, 7, 20260314, 0, "Tagkunde"},
         {20260314, 80, 8, 0, 0, "Offenkunde"},
         {20260313, 55, 7, 0, 0, "Gestern"},
         {20250610, 33, 7, 0, 0, "Vorjahr"}});
  int askedWith = 0;
  // The editor holds the 13th while the dialog is answered with the 14th, so the date offered and
  // the date chosen can be told apart.
  Dlg().Document().Texts().date = "13. März 2026";
  Dlg().UpdateData(false);
  InWindow([&] {
    AnswerDateDialog(20260314, &askedWith);
    RunReport(cmd::ReportDayList);
    EXPECT_EQ(askedWith, 20260313) << "opened with the editor's date";
    std::string text = test::PdfText(File("TagesListe.pdf"));
    EXPECT_NE(text.find("Tagesliste"), std::string::npos);
    EXPECT_NE(text.find("Tagkunde"), std::string::npos) << text;
    EXPECT_NE(text.find("Offenkunde"), std::string::npos);
    EXPECT_EQ(text.find("Gestern"), std::string::npos);
    EXPECT_NE(text.find("---Summen--- Gesamtsumme: 200,00; Bezahlte Beträge: 120,00; Offene "
                        "Beträge: 80,00"),
              std::string::npos)
        << text;
    ExpectPeriodAndOverviewBack();

    // The statement has no customer field in its dialog answer; the customer is the editor's
    // current recipient, here number 7.
    Dlg().Recipient().Set(&RecipientValues::currentAddressId, 7);
    RunReport(cmd::ReportCustomerStatement, 1, 2026);
    text = test::PdfText(File("KundenUebersicht.pdf"));
    EXPECT_NE(text.find("Rechnungsübersicht"), std::string::npos);
    EXPECT_NE(text.find("Tagkunde"), std::string::npos);
    EXPECT_NE(text.find("Gestern"), std::string::npos);
    EXPECT_EQ(text.find("Offenkunde"), std::string::npos) << "another customer";
    EXPECT_EQ(text.find("Vorjahr"), std::string::npos) << "before the twelve months";
    EXPECT_NE(text.find("Gesamtsumme: 175,00"), std::string::npos) << text;
    ExpectPeriodAndOverviewBack();
  });
}

// A report reads the invoices without showing them: the document being edited keeps its type
// and what was typed into it, so a save afterwards stores what the user wrote.
TEST_P(ReportCommands, TheEditedDocumentKeepsItsTypeThroughAReport) {
  Store({{20250405, 300, 1, 0, 0, "Erster"}});
  InWindow([&] {
    // The offer is filled in before the first report and not touched again, so each pass of the
    // loop checks that it also outlived the reports before.
    NewDocument(kOffer);
    TypeRecipient("Angebotskunde");
    AddLine("2", "T-1", "Tee", "20", "4.50");
    for (int command : {cmd::ReportTurnover, cmd::ReportTopCustomers, cmd::ReportTopProducts}) {
      SCOPED_TRACE(command);
      RunReport(command, 4, 2025);
      EXPECT_EQ(Dlg().Document().Type(), kOffer);
      EXPECT_TRUE(Dlg().Document().HoldsWork());
      EXPECT_EQ(Edit(idc::Recipient2), "Angebotskunde");
      ExpectPeriodAndOverviewBack();
    }
  });
}

TEST_P(ReportCommands, ALongReadingCanBeStoppedAndWritesNothing) {
  std::vector<Doc> docs(2500, Doc{20250210, 10});
  Store(docs);
  QTimer stopper;
  // A timer with interval 0 fires whenever the event loop gets a turn. It finds nothing until the
  // progress dialog exists and cancels it on the first turn after that.
  QObject::connect(&stopper, &QTimer::timeout, [this] {
    if (auto* progress = Dlg().findChild<QProgressDialog*>(kReportProgressName)) progress->cancel();
  });
  stopper.start(0);
  InWindow([&] {
    RunReport(cmd::ReportTurnover, 1, 2025);
    // Stopped as soon as the command is back, so the timer does not keep running through the
    // checks.
    stopper.stop();
    EXPECT_FALSE(std::filesystem::exists(File("Umsatzentwicklung.pdf")));
    // Stopping is the user's own choice, so neither an error nor the message about missing data
    // may appear.
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    ExpectPeriodAndOverviewBack();
    EXPECT_EQ(Dlg().findChild<QProgressDialog*>(kReportProgressName), nullptr);
  });
}

// Each TEST_P above runs once per database engine, so the reports' queries have to give the same
// results on both.
INSTANTIATE_TEST_SUITE_P(Engines, ReportCommands,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
