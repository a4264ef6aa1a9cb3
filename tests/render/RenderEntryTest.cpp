// The command-line test entry: a stored document file and a profile rendered to a PDF.
#include <gtest/gtest.h>

#include "../printing/PdfProbe.h"
#include "RenderFixture.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "platform/Files.h"

namespace kalvo::test {
namespace {

class RenderEntry : public RenderTest {};

TEST_F(RenderEntry, RendersAStoredDocument) {
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("test.cfg"), baseProfile));
  std::vector<std::string> document = {
      "# an invoice of 30 one-line items", "DOCTYPE=0", "DOCNR=202600099", "DOCDATUM=20260314",
      "NAME1=Erika Musterfrau",          "ORT=Graz",  "PLZ=8010",        "ZAHLUNGZ=14",
      "NUM1=1"};
  for (int i = 1; i <= 30; ++i)
    document.push_back("ITEM=2;Stk;N" + std::to_string(i) + ";Größe " + std::to_string(i) +
                       ";20;1.5");
  ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("doc.txt"), document));
  const std::string out = RunForOutput(
      ProgramPath("kalvo_render_document"),
      {Dir().File("test.cfg"), Dir().File("doc.txt"), Dir().File("out.pdf")});
  EXPECT_EQ(out, "pages 2 results 2 0\n");
  EXPECT_EQ(PdfPageCount(Dir().File("out.pdf")), 2);
  const std::string text = Text("out.pdf");
  EXPECT_NE(text.find("Rechnung Nr.: 202600099"), std::string::npos) << text;
  EXPECT_NE(text.find("Größe 30"), std::string::npos);
  EXPECT_NE(text.find("Endbetrag in EUR: 108,00"), std::string::npos) << text;

  // The slip's code line from the glyph bitmaps of the data folder, and an unreadable profile.
  const std::string slip = RunForOutput(
      ProgramPath("kalvo_render_document"),
      {Dir().File("test.cfg"), Dir().File("doc.txt"), Dir().File("slip.pdf"), "--slip"});
  EXPECT_EQ(slip, "pages 2 results 2 0\n");
  EXPECT_EQ(RunForOutput(ProgramPath("kalvo_render_document"),
                         {Dir().File("none.cfg"), Dir().File("doc.txt"), Dir().File("x.pdf")}),
            "");
}

// The renderer draws the record it is handed, whatever the fixture's current document is.
TEST_F(RenderEntry, DrawsTheRecordItIsGiven) {
  UseProfile({"ERLAGSCHEINTYPE=A4"});
  NewDocument(0, 202600077);
  AddItem(3, "G1", "Gegebener Artikel", 20, 10);
  Recalc();
  DocumentRecord given = current;
  NewDocument(0, 202600011);
  AddItem(1, "E1", "Editor Artikel", 20, 99);
  Recalc();

  RenderRun run;
  {
    DocumentPdf pdf(Pdf("given.pdf"));
    run = pdf.Render(given, 1);
  }
  EXPECT_EQ(run.pages, 1);
  const std::string text = Text("given.pdf");
  EXPECT_NE(text.find("Rechnung Nr.: 202600077"), std::string::npos) << text;
  EXPECT_NE(text.find("Gegebener Artikel"), std::string::npos) << text;
  EXPECT_NE(text.find("36,00"), std::string::npos) << text;
  EXPECT_EQ(text.find("202600011"), std::string::npos) << text;
  EXPECT_EQ(text.find("Editor Artikel"), std::string::npos) << text;
  EXPECT_EQ(text.find("118,80"), std::string::npos) << text;
  EXPECT_EQ(current.DOCNR, 202600011);
}

// A page's placeholders come from the record drawn; an empty salutation shows the profile's
// fallback without being written into that record or the fixture's current document.
TEST_F(RenderEntry, PlaceholdersComeFromTheRecordItIsGiven) {
  UseProfile();
  Config().ANREDELEER = "Sehr geehrte Damen und Herren";
  NewDocument(kLetter, 82600077);
  current.NAME1 = "Gegeben Huber";
  current.AMERKUNG = "Betreff an !!NAME1: !!PERSANREDE";
  DocumentRecord given = current;
  NewDocument(kLetter, 82600011);
  current.NAME1 = "Editor Maier";
  current.AMERKUNG = given.AMERKUNG;

  {
    DocumentPdf pdf(Pdf("subject.pdf"));
    EXPECT_GE(pdf.Render(given, 0).pages, 1);
  }
  const std::string text = Text("subject.pdf");
  EXPECT_NE(text.find("Betreff an Gegeben Huber: Sehr geehrte Damen und Herren"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Editor Maier"), std::string::npos) << text;
  EXPECT_TRUE(given.PERSANREDE.empty());
  EXPECT_TRUE(current.PERSANREDE.empty());
}

}  // namespace
}  // namespace kalvo::test
