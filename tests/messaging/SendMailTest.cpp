// SendMail on its three ways: the own client against a real SMTP server on 127.0.0.1, the system
// mail interface through a recording xdg-email, and the hand-off fields for the mail program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "messaging/MailtoAddress.h"
#include "messaging/ProgramMails.h"
#include "messaging/RecordingProgram.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

using namespace kalvo;
using kalvo::test::RecordingProgram;
using kalvo::test::SmtpCaptureServer;

namespace {

// The trailing slash makes the result comparable with Paths().dataFolder. An empty string means
// that the folder could not be read.
std::string CurrentFolder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? EnsureTrailingSlash(buf) : std::string();
}

// Each test gets an SMTP server with an empty folder. Paths().smtpPort leads SendMail to it, and
// MAPIINTERFACE 0 selects the program's own client. Tests that need another server only change the
// port.
class SendMailOwnClient : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    std::filesystem::create_directories(Dir().File("received"));
    server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
    Paths().smtpPort = server_->Port();
    Config().MAPIINTERFACE = 0;
  }
  void TearDown() override {
    server_.reset();
    KalvoTest::TearDown();
  }
  std::unique_ptr<SmtpCaptureServer> server_;
};

TEST_F(SendMailOwnClient, EmptySubjectGoesOutAsOneBlank) {
  const MailSendResult sent =
      SendMail("127.0.0.1", "buero@kalvento.test", "kunde@example.test", "", "", "Text");
  EXPECT_EQ(sent.sent, 1);
  EXPECT_TRUE(sent.failure.Ok());
  ASSERT_EQ(server_->Mails().size(), 1u);
  std::string raw = kalvo::test::ReadBytes(server_->Mails()[0]);
  // Two blanks follow the colon: the one that separates name and value, and the one that stands
  // for the empty subject.
  EXPECT_NE(raw.find("\r\nSubject:  \r\n"), std::string::npos) << raw;
  EXPECT_TRUE(Prompter().Transcript().empty());
}

// Each case leaves out one of the three things a mail needs. The result is 0 sent with a failure
// that is Ok(), so a caller cannot tell from the failure alone that nothing went out; it has to
// look at sent as well.
TEST_F(SendMailOwnClient, MissingRecipientBodyOrServerSendNothingSilently) {
  struct Case {
    const char *server, *recipient, *body;
  } cases[] = {{"127.0.0.1", "", "Text"}, {"127.0.0.1", "a@example.test", ""},
               {"", "a@example.test", "Text"}};
  for (const Case& c : cases) {
    const MailSendResult r = SendMail(c.server, "buero@kalvento.test", c.recipient, "", "Betreff", c.body);
    EXPECT_EQ(r.sent, 0);
    EXPECT_TRUE(r.failure.Ok()) << "nothing to tell";
  }
  EXPECT_TRUE(server_->Mails().empty());
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(SendMailOwnClient, TheLogTableGoesOutToTheHelperWithTheProfilesAddresses) {
  Paths().dataFolder = Dir().Path();
  // SendLogByMail is given the bare file name, so the file has to lie in the data folder set
  // above. Server, sender and blind copy come from the configuration, not from the call.
  kalvo::test::WriteBytes(Dir().File("werkstatt1.xxd"), "Protokoll");
  Config().SMTPSERVER = "127.0.0.1";
  Config().ABSENDEREMAIL = "buero@kalvento.test";
  Config().BCCEMAIL = "kopie@kalvento.test";
  EXPECT_TRUE(SendLogByMail("hilfe@example.test", "werkstatt1.xxd").Ok());
  ASSERT_EQ(server_->Mails().size(), 1u);
  const kalvo::test::ParsedMail got =
      kalvo::test::ParseReceivedMail(server_->Mails()[0], Dir().File("parsed"));
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.Header("From"), "buero@kalvento.test");
  EXPECT_EQ(got.Header("Subject"), "Protokolldatei");
  EXPECT_EQ(got.envelopeTo,
            (std::vector<std::string>{"hilfe@example.test", "kopie@kalvento.test"}));
  // The first part is the mail's text and the second the attached file.
  ASSERT_EQ(got.parts.size(), 2u);
  EXPECT_EQ(got.parts[1].fileName, "werkstatt1.xxd");
  EXPECT_EQ(got.parts[1].bytes, "Protokoll");
}

// The inner server is ended before SendMail runs, so its port is known but refuses connections.
// The failure travels back in the result, and the prompter stays unused because showing it is left
// to the calling command.
TEST_F(SendMailOwnClient, UnreachableServerIsToldAndGivesZero) {
  {
    SmtpCaptureServer closed(Dir().File("received"));
    Paths().smtpPort = closed.Port();
  }
  const MailSendResult r =
      SendMail("127.0.0.1", "buero@kalvento.test", "a@example.test", "", "Betreff", "x");
  EXPECT_EQ(r.sent, 0);
  EXPECT_EQ(r.failure.Kind(), FailureKind::Device);
  EXPECT_EQ(r.failure.Message(), "Unable to connect to server");
  EXPECT_TRUE(Prompter().Transcript().empty()) << "the command shows it";
  // With the program's own client, 0 sent mails means that the mail was not handed on. Under
  // MAPIINTERFACE 1 the same 0 counts as handed on, as the tests of SendMailMapi show.
  EXPECT_FALSE(MailHandedOn(0));
  // The log's mail hands the same failure up to its command.
  Paths().dataFolder = Dir().Path();
  kalvo::test::WriteBytes(Dir().File("werkstatt1.xxd"), "Protokoll");
  Config().SMTPSERVER = "127.0.0.1";
  EXPECT_EQ(SendLogByMail("hilfe@example.test", "werkstatt1.xxd").Message(),
            "Unable to connect to server");
}

