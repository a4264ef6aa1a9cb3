// The main dialog's e-mail commands with real parts: a real SMTP server on 127.0.0.1, the built
// kalvopostie, a recording desktop opener and the dialog under the offscreen platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "documents/DocumentRecord.h"
#include "messaging/RecordingProgram.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Cp1252.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ParsedMail;
using kalvo::test::RecordingProgram;
using kalvo::test::SmtpCaptureServer;

namespace {

using Words = std::vector<std::string>;

// The store's side of the commands, recorded: what was read, sent, marked and recorded.
struct StandInStore : MailStore {
  // UnsentCopyRows hands these back whatever condition and limit it is given. A row that a test
  // finds missing from the sent copies was therefore dropped by the commands' own code and not by
  // a query.
  std::vector<StoredCopyRow> rows;
  // Each entry is the condition, " / " and the limit in one string, so a single comparison checks
  // both arguments.
  std::vector<std::string> queries;
  // Kept apart because sending and marking are two calls. A copy that was sent but not marked
  // would show up as a difference between the two lists, and both keep the order of the calls.
  std::vector<int> sent, marked;
  int recorded = 0, reloaded = 0;
  std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) override {
    queries.push_back(condition + " / " + std::to_string(limit));
    return rows;
  }
  bool SendCopy(int id, int) override {
    sent.push_back(id);
    return true;
  }
  void MarkCopySent(int id) override { marked.push_back(id); }
  std::vector<std::string> DunnedInvoiceNumbers(int) override { return {}; }
  int InvoiceIdByNumber(int) override { return 0; }
  // Answers true for the first call and false from the second on. A test that sends two documents
  // through the same store therefore also passes through the answer "not recorded".
  bool RecordDispatch(int) override { return ++recorded == 1; }
  void ReloadSelected(int, OutputPrompts&) override { ++reloaded; }
};

// Gives each test its own folder, SMTP server, opener and dialog. Mails are checked as the server
// received them, and starts of a mail client or viewer by the arguments the opener noted.
class MailCommandsTest : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // The clock stands at 14 March 2026, 10:15:00. The date bound 20250314 expected in the
    // shutdown test is one year before this day, so changing the date here changes that
    // expectation.
    FixClock(20260314, 101500);
    // The trailing slash is needed: the tests build paths by plain concatenation, as in data_ +
    // "postie".
    data_ = Dir().File("daten/");
    std::filesystem::create_directories(data_ + "postie");
    std::filesystem::create_directories(Dir().File("received"));
    Paths().dataFolder = data_;
    Paths().workstationId = "buero.xx";
    ASSERT_EQ(::chdir(data_.c_str()), 0);
    server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
    // When this assertion fails, SetUp ends here and the test body is not run. TearDown still
    // runs, with dlg_ empty, which reset() accepts.
    ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
    // The port is taken from the running server, so the server has to be started before this line.
    Paths().smtpPort = server_->Port();
    opener_ = std::make_unique<RecordingProgram>(Dir().File("bin/opener"));
    ConfigValues& c = Config();
    c.DATEIOEFFNER = opener_->Path();
    // With 0 the mails go out by SMTP to the server above. The tests for the mail client set 2
    // instead.
    c.MAPIINTERFACE = 0;
    c.SMTPSERVER = "127.0.0.1";
    c.ABSENDEREMAIL = "buero@kalvento.test";
    // This address is expected as the second envelope recipient of the mails sent by SMTP, behind
    // the one from the test.
    c.BCCEMAIL = "archiv@kalvento.test";
    // Created last, so that paths, configuration, server and opener are in place before any code
    // of the dialog runs.
    dlg_ = std::make_unique<CKentoDlg>();
  }
  void TearDown() override {
    // The dialog goes first, while the server and the settings of the base fixture still exist.
    dlg_.reset();
    server_.reset();
    KalvoTest::TearDown();
  }
  void SetEdit(int id, const std::string& text) {
    dlg_->ControlAs<QLineEdit>(id)->setText(QString::fromStdString(text));
  }
  // Waits a bounded time for the server to hold count mails.
  bool WaitForMails(size_t count) {
    // The steady clock keeps the limit of 20 seconds independent of changes to the system time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server_->Mails().size() < count && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Counted once more after the loop, so a mail that arrives during the last sleep still counts.
    // More mails than asked for also give true.
    return server_->Mails().size() >= count;
  }
  // The index starts at 0 in the order of Mails(), and at() throws if there is no such mail. Each
  // index gets its own folder, so the parts of two parsed mails do not overwrite each other.
  ParsedMail Received(size_t index) {
    return kalvo::test::ParseReceivedMail(server_->Mails().at(index),
                                          Dir().File("parsed" + std::to_string(index)));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& r : Prompter().Transcript()) texts.push_back(r.text);
    return texts;
  }
  std::string StatusText() { return dlg_->StatusLine()->text().toStdString(); }

  StandInStore store_;
  std::string data_;
  std::unique_ptr<SmtpCaptureServer> server_;
  std::unique_ptr<RecordingProgram> opener_;
  std::unique_ptr<CKentoDlg> dlg_;
};

