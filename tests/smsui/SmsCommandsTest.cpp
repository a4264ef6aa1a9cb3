// SMS documents in the main dialog's modal loop: saved with F2, sent with F7 by the letter
// service or the gateway to a real SMTP server on 127.0.0.1, recorded only when they went out;
// the counters while typing and after a template.
#include <QTest>
#include <filesystem>

#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/mail/SmsCommands.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/TextHelpers.h"
#include "documentui/DocumentWindowTest.h"
#include "messaging/SmtpCaptureServer.h"
#include "messaging/SmsMails.h"
#include "messaging/SmsTestProfile.h"
#include "support/MainDialogRun.h"

namespace kalvo {
namespace {

using test::Engine;
using test::ParsedMail;
using test::SmtpCaptureServer;

// Each test starts with its own SMTP server, the program's port set to it and service 1 chosen.
// Tests that need another service or port change it after SetUp.
class SmsWindow : public test::DocumentWindow {
 protected:
  void SetUp() override {
    DocumentWindow::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the server is started.
    if (IsSkipped()) return;
    std::filesystem::create_directories(Dir().File("received"));
    server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
    Paths().smtpPort = server_->Port();
    test::ConfigureSmsProfile();
    Config().SMSSERVICE = 1;
  }
  void TearDown() override {
    server_.reset();
    DocumentWindow::TearDown();
  }
  // A new SMS document saved with F2; its ID.
  int SaveSms(const std::string& text, const std::string& mobile = "0664 1234567") {
    // Type 4 is the SMS document here; the mails' subject carries the same digit in front of the
    // document number.
    NewDocument(4);
    SetEdit(idc::Mobile, mobile);
    SetMessageText(text);
    SaveNew();
    return LastId();
  }
  // F7 in the window, as the user presses it.
  void PressF7() {
    Dlg().activateWindow();
    // The key is sent only once the window is active. If that fails, the ASSERT leaves PressF7
    // alone and the test's later checks still run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
    QTest::keyClick(&Dlg(), Qt::Key_F7);
  }
  std::vector<ParsedMail> Received() { return test::ParseReceivedMails(*server_, Dir().File("parsed")); }
  static std::string Unwrapped(const ParsedMail& m) {
    // Turns every line end into a space, those of the text as well as those of mail wrapping.
    // Expected texts therefore have to be flattened the same way before they are compared.
    return Trim(ReplaceAll(test::FirstPartText(m), "\r\n", " "));
  }
  std::unique_ptr<SmtpCaptureServer> server_;
};

// 300 characters in five lines (the editor keeps at most 200 characters a line).
std::string LongText() {
  const std::string line = "Termin am Montag um neun Uhr, bitte Unterlagen mitbringen.";  // 58
  std::string text;
  // Four lines of 58 characters with a two-character line end make 240; the last line with its two
  // exclamation marks adds 60, which gives 300.
  for (int i = 0; i < 4; ++i) text += line + "\r\n";
  return text + line + "!!";
}

TEST_P(SmsWindow, F7SendsTheStoredSmsByTheLetterServiceAndRecordsItOnce) {
  const int id = SaveSms(ReplaceAll(LongText(), "\r\n", "\n"));
  const std::string number = Stored(id, "DOCNR");
  test::RunMainDialog(Dlg(), [&] {
    PressF7();
    EXPECT_EQ(Status(), "SMS wurde an '+436641234567' abgeschickt");
    // What an unattended run asks after the print command: the SMS went out.
    EXPECT_EQ(Dlg().OutputOutcomes().requested, 1);
    EXPECT_TRUE(Dlg().OutputOutcomes().AllCompleted());
    PressF7();
  });
  std::vector<ParsedMail> mails = Received();
  // Two presses of F7 with two parts each make four mails; the first two belong to the first
  // press.
  ASSERT_EQ(mails.size(), 4u) << ::testing::PrintToString(Messages());
  for (size_t i = 0; i < 4; ++i) {
    // Both parts carry the same subject. The number typed as 0664 1234567 appears without its
    // space and with +43 in place of the leading zero.
    EXPECT_EQ(mails[i].Header("Subject"), "//Ref:4" + number +
                                              " //Benutzer:muster //sms:+436641234567 "
                                              "//Absender:Tischlerei //Version:100101");
    EXPECT_EQ(mails[i].Header("To"), "sms@posvarra.test");
  }
  auto oneLine = [](const std::string& t) { return ReplaceAll(t, "\r\n", " "); };
  // The cut at 150 counts each line end as two characters: two whole lines take 120, and 30
  // characters of the third complete part one. Flattening comes after the cut, since it shortens
  // the text.
  EXPECT_EQ(Unwrapped(mails[0]), "text:[[SMS 1 von 2 " + oneLine(LongText().substr(0, 150)) + "]]");
  EXPECT_EQ(Unwrapped(mails[1]), "text:[[SMS 2 von 2 " + oneLine(LongText().substr(150)) + "]]");
  EXPECT_EQ(Stored(id, "AUSGABE"), "5") << "dispatched as SMS, the first time";
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(SmsWindow, TheGatewayGetsTheTextOnOneLineAndAloneTheMail) {
  Config().SMSSERVICE = 2;
  // The mail's text is expected to end after "zwei": the line break becomes a space and !!NAME1
  // leaves nothing, as SaveSms fills in only the mobile number and the text.
  const int id = SaveSms("Zeile eins\nZeile zwei !!NAME1");
  test::RunMainDialog(Dlg(), [&] { PressF7(); });
  std::vector<ParsedMail> mails = Received();
  ASSERT_EQ(mails.size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_EQ(mails[0].envelopeTo, std::vector<std::string>{"gateway@sms.test"});
  EXPECT_EQ(test::FirstPartText(mails[0]),
            "api_id:3141\r\nuser:kalvo\r\npassword:geheim\r\nfrom:Tischlerei\r\n"
            "to:+436641234567\r\ntext:Zeile eins Zeile zwei");
  EXPECT_EQ(Stored(id, "AUSGABE"), "5");
}

TEST_P(SmsWindow, AnSmsThatDidNotGoOutIsNeitherReportedNorRecordedAsSent) {
  const int id = SaveSms("Kurz");
  {
    // This server exists only to obtain a port. It is destroyed at the end of the block, so the
    // port set here no longer has a listener when F7 is pressed.
    SmtpCaptureServer closed(Dir().File("closed"));
    Paths().smtpPort = closed.Port();
  }
  test::RunMainDialog(Dlg(), [&] {
    PressF7();
    EXPECT_EQ(Status(), "SMS an '+436641234567' wurde nicht abgeschickt");
    // A failed dispatch still counts as requested; only AllCompleted tells it from a successful
    // one.
    EXPECT_EQ(Dlg().OutputOutcomes().requested, 1);
    EXPECT_FALSE(Dlg().OutputOutcomes().AllCompleted());
  });
  EXPECT_EQ(Stored(id, "AUSGABE"), "0");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to connect to server"});
}

TEST_P(SmsWindow, AnSmsLengthThatCannotCutPartsIsRefused) {
  // "Kurz" has four characters and would fit into ten, so the refusal comes from the setting and
  // not from the length of the text.
  Config().SMSTEXTLEN = 10;
  const int id = SaveSms("Kurz");
  test::RunMainDialog(Dlg(), [&] { PressF7(); });
  EXPECT_TRUE(server_->Mails().empty());
  EXPECT_EQ(Stored(id, "AUSGABE"), "0");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("SMSTEXTLEN=10"), std::string::npos) << Messages()[0];
}

TEST_P(SmsWindow, CountersFollowTheTypingAndTheTemplate) {
  test::RunMainDialog(Dlg(), [&] {
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
    QTextEdit* editor = Dlg().MessageEditor();
    NewDocument(4);
    editor->setFocus();
    QTest::keyClicks(editor, "Hallo");
    EXPECT_EQ(Status(), "5 Zeichen");
    editor->clear();
    // Typed line by line, with Return only between lines. The five lines hold 292 characters and
    // the four line ends count two each, which gives the 300 expected below.
    const std::vector<std::string> lines = SplitText(LongText(), "\r\n");
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, QString::fromStdString(lines[i]));
    }
    EXPECT_EQ(Status(), "300 Zeichen werden auf von 2 SMS aufgeteilt");

    // A template fills the editor without a key pressed: it updates the counter itself.
    Dlg().Control(idc::Mobile)->setFocus();
    // Emptied so that the count checked below can only come from opening the template.
    Dlg().StatusLine()->setText("");
    const std::string tpl = Dir().File("VORLAGE1.QZS");
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "c" would be one.
    test::WriteBytes(tpl, "SMS\r\n\r\nBitte um R\xFC" "ckruf\r\nDanke\r\n");
    ASSERT_TRUE(Dlg().Templates().OpenTemplateFile(tpl));
    // The first line and the blank one after it are not counted. The rest is 16 + 2 and 5 + 2
    // characters, with the umlaut counted as one.
    EXPECT_EQ(Status(), "25 Zeichen") << "two lines, each with its line end";

    NewDocument(8);
    Dlg().StatusLine()->setText("vorher");
    editor->setFocus();
    for (const char* line : {"eins", "zwei", "drei"}) {
      // Only "eins" begins with an e, so Return is pressed before each word except the first.
      if (line[0] != 'e') QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, line);
    }
    EXPECT_EQ(Status(), "vorher") << "three lines or fewer leave the label";
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "vier");
    EXPECT_EQ(Status(), "Gesamtanzahl der Textzeilen: 4\nGesamtzahl der Seiten: 1");
    // The label must have grown to show both lines; a height for one line would hide the page
    // count.
    EXPECT_GE(Dlg().StatusLine()->height(), 2 * Dlg().StatusLine()->fontMetrics().lineSpacing())
        << "both lines are seen";
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, SmsWindow, ::testing::Values(Engine::Sqlite), test::EngineName);

}  // namespace
}  // namespace kalvo
