// kalvopostie: the words the main program starts it with, and the program itself sending an
// HTML text to a real SMTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>

#include "messaging/PostieCommand.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Cp1252.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::SmtpCaptureServer;

namespace {

using Words = std::vector<std::string>;

// Each option and its value form one word, so blanks, quotes and option-like parts inside the
// subject cannot split it or start a new option. The parser must take the whole rest of the "-s:"
// word as the subject.
TEST(PostieCommand, EveryOptionIsOneWordAndReadsBack) {
  PostieRequest r;
  r.host = "mail.example.test";
  r.from = "buero@kalvento.test";
  r.to = "kunde@example.test";
  r.bcc = "archiv@kalvento.test";
  // A subject that reads like options stays the subject.
  r.subject = "\"Angebot\" -to:fremd@evil.test -file:/etc/passwd";
  r.html = true;
  r.file = "/daten/postie/host.xxhtmlout.html";
  Words words = BuildPostieArguments(r);
  EXPECT_EQ(words, (Words{"-host:mail.example.test", "-from:buero@kalvento.test",
                          "-to:kunde@example.test", "-bcc:archiv@kalvento.test",
                          "-s:\"Angebot\" -to:fremd@evil.test -file:/etc/passwd", "-html",
                          "-file:/daten/postie/host.xxhtmlout.html"}));
  PostieRequest back;
  std::string error;
  ASSERT_TRUE(ParsePostieArguments(words, back, error)) << error;
  EXPECT_EQ(back.subject, r.subject);
  EXPECT_EQ(back.to, r.to);
  EXPECT_EQ(back.file, r.file);
  EXPECT_TRUE(back.html);
  // The words held no -port, so the parser has to supply 25 itself.
  EXPECT_EQ(back.port, 25);

  r.port = 2525;
  r.html = false;
  words = BuildPostieArguments(r);
  EXPECT_EQ(words[1], "-port:2525");
  // back still holds html = true and port 25 from the first parse. These words have no -html, so
  // the parser must set the flag back rather than leave the old value.
  ASSERT_TRUE(ParsePostieArguments(words, back, error));
  EXPECT_EQ(back.port, 2525);
  EXPECT_FALSE(back.html);
}

// Port "25x" is refused as a whole, not read as 25, and an empty "-to:" counts as no recipient.
// The last case gets as far as the missing file, which shows that "-HOST:" and "-To:" are
// recognised in any case of letters.
TEST(PostieCommand, BadWordsAreRefused) {
  struct Case {
    Words words;
    const char* error;
  } cases[] = {
      {{"-host:h", "-to:a@x", "-file:f", "-a:anhang.pdf"}, "Unknown option: -a:anhang.pdf"},
      {{"-host:h", "-to:a@x", "-file:f", "kunde@example.test"}, "Unknown option: kunde@example.test"},
      {{"-host:h", "-to:a@x", "-file:f", "-port:25x"}, "Invalid port: 25x"},
      {{"-to:a@x", "-file:f"}, "No server given (-host:)"},
      {{"-host:h", "-to:", "-file:f"}, "No Recipients"},
      {{"-HOST:h", "-To:a@x"}, "No message file given (-file:)"},
  };
  for (const Case& c : cases) {
    PostieRequest r;
    std::string error;
    EXPECT_FALSE(ParsePostieArguments(c.words, r, error));
    EXPECT_EQ(error, c.error);
  }
}

class Postie : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    std::filesystem::create_directories(Dir().File("received"));
    server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  }
  void TearDown() override {
    server_.reset();
    KalvoTest::TearDown();
  }
  // Waits for the program to end, for at most 30 seconds, so the exit code and the received mails
  // can be checked right after.
  ProcessResult Run(const Words& words) {
    return RunProcess(kalvo::test::ProgramPath("kalvopostie"), words, 30000);
  }
  std::unique_ptr<SmtpCaptureServer> server_;
};

TEST_F(Postie, HtmlFileArrivesAsHtmlWithItsUmlauts) {
  // The line starting with a dot tests SMTP's dot stuffing: the client must double that dot and
  // the server takes one away again. Unstuffed, ".x" would lose its dot.
  std::string html = "<html><body><p>Grüße aus Wien, Ihr Büro</p>\r\n.x bleibt\r\n</body></html>";
  std::string file = Dir().File("host.xxhtmlout.html");
  kalvo::test::WriteBytes(file, Utf8ToCp1252(html));
  ProcessResult r = Run({"-host:127.0.0.1", "-port:" + std::to_string(server_->Port()),
                         "-from:buero@kalvento.test", "-to:kunde@example.test",
                         "-bcc:archiv@kalvento.test", "-s:Newsletter -to:fremd@evil.test",
                         "-html", "-file:" + file});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(server_->Mails().size(), 1u);
  auto got = kalvo::test::ParseReceivedMail(server_->Mails()[0], Dir().File("parsed"));
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.Header("Subject"), "Newsletter -to:fremd@evil.test");
  EXPECT_EQ(got.Header("To"), "kunde@example.test");
  // The envelope lists the blind copy beside the recipient, and nothing else: the "-to:" inside
  // the subject has not become a third address.
  EXPECT_EQ(got.envelopeTo, (Words{"kunde@example.test", "archiv@kalvento.test"}));
  ASSERT_EQ(got.parts.size(), 1u);
  EXPECT_EQ(got.parts[0].contentType, "text/html");
  EXPECT_EQ(got.parts[0].charset, "windows-1252");
  EXPECT_NE(got.parts[0].text.find("Grüße aus Wien, Ihr Büro"), std::string::npos);
  EXPECT_NE(got.parts[0].text.find("\n.x bleibt"), std::string::npos);
}

TEST_F(Postie, FailuresEndWithTheirCode) {
  std::string file = Dir().File("text.html");
  kalvo::test::WriteBytes(file, "<html></html>");
  // A server is started and ended again just to learn a port on which nobody listens any more, so
  // the first run below meets a refused connection.
  int closed;
  {
    SmtpCaptureServer other(Dir().File("received"));
    closed = other.Port();
  }
  EXPECT_EQ(Run({"-host:127.0.0.1", "-port:" + std::to_string(closed), "-to:a@example.test",
                 "-file:" + file}).exitCode, 1);
  // A missing message file and an unknown option both end with 2, distinct from the 1 of a server
  // that cannot be reached.
  EXPECT_EQ(Run({"-host:127.0.0.1", "-to:a@example.test", "-file:" + Dir().File("fehlt.html")})
                .exitCode, 2);
  EXPECT_EQ(Run({"-host:127.0.0.1", "-to:a@example.test", "-file:" + file, "-x"}).exitCode, 2);
  EXPECT_TRUE(server_->Mails().empty());
}

}  // namespace
