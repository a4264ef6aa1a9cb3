// The main dialog's printer and list commands on the printers of the test backend, and a start
// of the whole program with them.
#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QProcess>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/CommandIds.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRows.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/overview/OverviewModel.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/output/PrintCommands.h"
#include "core/DbfDump.h"
#include "core/Pagination.h"
#include "support/ProgramPageRules.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "printing/CPage.h"
#include "printing/PdfProbe.h"
#include "printing/PrinterRoles.h"
#include "printing/PrintingTestSupport.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/CViewPrintPreview.h"
#include "support/CupsSchedulerLock.h"
#include "support/FileDialogAnswers.h"
#include "support/ProgramRun.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Builds a row where only the image, number, name and paid date differ between invoices. The
// column numbers are those of the overview model, since ShowInvoices copies the texts by index.
// The time in column 10 does not reach the CSV file, which shows the day alone.
OverviewListRow Invoice(int image, const std::string& number, const std::string& name,
                        const std::string& paidDate) {
  OverviewListRow row;
  row.imageIndex = image;
  row.columns[2] = "10001";
  row.columns[3] = number;
  row.columns[4] = name;
  row.columns[10] = "22. Mai 2024 10:00";
  row.columns[11] = "100.00";
  row.columns[12] = "Bar";
  row.columns[13] = paidDate;
  row.columns[16] = "16.67";
  return row;
}

// The invoices shown in the main dialog's overview, with the sums of their fill.
void ShowInvoices(CKentoDlg& dlg, const OverviewInvoices& invoices) {
  OverviewModel& model = dlg.Overview()->Rows();
  // Emptying the model first lets a test call this again with changed rows and have them replace
  // the old ones.
  model.Clear();
  for (const OverviewListRow& row : invoices.rows) {
    OverviewRowData data;
    data.DOCTYPE = kInvoice;
    // Image 3 stands for a paid row here: it gets 20240503, the same day as the "3. Mai 2024" of
    // the fixture's paid invoice. Other rows get 0, which means not paid.
    data.BEZAM = row.imageIndex == 3 ? 20240503 : 0;
    // The count before the insert is the index of the new last row, so the rows keep the order of
    // the list.
    const int r = model.RowCount();
    model.InsertRow(r, data);
    for (int c = 1; c < kOverviewColumnCount; ++c)
      model.SetText(r, c, QString::fromStdString(row.columns[size_t(c)]));
  }
  // No fill runs in these tests, so the sums it would leave behind are set by hand. They must fit
  // the rows given.
  dlg.Overview()->Sums().invoiceTotal = invoices.invoiceTotal;
  dlg.Overview()->Sums().paidTotal = invoices.paidTotal;
}

// The refill to all types is not run here: the overview keeps the invoices put into it.
int g_allTypesShown = 0;
void CountAllTypesShown(CKentoDlg&) { ++g_allTypesShown; }

// The commands a stand-in handler ran, by id.
std::vector<int> g_commandsRun;
// The handler is told the command's id, so this one function can stand in for several commands and
// the list still shows which ran, and in what order.
void NoteCommandRun(CKentoDlg&, int command) { g_commandsRun.push_back(command); }

// Opens a main dialog whose overview holds one paid and one open invoice, so that a list of all
// and a list of the paid ones must differ. Tests run commands through OnCommand and then look at
// the jobs of the test backend, the messages and the files. Command handlers are registered on the
// class, not on a dialog, so a handler put in by one test stays for the next unless it is
// replaced.
class PrintCommandsTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    g_allTypesShown = 0;
    CKentoDlg::RegisterCommand(cmd::ShowAllDocumentTypes, CountAllTypesShown);
    invoices.rows = {Invoice(3, "202400031", "Bezahlt GmbH", "3. Mai 2024"),
                     Invoice(0, "202400032", "Offen KG", "")};
    // Both invoices are over 100.00, which makes 200 in all and 100 for the paid one.
    invoices.invoiceTotal = 200;
    invoices.paidTotal = 100;
    dlg_ = std::make_unique<CKentoDlg>();
    ShowInvoices(Dlg(), invoices);
  }
  void TearDown() override {
    // The preview goes before the dialog it was opened from, and the dialog before the base
    // fixture is taken down: the reverse of SetUp.
    ClosePrintPreview();
    dlg_.reset();
    CKentoDlg::RegisterCommand(cmd::ShowAllDocumentTypes, [](CKentoDlg&) {});
    PrintingTest::TearDown();
  }
  CKentoDlg& Dlg() { return *dlg_; }
  // Answers the file dialogs in place of a user. Tests put a function into it, often one that
  // captures a local by reference, so that local must live until the last command that asks.
  test::FileDialogStandIn fileDialogs;
  // The dialog works on its own copy of these rows: after a change here, ShowInvoices must be
  // called again.
  OverviewInvoices invoices;

 private:
  std::unique_ptr<CKentoDlg> dlg_;
};

}  // namespace

