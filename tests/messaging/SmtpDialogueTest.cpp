// The SMTP client against a scripted peer: every failure text of the dialogue, and what goes
// over the wire.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "messaging/CSMTP.h"
#include "messaging/MimeMessage.h"
#include "messaging/ScriptedSmtpResponder.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ScriptedSmtpResponder;

namespace {

using Script = std::map<std::string, std::vector<std::string>>;

// What one session left behind. A step that was never reached keeps its -1, so after a failed
// connect both send and disconnect are -1.
struct Dialogue {
  int connect = -1, send = -1, disconnect = -1;
  std::string error;      // after the step that failed (or "OK"/the last text)
  std::string quitError;  // after Disconnect
  std::vector<std::string> verbs;
  std::vector<std::string> commands;
  std::string data;
  std::string server;  // as the failure texts name it
};

// Gives three RCPT commands: two visible recipients from one list, one of them with a name, and a
// blind copy.
void TwoRecipients(CMIMEMessage& m) {
  m.m_from = "buero@kalvento.test";
  m.m_subject = "Test";
  m.m_body = "Hallo";
  m.AddRecipientList("eins@example.test;Zwei <zwei@example.test>", CMailMessage::To);
  m.AddRecipientList("blind@example.test", CMailMessage::Bcc);
}

// Runs one whole session against a peer that follows the script, and notes the error text after
// each step because the next step may replace it. The client lives in an inner block so that its
// connection is gone before the peer is waited for. Commands and data are read only once the peer
// has finished.
Dialogue Talk(const Script& script, const std::function<void(CMIMEMessage&)>& fill = TwoRecipients) {
  ScriptedSmtpResponder peer(script);
  Dialogue d;
  {
    CSMTP smtp("127.0.0.1", peer.Port());
    // One second keeps the silent cases short, and it is the "1 Sekunde" that the expected texts
    // name.
    smtp.SetTimeout(1);
    CMIMEMessage m;
    fill(m);
    d.connect = smtp.Connect();
    d.error = smtp.GetErrorText();
    // Without a connection there is neither a send nor a goodbye, so no QUIT shows among the
    // verbs.
    if (d.connect) {
      d.send = smtp.Send(m);
      d.error = smtp.GetErrorText();
      d.disconnect = smtp.Disconnect();
      d.quitError = smtp.GetErrorText();
    }
  }
  peer.WaitForEnd();
  d.server = "'127.0.0.1:" + std::to_string(peer.Port()) + "'";
  d.commands = peer.Commands();
  for (const std::string& c : d.commands) d.verbs.push_back(c.substr(0, 4));
  d.data = peer.Data();
  return d;
}

using Verbs = std::vector<std::string>;
// The verbs of a session that reaches the end of its data with the three recipients of
// TwoRecipients.
const Verbs kFull = {"HELO", "MAIL", "RCPT", "RCPT", "RCPT", "DATA", "QUIT"};

// Fixes the host name, so that the greeting is "HELO kasse1" on whatever machine the tests run.
class SmtpDialogue : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    HostIdentity host;
    host.hostName = "kasse1";
    Host::SetForTest(host);
  }
};

