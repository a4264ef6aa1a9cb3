// kalvopostie's fetch mode: its words, the names attachments may take, the mail reader, and the
// built program fetching from the real POP3 server (dovecot on 127.0.0.1) a mail that the
// program's own client sent through the SMTP test server into that mailbox.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "messaging/MimeReader.h"
#include "messaging/Pop3TestMailbox.h"
#include "messaging/PostieFetch.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

using Words = std::vector<std::string>;

// The request is turned into words and parsed back, so builder and parser are held to the same
// spelling. The words carry only "-passin", which announces the password on standard input; a
// command line can be read by other users of the machine.
TEST(PostieFetchWords, ReadBackAndNeverCarryThePassword) {
  PostieFetchRequest r;
  r.host = "pop.example.test";
  r.user = "jobs";
  r.textFile = "/daten/Server/postie/xbrowse.html";
  r.logFile = "/daten/Server/postie/xlog.txt";
  r.extractFolder = "/daten/Server/postie/files/";
  r.remove = true;
  // The port is still at its default here, so no -port word appears, while "-msg:1" and "-mdn 1"
  // are there although the test never set them.
  Words words = BuildPostieFetchArguments(r);
  EXPECT_EQ(words, (Words{"-host:pop.example.test", "-user:jobs", "-passin",
                          "-file:/daten/Server/postie/xbrowse.html",
                          "-log:/daten/Server/postie/xlog.txt", "-msg:1",
                          "-extract:/daten/Server/postie/files/", "-mdn", "1", "-rm"}));
  EXPECT_TRUE(IsPostieFetch(words));
  PostieFetchRequest back;
  std::string error;
  ASSERT_TRUE(ParsePostieFetchArguments(words, back, error)) << error;
  EXPECT_EQ(back.extractFolder, r.extractFolder);
  EXPECT_TRUE(back.remove);
  r.port = 1110;
  EXPECT_EQ(BuildPostieFetchArguments(r)[1], "-port:1110");
  EXPECT_FALSE(IsPostieFetch({"-host:h", "-to:a@x", "-file:f"})) << "the sending mode";
}

// Each case differs from the accepted words in good by a single change, so the error can only stem
// from that change. The texts are compared in full: rewording one in the parser means changing it
// here.
TEST(PostieFetchWords, BadWordsAreRefused) {
  const Words good = {"-host:h", "-user:u", "-passin", "-file:f", "-log:l", "-extract:e"};
  struct Case {
    Words words;
    const char* error;
  } cases[] = {
      {{"-host:h", "-user:u", "-pass:geheim", "-file:f", "-log:l", "-extract:e"},
       "The password is read from standard input (-passin), never from the command line"},
      {{"-host:h", "-user:u", "-file:f", "-log:l", "-extract:e"},
       "No password: give -passin and the password on standard input"},
      {{"-host:h", "-user:u", "-passin", "-file:f", "-log:l"},
       "No folder for the attachments given (-extract:)"},
      {{"-user:u", "-passin", "-file:f", "-log:l", "-extract:e"}, "No server given (-host:)"},
      {{"-host:h", "-user:u", "-passin", "-file:f", "-log:l", "-extract:e", "-mdn", "2"},
       "Only one message per run (-mdn 1)"},
      {{"-host:h", "-user:u", "-passin", "-file:f", "-log:l", "-extract:e", "-msg:0"},
       "Invalid number: -msg:0"},
      {{"-host:h", "-user:u", "-passin", "-file:f", "-log:l", "-extract:e", "-x"},
       "Unknown option: -x"},
  };
  // One request is reused for the accepted words and for all cases. The case without -host: must
  // still be refused, so a host left in r by an earlier parse must not count.
  PostieFetchRequest r;
  std::string error;
  EXPECT_TRUE(ParsePostieFetchArguments(good, r, error)) << error;
  for (const Case& c : cases) {
    EXPECT_FALSE(ParsePostieFetchArguments(c.words, r, error));
    EXPECT_EQ(error, c.error);
  }
}