TEST_F(PrintCommandsTest, InvoiceListsGoToPrinterOne) {
  State().printer1Name = "Buero_Laser";
  Dlg().OnCommand(cmd::PrintInvoiceList);
  Dlg().OnCommand(cmd::PrintPaidInvoiceOverview);
  // Each of the two list commands ran the command that shows all document types, once each.
  EXPECT_EQ(g_allTypesShown, 2);
  std::vector<PrintedJob> jobs = Backend().Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (const PrintedJob& job : jobs) {
    EXPECT_EQ(job.queue, "Buero_Laser");
    EXPECT_EQ(job.documentName, "KalventoRechnung-Uebersicht");
  }
  // The jobs lie in the order of the commands: the first holds all invoices, the second only the
  // paid ones. Without the check for "Offen KG" in the second, a command that printed the full
  // list twice would pass.
  std::string all = PdfText(jobs[0].path), paid = PdfText(jobs[1].path);
  EXPECT_NE(all.find("Offen KG"), std::string::npos);
  EXPECT_NE(all.find("Bezahlt GmbH"), std::string::npos);
  EXPECT_EQ(paid.find("Offen KG"), std::string::npos);
  EXPECT_NE(paid.find("Bezahlt GmbH"), std::string::npos);

  State().printer1Name = "Weg";
  Dlg().OnCommand(cmd::PrintInvoiceList);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{
                "Der vorkonfigurierte Drucker 'Weg' konnte nicht geöffnet werden!\r\n"
                "Bitte selektieren Sie unter Datei->Druckereinstellungen "
                "Ihren 1.Drucker"});
}

// A frame that holds no line of the list: the command tells it once and nothing is printed.
TEST_F(PrintCommandsTest, AnInvoiceListTheFrameCannotHoldIsToldOnce) {
  State().printer1Name = "Buero_Laser";
  // The printer name is a good one, so the refusal can only come from the frame. The whole list of
  // messages is compared, so a second message would fail the test.
  Layout().a4Frame.height = 50;
  Dlg().OnCommand(cmd::PrintInvoiceList);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ungültige Seitenmaße bei Drucker 1! Abbruch!"});
  EXPECT_TRUE(Backend().Jobs().empty());
}

// A ";" in a name stays inside its column: the field is quoted, and the file reads back with as
// many fields in that row as in the header.
TEST_F(PrintCommandsTest, CsvNameWithSemicolonKeepsTheColumns) {
  invoices.rows[1] = Invoice(0, "202400032", "Maier; Söhne", "");
  ShowInvoices(Dlg(), invoices);
  std::string answer = Dir().File("rechnungen.csv");
  // The function captures answer by reference and is asked when the command runs.
  fileDialogs->invoiceListCsvFile = [&](QWidget*) { return answer; };
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  // The file is written in CP1252, while the literals here are UTF-8, so it is converted before
  // "Söhne" is looked for.
  const std::string csv = Cp1252ToUtf8(ReadBytes(answer));
  // The empty field between the two ";" is the paid date of an open invoice. The name stands in
  // quotes, and the time of 10:00 is gone from the date.
  EXPECT_NE(csv.find(";202400032;10001;22. Mai  2024;;\"Maier; Söhne\";"), std::string::npos) << csv;
  // Fields outside quotes, per line.
  std::vector<int> fields;
  int count = 0;
  bool quoted = false;
  for (char c : csv) {
    // Each quote flips the state, so the ";" in "Maier; Söhne" is passed over and only true
    // separators are counted.
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) ++count;
    if (c == '\n') {
      // A line counts only once its line feed is reached, so the three entries also show that the
      // last row is ended properly.
      fields.push_back(count);
      count = 0;
    }
  }
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1], fields[0]);
  EXPECT_EQ(fields[2], fields[0]);
}

