/*
 * Sets up a data folder, a fixed clock and a profile for each test, then turns a document record
 * into a PDF and its text. A test fills current through NewDocument and AddItem, calls Recalc, and
 * only then Render, which draws current as it stands. Text and PdfPageCount run the external
 * pdftotext and pdfinfo on the finished file. Settings are global, so UseProfile affects whatever
 * is rendered after it.
 */
#include "RenderFixture.h"

#include <unistd.h>

#include <filesystem>

#include "../printing/PdfProbe.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigReader.h"
#include "documents/DocumentRecord.h"
#include "platform/Files.h"
#include "render/entry/DocumentFile.h"

namespace kalvo::test {

// A run of white space is only remembered and written as one blank before the next other
// character, so leading and trailing runs vanish: " a \n b " gives "a b".
std::string Squeeze(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

int PdfPageCount(const std::string& pdf) {
  const std::string info = RunForOutput("pdfinfo", {pdf});
  const size_t at = info.find("Pages:");
  // The 6 skips "Pages:" itself and atoi skips the padding after it, so "Pages:   2" gives 2.
  // Output without that label gives -1.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

void RenderTest::SetUp() {
  KalvoTest::SetUp();
  // The test folder is the data folder, holding the code-line glyphs as a new one would.
  Paths().dataFolder = Dir().Path();
  // The working directory belongs to the whole process, so relative file names now resolve in the
  // test folder.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  const std::string startData = std::string(KALVO_BINARY_DIR) + "/bin/StartDat/";
  for (const auto& entry : std::filesystem::directory_iterator(startData))
    if (entry.path().extension() == ".bmp")
      std::filesystem::copy_file(entry.path(), Dir().File(entry.path().filename().string()));
  FixClock(20260314, 101500);
  baseProfile = {
      "ABSTEXTZEILE=Muster GmbH, Hauptstraße 1, 1010 Wien",
      "STANDARDFONTGROESSE=10",
      "A4RECHNUNGSFORMAT=150,50,1750,2800,0",
      "RECHTABELLE=1150,Menge,160,Nr.,200,Bezeichnung,790,MwSt,120,Einzelpreis,240,Gesamt,240",
      "TITEL=1240,880,center,20,Rechnung",
      "DATUM=1240,800,right",
      "DOCDATUMTXT=1050,800,left,Datum:",
      "RECHNRTXT=0,1000,left,Rechnung Nr.:",
      "RECHNRNR=300,1000,left,",
      "KUNDENNRTXT=1050,500,left,Kundennummer:",
      "KUNDENNRNR=1340,500,right,",
      "FAELLIGTXT=1050,580,left,Fällig am:",
      "FAELLIGDAT=1340,580,right,",
      "GESAMTPREISTXT=Summe:",
      "NETTOSUMMETXT=Nettosumme:",
      "RABATTSUMMETXT=- xxx % Rabatt:",
      "MWSTTXT=MwSt.",
      "ENDSUMMETXT=Endbetrag:",
      "ENDSUMMEMWSTOHNETXT=Endbetrag ohne MwSt.:",
      "ZWISCHENSUMME1TXT=right,Zwischensumme:",
      "ZAHLUNGTXT=nach Rechnungserhalt, innerhalb",
      "NETTOTEXT= netto",
      "DANKEFUERAUFTRAG=Vielen Dank für Ihren Auftrag!",
      "ERLAGBANKTXT=Testbank Wien",
      "ERLAGEMPFTXT=Muster GmbH\\nHauptstraße 1",
      "ERLAGKONTONR=12345678",
      "ERLAGBLZ=12345",
  };
  // Needs baseProfile filled and the test folder in place, as it writes test.cfg there.
  UseProfile();
}

void RenderTest::UseProfile(const std::vector<std::string>& extraLines) {
  // Works on a copy, so extra lines from an earlier call are gone after the next one.
  std::vector<std::string> lines = baseProfile;
  lines.insert(lines.end(), extraLines.begin(), extraLines.end());
  const std::string path = Dir().File("test.cfg");
  ASSERT_TRUE(WriteCp1252LinesAtomic(path, lines));
  // Defaults go in before the file is read, so that settings the new profile leaves out do not
  // linger from the previous one.
  SetDefaultSettings();
  ASSERT_GT(ReadConfigFile(path, TellByMessageBox()), 0);
}

void RenderTest::NewDocument(int type, int number) {
  DocumentRecord& d = current;
  // Drops the items, totals and payment fields of the previous document.
  d = DocumentRecord();
  d.DOCTYPE = type;
  d.DOCNR = number;
  d.DOCDATUM = 20260314;
  d.KUNDENNR = 10042;
  d.NAME1 = "Erika Musterfrau";
  d.NAME2 = "Beispiel KG";
  d.STRASSE = "Ringstraße 7";
  d.PLZ = "8010";
  d.ORT = "Graz";
  d.LAND = 43;
  d.ZAHLUNGZ = 14;
  d.NUM1 = 1;
}

void RenderTest::AddItem(double quantity, const std::string& number,
                         const std::string& description, double vatRate, double price,
                         const std::string& unit) {
  // The unit moves from last argument to third here. Totals are not refreshed until Recalc.
  AddItemLine(current, quantity, unit, number, description, vatRate, price);
}

void RenderTest::Recalc() {
  DocumentRecord& d = current;
  d.RecalcTotals();
  // Must follow RecalcTotals, or EBETRAG would take the old total.
  d.EBETRAG = d.total;
}

RenderRun RenderTest::Render(const std::string& name, int slipFlag) {
  return RenderDocumentToPdf(Pdf(name), current, slipFlag, context);
}

std::string RenderTest::Text(const std::string& name, int page) {
  // The physical layout keeps what stands on one line together, left to right.
  std::vector<std::string> args = {"-layout"};
  // Page 0 reads the whole document; page 2 adds "-f 2 -l 2" to read just that page.
  if (page > 0) args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  args.push_back(Pdf(name));
  // The dash makes pdftotext write to standard output instead of a file.
  args.push_back("-");
  return Squeeze(RunForOutput("pdftotext", args));
}

std::vector<std::string> RenderTest::Messages() {
  std::vector<std::string> out;
  for (const PromptRequest& r : Prompter().Transcript()) out.push_back(r.text);
  return out;
}

}  // namespace kalvo::test