// The sender of a mail chooses these names. Only what follows the last slash or backslash is kept,
// so "../../etc/passwd" gives "passwd". A rest of "." or ".." would name a folder and gives an
// empty string. Control characters are dropped and outer blanks trimmed.
TEST(PostieFetchNames, AttachmentsKeepTheirBaseNameOnly) {
  struct Case {
    const char *name, *safe;
  } cases[] = {
      {"auftrag.txt", "auftrag.txt"},     {"../../etc/passwd", "passwd"},
      {"..\\..\\kalvo.cfg", "kalvo.cfg"}, {"C:\\Daten\\A8_1.txt.bin", "A8_1.txt.bin"},
      {"..", ""},                         {"a/..", ""},
      {".", ""},                          {"", ""},
      {"  name \x01with\tcontrols  ", "name withcontrols"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeAttachmentName(c.name), c.safe) << c.name;
}

// The limit counts bytes, not characters. The second name has 3 + 290 + 8 = 301 bytes; 183 from
// the start, "~" and 16 from the end make 200. In the third, byte 183 is the first half of "ä" and
// the 16th byte from the end the second half of "ü". Both letters are left out whole, and 182 + 1
// + 15 = 198 bytes remain.
TEST(PostieFetchNames, ALongNameIsShortenedKeepingItsStartAndItsEnd) {
  struct Case {
    std::string name, fitted;
  } cases[] = {
      {std::string(200, 'a'), std::string(200, 'a')},
      {"A0_" + std::string(290, 'x') + ".txt.bin",
       "A0_" + std::string(180, 'x') + "~" + std::string(8, 'x') + ".txt.bin"},
      // Both cuts fall inside a character: neither is split.
      {std::string(182, 'b') + "ä" + std::string(10, 'd') + "ü" + "ccccccc.txt.bin",
       std::string(182, 'b') + "~ccccccc.txt.bin"},
  };
  for (const Case& c : cases) {
    const std::string fitted = FittingAttachmentName(c.name);
    EXPECT_EQ(fitted, c.fitted) << c.name;
    EXPECT_LE(fitted.size(), 200u);
  }
}

// The mail nests multipart/alternative in multipart/mixed, so the reader has to descend for the
// text and still gather the attachments of the outer level.
TEST(MimeReader, ReadsWhatMailProgramsSend) {
  const std::string raw =
      "From: =?utf-8?Q?J=C3=BCrgen?= <juergen@example.test>\r\n"
      "Subject: =?iso-8859-1?Q?Auftr=E4ge?= =?utf-8?B?ZsO8cg==?= //Benutzer:abc\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"outer\"\r\n"
      "\r\n"
      "preamble\r\n"
      "--outer\r\n"
      "Content-Type: multipart/alternative; boundary=inner\r\n"
      "\r\n"
      "--inner\r\n"
      "Content-Type: text/plain; charset=iso-8859-1\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n"
      "\r\n"
      "Gr=FC=DFe aus Wien, eine sehr lange Zeile die weich =\r\n"
      "umbrochen ist\r\n"
      "--inner\r\n"
      "Content-Type: text/html\r\n"
      "\r\n"
      "<p>html</p>\r\n"
      "--inner--\r\n"
      "--outer\r\n"
      "Content-Type: application/octet-stream; name=\"../A8_1.txt.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "\r\n"
      "SGFsbG8g\r\n"
      "V2VsdA==\r\n"
      "--outer\r\n"
      "Content-Type: text/plain\r\n"
      "Content-Disposition: attachment;\r\n"
      " filename*=utf-8''Gr%C3%BC%C3%9Fe.txt\r\n"
      "\r\n"
      "Anhang\r\n"
      "--outer--\r\n";
  ReceivedMail m = ReadReceivedMail(raw);
  EXPECT_EQ(m.from, "Jürgen <juergen@example.test>");
  // The blank between two adjacent encoded words is dropped, as RFC 2047 demands, so "Aufträge"
  // and "für" join. The blank before the unencoded "//Benutzer:abc" stays.
  EXPECT_EQ(m.subject, "Aufträgefür //Benutzer:abc");
  // The plain alternative is taken, not the HTML one. A "=" at a line end is a soft break of
  // quoted-printable and vanishes with its CRLF. The CRLF before the next boundary belongs to the
  // boundary, so the text ends without one.
  EXPECT_EQ(m.text, "Grüße aus Wien, eine sehr lange Zeile die weich umbrochen ist");
  EXPECT_FALSE(m.textIsHtml);
  ASSERT_EQ(m.attachments.size(), 2u);
  // This part has no Content-Disposition, so its name comes from the name parameter of
  // Content-Type. The second attachment is named by the percent-encoded filename* form.
  EXPECT_EQ(m.attachments[0].name, "../A8_1.txt.bin") << "made safe by whoever stores it";
  EXPECT_EQ(m.attachments[0].bytes, "Hallo Welt");
  EXPECT_EQ(m.attachments[1].name, "Grüße.txt");
  EXPECT_EQ(m.attachments[1].bytes, "Anhang");

  // Bare LF line ends are accepted too: "\n\n" ends the headers, and each line of the text comes
  // out with CRLF.
  ReceivedMail plain = ReadReceivedMail("Subject: kurz\nFrom: a@b\n\nZeile 1\nZeile 2\n");
  EXPECT_EQ(plain.subject, "kurz");
  EXPECT_EQ(plain.text, "Zeile 1\r\nZeile 2\r\n");
}

// Runs the built kalvopostie against real servers. A mail gets into box_ by SMTP through server_
// or straight through Deliver(), kalvopostie fetches it over POP3, and the tests then compare the
// files it left under postie_ and the number of mails remaining.
class PostieFetchRun : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // The mailbox comes first because the SMTP server below is given its Maildir. GTEST_SKIP
    // returns from SetUp, but gtest still calls TearDown, where resetting the empty server_ does
    // nothing.
    box_ = std::make_unique<kalvo::test::Pop3TestMailbox>();
    if (!box_->Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
    std::filesystem::create_directories(Dir().File("received"));
    // The job mailbox is fed by the SMTP server, as outside mail would reach it.
    server_ = std::make_unique<kalvo::test::SmtpCaptureServer>(
        Dir().File("received"),
        std::vector<std::pair<std::string, std::string>>{{"jobs@posvarra.test", box_->Maildir()}});
    ASSERT_TRUE(server_->Running());
    // SendMail takes its port from here, and MAPIINTERFACE 0 selects its own SMTP client, so its
    // mails reach server_.
    Paths().smtpPort = server_->Port();
    Config().MAPIINTERFACE = 0;
    postie_ = Dir().File("postie/");
    std::filesystem::create_directories(postie_ + "files");
  }
  void TearDown() override {
    server_.reset();
    box_.reset();
    KalvoTest::TearDown();
  }
  // Started as the mail-job server starts it: not waited for, the password on its input.
  bool StartPostie(const std::string& password) {
    // The newline ends the password line on standard input. The result tells nothing about how the
    // fetch went, so the tests wait for a file that the program writes.
    return StartProcessDetached(kalvo::test::ProgramPath("kalvopostie"),
                                BuildPostieFetchArguments(Request()), password + "\n");
  }
  // What the mail-job server asks of kalvopostie for this mailbox.
  PostieFetchRequest Request() const {
    PostieFetchRequest r;
    r.host = box_->Host();
    r.port = box_->Port();
    r.user = box_->User();
    r.textFile = postie_ + "xbrowse.html";
    r.logFile = postie_ + "xlog.txt";
    r.extractFolder = postie_ + "files/";
    r.remove = true;
    return r;
  }
  // Looks every 20 ms for up to 60 seconds. Only existence is tested, not whether the file is
  // complete, so callers wait for the one they expect to be written last.
  static bool WaitForFile(const std::string& path) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(path);
  }
  // The log is in Windows-1252 and the expected strings are UTF-8, hence the conversion. A missing
  // log is treated as an empty one.
  std::vector<std::string> LogLines() {
    return SplitLines(Cp1252ToUtf8(ReadFileBytes(postie_ + "xlog.txt").value_or("")));
  }
  std::unique_ptr<kalvo::test::Pop3TestMailbox> box_;
  std::unique_ptr<kalvo::test::SmtpCaptureServer> server_;
  std::string postie_;
};