TEST_F(MailCommandsTest, MailClientCommandBuildsTheAddressFromTheDialog) {
  dlg_->CurrentDocument().DOCNR = 82600005;
  dlg_->CurrentDocument().NAME1 = "Müller & Söhne";
  SetEdit(idc::Email, "kunde@example.test");
  SetEdit(idc::Subject, "Angebot !!DOKUNR für !!NAME1");
  dlg_->MessageEditor()->setPlainText("Sehr geehrte Damen und Herren,\n\n  Angebot !!DOKUNR & mehr  ");
  dlg_->OnCommand(cmd::MailViaClient);
  // The whole address is one argument. An "&" from the texts becomes %26 because a bare one
  // separates the fields of the address; line breaks become %0D%0A. Spaces around a line are
  // dropped: "  Angebot !!DOKUNR & mehr  " ends up as "Angebot 82600005 %26 mehr".
  EXPECT_EQ(opener_->Words(),
            Words{"mailto:kunde@example.test?subject=Angebot 82600005 für Müller %26 Söhne"
                  "&body=Sehr geehrte Damen und Herren,%0D%0A%0D%0AAngebot 82600005 %26 mehr"});
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MailCommandsTest, MailClientWayOfSendMailOpensTheComposerWithEveryField) {
  Config().MAPIINTERFACE = 2;
  dlg_->CurrentDocument().DOCNR = 2026017;
  std::string pdf = data_ + "Rechnung2026017.pdf";
  // Neither "ignored" may turn up in the address; the From field expected below is ABSENDEREMAIL
  // from the configuration.
  EXPECT_TRUE(SendMail("ignored", "ignored", "kunde@example.test", "archiv@kalvento.test",
                       "Rechnung Nr.: !!DOKUNR & Lieferschein", "Zeile 1\r\nZeile 2 & 3", pdf)
                  .failure.Ok());
  EXPECT_FALSE(opener_->Started()) << "the command runs after the current one";
  // Runs the command that SendMail left in the event queue. Without this call the opener would not
  // be started at all.
  QApplication::processEvents();
  // Subject and body are encoded differently: spaces in the subject become %20, while those in the
  // body stay as they are.
  EXPECT_EQ(opener_->Words(),
            Words{"mailto:kunde@example.test?Bcc=archiv@kalvento.test&From=buero@kalvento.test"
                  "&Subject=Rechnung%20Nr.:%202026017%20%26%20Lieferschein"
                  "&Body=Zeile 1%0D%0AZeile 2 %26 3"});
  auto asked = Prompter().Transcript();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, PromptKind::SystemOk);
  EXPECT_EQ(asked[0].text,
            "Bitte klicken Sie in Ihrem E-Mail Client auf Datei anfügen (Büroklammer)\nund danach "
            "die Tastenkombination STRG-V\num den Dokumentnamen zu übernehmen.");
  // The mailto address carries no attachment, so the path goes to the clipboard, from where the
  // user pastes it as the prompt says.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), pdf);
  // Nothing of that mail is left for the menu's command: it takes the dialog's fields.
  std::filesystem::remove(opener_->Path() + ".words");
  SetEdit(idc::Email, "neu@example.test");
  dlg_->OnCommand(cmd::MailViaClient);
  EXPECT_EQ(opener_->Words(), Words{"mailto:neu@example.test?subject=&body="});
}