TEST_F(PrintCommandsTest, CsvTableGoesToTheChosenFile) {
  std::string answer = Dir().File("export/rechnungen.csv");
  std::filesystem::create_directories(Dir().File("export"));
  fileDialogs->invoiceListCsvFile = [&](QWidget*) { return answer; };
  // Moves away from the data folder first. Otherwise the check that it is current again could hold
  // without the command having done anything.
  ASSERT_EQ(::chdir(Dir().File("export").c_str()), 0);
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  std::string csv = ReadBytes(answer);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // file begins with the header.
  EXPECT_EQ(csv.rfind("Storno;RechnungNr;KundenNr;", 0), 0u);
  EXPECT_NE(csv.find("\r\n;202400032;10001;22. Mai  2024;;Offen KG;"), std::string::npos);
  // The data folder is current again.
  EXPECT_EQ(EnsureTrailingSlash(std::filesystem::current_path().string()), Dir().Path());

  // "a.c" has exactly three characters and the message asks for more than three, so this is the
  // longest name still refused. The dialog function sees the new value because it holds answer by
  // reference.
  answer = "a.c";
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  // An empty answer is a cancelled dialog: it adds no message to the list checked below.
  answer = "";
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  // The answer is still empty here, yet the message about missing invoices comes, so that message
  // does not depend on a file name being chosen.
  invoices.rows.clear();
  ShowInvoices(Dlg(), invoices);
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Bitte geben Sie mehr als 3 Zeichen ein!",
                                                  "Es sind keine Rechnungen in diesem Zeitraum "
                                                  "gespeichert!"}));
  EXPECT_FALSE(std::filesystem::exists("a.c"));
}

TEST_F(PrintCommandsTest, ACsvFileThatCannotBeWrittenIsSaid) {
  // The folder "fehlt" is never made, so the file cannot be opened. The message must name the full
  // path, and the command must not create the folder to help itself.
  const std::string answer = Dir().File("fehlt/rechnungen.csv");
  fileDialogs->invoiceListCsvFile = [&](QWidget*) { return answer; };
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  EXPECT_FALSE(std::filesystem::exists(answer));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Fehler:Datei '" + answer + "' kann nicht geöffnet werden!"});
}

TEST_F(PrintCommandsTest, MessageTextPrintsOnlyEmailAndSms) {
  // Notes the mode of each call and returns false, as an output that did not succeed would. The
  // null device and page 0 are part of the contract: PrintMessageText leaves it to the output to
  // find its device.
  struct ModesNoted : DocumentOutput {
    bool Output(int mode, PageDevice* dc, int page) override {
      EXPECT_EQ(dc, nullptr);
      EXPECT_EQ(page, 0);
      modes.push_back(mode);
      return false;
    }
    std::vector<int> modes;
  } output;
  std::vector<int>& modes = output.modes;
  Dlg().SetActingType(kInvoice);
  // With an invoice as the acting type the output must not be called at all; the list of modes
  // below has entries for the e-mail and the SMS only.
  Dlg().Printing().PrintMessageText(output);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Über diesen Menüpunkt können nur E-Mail oder "
                                                 "SMS Nachrichten gedruckt werden!"});
  for (int type : {kEmail, kSms}) {
    Dlg().SetActingType(type);
    Dlg().Printing().PrintMessageText(output);
  }
  EXPECT_EQ(modes, (std::vector<int>{2, 2}));
  // The mode is back at 0 although Output returned false both times, so a failed print does not
  // leave it set for the next command.
  EXPECT_EQ(Layout().outputMode, 0);
}

