// The EAN-13 barcode of a rendered document, read back by a scanner program.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "../printing/PdfProbe.h"
#include "documents/DocumentRecord.h"
#include "core/config/ConfigValues.h"
#include "printing/EAN13.h"

namespace kalvo::test {
namespace {

// Renders a document with a barcode, turns the page into a PNG at 300 dpi and compares what
// zbarimg reads with the expected digits. The profile is set before each rendering, as it chooses
// between document and customer number.
class DocumentBarcode : public RenderTest {};

TEST_F(DocumentBarcode, ScannerReadsTheDocumentNumber) {
  UseProfile({"BARCODETYPE=2"});
  NewDocument(0, 202600042);
  AddItem(1, "N1", "Gerät", 20, 100);
  Recalc();
  Render("barcode.pdf");
  EXPECT_TRUE(std::filesystem::exists(BarcodeFilePath()));
  const std::string png = Dir().File("barcode.png");
  RenderPdfPage(Pdf("barcode.pdf"), 300).save(QString::fromStdString(png));
  const std::string scanned = RunForOutput("zbarimg", {"--quiet", "--raw", png});
  CEAN13 expected;
  // Used only for its check digit: for 000202600042 the weighted sum is 10 + 3 * 6 = 28, so 2
  // follows.
  expected.Setup("000202600042", 0.02, 0.5, 20, nullptr, 0, 0, 0.0);
  EXPECT_EQ(scanned, "000202600042" + std::to_string(expected.CheckDigit()) + "\n");

  // By customer number.
  UseProfile({"BARCODETYPE=1"});
  Render("customer.pdf");
  RenderPdfPage(Pdf("customer.pdf"), 300).save(QString::fromStdString(png));
  // Twelve characters leave out the check digit and line end.
  EXPECT_EQ(RunForOutput("zbarimg", {"--quiet", "--raw", png}).substr(0, 12), "000000010042");
}

}  // namespace
}  // namespace kalvo::test