TEST_F(MailCommandsTest, EveryMailHandedToTheMailProgramOpensWithItsOwnFields) {
  // Several mails handed on in one command (the parts of an SMS, a batch of documents) each
  // open their own composer once the command is over.
  const std::string starts = Dir().File("opened.txt");
  const std::string opener = Dir().File("bin/appending-opener");
  // Appends one line for each start, so that two starts leave two addresses to compare instead of
  // the later one replacing the earlier.
  kalvo::test::WriteBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + starts + "'\n");
  // The script needs the execute right, or it could not be started as a program.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  Config().DATEIOEFFNER = opener;
  Config().MAPIINTERFACE = 2;
  // Must not appear in either address below: each composer has to use the recipient given to its
  // own SendMail call.
  SetEdit(idc::Email, "dialog@example.test");
  EXPECT_TRUE(SendMail("ignored", "ignored", "erster@example.test", "", "Teil 1", "Eins",
                       data_ + "Teil1.pdf").failure.Ok());
  EXPECT_TRUE(SendMail("ignored", "ignored", "zweiter@example.test", "", "Teil 2", "Zwei",
                       data_ + "Teil2.pdf").failure.Ok());
  QApplication::processEvents();
  std::vector<std::string> opened;
  // The openers run as separate processes, so the file may still be missing or hold one line at
  // first. The loop waits up to 500 times 20 ms, about 10 seconds.
  for (int i = 0; i < 500 && opened.size() < 2; ++i) {
    // Each pass reads the file from its start. Without clearing, a single line read in two passes
    // would count as two starts.
    opened.clear();
    std::string line;
    std::istringstream lines(kalvo::test::ReadBytes(starts));
    while (std::getline(lines, line)) opened.push_back(line);
    if (opened.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The two processes may write in either order, so the lines are sorted before they are compared.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (Words{"mailto:erster@example.test?Bcc=&From=buero@kalvento.test"
                           "&Subject=Teil%201&Body=Eins",
                           "mailto:zweiter@example.test?Bcc=&From=buero@kalvento.test"
                           "&Subject=Teil%202&Body=Zwei"}));
  EXPECT_EQ(Prompter().Transcript().size(), 2u) << "each attachment's path is offered";
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), data_ + "Teil2.pdf");
}