TEST_F(PrintCommandsTest, PreviewButtonTellsHtmlMailFromEverythingElse) {
  std::vector<int>& run = g_commandsRun;
  // The list is global and may hold the commands of an earlier test.
  run.clear();
  CKentoDlg::RegisterCommand(cmd::HtmlMailPreview, NoteCommandRun);
  CKentoDlg::RegisterCommand(cmd::PrintPreview, NoteCommandRun);
  // The tag is found in any case and also after other text, but it counts only for an e-mail: a
  // letter with "<html>" gets the ordinary preview, as does an empty invoice.
  const std::pair<int, const char*> cases[] = {{kEmail, "Hallo\n<html><body>x</body>"},
                                               {kEmail, "<HTML>"},
                                               {kEmail, "<Html>"},
                                               {kLetter, "<html>"},
                                               {kInvoice, ""}};
  for (auto [type, text] : cases) {
    Dlg().SetActingType(type);
    Dlg().MessageEditor()->setPlainText(QString::fromUtf8(text));
    // The button's id goes through OnCommand like a menu command, and its handler passes on to one
    // of the two previews replaced above.
    Dlg().OnCommand(idc::PreviewButton);
  }
  EXPECT_EQ(run, (std::vector<int>{cmd::HtmlMailPreview, cmd::HtmlMailPreview, cmd::PrintPreview,
                                   cmd::PrintPreview, cmd::PrintPreview}));
  RegisterMailCommands();  // the mail commands again, with their preview
  CKentoDlg::RegisterCommand(cmd::PrintPreview, [](CKentoDlg&) {});
}

TEST_F(PrintCommandsTest, PreviewCountsTheDocumentAndDrawsEachPageInModeFive) {
  DocumentRecord& doc = Dlg().CurrentDocument();
  doc.DOCTYPE = kOffer;
  doc.NUM1 = 3;
  EXPECT_EQ(Dlg().Printing().CountPreviewPages(), 1);  // without item lines: one page
  doc.ResizeItemLines(40);
  // The expected count comes from the pagination itself, called with the same type, the same 3 as
  // NUM1 and the same 40 lines, so the test still fits when the page rules change.
  int first = 0, end = 0;
  const int expected = PaginateText(ProgramPageRules(), 1, first, end, 0, Config().ERLAGSCHEINTYPE,
                                    3, kOffer, 40, "");
  // With a single page the next check would show no more than the one without item lines did.
  ASSERT_GT(expected, 1);
  EXPECT_EQ(Dlg().Printing().CountPreviewPages(), expected);

  // Notes page and mode of each call and draws one line of text, so that the preview has a real
  // page to show.
  struct PagesNoted : DocumentOutput {
    bool Output(int mode, PageDevice* dc, int page) override {
      EXPECT_NE(dc, nullptr);
      // EXPECT_NE lets the function run on, so the null device must be caught here before it is
      // used.
      if (!dc) return false;
      calls.push_back({page, mode});
      CPage engine(PageRect{0, 0, dc->HorzRes(), dc->VertRes()}, *dc, 1);
      engine.PrintBoxInch(1, 1, 1.5, 5, TextFlags::Left | TextFlags::SingleLine, 12,
                          "Angebot Seite " + std::to_string(page));
      return true;
    }
    std::vector<std::pair<int, int>> calls;  // page, output mode
  } output;
  std::vector<std::pair<int, int>>& calls = output.calls;
  ASSERT_TRUE(Dlg().Printing().OpenDocumentPreview(output));
  // Lets the preview window handle its pending events before its pages are counted.
  QApplication::processEvents();
  EXPECT_TRUE(PreviewOpen());
  ASSERT_EQ(int(calls.size()), expected);
  // Pages count from 1 and come in order, each drawn once, so the call at index 0 must be page 1
  // in mode 5.
  for (int p = 0; p < expected; ++p) EXPECT_EQ(calls[size_t(p)], std::make_pair(p + 1, 5));
  EXPECT_EQ(Layout().outputMode, 0);
  EXPECT_EQ(CurrentPrintPreview()->Frame()->windowTitle(), "Kalvento - Druckvorschau");

  // Closes the preview as its user would, and the events that follow let it go before PreviewOpen
  // is asked.
  CurrentPrintPreview()->Frame()->reject();
  QApplication::processEvents();
  EXPECT_FALSE(PreviewOpen());
  // Outside the preview a page is not drawn.
  calls.clear();
  // A real painter on a real image, so the missing call below comes from the closed preview and
  // not from a lack of something to draw on.
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  PageDevice dc(painter);
  Dlg().Printing().RenderPreviewPage(dc, 1, output);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PrintCommandsTest, PrinterDialogResetMakesTheProgramCloseWithoutAsking) {
  // Gives each printer role a settings file, so that the reset has something to remove.
  for (const PrinterRole& role : kPrinterRoles) WriteBytes(PrinterSettingsFilePath(role), "x");
  // The command stays inside the modal dialog until that closes, so the click must be queued
  // beforehand. The timer fires in the dialog's own event loop, when the dialog is the active
  // modal widget.
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "136");
    auto* reset = d->findChild<QAbstractButton*>("1405");
    ASSERT_NE(reset, nullptr);
    reset->click();
  });
  Dlg().OnCommand(cmd::PrinterSettings);
  EXPECT_TRUE(Dlg().ClosingWithoutAsking());
  EXPECT_FALSE(std::filesystem::exists(Dir().File("PC01.xxZ")));

  // The reload command takes the current names.
  State().printer3Name = "Etiketten";
  // The name was changed in the state only; the dialog's role printers have it once this command
  // has run.
  Dlg().OnCommand(cmd::ReloadPrinterSettings);
  EXPECT_EQ(Dlg().RolePrinters().NameOf(3), "Etiketten");
}

