// PDF + e-mail, the e-mail copy and the letter service against real SMTP servers on 127.0.0.1:
// the output state is recorded, and the mail reported as sent, only when the mail went out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/editor/StoredDocumentOutput.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "documents/store/DocumentStoreDb.h"
#include "messaging/ScriptedSmtpResponder.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "output/LetterService.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/OutputTestSupport.h"
#include "output/PdfMail.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

using test::Engine;
using test::OutputTest;
using test::ParsedMail;
using test::ScriptedSmtpResponder;
using test::SmtpCaptureServer;
using test::StoredDocument;

// Each test stores rows, selects one, passes a request to the mail routine and then compares what
// a local server received with AUSGABE in the store and the collected status texts. SetUp only
// writes settings. A test that sends over SMTP must first start a server and put its port in
// Paths().smtpPort.
class PdfMailTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // A skip raised in the base SetUp leaves only that function, so without this check the rest
    // would run for a skipped test.
    if (IsSkipped()) return;
    ConfigValues& c = Config();
    // With 0 the mail goes over SMTP to the local server. The hand-off test sets 2 and gets the
    // mail through mailViaClient instead.
    c.MAPIINTERFACE = 0;
    c.SMTPSERVER = "127.0.0.1";
    c.ABSENDEREMAIL = "buero@kalvento.test";
    c.BCCEMAIL = "";
    c.EMAILTEXTRECH = "mailrech.txt";
    c.EMAILTEXTDOC = "maildoc.txt";
    c.KOPIEEMAIL = "archiv@kalvento.test";
    c.POSVARRAEMAIL = "auftrag@posvarra.test";
    // The letter service requires the partner prefix before the slash. The part behind it, muster,
    // comes back in the mail's subject as USER:muster.
    c.POSVARRAUSER = "9964/muster";
    // !!NAME1 is a placeholder: the mail sent for an invoice must carry the customer's name in its
    // place.
    ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("mailrech.txt"),
                                       {"Sehr geehrte Frau !!NAME1,", "anbei Ihre Rechnung."}));
    ASSERT_TRUE(WriteCp1252LinesAtomic(Dir().File("maildoc.txt"), {"Anbei Ihr Dokument."}));
  }
  void TearDown() override {
    // The server goes first because it was given a folder below Dir(), which belongs to the base
    // fixture.
    server_.reset();
    OutputTest::TearDown();
  }
  void StartCapture() {
    std::filesystem::create_directories(Dir().File("received"));
    server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
    Paths().smtpPort = server_->Port();
  }
  // Polls every 20 ms, since a mail can show up in the server's list after the send has returned.
  // It gives up after 20 seconds with false and is also satisfied by more than count mails. Call
  // it before Mail(), whose at() throws for an index not yet received.
  bool WaitForMails(size_t count) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server_->Mails().size() < count && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return server_->Mails().size() >= count;
  }
  ParsedMail Mail(size_t index) {
    // Each index gets a folder of its own, so the parts of a second mail don't overwrite those of
    // the first.
    const std::string out = Dir().File("parts" + std::to_string(index) + "/");
    std::filesystem::create_directories(out);
    return test::ParseReceivedMail(server_->Mails().at(index), out);
  }
  // Returns the first part with a file name, or nullptr if there is none. The pointer leads into
  // mail.parts, so the ParsedMail must be kept in a variable for as long as the result is used.
  static const test::ParsedPart* Attachment(const ParsedMail& mail) {
    for (const auto& part : mail.parts)
      if (!part.fileName.empty()) return &part;
    return nullptr;
  }
  // What the commands hand over: the overview's selection.
  OutputRequest Selected() const { return SelectedDocumentRequest(SelectedId(), 0, kModePdf); }
  // The copy command's request.
  OutputRequest SelectedCopy() const {
    OutputRequest request = Selected();
    request.copy = true;
    return request;
  }
  // Searches every status collected since the test began, so a match can stem from an earlier send
  // in the same test.
  bool StatusHas(const std::string& part) const {
    for (const std::string& s : statuses_)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
  // Null until StartCapture; WaitForMails and Mail dereference it without a check.
  std::unique_ptr<SmtpCaptureServer> server_;
};

