#pragma once
// Documents rendered through the page renderer into real PDFs and read back: a data folder
// with the glyph bitmaps of the start data, a profile that lays out an A4 invoice, and helpers
// that build the document the tests render.
#include <string>
#include <vector>

#include "documents/DocumentRecord.h"
#include "render/entry/DocumentPdf.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class RenderTest : public KalvoTest {
 protected:
  void SetUp() override;

  // Profile lines over the base profile of these tests; the configuration is read again.
  void UseProfile(const std::vector<std::string>& extraLines = {});
  // A document of the type with the test recipient and nothing else.
  void NewDocument(int type, int number = 202600042);
  void AddItem(double quantity, const std::string& number, const std::string& description,
               double vatRate, double price, const std::string& unit = "Stk");
  // Totals as the output routine recomputes them before printing; EBETRAG as saving stores it.
  void Recalc();
  // Renders current into a file of the test folder, in the output mode and for the
  // letter service as context says.
  RenderRun Render(const std::string& name, int slipFlag = 0);
  std::string Pdf(const std::string& name) { return Dir().File(name); }
  // The page's words as pdftotext reads them, blanks and line breaks made single blanks.
  std::string Text(const std::string& name, int page = 0);
  std::vector<std::string> Messages();

  std::vector<std::string> baseProfile;
  PageContext context;
  // The document the helpers build and Render draws.
  DocumentRecord current;
};

// The page count pdfinfo reads.
int PdfPageCount(const std::string& pdf);
// Runs of white space made one blank.
std::string Squeeze(const std::string& text);

}  // namespace kalvo::test