TEST_F(SmtpDialogue, EveryFailureGivesItsText) {
  // A send of -1 and an empty error mean that the value is not compared. "<server>" stands for the
  // peer's quoted address, whose port is known only at run time, and "<closed>" for the two
  // wordings of a dropped connection.
  struct Case {
    const char* label;
    Script script;
    int connect, send;
    std::string error;
    Verbs verbs;
  };
  // A script gives the replies by verb, with "greeting" for the first line and "." for the end of
  // the data. Replies are used in turn and the last one goes on serving: the single 550 under RCPT
  // refuses all three recipients, while 550 followed by 250 refuses only the first, and the mail
  // still goes out.
  const std::vector<Case> cases = {
      {"greeting refused", {{"greeting", {"554 no"}}}, 0, -1, "Server didn't respond.", {}},
      {"greeting never comes", {{"greeting", {"<silent>"}}}, 0, -1,
       "Der Mailserver <server> hat sich nicht innerhalb von 1 Sekunde gemeldet.", {}},
      {"closed at once", {{"greeting", {"<close>"}}}, 0, -1, "<closed>bevor er sich gemeldet hat.",
       {}},
      {"HELO refused", {{"HELO", {"501 syntax"}}}, 0, -1, "501:SMTP server error", {"HELO"}},
      {"HELO never answered", {{"HELO", {"<silent>"}}}, 0, -1,
       "Der Mailserver <server> hat nicht innerhalb von 1 Sekunde auf HELO geantwortet.", {"HELO"}},
      {"closed after HELO", {{"HELO", {"<close>"}}}, 0, -1,
       "<closed>bevor er auf HELO geantwortet hat.", {"HELO"}},
      {"sender refused", {{"MAIL", {"550 no"}}}, 1, 0, "550:SMTP server error",
       {"HELO", "MAIL", "QUIT"}},
      {"reply not a number", {{"MAIL", {"abc"}}}, 1, 0, "0:SMTP server error",
       {"HELO", "MAIL", "QUIT"}},
      {"DATA refused", {{"DATA", {"451 later"}}}, 1, 0, "451:SMTP server not ready for data",
       {"HELO", "MAIL", "RCPT", "RCPT", "RCPT", "DATA", "QUIT"}},
      {"mail refused after data", {{".", {"552 too big"}}}, 1, 0, "552:SMTP server error", kFull},
      {"closed after data", {{".", {"<close>"}}}, 1, 0,
       "<closed>bevor er auf das Ende der Nachricht geantwortet hat.",
       {"HELO", "MAIL", "RCPT", "RCPT", "RCPT", "DATA"}},
      {"one recipient refused", {{"RCPT", {"550 unknown", "250 ok"}}}, 1, 1, "", kFull},
      {"every recipient refused", {{"RCPT", {"550 unknown"}}}, 1, 0,
       "Der Mailserver hat alle Empfänger abgelehnt: eins@example.test, zwei@example.test, "
       "blind@example.test",
       {"HELO", "MAIL", "RCPT", "RCPT", "RCPT", "QUIT"}},
      {"closed while recipients are named", {{"RCPT", {"250 ok", "<close>"}}}, 1, 0,
       "<closed>bevor er auf RCPT TO geantwortet hat.", {"HELO", "MAIL", "RCPT", "RCPT"}},
      {"multi-line replies in pieces",
       {{"greeting", {"220-Willkommen<pause>\r\n220-bei uns\r\n2<pause>20 bereit"}},
        {"HELO", {"250-kalvo-test<pause>\r\n250-8BITMIME\r\n250 HELP"}}},
       1, 1, "", kFull},
  };
  for (const Case& c : cases) {
    Dialogue d = Talk(c.script);
    EXPECT_EQ(d.connect, c.connect) << c.label;
    if (c.send >= 0) EXPECT_EQ(d.send, c.send) << c.label;
    // A dropped session names the server, the command it was left without an answer to and the
    // reason: closed, or torn down when the server closed with bytes unread.
    std::string error = c.error;
    const std::string closed = "<closed>";
    if (error.rfind(closed, 0) == 0) {
      const std::string tail = error.substr(closed.size());
      EXPECT_TRUE(d.error == "Der Mailserver " + d.server + " hat die Verbindung beendet, " + tail ||
                  d.error == "Die Verbindung zum Mailserver " + d.server +
                                 " ist abgebrochen (vom Server zurückgesetzt), " + tail)
          << c.label << ": " << d.error;
    } else if (!error.empty()) {
      const size_t at = error.find("<server>");
      // Eight is the length of "<server>".
      if (at != std::string::npos) error.replace(at, 8, d.server);
      EXPECT_EQ(d.error, error) << c.label;
    }
    // The verbs show where the client stopped. After a refused command it still says QUIT, but
    // after a dropped connection it sends nothing more.
    EXPECT_EQ(d.verbs, c.verbs) << c.label;
  }
}

// An unattended run must not sit out a second full wait for the goodbye of a server that has
// just failed it.
TEST_F(SmtpDialogue, AfterAFailedTransferTheQuitWaitsOnlyAFewSeconds) {
  ScriptedSmtpResponder peer(Script{{".", {"554 refused"}}, {"QUIT", {"<silent>"}}});
  CSMTP smtp("127.0.0.1", peer.Port());
  // The normal timeout is needed here: with a short one, a full second wait would also stay under
  // the limit below.
  smtp.SetTimeout(kSmtpDefaultTimeoutSeconds);
  CMIMEMessage m;
  TwoRecipients(m);
  ASSERT_EQ(smtp.Connect(), 1);
  EXPECT_EQ(smtp.Send(m), 0);
  // The clock starts after the failed transfer, so it measures the goodbye alone.
  QElapsedTimer clock;
  clock.start();
  // The silent peer never confirms the QUIT, so the call reports failure, but it has to come back
  // early.
  EXPECT_EQ(smtp.Disconnect(), 0);
  EXPECT_LT(clock.elapsed(), 30000) << "not another full minute";
  peer.WaitForEnd();
  // A shorter wait must not mean that the goodbye is left out.
  EXPECT_EQ(peer.Commands().back(), "QUIT");
}