TEST_P(PdfMailTest, SentPdfIsAttachedAndRecordedAsEmailed) {
  StartCapture();
  Store({.id = 1, .type = 0, .number = 202600031, .dispatch = 3});
  Select(1);
  EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::Sent);
  ASSERT_TRUE(WaitForMails(1));
  ParsedMail mail = Mail(0);
  ASSERT_TRUE(mail.ok);
  EXPECT_EQ(mail.Header("Subject"), "Rechnung Nr.: 202600031 lt. Auftrag");
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"kunde@example.at"});
  const test::ParsedPart* pdf = Attachment(mail);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->fileName, "Rechnung202600031.pdf");
  // rfind with position 0 can match only at the very start, so this tests that the decoded
  // attachment begins as a PDF does.
  EXPECT_EQ(pdf->bytes.rfind("%PDF", 0), 0u);
  bool bodyFound = false;
  for (const auto& part : mail.parts)
    if (part.text.find("Sehr geehrte Frau Erika Musterfrau,") != std::string::npos) bodyFound = true;
  EXPECT_TRUE(bodyFound);
  // The row was stored with AUSGABE 0. A mail that went out sets 4, while the letter service sets
  // 7.
  EXPECT_EQ(OutputState(1), "4");
  EXPECT_TRUE(StatusHas("PDF-Dokument '" + PdfFolder() +
                        "Rechnung202600031.pdf' wurde an 'kunde@example.at' versendet!"));
}

// The mail goes out for the document the request names, whatever the overview has selected.
TEST_P(PdfMailTest, MailsTheRequestedDocumentNotTheSelectedOne) {
  StartCapture();
  const struct {
    int id;
    int number;
    bool copy;
    const char* recipient;
    const char* state;  // a copy records nothing
  } cases[] = {
      {2, 202600042, false, "kunde@example.at", "4"},
      {3, 202600043, true, "archiv@kalvento.test", "0"},
  };
  // Row 1 stays selected but is never requested. A mix-up would therefore show as 202600041 in the
  // subject, file name or PDF text, or as a changed AUSGABE of row 1.
  Store({.id = 1, .type = 0, .number = 202600041, .dispatch = 3});
  for (const auto& c : cases) Store({.id = c.id, .type = 0, .number = c.number, .dispatch = 3});
  size_t mails = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipient);
    Select(1);
    EXPECT_EQ(MailStoredDocument({.documentId = c.id, .copy = c.copy}, current_, printers_, prompts_),
              MailOutcome::Sent);
    // The counter serves both calls: the first pass waits for one mail and reads index 0, the
    // second waits for two and reads index 1.
    ASSERT_TRUE(WaitForMails(++mails));
    ParsedMail mail = Mail(mails - 1);
    ASSERT_TRUE(mail.ok);
    EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{c.recipient});
    const std::string number = std::to_string(c.number);
    EXPECT_EQ(mail.Header("Subject"), "Rechnung Nr.: " + number + " lt. Auftrag");
    const test::ParsedPart* pdf = Attachment(mail);
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->fileName, "Rechnung" + number + ".pdf");
    const std::string saved = Dir().File("anhang" + number + ".pdf");
    ASSERT_TRUE(WriteFileAtomic(saved, pdf->bytes));
    // The file name alone could be right around the wrong document, so the number is also looked
    // up in the text of the PDF.
    EXPECT_NE(PdfTextOf(saved).find(number), std::string::npos);
    EXPECT_EQ(OutputState(c.id), c.state);
    EXPECT_EQ(OutputState(1), "0");
    EXPECT_EQ(SelectedId(), 1);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(PdfMailTest, WhatIsMissingForTheMailIsNamed) {
  // The server runs although nothing may arrive: only then does its empty list at the end show
  // that no send was tried.
  StartCapture();
  const std::string pdf = PdfFolder() + "Rechnung202600040.pdf";
  const struct {
    const char* name;
    std::function<void()> change;
    std::string message;
  } cases[] = {
      {"no covering text set", [] { Config().EMAILTEXTRECH.clear(); },
       "Es ist keine E-Mail-Textdatei eingestellt (EMAILTEXTRECH): PDF-Dokument '" + pdf +
           "' wurde nicht versendet!"},
      {"the covering text file missing", [] { Config().EMAILTEXTRECH = "fehlt.txt"; },
       "Die E-Mail-Textdatei '" + Paths().dataFolder + "fehlt.txt' fehlt oder ist leer: " +
           "PDF-Dokument '" + pdf + "' wurde nicht versendet!"},
      {"no server for the own client", [] { Config().SMTPSERVER.clear(); },
       "Es ist kein SMTP-Server eingestellt (SMTPSERVER): PDF-Dokument '" + pdf +
           "' wurde nicht versendet!"},
  };
  Store({.id = 1, .type = 0, .number = 202600040, .dispatch = 3});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole configuration is copied and put back at the end of the pass, so each case lacks
    // just one setting. The checks in between are EXPECTs, which let a failing case still reach
    // the restore.
    const ConfigValues saved = Config();
    c.change();
    // Messages are compared as a complete list, so those of the previous case have to go first.
    Prompter().ClearTranscript();
    Select(1);
    EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::NotSent);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(OutputState(1), "0");
    Config() = saved;
  }
  EXPECT_TRUE(server_->Mails().empty());
}