TEST_F(MailCommandsTest, HtmlDocumentGoesThroughKalvopostieAsHtml) {
  std::string postie = data_ + "postie/kalvopostie";
  std::filesystem::copy_file(kalvo::test::ProgramPath("kalvopostie"), postie);
  Paths().postieProgramPath = postie;
  // An old text of this workstation must not end up in the new mail.
  kalvo::test::WriteBytes(data_ + "postie/buero.xxhtmlout.html", "<html>alt</html>");
  dlg_->CurrentDocument().DOCNR = 82600009;
  SetEdit(idc::Email, "kunde@example.test");
  dlg_->Mail().Texts().messageText = "<html><body><p>Grüße aus Wien</p></body></html>";
  // The subject contains text that looks like a command-line switch. It has to arrive unchanged as
  // the subject, and the envelope check below shows that it adds no recipient.
  dlg_->Mail().Texts().expandedSubject = "Einladung -to:fremd@evil.test";

  dlg_->Mail().SendMailDocument(dlg_->Mail().Texts(), store_);
  // Here another program delivers the mail, so its arrival has to be awaited. The tests that use
  // the built-in client look at the server directly after the call.
  ASSERT_TRUE(WaitForMails(1));
  ParsedMail got = Received(0);
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.Header("Subject"), "Einladung -to:fremd@evil.test");
  EXPECT_EQ(got.envelopeTo, (Words{"kunde@example.test", "archiv@kalvento.test"}));
  ASSERT_EQ(got.parts.size(), 1u);
  EXPECT_EQ(got.parts[0].contentType, "text/html");
  EXPECT_EQ(got.parts[0].text, "<html><body><p>Grüße aus Wien</p></body></html>");
  // The file name is the workstation id "buero.xx" followed by "htmlout.html". Its content is in
  // code page 1252, whereas the received text above is compared as UTF-8.
  EXPECT_EQ(kalvo::test::ReadBytes(data_ + "postie/buero.xxhtmlout.html"),
            Utf8ToCp1252("<html><body><p>Grüße aus Wien</p></body></html>"));
  EXPECT_FALSE(std::filesystem::exists(data_ + "postie/htmlout.html"));
  EXPECT_EQ(StatusText(), "E-Mail wurde an: 'kunde@example.test' mit dem Betreff "
                          "'Einladung -to:fremd@evil.test' abgeschickt");
  EXPECT_EQ(store_.recorded, 1);
  EXPECT_EQ(store_.reloaded, 1);
}

TEST_F(MailCommandsTest, HtmlDocumentWithoutPostieIsAnHtmlPartOfTheOwnClient) {
  SetEdit(idc::Email, "kunde@example.test");
  // The upper-case tag has to be recognised as HTML too.
  EmailDocumentTexts texts{"<HTML><p>Grüße</p></HTML>", "Newsletter"};
  dlg_->Mail().SendMailDocument(texts, store_);
  // A plain text goes out plain right after.
  texts.messageText = "Grüße";
  dlg_->Mail().SendMailDocument(texts, store_);
  ASSERT_EQ(server_->Mails().size(), 2u);
  EXPECT_EQ(Received(0).parts.at(0).contentType, "text/html");
  EXPECT_EQ(Received(1).parts.at(0).contentType, "text/plain");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MailCommandsTest, AMailThatDidNotGoOutIsNotRecordedAsSent) {
  {
    // This server only supplies a port number. It is destroyed at the end of the block, so nothing
    // listens on that port when the mail is sent.
    SmtpCaptureServer closed(Dir().File("received"));
    Paths().smtpPort = closed.Port();
  }
  SetEdit(idc::Email, "kunde@example.test");
  dlg_->Mail().SendMailDocument({"Text", "Betreff"}, store_);
  EXPECT_EQ(Shown(), Words{"Unable to connect to server"});
  EXPECT_EQ(StatusText(),
            "E-Mail an: 'kunde@example.test' mit dem Betreff 'Betreff' wurde nicht abgeschickt");
  EXPECT_EQ(store_.recorded, 0);
}

TEST_F(MailCommandsTest, HtmlPreviewOfAnEmailDocument) {
  dlg_->CurrentDocument().NAME1 = "Müller & Söhne";
  dlg_->MessageEditor()->setPlainText("<html>\n  Liebe !!NAME1  \n</html>");
  std::string file = data_ + "postie/buero.xxhtmlout.html";
  kalvo::test::WriteBytes(file, "<html>alt</html>");

  dlg_->SetActingType(0);
  dlg_->OnCommand(cmd::HtmlMailPreview);
  // The old content is still there, so with type 0 the command did not write the file.
  EXPECT_EQ(kalvo::test::ReadBytes(file), "<html>alt</html>") << "only for e-mail documents";

  dlg_->SetActingType(5);
  dlg_->OnCommand(cmd::HtmlMailPreview);
  // The editor's "\n" becomes "\r\n" and the spaces around the middle line are dropped. The "&" of
  // the name is put in as it is, not as an HTML entity.
  EXPECT_EQ(dlg_->Mail().Texts().messageText, "<html>\r\nLiebe Müller & Söhne\r\n</html>");
  EXPECT_EQ(kalvo::test::ReadBytes(file), Utf8ToCp1252("<html>\r\nLiebe Müller & Söhne\r\n</html>"));
  EXPECT_EQ(opener_->Words(), Words{file});
}

