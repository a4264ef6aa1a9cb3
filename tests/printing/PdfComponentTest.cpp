// The PDF component: documents in the output code's call order read back with pdfinfo and
// pdftotext, encrypted copies, the start-up warm-up and the report operations.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "platform/Process.h"
#include "printing/CPage.h"
#include "printing/PdfComponent.h"
#include "support/StandInServices.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class PdfComponentTest : public PrintingTest {
 protected:
  // The set-up the output routine makes for one document.
  void StartDocument(PdfComponent& pdf, const std::string& path, bool encrypt,
                     const std::string& password) {
    pdf.AddFont("Arial");
    pdf.AddFont("Arial Bold");
    pdf.SetFileName(path);
    pdf.SetEncryption(encrypt);
    pdf.SetPassword(password);
    pdf.SetPageWidth(595);
    pdf.SetPageHeight(842);
    pdf.SetResolution(600);
    pdf.SetOpenAfterWrite(0);
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(pdf.BeginDocument());
    pdf.SetInfoText(1, "");
    pdf.SetInfoText(2, "");
    // Text 3 comes back as the document's title; text 4 is looked for in the metadata instead.
    pdf.SetInfoText(3, "KVRechnung202400017");
    pdf.SetInfoText(4, "Auftrag 4711");
    pdf.SetPageWidth(595);
    pdf.SetPageHeight(842);
  }
  void DrawPage(PageDevice& dc, const std::string& text) {
    // The page engine lives only for this call, so it is gone before the caller turns the page or
    // ends the document.
    CPage page(PageRect{0, 0, dc.HorzRes(), dc.VertRes()}, dc, 1);
    page.PrintBoxInch(1.0, 1.0, 1.5, 6.0, TextFlags::Left | TextFlags::SingleLine, 12, text);
  }
  static std::string Info(const std::string& pdf, const std::string& password = {}) {
    std::vector<std::string> args;
    if (!password.empty()) args = {"-upw", password};
    args.push_back(pdf);
    return RunForOutput("pdfinfo", args);
  }
  static std::string Field(const std::string& info, const std::string& key) {
    std::smatch m;
    std::regex re(key + ":\\s*([^\\n]*)");
    // A missing key gives an empty string. That is also what comes back when pdfinfo could not
    // open the file and printed nothing on its standard output.
    return std::regex_search(info, m, re) ? m[1].str() : std::string();
  }
};

}  // namespace

TEST_F(PdfComponentTest, DocumentOfThreePagesInTheOutputCallOrder) {
  PdfComponent pdf;
  std::string path = Dir().File("KVRechnung202400017.pdf");
  StartDocument(pdf, path, false, "");
  PageDevice* dc = pdf.GetCanvasDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->DpiY(), 600);
  // 595 pt at 600 dpi are 595 / 72 * 600 = 4958.3 units and 842 pt are 7016.7, so both sizes are
  // rounded to the nearest unit.
  EXPECT_EQ(dc->HorzRes(), 4958);
  EXPECT_EQ(dc->VertRes(), 7017);
  DrawPage(*dc, "Seite eins");
  for (const char* text : {"Seite zwei", "Seite drei"}) {
    pdf.NewPage();
    // The canvas is fetched again after each new page instead of using the earlier pointer
    // further.
    dc = pdf.GetCanvasDC();
    ASSERT_NE(dc, nullptr);
    DrawPage(*dc, text);
  }
  // Beginning the document already opened the first page, so two calls of NewPage make three.
  EXPECT_EQ(pdf.PageCount(), 3);
  ASSERT_TRUE(pdf.EndDocument());
  EXPECT_FALSE(pdf.InDocument());

  std::string info = Info(path);
  EXPECT_EQ(Field(info, "Page size"), "595 x 842 pts (A4)");
  EXPECT_EQ(Field(info, "Title"), "KVRechnung202400017");
  EXPECT_EQ(Field(info, "Pages"), "3");
  EXPECT_EQ(Field(info, "Encrypted"), "no");
  std::string meta = RunForOutput("pdfinfo", {"-meta", path});
  EXPECT_NE(meta.find("Auftrag 4711"), std::string::npos);
  std::string text = PdfText(path);
  for (const char* page : {"Seite eins", "Seite zwei", "Seite drei"})
    EXPECT_NE(text.find(page), std::string::npos) << page;
  EXPECT_EQ(PdfWords(path, 2).front().text, "Seite");
  EXPECT_TRUE(FileEndsWithText(path, "%%EOF"));
}