TEST_P(PdfMailTest, RefusedSendKeepsTheStateAndSaysSo) {
  using Script = std::map<std::string, std::vector<std::string>>;
  // The responder answers the MAIL command with 550, a permanent refusal, so the dialogue fails
  // before a recipient or any content is accepted.
  ScriptedSmtpResponder refusing(Script{{"MAIL", {"550 5.7.1 Absender abgelehnt"}}});
  Paths().smtpPort = refusing.Port();
  Store({.id = 1, .type = 0, .number = 202600032, .dispatch = 3});
  Select(1);
  EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::NotSent);
  refusing.WaitForEnd();
  EXPECT_EQ(OutputState(1), "0");
  // "wurde an" is not contained in "wurde nicht an", so the search for the success text can't be
  // satisfied by the failure text.
  EXPECT_FALSE(StatusHas("wurde an 'kunde@example.at' versendet!"));
  EXPECT_TRUE(StatusHas("wurde nicht an 'kunde@example.at' versendet!"));
  // The PDF stays for another try.
  EXPECT_TRUE(std::filesystem::exists(PdfFolder() + "Rechnung202600032.pdf"));
}

TEST_P(PdfMailTest, HandOffToTheMailProgramHasItsOwnWording) {
  Config().MAPIINTERFACE = 2;
  std::vector<MailtoMail> handed;
  // The hook only records the mail. No SMTP server is started here, so the hand-off has to manage
  // without one.
  services_.mailViaClient = [&](const MailtoMail& mail) { handed.push_back(mail); };
  // Type 6 gives the file name Angebot82600033.pdf, where the type 0 rows of the other tests give
  // Rechnung and the number.
  Store({.id = 1, .type = 6, .number = 82600033, .dispatch = 3});
  Select(1);
  EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::HandedToMailProgram);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].attachmentPath, PdfFolder() + "Angebot82600033.pdf");
  EXPECT_TRUE(StatusHas("wurde für 'kunde@example.at' an das E-Mail-Programm übergeben!"));
  // Whether the mail program really sends is not known at this point, so the status may not claim
  // it. AUSGABE nevertheless becomes 4, as after a real send.
  EXPECT_FALSE(StatusHas("versendet!"));
  EXPECT_EQ(OutputState(1), "4");
}

TEST_P(PdfMailTest, AskedRecipientAndTextDocuments) {
  StartCapture();
  // This setting brings a yes/no question before the send. Row 1 fails on its address "x@", which
  // has no domain, and row 2 has a valid address but is declined.
  Config().EMAILDIALOG = 1;
  Store({.id = 1, .type = 0, .number = 202600034, .email = "x@"});
  Store({.id = 2, .type = 0, .number = 202600035});
  Select(1);
  EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::NotSent);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().rfind("Eine ungültige oder keine E-Mail Adresse 'x@' wurde eingegeben!", 0),
            0u);
  Select(2);
  // The answer has to be queued before the call, because the question is asked and answered inside
  // it.
  Prompter().QueueResult(DialogResult::No);
  EXPECT_EQ(MailStoredDocument(Selected(), current_, printers_, prompts_), MailOutcome::NotSent);
  // The question is still the last message, so declining it adds no error message.
  EXPECT_EQ(Messages().back(), "Soll dieses Dokument an 'kunde@example.at' via E-Mail versendet werden?");
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_EQ(OutputState(2), "0");
  EXPECT_TRUE(server_->Mails().empty());
}

TEST_P(PdfMailTest, CopyGoesProtectedToTheCopyAddressWithoutOutputState) {
  StartCapture();
  // A set password encrypts the copy's PDF. The copy goes to KOPIEEMAIL alone, not to the
  // customer's address.
  Config().KOPIEPASSWORT = "geheim";
  Store({.id = 1, .type = 0, .number = 202600036});
  Select(1);
  EXPECT_EQ(MailStoredDocument(SelectedCopy(), current_, printers_, prompts_), MailOutcome::Sent);
  ASSERT_TRUE(WaitForMails(1));
  ParsedMail mail = Mail(0);
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"archiv@kalvento.test"});
  const test::ParsedPart* pdf = Attachment(mail);
  ASSERT_NE(pdf, nullptr);
  // Encrypted: pdfinfo refuses it without the password.
  const std::string saved = Dir().File("kopie.pdf");
  ASSERT_TRUE(WriteFileAtomic(saved, pdf->bytes));
  EXPECT_EQ(PdfPages(saved), -1);
  EXPECT_EQ(OutputState(1), "0");
}