// A provider's server that wants TLS first says so; the user reads its words, not a bare code.
TEST_F(SendMailOwnClient, AServerThatRefusesIsQuotedInAGermanMessage) {
  std::filesystem::create_directories(Dir().File("strict"));
  // This server answers with 530 until the client starts TLS. SendMail has to quote the server's
  // sentence in its message and append the code, and the mail must not be stored.
  SmtpCaptureServer strict(Dir().File("strict"), {}, true);
  ASSERT_TRUE(strict.Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  Paths().smtpPort = strict.Port();
  const MailSendResult r =
      SendMail("127.0.0.1", "buero@kalvento.test", "a@example.test", "", "Betreff", "x");
  EXPECT_EQ(r.sent, 0);
  EXPECT_EQ(r.failure.Message(),
            "Der Mailserver hat abgelehnt. Seine Antwort: \"530 Must issue a STARTTLS command "
            "first\" (530:SMTP server error)");
  EXPECT_TRUE(Prompter().Transcript().empty());
  EXPECT_TRUE(strict.Mails().empty());
  EXPECT_FALSE(MailHandedOn(0));
}

// Puts a recording script in the place of xdg-email, so the tests can read the words SendMail
// starts it with. PATH belongs to the whole process and is therefore put back in TearDown, or
// later tests would find the script's folder first.
class SendMailMapi : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    const char* path = std::getenv("PATH");
    // getenv gives null for an unset variable, which a std::string must not be built from.
    oldPath_ = path ? path : "";
    ::setenv("PATH", (Dir().File("bin") + ":/usr/bin:/bin").c_str(), 1);
    // The script's folder comes first in PATH, so it is found before an installed xdg-email.
    // /usr/bin and /bin stay in the list because the script itself calls mv.
    xdgEmail_ = std::make_unique<RecordingProgram>(Dir().File("bin/xdg-email"));
    Paths().dataFolder = Dir().File("daten/");
    std::filesystem::create_directories(Paths().dataFolder);
    Config().MAPIINTERFACE = 1;
    Config().ABSENDEREMAIL = "buero@kalvento.test";
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    KalvoTest::TearDown();
  }
  std::string oldPath_;
  std::unique_ptr<RecordingProgram> xdgEmail_;
};

TEST_F(SendMailMapi, HandsOverTheFileByItsNameOnDiskAndRestoresTheDataFolder) {
  std::string pdf = Dir().File("Rechnung2026001.PDF");
  kalvo::test::WriteBytes(pdf, "%PDF-1.4\n%%EOF\n");
  // Starting in another folder makes the last check meaningful: SendMail has to leave the process
  // in the data folder, not merely where it was.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  // The path is given in lower case while the file on disk is "Rechnung2026001.PDF"; the program
  // must be handed the spelling on disk. As a path is given, the list with "nicht.pdf" is not
  // used, and neither are server and sender.
  const MailSendResult r =
      SendMail("ignored", "ignored", "Jörg Müller <joerg@example.test>", "archiv@kalvento.test",
               "Rechnung", "Text", Dir().File("rechnung2026001.pdf"), {Dir().File("nicht.pdf")});
  // A mail passed to another program is not counted as sent, so success shows as 0 with a failure
  // that is Ok(). MailHandedOn(0) is what turns this into a yes.
  EXPECT_EQ(r.sent, 0);
  EXPECT_TRUE(r.failure.Ok());
  EXPECT_EQ(xdgEmail_->Words(),
            (std::vector<std::string>{"--utf8", "--to", "Jörg Müller <joerg@example.test>",
                                      "--bcc", "archiv@kalvento.test", "--subject", "Rechnung",
                                      "--body", "Text", "--attach", pdf}));
  EXPECT_EQ(CurrentFolder(), Paths().dataFolder);
  EXPECT_TRUE(MailHandedOn(0));
}

// The empty entry between the two files is skipped rather than passed on as an empty --attach. An
// empty blind copy likewise leaves out the --bcc word altogether.
TEST_F(SendMailMapi, WithoutAPathTheListIsAttached) {
  std::string a = Dir().File("a.pdf"), b = Dir().File("b.pdf");
  kalvo::test::WriteBytes(a, "a");
  kalvo::test::WriteBytes(b, "b");
  EXPECT_TRUE(SendMail("", "", "kunde@example.test", "", "Betreff", "Text", "", {a, "", b}).failure.Ok());
  EXPECT_EQ(xdgEmail_->Words(),
            (std::vector<std::string>{"--utf8", "--to", "kunde@example.test", "--subject",
                                      "Betreff", "--body", "Text", "--attach", a, "--attach", b}));
}