// The mail was taken before the QUIT, so a bad answer to the goodbye fails only the disconnect and
// leaves the send at 1. The second session, without a script, shows the normal end.
TEST_F(SmtpDialogue, QuitNotAnsweredWith221) {
  Dialogue d = Talk({{"QUIT", {"500 what"}}});
  EXPECT_EQ(d.send, 1);
  EXPECT_EQ(d.disconnect, 0);
  EXPECT_EQ(d.quitError, "500:SMTP server didn't terminate session");
  d = Talk({});
  EXPECT_EQ(d.disconnect, 1);
}

// A blind copy alone does not count as a recipient. The check comes before MAIL, so the server
// sees only the HELO and the QUIT.
TEST_F(SmtpDialogue, OnlyBlindCopiesIsNoRecipients) {
  Dialogue d = Talk({}, [](CMIMEMessage& m) {
    m.m_from = "a@x.test";
    m.m_body = "x";
    m.AddRecipient("blind@x.test", {}, CMailMessage::Bcc);
  });
  EXPECT_EQ(d.send, 0);
  EXPECT_EQ(d.error, "No Recipients");
  EXPECT_EQ(d.verbs, (Verbs{"HELO", "QUIT"}));
}

// A blank, line end or bracket inside an address could end the RCPT command early or add another
// one. Such a mail must fail as a whole before MAIL is sent, even if only its blind copy is bad
// and the other recipient is fine.
TEST_F(SmtpDialogue, AnAddressThatIsNotOneAddressIsRefusedBeforeTheEnvelope) {
  struct Case {
    const char* label;
    std::string to, bcc, shown;
  };
  // The NUL case gives its length, 16 characters of address plus the NUL and "x", because a plain
  // literal would end at the NUL.
  const std::vector<Case> cases = {
      {"blank", "kunde@example.at Bcc: evil@example.com", "", "kunde@example.at Bcc: evil@example.com"},
      {"tab", "kunde@example.at\tx", "", "kunde@example.at?x"},
      {"line end", "kunde@example.at\r\nRCPT TO:<evil@example.com>", "",
       "kunde@example.at??RCPT TO:<evil@example.com>"},
      {"closing bracket", "kunde@example.at>x", "", "kunde@example.at>x"},
      {"opening bracket", "a<b@example.at", "", "a<b@example.at"},
      {"NUL", std::string("kunde@example.at\0x", 18), "", "kunde@example.at?x"},
      {"bad blind copy", "kunde@example.at", "a@x.at b@y.at", "a@x.at b@y.at"},
  };
  for (const Case& c : cases) {
    Dialogue d = Talk({}, [&](CMIMEMessage& m) {
      m.m_from = "buero@kalvento.test";
      m.m_body = "x";
      // The address as a caller hands it on, past the list splitting.
      m.AddRecipient(c.to, {}, CMailMessage::To);
      if (!c.bcc.empty()) m.AddRecipient(c.bcc, {}, CMailMessage::Bcc);
    });
    EXPECT_EQ(d.send, 0) << c.label;
    EXPECT_EQ(d.error, "Invalid recipient address: " + c.shown) << c.label;
    EXPECT_EQ(d.verbs, (Verbs{"HELO", "QUIT"})) << c.label << ": no envelope, no data";
  }
  // Blanks around the entries of a list belong to the list.
  Dialogue d = Talk({}, [](CMIMEMessage& m) {
    m.m_from = "buero@kalvento.test";
    m.m_body = "x";
    // The semicolon at the end leaves an empty entry, which must not become a recipient, and the
    // name "Zwei" stays out of the envelope.
    m.AddRecipientList(" eins@example.test ; Zwei <zwei@example.test> ;", CMailMessage::To);
  });
  EXPECT_EQ(d.send, 1);
  EXPECT_EQ(d.commands, (std::vector<std::string>{"HELO kasse1", "MAIL From: <buero@kalvento.test>",
                                                  "RCPT TO: <eins@example.test>",
                                                  "RCPT TO: <zwei@example.test>", "DATA", "QUIT"}));
}

