// Printer roles after a profile load: names trimmed and filled from the default printer and
// printer 1, what the printer dialog stores, which roles it shows.
#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "core/DbfDump.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "platform/Clock.h"
#include "printing/PrinterRoles.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class PrinterRoles : public PrintingTest {
 protected:
  // The base SetUp has to run first: it sets the data folder and changes into it, and only then
  // can the value table be created there.
  void SetUp() override {
    PrintingTest::SetUp();
    Paths().valueTableName = "PC01.xx1";
    ASSERT_EQ(CreateValueTable(Paths().valueTableName), 0);
  }
  // Record n of the value table as another dBASE reader sees it.
  std::string Record(int n) {
    // Records count from 1 and the JSON array from 0, hence n - 1; the text is in the first
    // column.
    QJsonObject dump = DumpDbf(Dir().File(Paths().valueTableName));
    return Trim(Str(dump["records"].toArray()[n - 1].toArray()[0]));
  }
  // Only trailing blanks go, the padding of a dBASE field. Leading blanks stay, so a name stored
  // untrimmed would still fail a comparison.
  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

}  // namespace

TEST_F(PrinterRoles, EmptyNamesTakeTheDefaultPrinterAndPrinterOne) {
  // Blanks on both sides, to show that the check trims a configured name and does not only fill
  // empty ones.
  State().printer2Name = "  Formulare ";
  State().printer7Name = "Fax";
  // Only the stored value is set here; the check has to carry it over into State(), which is
  // compared further down.
  Stored().duplexPrinting = 1;
  LoadedPrinterSet loaded;
  EXPECT_TRUE(CheckConfiguredPrinters(loaded).empty());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(State().printer1Name, "Standard");
  EXPECT_EQ(State().printer2Name, "Formulare");
  EXPECT_EQ(State().printer3Name, "Standard");
  EXPECT_EQ(State().printer4Name, "Standard");
  // Printer 5 is not filled from printer 1 as 3 and 4 are; its name stays empty.
  EXPECT_EQ(State().printer5Name, "");
  EXPECT_EQ(ServerConfig().A4ERLAGSCHEINDRUCKER, "Standard");
  // Records 6, 8 and 9 belong to printers 1, 3 and 4, as the dialog test below shows. Names that
  // were filled in are thus also stored, not just held in memory.
  for (int record : {6, 8, 9, 13}) EXPECT_EQ(Record(record), "Standard") << record;
  // A name that was there is not written again.
  EXPECT_EQ(Record(7), "");
  EXPECT_EQ(State().duplexPrinting, 1);
  EXPECT_EQ(loaded.NameOf(2), "Formulare");
  EXPECT_EQ(loaded.NameOf(7), "Fax");
  EXPECT_EQ(loaded.a4SlipPrinterName, "Standard");
}

TEST_F(PrinterRoles, WithoutADefaultPrinterRoleOneStaysEmpty) {
  Backend().SetPrinters({});
  LoadedPrinterSet loaded;
  EXPECT_EQ(CheckConfiguredPrinters(loaded),
            std::vector<std::string>{
                "Sie haben keinen Standarddrucker definiert!\nDies kann zu Fehlern führen!"});
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
  EXPECT_EQ(State().printer1Name, "");
  EXPECT_EQ(State().printer3Name, "");
  // The other roles fall back on printer 1, which is itself empty here, so there is nothing to
  // write to any of these records.
  for (int record : {6, 7, 8, 9, 13}) EXPECT_EQ(Record(record), "") << record;
  EXPECT_EQ(loaded.ForRole(1).GetPrinterName(), "printer not set...");
}

// A print service that is away cannot say whether there is a default printer: the start says
// that it does not answer instead.
TEST_F(PrinterRoles, APrintServiceThatIsAwayIsNamedInsteadOfAMissingDefault) {
  class Away : public PdfFilePrinterBackend {
   public:
    using PdfFilePrinterBackend::PdfFilePrinterBackend;
    std::string ServiceProblem() override { return "Der Druckdienst (CUPS) antwortet nicht."; }
  };
  // The printer list is empty as well, so the missing default would be reported too if the
  // service's own problem did not take its place.
  SetPrinterBackend(std::make_shared<Away>(JobsFolder(), std::vector<std::string>{}));
  LoadedPrinterSet loaded;
  EXPECT_EQ(CheckConfiguredPrinters(loaded),
            std::vector<std::string>{"Der Druckdienst (CUPS) antwortet nicht."});
  EXPECT_EQ(State().printer1Name, "");
  EXPECT_EQ(Record(6), "");
}