// The whole program: the printers of the profile are filled at start-up and the PDF component
// writes and removes its warm-up document.
TEST_F(PrintCommandsTest, StartUpFillsThePrintersAndWarmsUpThePdfComponent) {
  std::string data = Dir().File("start/");
  std::filesystem::create_directories(data);
  WriteMinimalDataFolder(data);
  // The program inherits this environment, so both variables must be set before it starts. They
  // belong to the test process too and are removed afterwards, or later tests would see them.
  setenv("KALVO_PRINTER_PDF_FOLDER", JobsFolder().c_str(), 1);
  setenv("KALVO_PRINTER_NAMES", "Buero_Laser,Fax", 1);
  {
    // The inner block ends the run before the data folder is looked at.
    ProgramRun run(data, {});
    ASSERT_TRUE(run.WaitForWindow(20000));
    ::kill(run.Process().processId(), SIGTERM);
    // The program is asked to stop by SIGTERM and must have ended before its files are read, so
    // that the table is complete.
    ASSERT_TRUE(run.WaitForEnd());
    for (const auto& p : run.Prompts())
      EXPECT_EQ(p.find("Standarddrucker"), std::string::npos) << p;
  }
  unsetenv("KALVO_PRINTER_PDF_FOLDER");
  unsetenv("KALVO_PRINTER_NAMES");
  EXPECT_FALSE(std::filesystem::exists(data + "TempPdf199.pdf"));
  EXPECT_FALSE(std::filesystem::exists(data + "TempPdf299.pdf"));
  // The table is known by its ending alone, so the test does not depend on the rest of its name.
  std::string table;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename().string().ends_with(".xx1")) table = e.path().string();
  ASSERT_FALSE(table.empty());
  QJsonArray records = DumpDbf(table)["records"].toArray();
  // The numbers count records from 1, hence n - 1 for the array. The first of the two printers
  // offered must stand in each of these records.
  for (int n : {6, 7, 8, 9, 13}) {
    std::string v = Str(records[n - 1].toArray()[0]);
    // Takes off the spaces that fill the field. For a field of spaces only, npos + 1 is 0 and the
    // text is empty, so the comparison fails as it should.
    EXPECT_EQ(v.substr(0, v.find_last_not_of(' ') + 1), "Buero_Laser") << n;
  }
}

