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
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

// Gives each test an empty data folder and a printer backend that writes PDF files, so that the
// store, the log and the printed pages hold only what that test's run produced. The helpers write
// the input files and read the results back through the external tools sqlite3 and pdftotext,
// independently of the program's own reading code.
class RunWithoutWindow : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    data = Host::Current().homeFolder + "/kalvo/";
    // The run has to set up its data folder from nothing, and rows of an earlier test cannot be
    // counted.
    std::filesystem::remove_all(data);
    printed = Dir().File("printed/");
    std::filesystem::create_directories(printed);
    SetPrinterBackend(
        std::make_shared<PdfFilePrinterBackend>(printed, std::vector<std::string>{"PDF"}));
  }
  // Writes an input file with CRLF line ends in code page 1252, converted from the UTF-8 of this
  // source, and returns its full path.
  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const std::string path = Dir().File(name);
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
  // Gives sqlite3's plain output, one line per row. On a timeout it returns a sentence instead,
  // which shows up in the failing comparison.
  std::string Query(const std::string& sql) {
    QProcess q;
    q.start("sqlite3",
            {QString::fromStdString(data + "dokumente.db"), QString::fromStdString(sql)});
    if (!q.waitForFinished(10000)) return "sqlite3 did not answer";
    return q.readAllStandardOutput().toStdString();
  }
  std::string PdfText(const std::string& path) {
    QProcess q;
    // The "-" sends the text to standard output instead of a file beside the PDF.
    q.start("pdftotext", {QString::fromStdString(path), "-"});
    if (!q.waitForFinished(10000)) return {};
    return q.readAllStandardOutput().toStdString();
  }
  // Both paths end in a slash, so file names are appended directly.
  std::string data, printed;
};

TEST_F(RunWithoutWindow, StoresAndPrintsALetterAndATemplatesInvoiceWithoutAWidget) {
  const std::string letter =
      Write("brief.txt", {"BRIEF", "Firma Muster", "", "", "Gasse 1", "1010 Wien", "A",
                          "Ihre Anfrage", "Sehr geehrte Damen und Herren,", "danke."});
  // The last line is a tab-separated item: quantity 2 at 80.00 makes 160.00, with a tax rate of
  // 20.
  const std::string tpl = Write("VORLAGE3.QZR", {"0", "0", "0", "14", "1", "0", "", "1", "", "", "",
                                                 "2\t\tBeratung\t20\t80.00\t160.00\t\t"});
  ASSERT_NE(ParseCommandLine({"-I1", "-N", "-E", "-PPOST", "-D" + letter, "-G3;" + tpl}), 0);
  UnattendedRun run;
  // Declared after run, which it refers to, and therefore destroyed before it.
  UnattendedServices services(run);
  ASSERT_TRUE(run.Start(std::string(KALVO_BINARY_DIR) + "/bin/", 0));
  // The letter goes first and the template second; the checks on the stored rows rely on this
  // order, since they read them by ascending ID.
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
  // The first 15 characters cover type, name and the blank after it; the amount that follows is
  // left open.
  EXPECT_EQ(stored[0].substr(0, 15), "8 Firma Muster ");
  EXPECT_EQ(stored[1].substr(0, 2), "0 ");
  // 160.00 * 1.20 = 192.00; only the digits "192" are looked for, so the way decimals are stored
  // does not matter.
  EXPECT_NE(stored[1].find("192"), std::string::npos) << stored[1];  // 160.00 and 20 % VAT
  EXPECT_TRUE(FileExists(tpl + ".OK"));
  // The text of all PDFs is joined, so it does not matter how many files were printed or in what
  // order they are listed.
  std::string printedText;
  for (const auto& entry : std::filesystem::directory_iterator(printed))
    printedText += PdfText(entry.path().string());
  EXPECT_NE(printedText.find("Ihre Anfrage"), std::string::npos) << printedText;
  EXPECT_NE(printedText.find("Beratung"), std::string::npos) << printedText;
  const std::vector<std::string> logged = test::EventLogTexts(data);
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Programm wurde beendet"), logged.end());
}

// An e-mail document is read back from the store, its placeholders filled, and sent by the
// program's own mail client; the row then counts as e-mailed.
TEST_F(RunWithoutWindow, MailsATemplatesEmailDocumentAndRecordsItAsEmailed) {
  std::filesystem::create_directories(Dir().File("received"));
  test::SmtpCaptureServer server(Dir().File("received"));
  ASSERT_TRUE(server.Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  // The second line becomes the subject and the following ones the body; both carry "!!"
  // placeholders that must be filled before sending.
  const std::string tpl = Write(
      "VORLAGE3.QZE", {"", "Ihre Bestellung !!DOKUNR", "!!PERSANREDE,", "die Ware ist unterwegs."});
  ASSERT_NE(ParseCommandLine({"-I1", "-N", "-E", "-G3;" + tpl}), 0);
  UnattendedRun run;
  UnattendedServices services(run);
  ASSERT_TRUE(run.Start(std::string(KALVO_BINARY_DIR) + "/bin/", 0));
  // Set between Start and the document's run, so values loaded during Start cannot replace them
  // and the mail goes to the capture server on its own port.
  Config().SMTPSERVER = "127.0.0.1";
  Config().ABSENDEREMAIL = "buero@example.at";
  Config().MAPIINTERFACE = 0;
  Paths().smtpPort = server.Port();
  run.RunTemplateDocument();
  services.RunWaiting();
  run.EndAsked();
  EXPECT_EQ(run.Finish(), 0);

  for (const PromptRequest& prompt : Prompter().Transcript()) ADD_FAILURE() << prompt.text;
  // The condition on AUSGABE finds the row only once the sending has been recorded, so one line
  // proves both storing and mailing.
  const std::vector<std::string> numbers =
      SplitLines(Query("SELECT DOCNR FROM protadr WHERE DOCTYPE=5 AND AUSGABE=4"));
  ASSERT_EQ(numbers.size(), 1u) << "stored, and recorded as e-mailed";
  ASSERT_EQ(server.Mails().size(), 1u);
  std::filesystem::create_directories(Dir().File("parts/"));
  const test::ParsedMail mail = test::ParseReceivedMail(server.Mails()[0], Dir().File("parts/"));
  ASSERT_TRUE(mail.ok);
  EXPECT_EQ(mail.Header("Subject"), "Ihre Bestellung " + numbers[0]);
  // The template names no recipient, so the expected address is taken from the stored row; Trim
  // removes sqlite3's line end.
  const std::string address = Trim(Query("SELECT EMAIL FROM protadr WHERE DOCTYPE=5"));
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{address});
  const std::string body = test::FirstPartText(mail);
  // No placeholder may be left, neither its name nor its "!!" mark.
  EXPECT_EQ(body.find("!!"), std::string::npos) << body;
  EXPECT_NE(body.find("die Ware ist unterwegs."), std::string::npos) << body;
  EXPECT_TRUE(FileExists(tpl + ".OK"));
  const std::vector<std::string> logged = test::EventLogTexts(data);
  // The log's text column keeps the start of the status line.
  const std::string sent = "E-Mail wurde an: '" + address + "' mit dem Betreff";
  // Compared as a prefix that stops before the subject, because the logged text may be cut after
  // that.
  EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                         [&](const std::string& text) { return text.rfind(sent, 0) == 0; }),
            logged.end())
      << sent;
}

}  // namespace
}  // namespace kalvo