TEST_F(PostieFetchRun, OneMailBecomesItsTextItsLogAndItsAttachmentsAndLeavesTheMailbox) {
  const std::string a = Dir().File("A8_1.txt.bin"), b = Dir().File("..evil.cfg");
  kalvo::test::WriteBytes(a, std::string("ID\tDOCTYPE\r\n\x01\x02", 14));
  kalvo::test::WriteBytes(b, "x");
  ASSERT_EQ(SendMail("127.0.0.1", "kunde@example.test", "jobs@posvarra.test", "",
                     "//Ref:8 //Benutzer:muster", "Sehr geehrte Damen und Herren,\r\nGrüße",
                     {}, {a, b})
                .sent,
            1);
  ASSERT_EQ(box_->Count(), 1);
  ASSERT_TRUE(StartPostie(box_->Password()));
  // The log, the attachments and the mailbox are checked as soon as the text file is there, so the
  // test relies on kalvopostie finishing them before it writes the text.
  ASSERT_TRUE(WaitForFile(postie_ + "xbrowse.html"));
  EXPECT_EQ(Cp1252ToUtf8(ReadFileBytes(postie_ + "xbrowse.html").value_or("")),
            "Sehr geehrte Damen und Herren,\r\nGrüße");
  std::vector<std::string> log = LogLines();
  ASSERT_GT(log.size(), 3u);
  EXPECT_EQ(log[0], "S: //Ref:8 //Benutzer:muster");
  int fromLines = 0;
  for (size_t i = 1; i < log.size(); ++i)
    if (log[i].find("From: ") != std::string::npos) {
      ++fromLines;
      EXPECT_EQ(log[i], "From: kunde@example.test");
    }
  EXPECT_EQ(fromLines, 1);
  EXPECT_EQ(ReadFileBytes(postie_ + "files/A8_1.txt.bin").value_or(""), ReadFileBytes(a).value());
  EXPECT_EQ(ReadFileBytes(postie_ + "files/..evil.cfg").value_or(""), "x");
  EXPECT_EQ(box_->Count(), 0) << "the mail is gone from the mailbox";
}