TEST_F(PdfComponentTest, CopyWithPasswordIsEncryptedAndOpensWithIt) {
  PdfComponent pdf;
  std::string path = Dir().File("KVKopie202400017.pdf");
  // The blank and the exclamation mark check that the password reaches the encryption as one
  // unchanged text.
  StartDocument(pdf, path, true, "Geh eim!");
  DrawPage(*pdf.GetCanvasDC(), "Vertrauliche Kopie");
  ASSERT_TRUE(pdf.EndDocument());

  EXPECT_EQ(Field(Info(path), "Encrypted"), "");  // not even the information opens without it
  std::string info = Info(path, "Geh eim!");
  // Only the start is compared, because pdfinfo adds the permissions after "yes".
  EXPECT_EQ(Field(info, "Encrypted").rfind("yes", 0), 0u) << info;
  EXPECT_EQ(Field(info, "Page size"), "595 x 842 pts (A4)");
  EXPECT_NE(RunForOutput("pdftotext", {"-upw", "Geh eim!", path, "-"}).find("Vertrauliche Kopie"),
            std::string::npos);
  // Neither the open working file nor qpdf's argument file with the password stays behind.
  std::vector<std::string> left;
  // Listing every regular file, not just known names, catches a leftover whatever it is called.
  for (const auto& e : std::filesystem::directory_iterator(Dir().Path()))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"KVKopie202400017.pdf"});
}

TEST_F(PdfComponentTest, CopyThatCannotBeEncryptedIsNotWrittenOpen) {
  PdfComponent pdf;
  std::string path = Dir().File("KVKopie1.pdf");
  StartDocument(pdf, path, true, "geheim");
  DrawPage(*pdf.GetCanvasDC(), "Kopie");
  const char* oldPath = std::getenv("PATH");
  // The value is copied before PATH is changed, since setenv may invalidate the pointer that
  // getenv returned.
  std::string saved = oldPath ? oldPath : "";
  setenv("PATH", Dir().Path().c_str(), 1);  // no qpdf to be found
  bool ok = pdf.EndDocument();
  // PATH is restored before anything is checked, because the later encryption-free run is read
  // back with pdfinfo, which has to be found again.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".offen"));
  // Without a password the protection has nothing to protect with: the file is written.
  StartDocument(pdf, path, true, "");
  // The same component is used again after its failed end, so a failure must leave it able to
  // begin a new document.
  EXPECT_TRUE(pdf.EndDocument());
  EXPECT_EQ(Field(Info(path), "Encrypted"), "no");
}

TEST_F(PdfComponentTest, FileIsShownAfterWritingOnlyWhenAsked) {
  std::vector<std::string> shown;
  kalvo::test::StandInServices services;
  services.showPdf = [&](const std::string& p) { shown.push_back(p); };
  PdfComponent pdf;
  StartDocument(pdf, Dir().File("a.pdf"), false, "");
  EXPECT_TRUE(pdf.EndDocument());  // a document without drawing still has its page
  EXPECT_EQ(Field(Info(Dir().File("a.pdf")), "Pages"), "1");
  pdf.SetOpenAfterWrite(1);
  StartDocument(pdf, Dir().File("b.pdf"), false, "");
  // StartDocument sets the flag back to 0, so the call before it has no effect on this document.
  // Setting it again here, with the document already begun, shows that the value at EndDocument
  // decides.
  pdf.SetOpenAfterWrite(1);
  EXPECT_TRUE(pdf.EndDocument());
  EXPECT_EQ(shown, std::vector<std::string>{Dir().File("b.pdf")});
  // No file name, no document.
  PdfComponent unnamed;
  // Without a document the canvas is null and ending reports false, so callers can test each step.
  EXPECT_FALSE(unnamed.BeginDocument());
  EXPECT_EQ(unnamed.GetCanvasDC(), nullptr);
  EXPECT_FALSE(unnamed.EndDocument());
}

