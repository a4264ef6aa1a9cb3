/*
 * Sets up a complete output environment in a temporary folder and gives tests short helpers to run
 * an output and read its results. SetUp loads a small profile, directs printing into PDF files and
 * installs a loader that serves documents from memory. Store() puts each document both in that
 * memory and in the database: the loader hands out the first, while output states are read from
 * the second. A test usually calls Store, Select and Output in that order, then looks at jobs,
 * messages and the recorded state.
 */
#include "output/OutputTestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "app/editor/StoredDocumentOutput.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "documents/store/DocumentStoreDb.h"
#include "output/OutputState.h"
#include "platform/Files.h"
#include "printing/PdfComponent.h"
#include "printing/PdfProbe.h"
#include "printing/PrinterRoles.h"

namespace kalvo::test {
namespace {

// One setting per line. The doubled backslash writes a backslash and an n into the file, not a
// line break, so the payee stays a single entry.
const std::vector<std::string> kProfile = {
    "ABSTEXTZEILE=Muster GmbH, Hauptstraße 1, 1010 Wien",
    "STANDARDFONTGROESSE=10",
    "A4RECHNUNGSFORMAT=150,50,1750,2800,0",
    "A3RECHNUNGSFORMAT=150,50,1750,2800,0",
    "RECHTABELLE=1150,Menge,160,Nr.,200,Bezeichnung,790,MwSt,120,Einzelpreis,240,Gesamt,240",
    "TITEL=1240,880,center,20,Rechnung",
    "RECHNRTXT=0,1000,left,Nr.:",
    "RECHNRNR=300,1000,left,",
    "ENDSUMMETXT=Endbetrag:",
    "ERLAGBANKTXT=Testbank Wien",
    "ERLAGEMPFTXT=Muster GmbH\\nHauptstraße 1",
    "ERLAGKONTONR=12345678",
    "ERLAGBLZ=12345",
    "ERLAGSCHEINTYPE=1",
};

// Matched to kPrinterRoles by position, so the order counts and there must be a name for each
// role.
const char* const kPrinters[] = {"Standard", "Formulare", "Etiketten", "PdfDrucker", "PdfKopie",
                                 "Fax"};

}  // namespace

void OutputTest::SetUp() {
  StoreTest::SetUp();
  if (IsSkipped()) return;
  Paths().dataFolder = Dir().Path();
  Paths().workstationId = "PC01.xx";
  // Relative file names now resolve inside the test folder. The working directory belongs to the
  // whole process.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  const std::string startData = std::string(KALVO_BINARY_DIR) + "/bin/StartDat/";
  for (const auto& entry : std::filesystem::directory_iterator(startData))
    if (entry.path().extension() == ".bmp")
      std::filesystem::copy_file(entry.path(), Dir().File(entry.path().filename().string()));
  const std::string profile = Dir().File("test.cfg");
  ASSERT_TRUE(WriteCp1252LinesAtomic(profile, kProfile));
  // Defaults come first so that the profile read next has the last word.
  SetDefaultSettings();
  ASSERT_GT(ReadConfigFile(profile, TellByMessageBox()), 0);
  ConfigureStore();
  // The closing slash is needed, as tests append the file name directly to this folder.
  pdfFolder_ = Dir().File("pdf/");
  std::filesystem::create_directories(pdfFolder_);
  Config().PDFVERZEICHNIS = pdfFolder_;
  Config().PDFDATEIPRAEFIX = "";

  std::filesystem::create_directories(Dir().File("jobs"));
  std::vector<std::string> names(std::begin(kPrinters), std::end(kPrinters));
  backend_ = std::make_shared<PdfFilePrinterBackend>(Dir().File("jobs/"), names);
  SetPrinterBackend(backend_);
  for (size_t i = 0; i < kPrinterRoles.size(); ++i)
    PrinterRoleName(kPrinterRoles[i].role) = kPrinters[i];
  SetRolePrinters(printers_);
  // Does nothing, so that no viewer opens during a test.
  services_.showPdf = [](const std::string&) {};
  BindPdfComponent();

  // Copies the stored record into the caller's document and returns 1; for an unknown id it
  // returns 0 and leaves the document untouched. It captures this fixture, so TearDown must put
  // the previous loader back.
  savedLoader_ = SetDocumentLoader([this](DocumentRecord& current, int id, int, int*) {
    auto it = documents_.find(id);
    if (it == documents_.end()) return 0;
    current = it->second;
    return 1;
  });
}

// Gives each role its printer by name. It takes the set as a parameter so that the main dialog's
// printers can be filled the same way as the fixture's.
void OutputTest::SetRolePrinters(LoadedPrinterSet& set) {
  for (size_t i = 0; i < kPrinterRoles.size(); ++i) {
    PrinterOptions options;
    options.deviceName = kPrinters[i];
    set.ForRole(kPrinterRoles[i].role).SetBlocks({options, std::string(kPrinters[i])});
  }
}

void OutputTest::TearDown() {
  UnbindPdfComponent();
  SetPrinterBackend(nullptr);
  backend_.reset();
  SetDocumentLoader(savedLoader_);
  StoreTest::TearDown();
}

// The full record with address and items exists only in memory; the database row carries just the
// header columns listed below. AUSGABE and KOPIEVER can then be checked by query after an output.
void OutputTest::Store(const StoredDocument& s) {
  DocumentRecord d;
  d.ID = s.id;
  d.DOCTYPE = s.type;
  d.DOCNR = s.number;
  d.DOCDATUM = 20260314;
  d.NAME1 = "Erika Musterfrau";
  d.STRASSE = "Ringstraße 7";
  d.PLZ = "8010";
  d.ORT = "Graz";
  d.LAND = 43;
  d.KUNDENNR = 10042;
  d.ZAHLUNGZ = 14;
  d.NUM1 = 1;
  d.BEZAHLTU = s.paymentKind;
  d.VERSAND = s.dispatch;
  d.AUSGABE = s.output;
  d.EMAIL = s.email;
  d.STORNO = s.storno;
  for (int i = 1; i <= s.items; ++i) {
    ItemLine line;
    line.MENGE = 1;
    line.MEINHEIT = "Stk";
    line.KURZBEZ = "P" + std::to_string(i);
    line.BEZEICH = "Artikel " + std::to_string(i);
    line.MWST = 20;
    line.PREIS = s.price;
    // The quantity is 1, so the line total equals the price; a negative price makes a credit note.
    line.lineTotal = s.price;
    d.lines.push_back(line);
  }
  d.lineCount = int(d.lines.size());
  documents_[s.id] = d;
  Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, BEZAHLTU, VERSAND, AUSGABE, "
       "EMAIL, KOPIEVER) VALUES (" +
       std::to_string(s.id) + ", " + std::to_string(s.type) + ", " + std::to_string(s.number) +
       ", 20260314, 'Erika Musterfrau', " + std::to_string(s.paymentKind) + ", " +
       std::to_string(s.dispatch) + ", " + std::to_string(s.output) + ", '" + s.email + "', 0)"});
}

