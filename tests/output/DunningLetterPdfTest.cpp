// The letters of a dunning run as their PDF backup copies: the real store, loader, renderer and
// PDF component, the PDF read back.
#include <filesystem>

#include "app/editor/StoredDocumentOutput.h"
#include "core/MessageList.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/DunningRun.h"
#include "output/OutputState.h"
#include "output/OutputTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;

// Uses the shared output fixture for its folders, printers and PDF component, but puts real saved
// invoices in the database instead of the fixture's prepared records.
class DunningLetterPdf : public test::OutputTest {
 protected:
  // Saves a one-item invoice and returns its id. Dated 1 March with 14 days to pay it falls due on
  // 15 March, so on the test's clock of 1 April it is 17 days late, past the 10 days set for the
  // stage.
  int Invoice(int customer, double amount, const std::string& reference) {
    DocumentHeaderValues h = Header(0, "Erika Musterfrau");
    h.KUNDENNR = customer;
    h.EBETRAG = amount;
    h.DOCDATUM = 20260301;
    h.ZAHLUNGZ = 14;
    h.REFERENZ = reference;
    return SaveDocument(h, ItemTexts("R", 1), Context()).id;
  }
};

TEST_P(DunningLetterPdf, OneLetterListsTheCustomersInvoicesAndTheFee) {
  FixClock(20260401, 90000);
  DunningStage& stage = Layout().dunningStages[1];
  stage.days = 10;
  stage.fee = 5.50;
  // The start data's letter text, as the build writes it for the program.
  stage.text = ReadFileText(std::string(KALVO_BINARY_DIR) + "/bin/StartDat/mahnung1.txt", {});
  ASSERT_FALSE(stage.text.empty());
  Config().PDFSICHERUNGSPFAD = Dir().File("sicherung/");
  std::filesystem::create_directories(Config().PDFSICHERUNGSPFAD);
  Invoice(4711, 100.00, "Bestellung 17");
  Invoice(4711, 50.00, "Bestellung 18");
  // Saving assigns the numbers, so they are read back. With just two invoices stored, the lowest
  // and the highest number are the two expected in the letter.
  const std::string first = One("SELECT MIN(DOCNR) FROM protadr WHERE DOCTYPE=0");
  const std::string second = One("SELECT MAX(DOCNR) FROM protadr WHERE DOCTYPE=0");

  // Replaces the fixture's loader, which finds only records put in by Store(); for documents
  // written by SaveDocument it would return 0. TearDown puts the saved loader back.
  SetDocumentLoader(LoadStoredDocumentAsCurrent);
  // Each letter's backup PDF through the output routine, as the main window writes it.
  struct BackupWriter : DunningRunObserver {
    BackupWriter(DocumentRecord& current, const LoadedPrinterSet& printers, OutputPrompts& prompts)
        : current_(current), printers_(printers), prompts_(prompts) {}
    // Keeps the id for WriteBackupPdf, so the run has to report a letter as stored before it asks
    // for that letter's PDF.
    void LetterStored(int id) override { letter = id; }
    void WriteBackupPdf() override {
      OutputRequest request = SelectedDocumentRequest(letter, 0, kModePdf);
      request.backupPdf = true;
      written.push_back(OutputStoredDocument(request, current_, printers_, prompts_));
    }
    DocumentRecord& current_;
    const LoadedPrinterSet& printers_;
    OutputPrompts& prompts_;
    int letter = 0;
    std::vector<OutputResult> written;
  } writer(current_, printers_, prompts_);
  // A reference, so it shows the results the run appends below.
  const auto& written = writer.written;
  // Both invoices belong to customer 4711: the run returns 2, yet one PDF is written.
  EXPECT_EQ(GenerateDunnings(current_, writer), 2);
  ASSERT_EQ(written.size(), 1u);
  ASSERT_TRUE(written[0].pdfWhole) << written[0].pdfPath;
  EXPECT_EQ(written[0].pdfPath.rfind(Config().PDFSICHERUNGSPFAD, 0), 0u) << written[0].pdfPath;
  const std::string text = PdfTextOf(written[0].pdfPath);
  // The total 155,50 is 100.00 + 50.00 + 5.50 fee, printed with a decimal comma.
  for (const std::string& expected : {std::string("Rechn.Nr."), std::string("Zahlungsziel"), first, second,
                                      std::string("Mahnspesen:"), std::string("155,50"),
                                      std::string("noch keine Zahlung erhalten"),
                                      std::string("Erika Musterfrau")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Engines, DunningLetterPdf, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