TEST_F(MailCommandsTest, LogMailSendsTheEventLogTable) {
  Paths().logTableName = "buero.xxd";
  ASSERT_EQ(CreateLogTable("buero.xxd"), 0);
  ASSERT_EQ(OpenLogTable("buero.xxd", TellByMessageBox()), 1);
  // Answers the command's question for the recipient; the address comes back as the text typed in.
  Prompter().QueueResult(DialogResult::Ok, "helfer@kalvento.test");

  dlg_->OnCommand(cmd::MailLog);
  EXPECT_TRUE(IsLogTableOpen()) << "the log is opened again after the mail";
  ASSERT_EQ(server_->Mails().size(), 1u);
  ParsedMail got = Received(0);
  EXPECT_EQ(got.Header("To"), "helfer@kalvento.test");
  EXPECT_EQ(got.Header("Subject"), "Protokolldatei");
  EXPECT_EQ(got.envelopeTo, (Words{"helfer@kalvento.test", "archiv@kalvento.test"}));
  ASSERT_EQ(got.parts.size(), 2u);
  EXPECT_EQ(got.parts[0].text.substr(0, 3), "...");
  EXPECT_EQ(got.parts[1].fileName, "buero.xxd");
  // The entry about the mail was written before the table was closed and sent.
  EXPECT_EQ(got.parts[1].bytes, kalvo::test::ReadBytes(data_ + "buero.xxd"));
  EXPECT_NE(got.parts[1].bytes.find("LogDatei wird via E-Mail an 'helfer@kalvento.test' versendet"),
            std::string::npos);
  // The command left the table open, so it is closed before TearDown.
  CloseLogTable();
}

TEST_F(MailCommandsTest, TestMailGoesToTheLetterServiceWithItsFixedTexts) {
  Config().POSVARRAEMAIL = "posvarra@example.test";
  Config().POSVARRAUSER = "9964/kalvento";
  dlg_->OnCommand(cmd::TestMail);
  // Here the backslash and the colon are ordinary characters, so this creates one file of that
  // name in data_, which is also the working directory. The first mail was sent before it existed.
  kalvo::test::WriteBytes(data_ + "x:\\test.txt", "Anhang");
  dlg_->OnCommand(cmd::TestMail);
  EXPECT_EQ(Shown(), (Words{"TEST1", "TEST1"}));
  ASSERT_EQ(server_->Mails().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ParsedMail got = Received(i);
    EXPECT_EQ(got.Header("From"), "buero@kalvento.test");
    EXPECT_EQ(got.Header("To"), "posvarra@example.test");
    EXPECT_EQ(got.Header("Subject"), "9964/kalvento");
    EXPECT_EQ(got.envelopeTo, (Words{"posvarra@example.test", "archiv@kalvento.test"}));
    ASSERT_EQ(got.parts.size(), 2u);
    EXPECT_EQ(got.parts[0].text.substr(0, 8), "Testbody");
  }
  // The part's name is what follows the backslash.
  EXPECT_EQ(Received(1).parts[1].fileName, "test.txt");
  EXPECT_EQ(Received(0).parts[1].bytes, "") << "a missing file gives an empty part";
  EXPECT_EQ(Received(1).parts[1].bytes, "Anhang");
}