TEST_F(PrinterRoles, LoadedSettingsComeFromTheRoleFilesOrTheDefault) {
  CPrinterSettings fax;
  fax.SetBlocks({PrinterOptions{.deviceName = "Fax", .copies = 2}, std::string("Fax")});
  ASSERT_EQ(fax.Save(PrinterSettingsFilePath(*FindPrinterRole(7))), 0);
  // The configured name differs from the default on purpose. Role 1 has no settings file, and the
  // queue it gets below is "Standard": the name in State() does not choose the queue.
  State().printer1Name = "Buero_Laser";
  LoadedPrinterSet loaded;
  EXPECT_TRUE(CheckConfiguredPrinters(loaded).empty());
  EXPECT_EQ(loaded.ForRole(7).QueueName(), "Fax");
  EXPECT_EQ(loaded.ForRole(7).Blocks().options->copies, 2);
  // Only role 7 had a file saved, so these five take the system's default printer.
  for (int role : {1, 2, 3, 4, 5}) EXPECT_EQ(loaded.ForRole(role).QueueName(), "Standard") << role;
}

// Without a default printer and with a code-line font that cannot be installed, the check hands
// up both notices in the order they arose; the reload hands up the font's alone.
TEST_F(PrinterRoles, NoticesComeUpInTheOrderTheyArose) {
  Backend().SetPrinters({});
  // The source is a real font, so that the installation fails at its target and not on reading the
  // file.
  WriteBytes(Dir().File("KALVO.HEX"), ReadBytes("/usr/share/fonts/opentype/ocr-b/OCRB.otf"));
  HostIdentity host = Host::Current();
  // No folder can be created under /proc, not even by root, so a font cannot be put into this home
  // folder.
  host.homeFolder = "/proc/kalvo-keine-schrift";
  Host::SetForTest(host);
  const std::string noDefault =
      "Sie haben keinen Standarddrucker definiert!\nDies kann zu Fehlern führen!";
  const std::string noFont = "Der Kodierzeilenfont konnte nicht installiert werden!";
  LoadedPrinterSet loaded;
  EXPECT_EQ(CheckConfiguredPrinters(loaded), (std::vector<std::string>{noDefault, noFont}));
  // The reload does not look for a default printer again, so that notice is missing although the
  // printer list is still empty.
  EXPECT_EQ(LoadPrinterSettings(loaded), std::vector<std::string>{noFont});
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(PrinterRoles, DialogValuesAreStoredAndMadeCurrent) {
  PrinterDialogValues v;
  // Six names for the roles 1, 2, 3, 4, 5 and 7 in that order. There is no role 6, so the last
  // entry is printer 7.
  v.names = {"Buero_Laser", "Formulare", "Etiketten", "PDF4", "PDF5", "Fax"};
  v.duplex = 1;
  // The first token is added to an empty text and gets no comma in front; the second is joined
  // with one.
  v.invoiceSet = AppendInvoiceSetToken(AppendInvoiceSetToken("", "AUTODRUCK:1"), "PDF+EMAIL:1");
  EXPECT_EQ(v.invoiceSet, "AUTODRUCK:1,PDF+EMAIL:1");
  StorePrinterDialogValues(v, TellByMessageBox());
  // The records do not follow one another: 6 to 9 take the first four names, 18 and 19 the last
  // two, 10 the duplex value and 16 the invoice set.
  const std::pair<int, std::string> records[] = {
      {6, "Buero_Laser"}, {7, "Formulare"}, {8, "Etiketten"}, {9, "PDF4"},
      {18, "PDF5"},       {19, "Fax"},      {10, "1"},        {16, "AUTODRUCK:1,PDF+EMAIL:1"}};
  for (const auto& [n, text] : records) EXPECT_EQ(Record(n), text) << n;
  EXPECT_EQ(State().printer5Name, "PDF5");
  EXPECT_EQ(State().printer7Name, "Fax");
  EXPECT_EQ(Stored().invoiceSetTokens, "AUTODRUCK:1,PDF+EMAIL:1");
  EXPECT_EQ(State().duplexPrinting, 1);
  // Read back from the current values, not from v, so a field that is stored but not made current
  // shows up here.
  PrinterDialogValues back = CurrentPrinterDialogValues();
  EXPECT_EQ(back.names, v.names);
  EXPECT_EQ(back.duplex, 1);
  EXPECT_EQ(back.invoiceSet, v.invoiceSet);
}

TEST_F(PrinterRoles, PdfPrintersAreOfferedOnlyWithoutThePdfComponent) {
  struct Case {
    int usePdfComponent, copyDocuments;
    std::vector<int> shown;
  };
  // Role 4 shows when the PDF component is off. Role 5 also needs copyDocuments to be other than
  // 0: with {0, 1} both show, with {1, 3} neither does.
  const Case cases[] = {{1, 0, {1, 2, 3, 7}},
                        {1, 3, {1, 2, 3, 7}},
                        {0, 0, {1, 2, 3, 4, 7}},
                        {0, 1, {1, 2, 3, 4, 5, 7}}};
  for (const Case& c : cases) {
    Options().usePdfComponent = c.usePdfComponent;
    Config().KOPIEREDOKUMENTE = c.copyDocuments;
    std::vector<int> shown;
    // The roles are gathered in the order of the table, so the comparison checks their order as
    // well as the selection.
    for (const PrinterRole& role : kPrinterRoles)
      if (PrinterRoleShown(role)) shown.push_back(role.role);
    EXPECT_EQ(shown, c.shown) << c.usePdfComponent << " " << c.copyDocuments;
  }
}
