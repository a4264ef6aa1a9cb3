// SMS mails against a real SMTP server on 127.0.0.1: the letter-service form and the gateway
// form, cut into parts of SMSTEXTLEN - 10; the gateway lines over the system mail interface
// through a recording xdg-email.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "messaging/MimeContentAgents.h"
#include "messaging/RecordingProgram.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "messaging/SmsMails.h"
#include "messaging/SmsSender.h"
#include "messaging/SmsTestProfile.h"
#include "platform/Cp1252.h"
#include "support/TestSupport.h"

using namespace kalvo;
namespace test = kalvo::test;
using kalvo::test::ParsedMail;
using kalvo::test::SmtpCaptureServer;

namespace {

// A text whose every character tells its position: "0123456789" over and over, ending in "x".
std::string TextOf(int length) {
  // The closing "x" shows whether a cut loses the last character: TextOf(11) is "0123456789x". A
  // length of 1 gives just "x", and 0 or less gives an empty text.
  std::string text;
  for (int i = 0; i < length - 1; ++i) text += char('0' + i % 10);
  return length > 0 ? text + "x" : text;
}

// Collects what a send tells as its mails fail, as the command would show it.
SmsFailureTeller Into(std::vector<std::string>& told) {
  // The lambda keeps a reference to the caller's vector, so that vector has to outlive the send.
  return [&told](const Outcome& failure) { told.push_back(failure.Message()); };
}

// Sends through the program's own mail client to a capture server that each test starts afresh.
// The base class has to run first, as it starts the server and sets the SMTP port; the profile
// then fills in addresses and credentials.
class SmsMail : public kalvo::test::SmtpServerTest {
 protected:
  void SetUp() override {
    SmtpServerTest::SetUp();
    test::ConfigureSmsProfile();
  }
  static std::string Body(const ParsedMail& mail) { return FirstPartText(mail); }
  // The mail layer wraps long lines at blanks; the letter service joins them with blanks again.
  static std::string Unwrapped(const ParsedMail& mail) {
    // Line ends become blanks before the trim, so a text wrapped at blanks compares equal to the
    // one that was sent.
    return Trim(ReplaceAll(Body(mail), "\r\n", " "));
  }
};

struct Cut {
  int length;
  std::vector<std::string> parts;  // what each mail carries of the text
};

// The lengths sit on the edges of the split. 160 characters still travel whole in one mail;
// anything longer is cut every 150, so 300 gives exactly two full parts and 301 leaves a third
// with only the closing "x".
const Cut kCuts[] = {
    {160, {TextOf(160)}},
    {300, {TextOf(300).substr(0, 150), TextOf(300).substr(150)}},
    {301, {TextOf(301).substr(0, 150), TextOf(301).substr(150, 150), "x"}},
};

TEST_F(SmsMail, LetterServiceMailsCarryTheReferenceAndOnePartEach) {
  std::vector<std::string> told;
  for (const Cut& cut : kCuts) {
    // The server keeps its mails across the loop, so each round counts from here and looks only at
    // the mails it added itself.
    const size_t before = server_->Mails().size();
    // The last two numbers come out joined in the subject: 4 and 82600012 give the reference
    // 482600012.
    SmsSendResult r =
        SendSmsViaLetterService("+436641234567", TextOf(cut.length), 4, 82600012, Into(told));
    const size_t n = cut.parts.size();
    // A text that was not split reports 0 parts, not 1.
    EXPECT_EQ(r.partCount, n == 1 ? 0 : int(n)) << cut.length;
    EXPECT_TRUE(r.AllHandedOn());
    std::vector<ParsedMail> mails = Received();
    ASSERT_EQ(mails.size(), before + n) << cut.length;
    for (size_t i = 0; i < n; ++i) {
      const ParsedMail& m = mails[before + i];
      // The profile's user is "9964/muster" and its partner "9964/"; the subject is expected to
      // carry only the rest, "muster".
      EXPECT_EQ(m.Header("Subject"),
                "//Ref:482600012 //Benutzer:muster //sms:+436641234567 //Absender:Tischlerei "
                "//Version:100101");
      EXPECT_EQ(m.Header("To"), "sms@posvarra.test");
      // Letter-service mails also go to the configured blind copy address, which shows only in the
      // envelope. The gateway mails below must not do this.
      EXPECT_EQ(m.envelopeTo, (std::vector<std::string>{"sms@posvarra.test", "archiv@kalvento.test"}));
      // For 300 characters the two mails start with "SMS 1 von 2 " and "SMS 2 von 2 "; a single
      // mail has no prefix.
      const std::string prefix =
          n == 1 ? "" : "SMS " + std::to_string(i + 1) + " von " + std::to_string(n) + " ";
      EXPECT_EQ(Unwrapped(m), "text:[[" + prefix + cut.parts[i] + "]]") << cut.length << " part " << i;
    }
  }
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(SmsMail, GatewayMailsGoToTheGatewayAloneWithTheHeadLines) {
  // The gateway reads these lines from the body, so their order and line ends are compared
  // exactly. The credentials come from the profile, while sender name and number are arguments of
  // the send.
  const std::string head =
      "api_id:3141\r\nuser:kalvo\r\npassword:geheim\r\nfrom:Kalvento\r\nto:+436641234567\r\n";
  for (const Cut& cut : kCuts) {
    const size_t before = server_->Mails().size();
    std::vector<std::string> told;
    // The blanks and line end added here must be gone before the text is measured: 160 characters
    // plus these four would be 164 and would be split in two, yet one mail is expected.
    SmsSendResult r =
        SendSmsViaMailApi("+436641234567", TextOf(cut.length) + " \t\r\n", "Kalvento", Into(told));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(r.AllHandedOn());
    const size_t n = cut.parts.size();
    std::vector<ParsedMail> mails = Received();
    ASSERT_EQ(mails.size(), before + n) << cut.length;
    for (size_t i = 0; i < n; ++i) {
      const ParsedMail& m = mails[before + i];
      EXPECT_EQ(m.Header("To"), "gateway@sms.test");
      EXPECT_EQ(m.Header("From"), "sms@kalvento.test");
      // The mail carries the gateway password: no one else gets it.
      EXPECT_EQ(m.envelopeTo, std::vector<std::string>{"gateway@sms.test"});
      // This prefix is tighter than the letter service's: "SMS1 von2:" has ten characters, so with
      // a part of 150 it fills the 160 exactly.
      const std::string prefix =
          n == 1 ? "" : "SMS" + std::to_string(i + 1) + " von" + std::to_string(n) + ":";
      // The body is compared without unwrapping, so a text line of well over a hundred characters
      // has to arrive unbroken.
      EXPECT_EQ(Body(m), head + "text:" + prefix + cut.parts[i]) << cut.length << " part " << i;
    }
  }
  // The gateway's width was those mails' own: the next mail wraps at the usual one.
  std::string words;
  // Twenty words from "Worta" to "Wortt" with blanks between them make one line of 119 characters.
  for (int i = 0; i < 20; ++i) words += (i ? " " : "") + std::string("Wort") + char('a' + i);
  ASSERT_EQ(
      SendMail("127.0.0.1", "buero@kalvento.test", "kunde@example.test", "", "Betreff", words).sent,
      1);
  EXPECT_EQ(Body(Received().back()), WrapMailText(words, kMailLineLength)) << "the wrap width is back";
  // Without this the check above would prove nothing, since a text too short to wrap would match
  // at whatever width.
  EXPECT_NE(WrapMailText(words, kMailLineLength), words);
}

// In server mode the gateway data come from the server settings. The profile's own values stay
// set, so api_id 3141 or user kalvo in the mail would show that the wrong source was read.
TEST_F(SmsMail, ServerModeSendsWithTheServerGateway) {
  Options().mailJobServerMode = 1;
  ServerSettings& s = ServerConfig();
  s.SMSAPIID = "77";
  s.SMSUSER = "server";
  s.SMSPASSWORD = "s3rver";
  s.SMSABSENDEREMAIL = "jobs@posvarra.test";
  s.SMSZIELEMAIL = "gw@sms.test";
  // Set only to be left out: the envelope below must name the gateway alone, as the body holds a
  // password.
  s.MAILBCC = "kopie@posvarra.test";
  std::vector<std::string> told;
  EXPECT_TRUE(SendSmsViaMailApi("+43316123456", "Hallo", "Muster", Into(told)).AllHandedOn());
  EXPECT_TRUE(told.empty());
  std::vector<ParsedMail> mails = Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Header("From"), "jobs@posvarra.test");
  EXPECT_EQ(mails[0].envelopeTo, std::vector<std::string>{"gw@sms.test"});
  EXPECT_EQ(Body(mails[0]),
            "api_id:77\r\nuser:server\r\npassword:s3rver\r\nfrom:Muster\r\nto:+43316123456\r\n"
            "text:Hallo");
}

// With a length of 10 a part would have 10 - 10 = 0 characters, and below that a negative number,
// so no cut can get through the text. Both ways of sending must refuse before they build a mail.
TEST_F(SmsMail, AnSmsLengthOfTenOrLessIsRefusedWithAMessage) {
  for (int length : {10, 0, -5}) {
    Config().SMSTEXTLEN = length;
    Prompter().ClearTranscript();
    std::vector<std::string> told;
    SmsSendResult a = SendSmsViaLetterService("+43664", "Hallo Welt, wie geht es?", 4, 1, Into(told));
    SmsSendResult b = SendSmsViaMailApi("+43664", "Hallo Welt, wie geht es?", "X", Into(told));
    EXPECT_TRUE(told.empty()) << "no mail was tried";
    EXPECT_FALSE(a.AllHandedOn() || b.AllHandedOn());
    // A refusal is reported in the result and not through the teller, which hears only of mails
    // that were tried.
    for (const SmsSendResult* r : {&a, &b}) {
      EXPECT_EQ(r->refusal.Kind(), FailureKind::Refused);
      EXPECT_EQ(r->refusal.Message(), SmsTextLengthMessage(length));
      EXPECT_EQ(r->mails, 0);
    }
    EXPECT_NE(a.refusal.Message().find("SMSTEXTLEN=" + std::to_string(length)), std::string::npos);
    EXPECT_TRUE(Prompter().Transcript().empty()) << "the command shows it";
  }
  EXPECT_TRUE(server_->Mails().empty());
}

TEST_F(SmsMail, AMailTheServerRefusesIsNotCountedAsGone) {
  {
    // The server takes a free port and is stopped at the end of this block, so the port is known
    // but nobody listens on it afterwards.
    SmtpCaptureServer closed(Dir().File("received"));
    Paths().smtpPort = closed.Port();
  }
  std::vector<std::string> told;
  SmsSendResult r = SendSmsViaLetterService("+43664", TextOf(300), 4, 1, Into(told));
  // 300 characters make two mails. The second is tried although the first failed, so both count as
  // mails and neither as handed on.
  EXPECT_EQ(r.mails, 2);
  EXPECT_EQ(r.mailsHandedOn, 0);
  EXPECT_FALSE(r.AllHandedOn());
  // Each part's failure is told as it comes; the sender itself shows nothing.
  EXPECT_EQ(told, (std::vector<std::string>{"Unable to connect to server", "Unable to connect to server"}));
  EXPECT_TRUE(Prompter().Transcript().empty());
}

// The counter follows the same split: 21 characters at a length of 20 make parts of 10 and so 3
// SMS. At a length of 10 no split is possible, and only the characters are counted.
TEST(SmsCounter, CountsCharactersAndParts) {
  struct Case {
    int characters, length;
    const char* text;
  } cases[] = {
      {0, 160, "0 Zeichen"},
      {160, 160, "160 Zeichen"},
      {300, 160, "300 Zeichen werden auf von 2 SMS aufgeteilt"},
      {301, 160, "301 Zeichen werden auf von 3 SMS aufgeteilt"},
      {21, 20, "21 Zeichen werden auf von 3 SMS aufgeteilt"},
      {25, 10, "25 Zeichen"},
  };
  for (const Case& c : cases) EXPECT_EQ(SmsCounterText(c.characters, c.length), c.text);
  // Five letters plus CR and LF make 7; the UTF-8 bytes would be 9, as ü and ß take two each.
  EXPECT_EQ(SmsCharacterCount("Grüße\r\n"), 7) << "the characters of the mail, line ends two";
}

// Puts a recording program named xdg-email in front of the PATH, so the system mail interface
// starts that one and the test can read the words it was given.
class SmsMapi : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    const char* path = std::getenv("PATH");
    // The PATH belongs to the whole test process and is put back in TearDown, or later tests would
    // also find the recording program. A PATH that was not set comes back as an empty one.
    oldPath_ = path ? path : "";
    mailer_ = std::make_unique<kalvo::test::RecordingProgram>(Dir().File("bin/xdg-email"));
    ::setenv("PATH", (Dir().File("bin") + ":/usr/bin:/bin").c_str(), 1);
    ConfigValues& c = Config();
    c.MAPIINTERFACE = 1;
    c.SMSZIELEMAIL = "gateway@sms.test";
    c.SMSAPIID = "1";
    c.SMSUSER = "u";
    c.SMSPASSWORD = "p";
    // Set so that a blind copy would show up if one were passed on; TextLines reports it as a
    // failure.
    c.BCCEMAIL = "archiv@kalvento.test";
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    KalvoTest::TearDown();
  }
  // The "text:" lines of the body handed to the mail program.
  std::vector<std::string> TextLines() {
    std::vector<std::string> words = mailer_->Words();
    std::vector<std::string> lines;
    // An option and its value are neighbouring words, so the loop stops one short of the end and
    // words[i + 1] is always there.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] == "--bcc") ADD_FAILURE() << "blind copy " << words[i + 1];
      if (words[i] != "--body") continue;
      for (const std::string& line : kalvo::SplitLines(words[i + 1]))
        if (line.rfind("text:", 0) == 0) lines.push_back(line.substr(5));
    }
    return lines;
  }
  std::string oldPath_;
  std::unique_ptr<kalvo::test::RecordingProgram> mailer_;
};

