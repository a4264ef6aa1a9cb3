// The status line after an output, as the user reads it in the running window: a PDF names the
// file it wrote, and a print that failed leaves no word of an earlier success behind.
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "mainwindow/RunningWindow.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

class OutputStatus : public test::RunningWindow {
 protected:
  std::string Status() { return Dlg().StatusLine()->text().toStdString(); }
};

TEST_F(OutputStatus, APdfNamesItsFileAndAFailedPrintLeavesNoEarlierSuccess) {
  Start();
  std::vector<Step> steps = {
      Do([this] {
        // No opener: the PDF is only written.
        Config().DATEIOEFFNER.clear();
        SaveDocument(0, "Anna Berger");
        Prompter().ClearTranscript();
        Dlg().OnCommand(cmd::PrintPdfAndShow);  // "PDF"
        EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
        const std::string folder = Paths().dataFolder + "autopdf/Rechnung";
        EXPECT_NE(Status().find("(PDF-Datei: " + folder), std::string::npos) << Status();
      }),
      Do([this] {
        SaveDocument(0, "Bernd Huber");
        Dlg().OnCommand(cmd::PrintInvoiceWithoutSlip);  // without slip, on printer 1
        EXPECT_NE(Status().find("wurde gedruckt"), std::string::npos) << Status();
        // The printer is gone: the second print fails with its message.
        SetPrinterBackend(std::make_shared<PdfFilePrinterBackend>(Dir().File("printed/"),
                                                                  std::vector<std::string>{}));
        Prompter().ClearTranscript();
        Dlg().OnCommand(cmd::PrintInvoiceWithoutSlip);
        ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
        EXPECT_NE(Messages()[0].find("konnte nicht geöffnet werden"), std::string::npos)
            << Messages()[0];
        EXPECT_EQ(Status().find("wurde gedruckt"), std::string::npos) << Status();
      }),
  };
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