class UnsentCopyCommands : public MailCommandsTest {
 protected:
  void SetUp() override {
    MailCommandsTest::SetUp();
    Config().KOPIEREDOKUMENTE = 2;
    Config().KOPIEEMAIL = "kopie@kalvento.test";
    Config().MAHNSTUFE = 2;
    // Copies 31 and 35 are the ones to be sent: NULL and 0 both count as unsent. 32 and 34 have
    // another document type, and 33 is dated 20250101, before the bound 20250314.
    store_.rows = {{31, 2, 82600031, 20260301, std::nullopt}, {32, 1, 82600032, 20260302, 0},
                   {33, 2, 82500033, 20250101, std::nullopt}, {34, 0, 2026034, 20260303, 0},
                   {35, 2, 82600035, 20260304, 0}};
    // Each refill of the overview clears the list before it reads the store again.
    QObject::connect(dlg_->Overview()->model(), &QAbstractItemModel::modelReset,
                     [this] { ++refills; });
  }
  // References to the recorder's lists, so they show each later call. store_ belongs to the base
  // class and exists before they are bound.
  const std::vector<std::string>& queries = store_.queries;
  const std::vector<int>& sent = store_.sent;
  const std::vector<int>& marked = store_.marked;
  int refills = 0;
};

TEST_F(UnsentCopyCommands, ShutdownOffersTheSecondDunningLetters) {
  dlg_->CloseWithoutAsking();
  dlg_->SetActingType(6);
  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  dlg_->Mail().OfferUnsentCopies(store_);
  // Checked before LoadUnsentCopies is called below, because that call reads the store again and
  // adds a second entry.
  EXPECT_EQ(queries, Words{"(KOPIEVER is null or KOPIEVER = 0) and DOCDATUM > 20250314 / 20000"});
  EXPECT_EQ(LoadUnsentCopies(store_), (std::vector<UnsentCopy>{{31, 2, 82600031}, {35, 2, 82600035}}));
  EXPECT_EQ(Shown(), (Words{"Möchten Sie wirklich alle 2 noch nicht versendeten Kopien Ihrer "
                            "Dokumente via E-Mail versenden?",
                            "2 Dokument(e) wurden kopiert und via E-Mail versendet."}));
  EXPECT_EQ(sent, (std::vector<int>{31, 35}));
  EXPECT_EQ(marked, (std::vector<int>{31, 35}));
  EXPECT_EQ(refills, 0) << "the closing window is not refilled";
  // Sending dunning letters must leave the dialog's type at the 6 set above.
  EXPECT_EQ(dlg_->DocumentType(), 6);
}

TEST_F(UnsentCopyCommands, ShutdownAsksOnlyWithCopiesSwitchedOnAndNoSendsNothing) {
  // No answer is queued, so the question is not confirmed and no copy is sent.
  dlg_->Mail().OfferUnsentCopies(store_);  // the scripted "no"
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(sent.empty());
  Prompter().ClearTranscript();
  Config().KOPIEEMAIL.clear();
  dlg_->Mail().OfferUnsentCopies(store_);
  EXPECT_TRUE(Shown().empty());
  // Still the one query of the first offer: without a copy address the store is not even read.
  EXPECT_EQ(queries.size(), 1u);
}

TEST_F(UnsentCopyCommands, SendAllCommandRefreshesTheOverview) {
  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  dlg_->Mail().SendAllUnsentCopiesAsked(store_);
  EXPECT_EQ(sent, (std::vector<int>{31, 35}));
  // One refill for the whole run, not one for each of the two copies.
  EXPECT_EQ(refills, 1);
  Prompter().ClearTranscript();
  store_.rows.clear();
  dlg_->Mail().SendAllUnsentCopiesAsked(store_);
  // With no rows there is just this message and no question, so no answer needs to be queued.
  EXPECT_EQ(Shown(), Words{"Derzeit sind keine Kopien zu versenden!"});
}

}  // namespace