// PATH now names a folder that was never created, so no xdg-email can be found. Unlike a missing
// recipient, this gives a failure with a message, and the current folder is the data folder here
// too.
TEST_F(SendMailMapi, WithoutXdgEmailNothingIsSentAndTheUserIsTold) {
  ::setenv("PATH", Dir().File("leer").c_str(), 1);
  const MailSendResult r = SendMail("", "", "kunde@example.test", "", "Betreff", "Text");
  EXPECT_EQ(r.sent, 0);
  EXPECT_EQ(r.failure.Message(),
            "Die E-Mail an 'kunde@example.test' wurde nicht versendet: Es ist kein "
            "E-Mail-Programm eingerichtet (xdg-email fehlt).\n" + std::string(kMailProgramAdvice));
  EXPECT_TRUE(Prompter().Transcript().empty());
  EXPECT_FALSE(xdgEmail_->Started());
  EXPECT_EQ(CurrentFolder(), Paths().dataFolder);
}

// With MAPIINTERFACE 2 no program is started; the fields go to the main window through the
// mailViaClient service. Both services are recorded, to show that one is called once and the other
// not at all.
TEST_F(SendMailMapi, MailClientWayHandsTheSixFieldsToTheMainWindow) {
  Config().MAPIINTERFACE = 2;
  std::vector<int> posted;
  std::vector<MailtoMail> handed;
  kalvo::test::StandInServices services;
  services.postMainCommand = [&](int id) { posted.push_back(id); };
  services.mailViaClient = [&](const MailtoMail& mail) { handed.push_back(mail); };
  EXPECT_TRUE(SendMail("server", "ignored", "kunde@example.test", "archiv@kalvento.test",
                       "Betreff", "Text", "/tmp/Rechnung.pdf", {"/tmp/liste.pdf"})
                  .failure.Ok());
  services.postMainCommand = nullptr;
  services.mailViaClient = nullptr;
  EXPECT_TRUE(posted.empty()) << "the mail goes with its fields, not as a bare command";
  ASSERT_EQ(handed.size(), 1u);
  const MailtoMail& m = handed[0];
  // The sender is the configured address, not the "ignored" of the call. Only the single path is
  // carried over; the list of attachments has no field here.
  EXPECT_EQ((std::vector<std::string>{m.sender, m.recipient, m.blindCopy, m.subject, m.body,
                                      m.attachmentPath}),
            (std::vector<std::string>{"buero@kalvento.test", "kunde@example.test",
                                      "archiv@kalvento.test", "Betreff", "Text",
                                      "/tmp/Rechnung.pdf"}));
  EXPECT_FALSE(xdgEmail_->Started());
}

// The two forms escape differently. The dialog form leaves blanks as they are, while the form
// built from fields writes them as %20 in the subject but not in the body. Both turn "&" into %26,
// since a bare one would start the next field, and CRLF into %0D%0A.
TEST(MailtoAddress, DialogFormAndHandOffForm) {
  EXPECT_EQ(MailtoAddressFromDialog("kunde@example.test", "Angebot Nr. 5 & Preise",
                                    "Sehr geehrter Herr Müller,\r\n\r\nPreise & Termine"),
            "mailto:kunde@example.test?subject=Angebot Nr. 5 %26 Preise"
            "&body=Sehr geehrter Herr Müller,%0D%0A%0D%0APreise %26 Termine");
  EXPECT_EQ(MailtoAddressFromFields("kunde@example.test", "archiv@kalvento.test",
                                    "buero@kalvento.test", "Rechnung Nr.: 2026001 & Mahnung",
                                    "Zeile 1\r\nZeile 2 & mehr"),
            "mailto:kunde@example.test?Bcc=archiv@kalvento.test&From=buero@kalvento.test"
            "&Subject=Rechnung%20Nr.:%202026001%20%26%20Mahnung"
            "&Body=Zeile 1%0D%0AZeile 2 %26 mehr");
}

// A percent sign is escaped even if it looks like a finished escape: "%0A" becomes "%250A" and so
// arrives as the text it was. LF, CR and CRLF each count as one line break and give %0D%0A. Blanks
// change only when the flag asks for it, and "?" stays.
TEST(MailtoAddress, CharactersThatWouldEndOrChangeTheValue) {
  struct Case {
    const char* text;
    bool blanks;
    const char* escaped;
  } cases[] = {
      {"10% Rabatt", false, "10%25 Rabatt"},
      {"Rechnung #12 folgt", false, "Rechnung %2312 folgt"},
      {"%0A schon kodiert", false, "%250A schon kodiert"},
      {"a\nb\rc\r\nd", false, "a%0D%0Ab%0D%0Ac%0D%0Ad"},
      {"a b", true, "a%20b"},
      {"?subject=x", false, "?subject=x"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeMailtoText(c.text, c.blanks), c.escaped) << c.text;
}

}  // namespace