void OutputTest::Select(int id) { selectedId_ = id; }

// Outputs whatever Select() chose last, through the same routine and request builder as the
// program.
OutputResult OutputTest::Output(int mode, int page) {
  OutputRequest request = SelectedDocumentRequest(selectedId_, 0, mode);
  request.page = page;
  return OutputStoredDocument(request, current_, printers_, prompts_);
}

// Returns the column as text, which is why tests compare it with strings such as "2".
std::string OutputTest::OutputState(int id) {
  return One("SELECT AUSGABE FROM protadr WHERE ID=" + std::to_string(id));
}

std::vector<std::string> OutputTest::Messages() const {
  std::vector<std::string> texts;
  // The cast is there because Prompter() cannot be called on a const fixture; the transcript is
  // only read.
  for (const auto& r : const_cast<OutputTest*>(this)->Prompter().Transcript())
    texts.push_back(r.text);
  return texts;
}

// Reads the number after the "Pages:" label of pdfinfo: the label has 6 characters, and atoi skips
// the blanks behind it. Without that label the result is -1, which no real page count matches.
int OutputTest::PdfPages(const std::string& pdf) {
  const std::string info = RunForOutput("pdfinfo", {pdf});
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string OutputTest::PdfTextOf(const std::string& pdf) { return PdfText(pdf); }

}  // namespace kalvo::test