// 140 characters are under the limit and stay one SMS without a prefix, written as lines of 61, 61
// and 18.
TEST_F(SmsMapi, AWholeTextIsWrittenInLinesOfSixtyOne) {
  const std::string text = TextOf(140);
  std::vector<std::string> told;
  EXPECT_TRUE(SendSmsViaMailApi("+43664", text, "X", Into(told)).refusal.Ok());
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(TextLines(), (std::vector<std::string>{text.substr(0, 61), text.substr(61, 61),
                                                   text.substr(122)}));
}

// The prefix counts towards the line of 61: ten characters of "SMS1 von2:" leave room for 51 of
// the text, and the other 39 of the part of 90 follow on a line of their own. The second part has
// only 30 characters and fits on one line.
TEST(SmsGatewayLines, APartForTheMailInterfaceStartsWithItsPrefixAndFiftyOneCharacters) {
  const std::string text = TextOf(120);  // parts of 90 with SMSTEXTLEN 100
  const std::string head = "api_id:1\r\nuser:u\r\npassword:p\r\nfrom:X\r\nto:+43664\r\n";
  EXPECT_EQ(GatewaySmsBodies({"1", "u", "p"}, "+43664", text, "X", 100, true),
            (std::vector<std::string>{
                head + "text:SMS1 von2:" + text.substr(0, 51) + "\r\ntext:" + text.substr(51, 39) +
                    "\r\n",
                head + "text:SMS2 von2:" + text.substr(90) + "\r\n"}));
}

}  // namespace