TEST_F(PrintCommandsTest, ListReportsTakeTheTableAsLinesAndNoFile) {
  // Counts how often the file dialog is asked for. Building the report lines must leave it at 0,
  // and the save command then makes it 1.
  int asked = 0;
  fileDialogs->invoiceListCsvFile = [&](QWidget*) {
    ++asked;
    return Dir().File("liste.csv");
  };
  const std::vector<std::string> lines = Dlg().Printing().InvoiceListReportLines();
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(std::filesystem::exists(Dir().File("liste.csv")));
  ASSERT_EQ(lines.size(), 3u) << "the header and the two invoices";
  EXPECT_EQ(lines[0].rfind("Storno;RechnungNr;KundenNr;Dok.Datum;Bez.Datum;Name;", 0), 0u) << lines[0];
  // No name in this test holds a ";", so plain counting is enough here, without regard to quotes.
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 11) << "without the payment columns";
  Dlg().OnCommand(cmd::SaveInvoiceListCsv);
  EXPECT_EQ(asked, 1) << "the command itself still asks for its file";
}

// The reload of the printer settings tells a code-line font that cannot be installed, once.
TEST_F(PrintCommandsTest, ReloadTellsAFontThatCannotBeInstalledOnce) {
  // A real font is put into the data folder, so that the only thing that can fail is installing
  // it.
  WriteBytes(Dir().File("KALVO.HEX"), ReadBytes("/usr/share/fonts/opentype/ocr-b/OCRB.otf"));
  HostIdentity host = Host::Current();
  // Only the home folder differs from the real host. No folder can be made under /proc, so the
  // font has nowhere to go, whatever rights the test runs with.
  host.homeFolder = "/proc/kalvo-keine-schrift";
  Host::SetForTest(host);
  Dlg().OnCommand(cmd::ReloadPrinterSettings);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Der Kodierzeilenfont konnte nicht installiert werden!"});
}

TEST_F(PrintCommandsTest, AddressLabelByItsKeyOnPrinterThree) {
  // The label names the country only when its code is not this one. With 43 here and 49 in the
  // combo box, "Deutschland" must be printed.
  Config().EIGENERLAENDERCODE = 43;
  Config().ABSTEXTZEILE = "Kalvento GmbH, Ring 1, 1010 Wien";
  AddressBlock().InitDefaults();
  PrintElement& label = AddressBlock().addressBlock;
  // Tenths of a millimetre: in the label's own tests a height of 500 puts the bottom edge 50 mm
  // from the top.
  label.Y = 100, label.X = 100, label.width = 900, label.height = 500;
  Dlg().Recipient().Set(&RecipientValues::recipient2, "Müller GmbH");
  Dlg().Recipient().Set(&RecipientValues::street, "Allee 5");
  Dlg().Recipient().Set(&RecipientValues::postcode, "80331");
  Dlg().Recipient().Set(&RecipientValues::town, "München");
  Dlg().UpdateData(false);
  QComboBox* country = Dlg().CountryCombo();
  // The code is read from the brackets, and the label shows only the name before them.
  country->addItem("Deutschland(49)DE");
  // The new entry was added last, so its index is the count less one.
  country->setCurrentIndex(country->count() - 1);
  State().printer3Name = "Etiketten";
  QAction* entry = Dlg().ActionFor(cmd::PrintAddressLabel);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->shortcuts().contains(QKeySequence("Alt+Shift+F7")));
  // Triggering the action takes the path of the menu entry and of its shortcut, not a direct
  // OnCommand.
  entry->trigger();
  std::vector<PrintedJob> jobs = Backend().Jobs();
  ASSERT_EQ(jobs.size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_EQ(jobs[0].queue, "Etiketten");
  EXPECT_EQ(jobs[0].documentName, "KalventoAdressettikette");
  const std::string text = PdfText(jobs[0].path);
  for (const char* part : {"Kalvento GmbH, Ring 1, 1010 Wien", "Müller GmbH", "Allee 5",
                           "80331 München", "Deutschland"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(Dlg().StatusLine()->text().toStdString(), "Adressettikette wurde gedruckt");

  State().printer3Name = "Weg";
  entry->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Der vorkonfigurierte Drucker 'Weg' konnte nicht geöffnet werden!\r\n"
                            "Bitte selektieren Sie unter Datei->Druckereinstellungen Ihren 3.Drucker"});
  // Still the one job from before: the failed attempt added none.
  EXPECT_EQ(Backend().Jobs().size(), 1u);

  // A label larger than the page: its message, nothing printed and nothing said to be.
  State().printer3Name = "Etiketten";
  // 9000 is 900 mm, far beyond the page.
  label.height = 9000;
  // The first label left its success text in the status line. Without clearing it, the empty text
  // checked at the end could not show that nothing was reported.
  Dlg().StatusLine()->setText(QString());
  entry->trigger();
  // The message about printer "Weg" is still in the list, so only the newest one is looked at.
  EXPECT_EQ(Messages().back(), "Ungültige Ettikettenmaße! Abbruch!");
  EXPECT_EQ(Backend().Jobs().size(), 1u);
  EXPECT_EQ(Dlg().StatusLine()->text().toStdString(), "");
}