TEST_F(PdfComponentTest, WarmUpMeasuresTheCanvasAndLeavesNoFile) {
  // A file already lying under the first temporary name is gone after the warm-up, and the
  // component ends with the second name, TempPdf299.pdf, whose file does not remain either.
  WriteBytes(Dir().File("TempPdf199.pdf"), "held by a viewer");
  BindPdfComponent();
  ASSERT_NE(ThePdfComponent(), nullptr);
  EXPECT_EQ(ThePdfComponent()->CanvasResolution(), 600);
  EXPECT_FALSE(std::filesystem::exists(Dir().File("TempPdf199.pdf")));
  EXPECT_FALSE(std::filesystem::exists(Dir().File("TempPdf299.pdf")));
  EXPECT_EQ(ThePdfComponent()->FileName(), Dir().File("TempPdf299.pdf"));
  UnbindPdfComponent();
  EXPECT_EQ(ThePdfComponent(), nullptr);
}

TEST_F(PdfComponentTest, ReportOperationsPlaceTextsAndBoxesInPoints) {
  PdfComponent pdf;
  std::string path = Dir().File("Umsatz.pdf");
  pdf.AddFont("Arial");
  pdf.SetFileName(path);
  pdf.SetPageWidth(842);
  pdf.SetPageHeight(595);
  ASSERT_TRUE(pdf.BeginDocument());
  pdf.SetInfoText(3, "Umsatzentwicklung");
  pdf.SetSecondColor(1, 1, 1);
  pdf.SetPaintColor(0, 0, 1);
  pdf.AddRoundedRect(200, 200, 260, 450, 10, 10);
  pdf.PaintPath();
  // Back to black, as the blue of the bar would otherwise still be the paint colour when the texts
  // follow.
  pdf.SetPaintColor(0, 0, 0);
  pdf.SelectFont("Arial Bold", 0, 0, 0, 0, 20, 0);
  pdf.PrintTextInBox(100, 30, 742, 100, "Umsatzentwicklung", 1, 0);
  pdf.SelectFont("Arial", 0, 0, 0, 0, 10, 0);
  pdf.PrintTextAt(25, 500, 0, "Gesamtumsatz");
  pdf.PrintTextAt(600, 400, 90, "Jänner");
  ASSERT_TRUE(pdf.EndDocument());

  EXPECT_EQ(Field(Info(path), "Page size").rfind("842 x 595 pts", 0), 0u);
  std::vector<PdfWord> words = PdfWords(path);
  auto title = FindWord(words, "Umsatzentwicklung");
  ASSERT_TRUE(title);
  // The box runs from 100 to 742, so its middle is (100 + 742) / 2 = 421, also the middle of the
  // 842 pt page.
  EXPECT_NEAR((title->xMin + title->xMax) / 2, 421, 2);  // centred in the box
  EXPECT_NEAR(title->yMin, 30, 3);
  auto total = FindWord(words, "Gesamtumsatz");
  ASSERT_TRUE(total);
  EXPECT_NEAR(total->xMin, 25, 1);
  EXPECT_NEAR(total->yMin, 500, 3);
  auto month = FindWord(words, "Jänner");
  ASSERT_TRUE(month);
  // Turned upward: it runs from (600, 400) towards the top of the page.
  EXPECT_LT(month->yMax, 401);
  // A word of six letters is wider than high when it lies flat; being higher than wide proves the
  // turn by 90 degrees.
  EXPECT_GT(month->yMax - month->yMin, month->xMax - month->xMin);

  // At 72 dpi one pixel is one point, so the rectangles below use the drawing's own coordinates.
  // The first lies wholly inside the bar, the second on blank paper to its right.
  QImage page = RenderPdfPage(path, 72);
  EXPECT_LT(MeanGray(page, QRect(210, 250, 40, 150)), 60);  // the blue bar, dark in gray
  EXPECT_GT(MeanGray(page, QRect(300, 250, 40, 150)), 250);
}
