// The test printers: one PDF per job, named after the job, on the sheet the options give.
#include <gtest/gtest.h>

#include <filesystem>

#include "PdfProbe.h"
#include "PrintingTestSupport.h"
#include "platform/Files.h"
#include "printing/PrinterBackend.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {
class PrinterBackendTest : public PrintingTest {};
}  // namespace

TEST_F(PrinterBackendTest, EachJobIsAPdfNamedAfterIt) {
  PrinterOptions a3;
  a3.paperKey = "A3";
  a3.orientation = 2;
  // The slash in the job name is the point of this value: it cannot stand in a file name, so the
  // backend has to put an underscore in its place.
  std::unique_ptr<PrintJob> first = Printers().StartJob("Formulare", a3, "KVRechnung2024/17");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Device().PrinterOrientation(), 2);
  // No StartPage comes before this, because a started job already has its first page open.
  // EndPage, StartPage, EndPage therefore make the two pages counted below.
  first->Device().EndPage();
  first->Device().StartPage();
  first->Device().EndPage();
  EXPECT_TRUE(first->End().Ok());
  std::unique_ptr<PrintJob> second = StartPrinterJobByName("Standard", "KVRechnung2024/17");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->PageRectangle().right, 4958);  // A4 at 600 dpi
  second.reset();                                  // ended when it goes

  std::vector<PrintedJob> jobs = Backend().Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  // Both jobs bear the same name, so the second file takes the suffix _2 instead of replacing the
  // first.
  EXPECT_EQ(FileNamePart(jobs[0].path), "KVRechnung2024_17.pdf");
  EXPECT_EQ(FileNamePart(jobs[1].path), "KVRechnung2024_17_2.pdf");
  EXPECT_EQ(jobs[0].queue, "Formulare");
  EXPECT_EQ(jobs[0].pages, 2);
  EXPECT_TRUE(jobs[1].ended);
  std::string info = RunForOutput("pdfinfo", {jobs[0].path});
  // A3 is 297 x 420 mm, or 842 x 1191 points; orientation 2 puts the long side first. The second
  // job, without options of its own, gives upright A4.
  EXPECT_NE(info.find("1191 x 842 pts (A3)"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos);
  EXPECT_NE(info.find("Creator:         Formulare"), std::string::npos);
  EXPECT_NE(RunForOutput("pdfinfo", {jobs[1].path}).find("595 x 842 pts (A4)"), std::string::npos);
}

TEST_F(PrinterBackendTest, UnknownPrinterOpensNoJobAndAnAbortedJobLeavesNothing) {
  EXPECT_FALSE(StartPrinterJobByName("Gibt_es_nicht", "x"));
  EXPECT_FALSE(StartPrinterJobByName("", "x"));
  std::unique_ptr<PrintJob> job = StartPrinterJobByName("Fax", "Abgebrochen");
  ASSERT_TRUE(job);
  job->Abort();
  // Destroying an open job ends it, as the test above relies on. After Abort it must not do so, or
  // an entry and a file would turn up here.
  job.reset();
  EXPECT_TRUE(Backend().Jobs().empty());
  EXPECT_TRUE(std::filesystem::is_empty(JobsFolder()));
  Backend().SetPrinters({});
  EXPECT_FALSE(StartApplicationPrinterJob("x"));
}

TEST_F(PrinterBackendTest, AJobWhoseFileCannotBeWrittenFailsAndLeavesNoEntry) {
  struct Case {
    std::string what, folder, name;
  };
  // The second name has 308 bytes before its ending, more than the 255 that common Linux file
  // systems take for one name.
  const Case cases[] = {
      {"missing folder", JobsFolder() + "fehlt/", "Rechnung202600001"},
      {"name over 255 bytes", JobsFolder(), "Rechnung" + std::string(300, 'x')},
  };
  for (const Case& c : cases) {
    auto backend = std::make_shared<PdfFilePrinterBackend>(c.folder, std::vector<std::string>{"Standard"});
    SetPrinterBackend(backend);
    EXPECT_FALSE(StartPrinterJobByName("Standard", c.name)) << c.what;
    // The local backend is asked, since Backend() still returns the fixture's one, which no longer
    // takes the jobs.
    EXPECT_TRUE(backend->Jobs().empty()) << c.what;
    // The backend goes on taking jobs it can write.
    if (c.folder == JobsFolder()) {
      std::unique_ptr<PrintJob> job = StartPrinterJobByName("Standard", "Kurz");
      ASSERT_TRUE(job) << c.what;
      EXPECT_TRUE(job->End().Ok());
      EXPECT_EQ(backend->Jobs().size(), 1u);
    }
  }
}