// A job the queue does not take is told once, naming the printer and the job, and a label is
// not called printed.
TEST_F(PrintCommandsTest, AJobTheQueueDoesNotTakeIsToldAndNotCalledPrinted) {
  // Both variables are needed; without a test server the test is skipped, not failed.
  if (!std::getenv("KALVO_CUPS_DIR") || !std::getenv("CUPS_SERVER"))
    GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
  // The scheduler is shared with other tests, and this one makes a queue refuse jobs, so the lock
  // is kept until the test ends.
  test::CupsSchedulerLock alone;
  ASSERT_TRUE(alone.held()) << "the CUPS test scheduler stayed busy";
  auto cups = [](const char* program) {
    QProcess p;
    p.start(program, {"Fax"});
    // Success means ended within 20 seconds, not by a crash, and with exit code 0.
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  ASSERT_TRUE(cups("cupsreject"));
  // Opens the queue again on leaving the test, also when an ASSERT returns early. Otherwise "Fax"
  // would go on refusing the jobs of later tests.
  struct Accept {
    std::function<bool(const char*)> run;
    ~Accept() { run("cupsaccept"); }
  } accept{cups};
  // From here on jobs go to the real CUPS queue; the test backend is out of use.
  SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
  AddressBlock().InitDefaults();
  PrintElement& label = AddressBlock().addressBlock;
  label.Y = 100, label.X = 100, label.width = 900, label.height = 500;
  Dlg().Recipient().Set(&RecipientValues::recipient2, "Müller GmbH");
  Dlg().UpdateData(false);
  const struct {
    int command;
    // A reference into the state, so setting the printer through a case changes the very name the
    // command reads, even though the case itself is const.
    std::string& printer;
    std::string job;
  } cases[] = {
      {cmd::PrintAddressLabel, State().printer3Name, "KalventoAdressettikette"},
      {cmd::PrintInvoiceList, State().printer1Name, "KalventoRechnung-Uebersicht"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    // Each case must yield exactly one message, so those of the case before are dropped first.
    Prompter().ClearTranscript();
    Dlg().StatusLine()->setText(QString());
    // The queue exists and can be opened, so the refusal comes only when the job is handed over,
    // later than for an unknown printer name.
    c.printer = "Fax";
    Dlg().OnCommand(c.command);
    const std::vector<std::string> told = Messages();
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    for (const std::string& part :
         {"Der Drucker 'Fax' hat den Druckauftrag '" + c.job + "' nicht angenommen!",
          std::string("Der Auftrag wurde nicht gedruckt.")})
      EXPECT_NE(told[0].find(part), std::string::npos) << told[0];
    // The label command normally reports its success here, so an empty line shows that the refusal
    // reached it.
    EXPECT_EQ(Dlg().StatusLine()->text().toStdString(), "");
  }
}