TEST_F(SmtpDialogue, NoServerAndNoConnection) {
  int closedPort;
  {
    ScriptedSmtpResponder gone;
    // The peer is gone at the end of this block, which leaves a port number that nobody listens
    // on.
    closedPort = gone.Port();
  }
  CSMTP smtp("127.0.0.1", closedPort);
  smtp.SetTimeout(2);
  // Before the first step the error text is "OK", not empty.
  EXPECT_EQ(smtp.GetErrorText(), "OK");
  EXPECT_EQ(smtp.Connect(), 0);
  EXPECT_EQ(smtp.GetErrorText(), "Unable to connect to server");
  CMIMEMessage m;
  m.AddRecipient("a@x.test");
  // Sending without a connection has an error text of its own, which replaces that of the failed
  // connect.
  EXPECT_EQ(smtp.Send(m), 0);
  EXPECT_EQ(smtp.GetErrorText(), "Must be connected");
  // Ending a session that was never opened counts as success.
  EXPECT_EQ(smtp.Disconnect(), 1);

  // Names under .invalid are reserved and never resolve. An unknown host gives the same text as a
  // closed port.
  CSMTP unknown("no-such-host.invalid", 25);
  EXPECT_EQ(unknown.Connect(), 0);
  EXPECT_EQ(unknown.GetErrorText(), "Unable to connect to server");
}

TEST_F(SmtpDialogue, WhatGoesOverTheWire) {
  Dialogue d = Talk({}, [](CMIMEMessage& m) {
    m.m_from = "buero@kalvento.test";
    m.m_subject = "Grüße";
    // Mixes CRLF, a lone LF and a lone CR, with dots at the start of three lines, so that line
    // ends and dot doubling are tested together.
    m.m_body = "Zeile eins\r\n.\r\n.x mit Punkt\n..zwei\rEnde";
    m.AddRecipientList("eins@example.test", CMailMessage::To);
    m.AddRecipient("kopie@example.test", {}, CMailMessage::Cc);
    m.AddRecipient("blind@example.test", {}, CMailMessage::Bcc);
  });
  ASSERT_EQ(d.send, 1);
  EXPECT_EQ(d.commands, (std::vector<std::string>{
                            "HELO kasse1", "MAIL From: <buero@kalvento.test>",
                            "RCPT TO: <eins@example.test>", "RCPT TO: <kopie@example.test>",
                            "RCPT TO: <blind@example.test>", "DATA", "QUIT"}));
  // A Cc list with entries keeps its line; Bcc never shows.
  EXPECT_NE(d.data.find("\r\nCc: <kopie@example.test>\r\n"), std::string::npos);
  // The blind copy is named in an RCPT command above, but must not appear in the data that every
  // recipient gets.
  EXPECT_EQ(d.data.find("blind@"), std::string::npos);
  // Every line that begins with "." gets a second one; stray CR and LF become CRLF.
  EXPECT_NE(d.data.find("Zeile eins\r\n..\r\n..x mit Punkt\r\n...zwei\r\nEnde\r\n"),
            std::string::npos);
  // The text is Windows-1252 on the wire.
  EXPECT_EQ(d.data.find("Gr\xc3\xbc"), std::string::npos);

  // The standard message has no Cc entries, so the whole header line must be missing and not just
  // be empty.
  d = Talk({});
  EXPECT_EQ(d.data.find("Cc:"), std::string::npos);
}

// In SMTP a line with a single dot ends the data, so each line that starts with a dot gets another
// one. A body without a final line end is given one, and one that has it gets no second.
TEST_F(SmtpDialogue, DotLinesAndLineEndsForData) {
  struct Case {
    std::string body, escaped;
  };
  // The client is never connected, as the escaping works on the message alone.
  CSMTP smtp("127.0.0.1");
  // In "a\r\r\n" the first CR is a line end of its own and the CRLF another, which makes two. A
  // dot inside a line, as in "x.y", stays single.
  for (const Case& c : std::vector<Case>{{".", "..\r\n"},
                                          {".\r\n", "..\r\n"},
                                          {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n"},
                                          {"a\r\n.x", "a\r\n..x\r\n"},
                                          {"a\n.\nb", "a\r\n..\r\nb\r\n"},
                                          {"a\r\r\n", "a\r\n\r\n"},
                                          {"x.y\r\n", "x.y\r\n"}}) {
    CMailMessage m;
    m.m_body = c.body;
    m.BuildText();
    EXPECT_EQ(smtp.EscapeBodyDots(m), c.escaped) << c.body;
  }
}

}  // namespace