// Anyone may send to the job address: a name no file system takes must not hold the mail there.
TEST_F(PostieFetchRun, AnAttachmentNameTooLongForAFileIsShortenedAndTheMailLeaves) {
  // The name has 301 bytes, above the 255 that common Linux file systems allow. Deliver() puts the
  // mail into the Maildir itself, so no SMTP client can alter the name on the way.
  const std::string name = "A0_" + std::string(290, 'x') + ".txt.bin";
  box_->Deliver("From: kunde@example.test\r\nSubject: //Benutzer:muster\r\nMIME-Version: 1.0\r\n"
                "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                "Content-Type: text/plain\r\n\r\nAuftrag\r\n--b\r\n"
                "Content-Type: application/octet-stream\r\n"
                "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\ninhalt\r\n--b--\r\n");
  ASSERT_EQ(box_->Count(), 1);
  ASSERT_TRUE(StartPostie(box_->Password()));
  ASSERT_TRUE(WaitForFile(postie_ + "xbrowse.html"));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(postie_ + "files"))
    files.push_back(e.path().filename().string());
  ASSERT_EQ(files, std::vector<std::string>{FittingAttachmentName(name)});
  EXPECT_EQ(ReadFileBytes(postie_ + "files/" + files[0]).value_or(""), "inhalt");
  bool counted = false;
  for (const std::string& line : LogLines()) counted |= line == "Attachments: 1, 1 with a shortened name";
  EXPECT_TRUE(counted) << ::testing::PrintToString(LogLines());
  EXPECT_EQ(box_->Count(), 0) << "the mail is gone from the mailbox";
}

