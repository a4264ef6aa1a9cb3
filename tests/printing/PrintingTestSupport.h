#pragma once
// A data folder of its own and printers that write every job as a PDF file into its "jobs"
// folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/config/PrintLayout.h"
#include "printing/PdfFilePrinterBackend.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class PrintingTest : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Paths().DataFolder = Dir().Path();
    Paths().WorkstationId = "PC01.xx";
    ASSERT_TRUE(ChangeToDataFolder());
    Layout().InitDefaults();
    std::filesystem::create_directories(JobsFolder());
    backend_ = std::make_shared<PdfFilePrinterBackend>(
        JobsFolder(),
        std::vector<std::string>{"Standard", "Buero_Laser", "Formulare", "Etiketten", "Fax"});
    SetPrinterBackend(backend_);
  }
  void TearDown() override {
    SetPrinterBackend(nullptr);
    backend_.reset();
    KalvoTest::TearDown();
  }
  std::string JobsFolder() { return Dir().Path() + "jobs/"; }
  PdfFilePrinterBackend& Backend() { return *backend_; }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& r : Prompter().Transcript()) texts.push_back(r.text);
    return texts;
  }

 private:
  std::shared_ptr<PdfFilePrinterBackend> backend_;
};

}  // namespace kalvo::test