TEST_P(PdfMailTest, LetterServiceSendsOnlyWithPartnerNameAndReportsWhatHappened) {
  StartCapture();
  // The customer's address is left empty on purpose: the letter service mails to POSVARRAEMAIL and
  // doesn't need it.
  Store({.id = 1, .type = 0, .number = 202600037, .dispatch = 6, .email = ""});

  // Without the partner prefix nothing is loaded or sent.
  Config().POSVARRAUSER = "muster";
  int loads = 0;
  // Declared before the lambda, which captures it by reference. SetDocumentLoader installs the
  // counting loader and returns the previous one, which lands here and does the real loading.
  DocumentLoader load;
  load = SetDocumentLoader([&](DocumentRecord& current, int id, int number, int* found) {
    ++loads;
    return load(current, id, number, found);
  });
  Select(1);
  SendStoredToLetterService(Selected(), current_, printers_, prompts_);
  // The user name is checked before the document is loaded, so a missing prefix costs no access to
  // the store.
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Messages().back().rfind("Sie haben keinen Posvarra Benutzernamen eingegeben!", 0), 0u);

  Config().POSVARRAUSER = "9964/muster";
  // The service's mail has its own text: no body file is needed.
  Config().EMAILTEXTRECH = "fehlt.txt";
  SendStoredToLetterService(Selected(), current_, printers_, prompts_);
  ASSERT_TRUE(WaitForMails(1));
  ParsedMail mail = Mail(0);
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"auftrag@posvarra.test"});
  EXPECT_EQ(mail.Header("Subject"),
            "202600037//USER:muster//TYPE:PDF//FREIGABE:1//KALVENTO:100101//LAND:43//Farbe:1//"
            "Einschreiben:0");
  const test::ParsedPart* pdf = Attachment(mail);
  ASSERT_NE(pdf, nullptr);
  const std::string saved = Dir().File("posvarra.pdf");
  ASSERT_TRUE(WriteFileAtomic(saved, pdf->bytes));
  // The letter service's PDF carries data lines in its page text, and !!DTYPE is the one searched
  // for here and in the checks that later PDFs have none.
  EXPECT_NE(PdfTextOf(saved).find("!!DTYPE=0"), std::string::npos);
  EXPECT_TRUE(StatusHas("Dokument Nr.: '202600037' wurde via E-Mail an Posvarra abgeschickt"));
  EXPECT_EQ(OutputState(1), "7");

  // Printed again by another command, page 1 carries no data lines.
  static_cast<void>(Output(kModePdf));
  EXPECT_EQ(PdfTextOf(PdfFolder() + "Rechnung202600037.pdf").find("!!DTYPE"), std::string::npos);
}

TEST_P(PdfMailTest, LetterServiceRefusedOrDeclinedIsNotReportedAsSent) {
  using Script = std::map<std::string, std::vector<std::string>>;
  // 451 is a temporary refusal, unlike the 550 above, but it counts the same: not sent, and
  // AUSGABE stays as it was.
  ScriptedSmtpResponder refusing(Script{{"MAIL", {"451 4.3.0 spaeter"}}});
  Paths().smtpPort = refusing.Port();
  Store({.id = 1, .type = 0, .number = 202600038, .dispatch = 2});
  // AUSGABE 3 makes the routine ask before it sends again.
  Store({.id = 2, .type = 0, .number = 202600039, .dispatch = 2, .output = 3});
  Select(1);
  SendStoredToLetterService(Selected(), current_, printers_, prompts_);
  refusing.WaitForEnd();
  EXPECT_EQ(OutputState(1), "0");
  EXPECT_FALSE(StatusHas("wurde via E-Mail an Posvarra abgeschickt"));
  EXPECT_TRUE(StatusHas("Dokument Nr.: '202600038' wurde nicht an Posvarra abgeschickt"));

  // Already handed to the service: only after "Ja".
  Select(2);
  Prompter().QueueResult(DialogResult::No);
  SendStoredToLetterService(Selected(), current_, printers_, prompts_);
  EXPECT_EQ(Messages().back(),
            "Wollen Sie dieses Dokument wirklich nocheinmal über Posvarra verschicken?");
  // Declining ends the run before a PDF is written. This also proves that the file found further
  // down comes from the later output.
  EXPECT_FALSE(std::filesystem::exists(PdfFolder() + "Rechnung202600039.pdf"));
  // Nothing of the letter service stays with the next output, the PDF asked for by name.
  static_cast<void>(OutputStoredDocument(
      {.documentId = 2, .mode = kModePdf, .letterServiceAsked = true}, current_, printers_, prompts_));
  // Checked first because a file that doesn't exist would have no !!DTYPE in it either.
  ASSERT_TRUE(std::filesystem::exists(PdfFolder() + "Rechnung202600039.pdf"));
  EXPECT_EQ(PdfTextOf(PdfFolder() + "Rechnung202600039.pdf").find("!!DTYPE"), std::string::npos);
}

// TEST_P bodies run only through an instantiation. Another Engine in Values would run every test
// of this suite against it as well.
INSTANTIATE_TEST_SUITE_P(Sqlite, PdfMailTest, ::testing::Values(Engine::Sqlite), test::EngineName);

}  // namespace
}  // namespace kalvo
