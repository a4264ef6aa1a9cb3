#pragma once
// A data folder of its own and printers that write every job as a PDF file into its "jobs"
// folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Outcome.h"
#include "core/config/PrintLayout.h"
#include "printing/PdfFilePrinterBackend.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class PrintingTest : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Paths().dataFolder = Dir().Path();
    Paths().workstationId = "PC01.xx";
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

// What keeps a list printed through PrintTextList off the paper, as the list hands it up.
struct ListKeptOff {
  const char* what;
  std::string printer;
  int frameHeight;  // 1/10 mm; below three lines' height the frame holds none
  FailureKind kind;
  std::string message;
};
inline std::vector<ListKeptOff> ListsKeptOffThePaper() {
  return {
      {"printer not there", "Gibt_es_nicht", Layout().a4Frame.height, FailureKind::Device,
       "Der vorkonfigurierte Drucker 'Gibt_es_nicht' konnte nicht geöffnet werden!\nBitte "
       "selektieren Sie unter Datei->Druckereinstellungen Ihren 1.Drucker"},
      {"frame holding no line", "Buero_Laser", 50, FailureKind::Refused,
       "Ungültige Seitenmaße bei Drucker 1! Abbruch!"},
  };
}

}  // namespace kalvo::test
