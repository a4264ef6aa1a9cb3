// Mails through the program's own client to a real SMTP server on 127.0.0.1, read back with
// Python's email package.
#include <gtest/gtest.h>

#include <filesystem>

#include "messaging/SmtpDelivery.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ParsedMail;
using kalvo::test::SmtpCaptureServer;

namespace {

// Drops a CR only where an LF follows: "a\r\nb" becomes "a\nb", while a lone CR or one at the very
// end stays. The bound is tested before text[i + 1] is read.
std::string Unix(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

class SmtpServer : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    std::string folder = Dir().File("received");
    std::filesystem::create_directories(folder);
    server_ = std::make_unique<SmtpCaptureServer>(folder);
    // A fatal failure in SetUp makes gtest skip the test body, so no test mails to a server that
    // is not there; TearDown still runs.
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  }
  void TearDown() override {
    // The server goes before the base class tears down, because its folder lies under Dir().
    server_.reset();
    KalvoTest::TearDown();
  }
  SmtpMail Mail() {
    SmtpMail mail;
    mail.server = "127.0.0.1";
    mail.port = server_->Port();
    mail.timeoutSeconds = 10;
    mail.sender = "buero@kalvento.test";
    return mail;
  }
  // Reads the mail at this place in the server's list. An index past the end gives an empty
  // ParsedMail, so the caller's own checks fail instead of the vector access. Each index has a
  // path of its own (parsed0, parsed1).
  ParsedMail Received(size_t index = 0) {
    auto mails = server_->Mails();
    if (index >= mails.size()) return {};
    return kalvo::test::ParseReceivedMail(mails[index], Dir().File("parsed" + std::to_string(index)));
  }
  std::unique_ptr<SmtpCaptureServer> server_;
};

TEST_F(SmtpServer, InvoiceWithPdfArrivesIntact) {
  std::string pdf = "%PDF-1.4\n";
  // 7 is odd, so b * 7 runs through all 256 byte values once per round, NUL, CR and LF among them;
  // round shifts where it starts. With 9 bytes before and 7 after, the file has 9 + 40 * 256 + 7 =
  // 10256 bytes.
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) pdf += char((b * 7 + round) & 0xFF);
  pdf += "\n%%EOF\n";
  std::string plainPath = Dir().File("Rechnung2026001.pdf");
  std::string umlautPath = Dir().File("Auftragsbestätigung 2026002.pdf");
  kalvo::test::WriteBytes(plainPath, pdf);
  kalvo::test::WriteBytes(umlautPath, pdf.substr(0, 1000));

  SmtpMail mail = Mail();
  // The semicolon separates the recipients here; the To header is expected to carry a comma
  // instead.
  mail.recipient = "Jörg Müller <joerg@example.test>;zweite@example.test";
  mail.blindCopy = "archiv@kalvento.test";
  mail.subject = "Rechnung für März";
  // A line holding only a dot ends the data in SMTP, so the client has to double leading dots for
  // the server to strip again. The euro sign is in windows-1252 but not in ISO-8859-1.
  mail.body = "Sehr geehrter Herr Müller,\r\n\r\nanbei Ihre Rechnung über 120,00 €.\r\n"
              ".x bleibt so\r\n.\r\nMit freundlichen Grüßen";
  mail.attachmentPath = plainPath;
  mail.attachments = {umlautPath};
  SmtpOutcome outcome = DeliverBySmtp(mail);
  // One mail counts once, though its envelope names three recipients.
  ASSERT_EQ(outcome.sent, 1) << outcome.errorText;

  ParsedMail got = Received();
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.defects, 0);
  std::vector<std::string> names;
  for (const auto& [name, value] : got.headers) names.push_back(name);
  // Comparing the whole list fixes the order of the headers too, and shows that no Bcc header is
  // written.
  EXPECT_EQ(names, (std::vector<std::string>{"From", "To", "Date", "Subject", "X-Mailer",
                                              "MIME-Version", "Content-Type"}));
  EXPECT_EQ(got.Header("Subject"), "Rechnung für März");
  EXPECT_EQ(got.Header("To"), "Jörg Müller <joerg@example.test>, zweite@example.test");
  EXPECT_EQ(got.Header("X-Mailer"), "Kalvento Mail");
  // The envelope holds bare addresses without display names, the blind copy last.
  EXPECT_EQ(got.envelopeTo, (std::vector<std::string>{"joerg@example.test", "zweite@example.test",
                                                       "archiv@kalvento.test"}));
  EXPECT_EQ(got.Header("To").find("archiv"), std::string::npos);
  EXPECT_EQ(got.dateIso.substr(0, 4).size(), 4u);

  // The text comes first, then attachmentPath, then the entries of attachments.
  ASSERT_EQ(got.parts.size(), 3u);
  EXPECT_EQ(got.parts[0].contentType, "text/plain");
  EXPECT_EQ(got.parts[0].charset, "windows-1252");
  EXPECT_EQ(Unix(got.parts[0].text), Unix(mail.body));
  EXPECT_EQ(got.parts[1].fileName, "Rechnung2026001.pdf");
  EXPECT_EQ(got.parts[1].transferEncoding, "base64");
  EXPECT_EQ(got.parts[1].bytes, pdf);
  EXPECT_EQ(got.parts[2].fileName, "Auftragsbestätigung 2026002.pdf");
  EXPECT_EQ(got.parts[2].bytes, pdf.substr(0, 1000));
}

TEST_F(SmtpServer, HtmlTextAndSeveralMailsOnOneServer) {
  SmtpMail mail = Mail();
  mail.recipient = "a@example.test";
  mail.subject = "Newsletter";
  mail.body = "<html><body><p>Grüße aus Wien</p></body></html>";
  mail.text.html = true;
  EXPECT_EQ(DeliverBySmtp(mail).sent, 1);
  // The same SmtpMail is used again, so only the changed fields differ; the second delivery must
  // come out as plain text.
  mail.text.html = false;
  mail.body = "zweite";
  EXPECT_EQ(DeliverBySmtp(mail).sent, 1);

  ParsedMail html = Received(0);
  ASSERT_EQ(html.parts.size(), 1u);
  EXPECT_EQ(html.parts[0].contentType, "text/html");
  EXPECT_EQ(html.parts[0].text, "<html><body><p>Grüße aus Wien</p></body></html>");
  ParsedMail plain = Received(1);
  ASSERT_EQ(plain.parts.size(), 1u);
  EXPECT_EQ(plain.parts[0].contentType, "text/plain");
}

TEST_F(SmtpServer, UnreachableServerGivesTheConnectText) {
  SmtpMail mail = Mail();
  int closedPort;
  {
    // The second server only lends its port number: at the end of the block it is destroyed, and
    // nobody listens there any more.
    SmtpCaptureServer other(Dir().File("received"));
    closedPort = other.Port();
  }
  mail.port = closedPort;
  mail.recipient = "a@example.test";
  mail.body = "x";
  SmtpOutcome outcome = DeliverBySmtp(mail);
  EXPECT_EQ(outcome.sent, 0);
  EXPECT_EQ(outcome.errorText, "Unable to connect to server");
  // The fixture's own server is still running and must have received nothing.
  EXPECT_TRUE(server_->Mails().empty());
}

}  // namespace
