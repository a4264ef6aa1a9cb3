// The unattended run without a window, in this test program's own process. It has a
// QGuiApplication and no QApplication: any widget made on the run's way would end the program,
// so a run that completes here has built none.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/automation/UnattendedRun.h"
#include "app/automation/UnattendedServices.h"
#include "core/FileHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

class RunWithoutWindow : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    data = Host::Current().homeFolder + "/kalvo/";
    std::filesystem::remove_all(data);
    printed = Dir().File("printed/");
    std::filesystem::create_directories(printed);
    SetPrinterBackend(
        std::make_shared<PdfFilePrinterBackend>(printed, std::vector<std::string>{"PDF"}));
  }
  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const std::string path = Dir().File(name);
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
  std::string Query(const std::string& sql) {
    QProcess q;
    q.start("sqlite3",
            {QString::fromStdString(data + "dokumente.db"), QString::fromStdString(sql)});
    if (!q.waitForFinished(10000)) return "sqlite3 did not answer";
    return q.readAllStandardOutput().toStdString();
  }
  std::string PdfText(const std::string& path) {
    QProcess q;
    q.start("pdftotext", {QString::fromStdString(path), "-"});
    if (!q.waitForFinished(10000)) return {};
    return q.readAllStandardOutput().toStdString();
  }
  std::string data, printed;
};

TEST_F(RunWithoutWindow, StoresAndPrintsALetterAndATemplatesInvoiceWithoutAWidget) {
  const std::string letter =
      Write("brief.txt", {"BRIEF", "Firma Muster", "", "", "Gasse 1", "1010 Wien", "A",
                          "Ihre Anfrage", "Sehr geehrte Damen und Herren,", "danke."});
  const std::string tpl = Write("VORLAGE3.QZR", {"0", "0", "0", "14", "1", "0", "", "1", "", "", "",
                                                 "2\t\tBeratung\t20\t80.00\t160.00\t\t"});
  ASSERT_NE(ParseCommandLine({"-I1", "-N", "-E", "-PPOST", "-D" + letter, "-G3;" + tpl}), 0);
  UnattendedRun run;
  UnattendedServices services(run);
  ASSERT_TRUE(run.Start(std::string(KALVO_BINARY_DIR) + "/bin/", 0));
  run.RunCommandFile();
  services.RunWaiting();
  run.RunTemplateDocument();
  services.RunWaiting();
  run.EndAsked();
  EXPECT_EQ(run.Finish(), 0);

  // Nothing went wrong that a person would have been told.
  for (const PromptRequest& prompt : Prompter().Transcript()) ADD_FAILURE() << prompt.text;
  const std::vector<std::string> stored = SplitLines(
      Query("SELECT DOCTYPE || ' ' || NAME3 || ' ' || EBETRAG FROM protadr ORDER BY ID"));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].substr(0, 15), "8 Firma Muster ");
  EXPECT_EQ(stored[1].substr(0, 2), "0 ");
  EXPECT_NE(stored[1].find("192"), std::string::npos) << stored[1];  // 160.00 and 20 % VAT
  EXPECT_TRUE(FileExists(tpl + ".OK"));
  std::string printedText;
  for (const auto& entry : std::filesystem::directory_iterator(printed))
    printedText += PdfText(entry.path().string());
  EXPECT_NE(printedText.find("Ihre Anfrage"), std::string::npos) << printedText;
  EXPECT_NE(printedText.find("Beratung"), std::string::npos) << printedText;
  const std::vector<std::string> logged = test::EventLogTexts(data);
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Programm wurde beendet"), logged.end());
}

}  // namespace
}  // namespace kalvo