// Mail programs write in many charsets; each text arrives by the one its mail declares.
TEST_F(PostieFetchRun, AMailInItsDeclaredCharsetArrivesWithItsLetters) {
  // The same byte is another letter in another charset: 0xA4 is "€" in ISO-8859-15 but "¤" in
  // ISO-8859-1, and 0xA9 is "Š" in ISO-8859-2 but "©" in ISO-8859-1. The last literal is split
  // before "e" because "\xDFe" would be read as one hex escape.
  box_->Deliver(
      "From: =?iso-8859-2?Q?=A9imon?= <simon@example.test>\r\n"
      "To: jobs@posvarra.test\r\n"
      "Subject: =?iso-8859-15?Q?Rechnung_12_=A4?=\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=ISO-8859-15\r\n"
      "Content-Transfer-Encoding: 8bit\r\n"
      "\r\n"
      "Betrag: 12 \xA4, Gr\xFC\xDF" "e\r\n");
  ASSERT_EQ(box_->Count(), 1);
  ASSERT_TRUE(StartPostie(box_->Password()));
  ASSERT_TRUE(WaitForFile(postie_ + "xbrowse.html"));
  EXPECT_EQ(Cp1252ToUtf8(ReadFileBytes(postie_ + "xbrowse.html").value_or("")),
            "Betrag: 12 €, Grüße\r\n");
  std::vector<std::string> log = LogLines();
  ASSERT_GT(log.size(), 3u);
  EXPECT_EQ(log[0], "S: Rechnung 12 €");
  bool from = false;
  for (const std::string& line : log) from = from || line == "From: Šimon <simon@example.test>";
  EXPECT_TRUE(from);
}

// A mail larger than the bound is not read to its end, whatever the server announced: kalvopostie
// stops at the bound, says so by its exit code and its log, and leaves the mail where it is.
TEST_F(PostieFetchRun, AMailLargerThanTheBoundIsNotTakenAndStaysInTheMailbox) {
  // Each line takes 1000 bytes with its CRLF, 998 being the longest text SMTP allows. The loop
  // ends at the first size above the bound, so the body exceeds it even without the headers.
  std::string body;
  const std::string line = std::string(998, 'x') + "\r\n";
  while (body.size() <= kMaxJobMailBytes) body += line;
  box_->Deliver("From: kunde@example.test\r\nSubject: //Benutzer:muster\r\n\r\n" + body);
  // ChildProcess is used instead of StartPostie() because this test needs the exit code.
  ChildProcess postie;
  ASSERT_TRUE(postie.Start(kalvo::test::ProgramPath("kalvopostie"),
                           BuildPostieFetchArguments(Request()), box_->Password() + "\n"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!postie.Ended() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(postie.Ended());
  EXPECT_EQ(postie.ExitCode(), 5);
  EXPECT_FALSE(std::filesystem::exists(postie_ + "xbrowse.html"));
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[1], "Error: Message 1 is larger than " + std::to_string(kMaxJobMailBytes) + " bytes");
  // The request asks for removal, yet a mail that was not taken has to stay.
  EXPECT_EQ(box_->Count(), 1);
}

TEST_F(PostieFetchRun, AWrongPasswordLeavesTheMailAndWritesNoText) {
  ASSERT_EQ(SendMail("127.0.0.1", "kunde@example.test", "jobs@posvarra.test", "", "Betreff",
                     "Text")
                .sent,
            1);
  ASSERT_TRUE(StartPostie("falsch"));
  // No text file will appear after a failed login, so the log is the file to wait for.
  ASSERT_TRUE(WaitForFile(postie_ + "xlog.txt"));
  EXPECT_FALSE(std::filesystem::exists(postie_ + "xbrowse.html"));
  std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "Error: cannot login \"" + box_->User() + "\" to \"127.0.0.1\" on port " +
                        std::to_string(box_->Port()));
  EXPECT_EQ(box_->Count(), 1);
}

}  // namespace
