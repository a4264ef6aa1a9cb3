/*
 * Checks the mail text that CMIMEMessage builds, in places byte for byte: header lines, parts
 * between boundaries, wrapping, recipient lists and encoded words. A test fills in fields,
 * recipients and parts, calls BuildText, and only then reads GetHeader or GetBuiltBody. A fixed
 * clock and attachments of known bytes keep the results repeatable. The agents that write the
 * parts are looked up by number in a registry shared by the messages, which the agent test changes
 * and then empties. Base64 is also tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "messaging/Base64.h"
#include "messaging/MimeContentAgents.h"
#include "messaging/MimeHeaderText.h"
#include "messaging/MimeMessage.h"
#include "messaging/MimeTypeManager.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// Spelled out by hand, so that a change of the boundary in the builder fails the comparisons
// below.
const std::string kBoundary = "KALVENTO_MAIL_PaRt_BoUnDaRy_04162003";

// The bytes count up from 0, so a lost or shifted byte shows in the encoding: 55 bytes end in the
// value 54, the character '6', which alone in its group encodes to "Ng==".
std::string Bytes(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char(i);
  return s;
}

class MimeMessage : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // Date and time are given as plain digits, here 14 Dec 2026, 15:20:00. Without a fixed clock
    // the Date header would differ on each run.
    FixClock(20261214, 152000);
  }
  std::string Attachment(const std::string& name, size_t size) {
    std::string path = Dir().File(name);
    kalvo::test::WriteBytes(path, Bytes(size));
    return path;
  }
  // The encoded lines of an attachment of the given size, as the body holds them.
  std::string EncodedSection(size_t size) {
    CMIMEMessage m;
    m.AddRecipient("a@example.test");
    m.AddPart(Attachment("f.bin", size), 1, {}, 4, 1);
    m.BuildText();
    const std::string& body = m.GetBuiltBody();
    // 18 is the length of the text searched for, 14 characters and two line ends, so start lands
    // on the first encoded character. The blank line before the closing boundary is still part of
    // the result.
    size_t start = body.find("filename=f.bin\r\n\r\n") + 18;
    size_t end = body.find("--" + kBoundary + "--");
    return body.substr(start, end - start);
  }
};

TEST_F(MimeMessage, NameAddressAndAttachmentByteForByte) {
  CMIMEMessage m;
  m.m_from = "buero@kalvento.test";
  m.m_subject = "Rechnung 2026001";
  // The leading blank lines must not reach the text part, and the line end after the text must not
  // be doubled before the boundary.
  m.m_body = "\r\n\r\nSehr geehrter Herr Muster,\r\nanbei die Rechnung.\r\n";
  EXPECT_EQ(m.AddRecipientList("Max Muster <max@example.test>", CMailMessage::To), 1);
  // The 1 is the number of the agent that makes attachments. The blank and the line end around the
  // path must be trimmed off, or the file would not be found.
  m.AddPart(" " + Attachment("Rechnung2026001.pdf", 55) + "\r\n", 1, {}, 4, 1);
  m.BuildText();

  EXPECT_EQ(m.GetHeader(),
            "From: buero@kalvento.test\r\n"
            "To: Max Muster <max@example.test>\r\n"
            "Cc: \r\n"
            "Date: Mon, 14 Dec 2026 15:20:00 +0100\r\n"
            "Subject: Rechnung 2026001\r\n"
            "X-Mailer: Kalvento Mail\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=" + kBoundary + "\r\n"
            "\r\n");
  EXPECT_EQ(m.GetBuiltBody(),
            "This is a multi-part message in MIME format.\r\n\r\n"
            "--" + kBoundary + "\r\n"
            "Content-Type: text/plain; charset=windows-1252\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "Sehr geehrter Herr Muster,\r\nanbei die Rechnung.\r\n"
            "--" + kBoundary + "\r\n"
            "Content-Type: application/pdf; file=Rechnung2026001.pdf\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename=Rechnung2026001.pdf\r\n"
            "\r\n"
            "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1\r\n"
            "Ng==\r\n"
            "\r\n"
            "--" + kBoundary + "--\r\n");

  // Building again gives the same text (the text part is not added twice).
  std::string first = m.GetHeader() + m.GetBuiltBody();
  m.BuildText();
  EXPECT_EQ(m.GetHeader() + m.GetBuiltBody(), first);
}

TEST_F(MimeMessage, EmptyBodyHasNoTextPartAndUnreadableFileAnEmptyPart) {
  CMIMEMessage m;
  m.AddRecipient("a@example.test");
  // A file that cannot be read leaves only its boundary line, with no part headers, and the build
  // goes on with the next part.
  m.AddPart(Dir().File("fehlt.pdf"), 1, {}, 4, 1);
  m.AddPart(Attachment("x.bin", 3), 1, {}, 4, 1);
  m.BuildText();
  EXPECT_EQ(m.GetBuiltBody(),
            "This is a multi-part message in MIME format.\r\n\r\n"
            "--" + kBoundary + "\r\n"
            "--" + kBoundary + "\r\n"
            "Content-Type: application/octet-stream; file=x.bin\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename=x.bin\r\n"
            "\r\n"
            "AAEC\r\n"
            "\r\n"
            "--" + kBoundary + "--\r\n");
}

TEST_F(MimeMessage, Base64LinesOf54Bytes) {
  const std::string zeroLine(72, 'A');
  struct Case {
    size_t size;
    std::string lines;
  };
  const std::string line1 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1";
  const std::string line2 = "Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWpr";
  // A full line takes 54 bytes, which make 72 characters. What remains, even nothing, gets a line
  // of its own, and a blank line follows. So 54 bytes give line1, an empty line and the blank
  // line, while 55 give line1, "Ng==" and the blank line.
  for (const Case& c : std::vector<Case>{
           {0, "\r\n\r\n"},
           {54, line1 + "\r\n\r\n\r\n"},
           {55, line1 + "\r\nNg==\r\n\r\n"},
           {108, line1 + "\r\n" + line2 + "\r\n\r\n\r\n"},
       }) {
    EXPECT_EQ(EncodedSection(c.size), c.lines) << c.size << " bytes";
  }
}

TEST_F(MimeMessage, TextWrapsAtTheLastBlank) {
  // 100 characters with the only blank at index 70. The line end replaces that blank, so neither
  // half keeps it.
  std::string line = std::string(70, 'a') + " " + std::string(29, 'b');
  EXPECT_EQ(WrapMailText(line, 76), std::string(70, 'a') + "\r\n" + std::string(29, 'b'));
  // A line end starts the count again.
  std::string two = std::string(60, 'a') + "\r\n" + std::string(60, 'b');
  EXPECT_EQ(WrapMailText(two, 76), two);
  // No blank in the first 77 characters: the line end goes to the very start.
  EXPECT_EQ(WrapMailText(std::string(80, 'x'), 76), "\r\n" + std::string(80, 'x'));
  // An umlaut is one character on the wire, though two bytes in memory.
  std::string umlauts;
  // 70 umlauts, a blank and 6 more make 77 characters but 153 bytes. Counted in characters the
  // line just stays whole at width 76; the 78th character makes it wrap.
  for (int i = 0; i < 70; ++i) umlauts += "ü";
  umlauts += " ";
  for (int i = 0; i < 6; ++i) umlauts += "ä";
  EXPECT_EQ(WrapMailText(umlauts, 76), umlauts);
  EXPECT_NE(WrapMailText(umlauts + "ö", 76), umlauts + "ö");
  // The message's width is what its text part wraps at.
  CMIMEMessage m;
  m.SetLineLength(500);
  m.AddRecipient("a@example.test");
  m.m_body = line;
  m.BuildText();
  EXPECT_NE(m.GetBuiltBody().find(line + "\r\n--"), std::string::npos);
}

TEST_F(MimeMessage, HtmlSwitchDeclaresTheTextAsHtml) {
  CMIMEMessage m;
  m.AddRecipient("a@example.test");
  m.m_body = "<html><body>Grüße</body></html>";
  m.SetHtmlText(true);
  m.BuildText();
  EXPECT_NE(m.GetBuiltBody().find("Content-Type: text/html; charset=windows-1252\r\n"),
            std::string::npos);
  // Building again after the switch must declare the same text anew, so the type may not stick
  // from the first build.
  m.SetHtmlText(false);
  m.BuildText();
  EXPECT_NE(m.GetBuiltBody().find("Content-Type: text/plain; charset=windows-1252\r\n"),
            std::string::npos);
}

TEST_F(MimeMessage, RecipientListsSplitAtSemicolons) {
  struct Case {
    std::string text;
    int result;
    std::vector<std::pair<std::string, std::string>> added;  // address, name
  };
  // Names and addresses keep their blanks, and a semicolon at the end adds an empty recipient. A
  // bracket without its partner, or a pair in the wrong order, gives 0, but entries before the bad
  // one stay in the list, as the last case shows.
  for (const Case& c : std::vector<Case>{
           {"a@x.test", 1, {{"a@x.test", ""}}},
           {"a@x.test;", 1, {{"a@x.test", ""}, {"", ""}}},
           {"Max Muster <m@x.test>;b@x.test", 1, {{"m@x.test", "Max Muster "}, {"b@x.test", ""}}},
           {" c@x.test", 1, {{" c@x.test", ""}}},
           {"a>b<c", 0, {}},
           {"Max <m@x.test", 0, {}},
           {"a@x.test;<b@x.test", 0, {{"a@x.test", ""}}},
       }) {
    CMailMessage m;
    EXPECT_EQ(m.AddRecipientList(c.text, CMailMessage::Cc), c.result) << c.text;
    ASSERT_EQ(m.GetRecipientCount(CMailMessage::Cc), int(c.added.size())) << c.text;
    for (size_t i = 0; i < c.added.size(); ++i) {
      std::string address, name;
      EXPECT_EQ(m.GetRecipient(address, name, int(i), CMailMessage::Cc), 1);
      EXPECT_EQ(address, c.added[i].first) << c.text;
      EXPECT_EQ(name, c.added[i].second) << c.text;
    }
  }
}

TEST_F(MimeMessage, BlindCopiesStayOutOfTheHeader) {
  CMIMEMessage m;
  m.AddRecipientList("to@x.test", CMailMessage::To);
  m.AddRecipientList("b1@x.test;b2@x.test;b3@x.test", CMailMessage::Bcc);
  ASSERT_EQ(m.GetRecipientCount(CMailMessage::Bcc), 3);
  std::string address = "unchanged", name;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.GetRecipient(address, name, i, CMailMessage::Bcc), 1);
    EXPECT_EQ(address, "b" + std::to_string(i + 1) + "@x.test");
  }
  // Only one To recipient exists, so index 1 is past the end: the result is 0 and the caller's
  // strings keep their values.
  address = "unchanged";
  EXPECT_EQ(m.GetRecipient(address, name, 1, CMailMessage::To), 0);
  EXPECT_EQ(address, "unchanged");
  EXPECT_EQ(m.GetRecipientCount(3), 0);
  m.BuildText();
  EXPECT_EQ(m.GetHeader().find("b1@"), std::string::npos);
  EXPECT_NE(m.GetHeader().find("To: <to@x.test>\r\n"), std::string::npos);
}

TEST_F(MimeMessage, LineBreaksCannotAddHeaderLines) {
  CMIMEMessage m;
  m.m_from = "a@x.test\r\nBcc: from@evil.test";
  m.m_subject = "Angebot\r\nBcc: subject@evil.test";
  m.AddRecipient("to@x.test\nBcc: to@evil.test", "Name\r\nX-Evil: 1 ");
  m.BuildText();
  // The names may still stand inside another line as harmless text, so the search is for one
  // directly after a line feed, where it would start a header line of its own.
  for (const std::string& header : {"Bcc:", "X-Evil:"})
    EXPECT_EQ(m.GetHeader().find("\n" + std::string(header)), std::string::npos) << header;
  // CR and LF each turn into a blank, hence the two blanks after "Angebot".
  EXPECT_NE(m.GetHeader().find("Subject: Angebot  Bcc: subject@evil.test\r\n"),
            std::string::npos);
}

TEST_F(MimeMessage, UmlautsInHeadersAreEncodedWords) {
  EXPECT_EQ(EncodeHeaderText("Rechnung 42"), "Rechnung 42");
  EXPECT_EQ(EncodeHeaderText("Rechnung für März"), "=?utf-8?Q?Rechnung_f=C3=BCr_M=C3=A4rz?=");
  // The blank at the end of the name stays outside the encoded word, because it separates the name
  // from the "<" of the address.
  EXPECT_EQ(EncodeHeaderPhrase("Jörg Bauer "), "=?utf-8?Q?J=C3=B6rg_Bauer?= ");
  std::string longSubject = std::string(40, 'a') + " ";
  // Each umlaut takes six characters once encoded (=C3=A4), so these 30 alone need 180 and force
  // the subject into several words.
  for (int i = 0; i < 30; ++i) longSubject += "ä";
  longSubject += "Öffnungszeiten über Ostern und Pfingsten 2026";
  std::string folded = EncodeHeaderText(longSubject);
  size_t start = 0;
  // Takes the folded subject apart at its line ends. Each further line must start with a blank,
  // which is removed before measuring, and each word must carry its own charset prefix and stay
  // within 75 characters.
  for (;;) {
    size_t end = folded.find("\r\n", start);
    std::string word = folded.substr(start, end == std::string::npos ? std::string::npos
                                                                      : end - start);
    if (start > 0) {
      ASSERT_EQ(word[0], ' ');
      word.erase(0, 1);
    }
    EXPECT_LE(word.size(), 75u) << word;
    EXPECT_EQ(word.rfind("=?utf-8?Q?", 0), 0u) << word;
    if (end == std::string::npos) break;
    start = end + 2;
  }

  // Three forms, by content: bare when plain, quoted when there is a blank, and percent-encoded
  // with a charset when there are umlauts; in the last a blank becomes %20.
  EXPECT_EQ(MimeParameter("filename", "Rechnung-1.pdf"), "; filename=Rechnung-1.pdf");
  EXPECT_EQ(MimeParameter("filename", "Rechnung 1.pdf"), "; filename=\"Rechnung 1.pdf\"");
  EXPECT_EQ(MimeParameter("filename", "Auftragsbestätigung 7.pdf"),
            "; filename*=utf-8''Auftragsbest%C3%A4tigung%207.pdf");
}

TEST_F(MimeMessage, DateHeaderHasFourDigitYearAndNumericZone) {
  // 80509 means 08:05:09; an integer cannot carry the leading zero. July also brings the summer
  // offset +0200, where December gives +0100.
  FixClock(20260703, 80509);
  CMIMEMessage m;
  m.AddRecipient("a@x.test");
  m.BuildText();
  EXPECT_NE(m.GetHeader().find("Date: Fri, 03 Jul 2026 08:05:09 +0200\r\n"), std::string::npos);
  // The same moment in seconds since 1970, which is 06:05:09 UTC, two hours behind the local time
  // in the header.
  EXPECT_EQ(m.GetDateTime(), 1783058709);
}

// An agent with the number 7 that marks its output. AppendPart writes no header lines, so the
// marked content follows the boundary directly.
class OtherAgent : public CMIMEContentAgent {
 public:
  OtherAgent() : CMIMEContentAgent(7) {}
  int AppendPart(const std::string& content, const std::string&, int, int, const MailTextForm&,
                 std::string& body) override {
    body += "other:" + content;
    return 1;
  }
  std::string GetContentType() const override { return "x/other"; }
  std::string BuildPartHeader(const std::string&, const std::string&, int, int,
                              const MailTextForm&) override {
    return {};
  }
};

TEST_F(MimeMessage, TypeManagerFindsTheAgentOrFallsBackToTheLast) {
  CMIMEMessage m;
  auto& manager = MimeTypeManager();
  EXPECT_EQ(manager.FindAgent(0)->GetContentType(), "text/plain");
  EXPECT_EQ(manager.FindAgent(1)->GetContentType(), "application/octet-stream");
  EXPECT_EQ(manager.FindAgent(7)->GetContentType(), "application/octet-stream");
  // A null agent must not disturb the lookups that follow. Once OtherAgent is registered last, 7
  // finds it by number and the unknown 9 falls back to it.
  CMIMEMessage::RegisterAgent(nullptr);
  CMIMEMessage::RegisterAgent(std::make_unique<OtherAgent>());
  EXPECT_EQ(manager.FindAgent(7)->GetContentType(), "x/other");
  EXPECT_EQ(manager.FindAgent(9)->GetContentType(), "x/other");
  m.AddRecipient("a@x.test");
  m.AddPart("  daten  ", 7, {}, 0, 0);
  m.BuildText();
  EXPECT_NE(m.GetBuiltBody().find("--" + kBoundary + "\r\nother:daten\r\n--" + kBoundary + "--"),
            std::string::npos);
  // The registry outlives the message, so OtherAgent would otherwise remain the fallback for later
  // lookups in this process.
  manager.Clear();
  EXPECT_EQ(manager.FindAgent(0), nullptr);
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  CBase64 code;
  struct Case {
    std::string plain, encoded;
  };
  // The lengths 0 to 6 cover each possible padding twice or more. The last case has high bytes and
  // a zero byte, so its length is given; without it the string would end at the zero.
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"f", "Zg=="},
                                         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},
                                         {"foob", "Zm9vYg=="},
                                         {"fooba", "Zm9vYmE="},
                                         {"foobar", "Zm9vYmFy"},
                                         {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="}}) {
    EXPECT_EQ(code.Encode(c.plain), c.encoded) << c.plain;
    // Decode is given no size, so the caller must provide enough room; the longest case here needs
    // 6 bytes.
    unsigned char out[16] = {};
    size_t n = code.Decode(c.encoded, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.plain) << c.encoded;
  }
  unsigned char out[16] = {};
  EXPECT_EQ(code.Decode("Zm9v\r\nYmFy", out), 3u);       // stops at the line break
  EXPECT_EQ(code.Decode("\xDAm9v", out), 3u);             // high bit cleared: 'Z'
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "foo");
}

}  // namespace
