// The whole program in the mail-job server mode (-S) against real servers on 127.0.0.1: job
// mails go through the SMTP test server into a mailbox of the POP3 test server (dovecot); the
// running program fetches them with kalvopostie and carries them out: an SMS to the gateway, a
// configuration hand-over, an order imported into the account's client.mdb and printed on the
// test printer, the version reply, and a forged sender that changes nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <csignal>
#include <regex>
#include <thread>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/cipher/FileCipher.h"
#include "core/config/ConfigValues.h"
#include "core/dbase/DbfTable.h"
#include "mailjob/MailJobFixture.h"
#include "mailjobrun/LyingPop3Server.h"
#include "messaging/MimeContentAgents.h"
#include "messaging/Pop3TestMailbox.h"
#include "messaging/RecordingProgram.h"
#include "messaging/SendMail.h"
#include "messaging/SmtpCaptureServer.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "printing/PdfProbe.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "data/DataTestSupport.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;
using test::ParsedMail;

constexpr const char* kJobs = "jobs@posvarra.test";
constexpr const char* kCustomer = "kunde@example.test";

class ServerModeRun : public test::KalvoTest {
 protected:
  void SetUp() override {
    SetUpServersAndDataFolder();
    if (IsSkipped() || HasFatalFailure()) return;
    files_ = test::CreateMailJobServerFiles(data_);
    fs::copy_file(test::ProgramPath("kalvopostie"), files_.serverFolder + "postie/kalvopostie");
    std::vector<std::string> settings = {
        "MAILPOP3=127.0.0.1", "MAILUSER=" + box_->User(), "MAILPASSWORD=" + box_->Password(),
        "MAILABSENDER=jobs@posvarra.test", "MAILBCC=archiv@posvarra.test",
        "SMSAPIID=3141", "SMSUSER=posvarra", "SMSPASSWORD=gw-geheim",
        "SMSABSENDEREMAIL=sms@posvarra.test", "SMSZIELEMAIL=gateway@sms.test"};
    for (const std::string& line : files_.CustomerSettingLines()) settings.push_back(line);
    WriteLines(files_.serverFolder + "kalvosv.cfg", settings);
    EXPECT_TRUE(
        AppendFileBytes(data_ + "standard.cfg", "\r\nMAPIINTERFACE=0\r\nSMTPSERVER=127.0.0.1\r\n"));
  }
  // The POP3 and SMTP servers, and a data folder made by a first start.
  void SetUpServersAndDataFolder() {
    KalvoTest::SetUp();
    box_ = std::make_unique<test::Pop3TestMailbox>();
    if (!box_->Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
    home_ = Dir().File("home/");
    start_ = Dir().File("start/");
    data_ = home_ + "kalvo/";
    fs::create_directories(home_);
    fs::create_directories(start_);
    fs::create_directories(Dir().File("received"));
    // Mail for the job address lands in the mailbox; everything else is only captured.
    server_ = std::make_unique<test::SmtpCaptureServer>(
        Dir().File("received"),
        std::vector<std::pair<std::string, std::string>>{{kJobs, box_->Maildir()}});
    ASSERT_TRUE(server_->Running());
    Paths().smtpPort = server_->Port();
    Config().MAPIINTERFACE = 0;
    // A first start makes the data folder from the start data.
    {
      test::ProgramRun seed(start_, {"-I1", "-N", "-E"}, {}, home_);
      ASSERT_TRUE(seed.WaitForEnd(30000));
    }
    files_.dataFolder = data_;
    files_.serverFolder = data_ + "Server/";
    files_.accountsFolder = files_.serverFolder + "Kunden/";
  }
  void TearDown() override {
    run_.reset();
    server_.reset();
    box_.reset();
    KalvoTest::TearDown();
  }
  static void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteBytes(path, Utf8ToCp1252(text));
  }
  // program: another program that starts kalvo (its path among the args).
  void StartServer(QStringList args = {"-I1", "-N", "-S"}, const QStringList& environment = {},
                   const std::string& program = {}) {
    // The test's own POP3 port stays as it was: a test may start the server more than once.
    const QByteArray pop3Port = qgetenv("KALVO_POP3_PORT");
    qputenv("KALVO_SMTP_PORT", QByteArray::number(server_->Port()));
    qputenv("KALVO_POP3_PORT", QByteArray::number(pop3Port_ ? pop3Port_ : box_->Port()));
    run_ = std::make_unique<test::ProgramRun>(start_, args, std::string(), home_, environment,
                                              program);
    qunsetenv("KALVO_SMTP_PORT");
    if (pop3Port.isNull())
      qunsetenv("KALVO_POP3_PORT");
    else
      qputenv("KALVO_POP3_PORT", pop3Port);
    ASSERT_TRUE(run_->WaitForWindow(30000));
  }
  // Waits a bounded time for a condition.
  static bool Eventually(const std::function<bool()>& done, int seconds = 90) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
  }
  // Sends a job mail into the mailbox and waits until the server has taken and logged it and
  // the job has done what done tells (nothing to wait for without it).
  void Job(const std::string& from, const std::string& subject, const std::string& body,
           const std::vector<std::string>& attachments = {},
           const std::function<bool()>& done = {}) {
    const size_t logged = ServerLog().size();
    ASSERT_EQ(SendMail("127.0.0.1", from, kJobs, "", subject, body, {}, attachments).sent, 1);
    ASSERT_TRUE(Eventually([&] { return ServerLog().size() > logged && box_->Count() == 0; }))
        << "the job was not logged: " << subject << ::testing::PrintToString(run_->Prompts());
    if (done) EXPECT_TRUE(Eventually(done, 30)) << "the job did not finish: " << subject;
  }
  std::vector<std::vector<std::string>> ServerLog() {
    std::vector<std::vector<std::string>> lines;
    auto bytes = ReadFileBytes(files_.serverFolder + "Server.log");
    for (const std::string& line : SplitLines(Cp1252ToUtf8(bytes.value_or(""))))
      lines.push_back(SplitText(line, "\t"));
    return lines;
  }
  std::vector<ParsedMail> MailsTo(const std::string& address) {
    std::vector<ParsedMail> found;
    for (const ParsedMail& m : test::ParseReceivedMails(*server_, Dir().File("parsed")))
      if (m.Header("To") == address) found.push_back(m);
    return found;
  }
  std::vector<std::string> EventLog() {
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(data_)) {
      const std::string name = e.path().filename().string();
      if (name.size() < 4 || name.substr(name.size() - 4) != ".xxd") continue;
      DbfTable t;
      if (!t.Open(e.path().string())) continue;
      const int field = t.FieldIndex("TEXT");
      for (long r = 1; r <= t.RecordCount(); ++r) {
        t.Go(r);
        texts.push_back(Trim(t.FieldText(field)));
      }
    }
    return texts;
  }
  std::string Account42() const { return files_.accountsFolder + "00000042/"; }
  // Account 42 set up with its own profile, so that its orders are printed.
  void SetUpAccount42() {
    fs::create_directories(Account42());
    fs::copy_file(files_.accountsFolder + "client.mdb", Account42() + "client.mdb");
    WriteLines(Account42() + "standard.cfg",
               {"MAPIINTERFACE=0", "SMTPSERVER=127.0.0.1", "ABSTEXTZEILE=Muster Tischlerei"});
  }
  // The enciphered bytes of an order file with one invoice of one item line.
  std::string EncipheredOrder(const std::string& docnr, const std::string& name) {
    const std::string outgoing = Dir().File("out/");
    fs::create_directories(outgoing);
    const std::string path = outgoing + name;
    WriteLines(path, {"ID\tDOCTYPE\tDOCNR\tDOCDATUM\tNAME1\tNAME2\tSTRASSE\tPLZ\tORT\tLAND\t"
                      "BEZAHLTU\tVERSAND\tZEILEN",
                      "0\t0\t" + docnr + "\t20260310\t" + name + "\t\t\t8010\tGraz\t43\t1\t1\t1",
                      "x\tx\t4711\tPosten\t10.00\t20\t1"});
    CryptMain({"zk", path, "/V", "/P:" + TransferPassword(), "/K"});
    return ReadFileBytes(path).value_or("");
  }
  // The PDF files the test printer has written.
  size_t PrintedCount() const {
    size_t n = 0;
    std::error_code none;  // no folder before the first print
    for (const auto& e : fs::directory_iterator(start_ + "printed", none))
      n += e.path().extension() == ".pdf";
    return n;
  }

  // Waits a bounded time for a condition while the window must answer on its instance channel
  // all along, each time within a few seconds.
  bool EventuallyAnswering(const std::function<bool()>& done, int seconds = 90) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      if (run_->Request("PING", 3000).value_or("") != "OK") ++unanswered_;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
  }
  // SIGTERM ends the server within a few seconds, and no kalvopostie of it is left running.
  void ExpectEndsOnSigterm() {
    ASSERT_EQ(run_->Request("PING", 3000).value_or(""), "OK");
    ::kill(pid_t(run_->Process().processId()), SIGTERM);
    EXPECT_TRUE(run_->WaitForEnd(5000)) << "SIGTERM did not end the server within 5 s";
    EXPECT_EQ(PostieRuns(), 0) << "a kalvopostie of the server outlived it";
    EXPECT_EQ(unanswered_, 0) << "the window did not answer on its channel " << unanswered_
                              << " times";
  }
  // kalvopostie processes started from the server folder.
  int PostieRuns() const {
    const std::string postie = files_.serverFolder + "postie/kalvopostie";
    int n = 0;
    std::error_code none;
    for (const auto& e : fs::directory_iterator("/proc", none)) {
      const std::string command = ReadFileBytes(e.path().string() + "/cmdline").value_or("");
      n += command.rfind(postie + '\0', 0) == 0;
    }
    return n;
  }
  // The gateway mails whose text holds the word.
  size_t SmsWith(const std::string& word) {
    size_t n = 0;
    for (const ParsedMail& m : MailsTo("gateway@sms.test"))
      n += test::FirstPartText(m).find(word) != std::string::npos;
    return n;
  }
  // An SMS job of the account as its installation writes it, through the mailbox or as bytes.
  static std::string SmsJobMail(const std::string& text) {
    return std::string("From: ") + kCustomer + "\r\nTo: " + kJobs +
           "\r\nSubject: //Ref:482600012 //Benutzer:muster //sms:+436641234567 "
           "//Absender:Tischlerei //Version:100101\r\n\r\ntext:[[" + text + "]]\r\n";
  }
  std::vector<std::string> RefusalReplies() {
    std::vector<std::string> texts;
    for (const ParsedMail& m : MailsTo(kCustomer))
      if (m.Header("Subject") == "Kalvento Auftragsinformation")
        texts.push_back(test::FirstPartText(m));
    return texts;
  }

  std::unique_ptr<test::Pop3TestMailbox> box_;
  std::unique_ptr<test::SmtpCaptureServer> server_;
  std::unique_ptr<test::ProgramRun> run_;
  test::MailJobServerFiles files_;
  std::string home_, start_, data_;
  int pop3Port_ = 0;  // another POP3 server than the test mailbox's
  int unanswered_ = 0;
};

TEST_F(ServerModeRun, JobMailsAreFetchedCarriedOutLoggedAndAnsweredAtTheAccountsAddress) {
  StartServer();

  // An SMS: the gateway mail of the server's own gateway account, to the gateway alone.
  Job(kCustomer,
      "//Ref:482600012 //Benutzer:muster //sms:+436641234567 //Absender:Tischlerei "
      "//Version:100101",
      "text:[[Bitte um Rückruf, Ihr Termin ist morgen.]]", {},
      [&] { return !MailsTo("gateway@sms.test").empty(); });
  std::vector<ParsedMail> gateway = MailsTo("gateway@sms.test");
  ASSERT_EQ(gateway.size(), 1u) << ::testing::PrintToString(run_->Prompts());
  EXPECT_EQ(gateway[0].parts.at(0).bytes,
            Utf8ToCp1252("api_id:3141\r\nuser:posvarra\r\npassword:gw-geheim\r\nfrom:Tischlerei\r\n"
                         "to:+436641234567\r\ntext:Bitte um Rückruf, Ihr Termin ist morgen."));
  EXPECT_EQ(gateway[0].Header("From"), "sms@posvarra.test");
  EXPECT_EQ(gateway[0].envelopeTo, std::vector<std::string>{"gateway@sms.test"});
  EXPECT_TRUE(MailsTo(kCustomer).empty()) << "the current version gets no reply";

  // An older version gets the version reply, at the account's address.
  Job(kCustomer, "//Ref:482600013 //Benutzer:muster //sms:+43664111 //Absender:X //Version:100100",
      "text:[[Kurz]]", {}, [&] { return !MailsTo(kCustomer).empty(); });
  std::vector<ParsedMail> replies = MailsTo(kCustomer);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].Header("Subject"), "Kalvento Versionsinformation");
  EXPECT_EQ(replies[0].Header("From"), "jobs@posvarra.test");
  // The mail layer wraps the long line at 76 characters, as every mail of the program.
  EXPECT_EQ(test::FirstPartText(replies[0]),
            WrapMailText("Sehr geehrter Kalvento Anwender!\r\n\r\nBitte aktualisieren Sie Ihre "
                         "Kalvento Version.\r\nBei der von Ihnen verwendeten Version kann es bei "
                         "der Übertragung an Posvarra zu Problemen kommen.\r\nDanke.\r\n\r\nDas "
                         "Posvarra Team",
                         76));
  EXPECT_EQ(replies[0].envelopeTo,
            (std::vector<std::string>{kCustomer, "archiv@posvarra.test"}));

  // A forged sender knows the identification but is not the account's address; the next job's
  // line tells that its round is over.
  const size_t mailsBefore = server_->Mails().size();
  Job("fremd@evil.test", "//Ref:4 //Benutzer:muster //sms:+4399 //Absender:Evil", "text:[[teuer]]");

  // The configuration hand-over: three enciphered files, the named one also as standard.cfg.
  const std::string outgoing = Dir().File("out/");
  fs::create_directories(outgoing);
  const std::string profile =
      "MAPIINTERFACE=0\r\nSMTPSERVER=127.0.0.1\r\nABSTEXTZEILE=Muster Tischlerei, Ringstraße 5, "
      "1010 Wien\r\nLOGODATEI=..\\..\\..\\kalvo.cfg\r\n";
  Job(kCustomer, "//KalventoCFG:muster //CFGFILE:kunde.cfg", "Konfiguration",
      {test::EncipheredCopy(outgoing, "kunde.cfg", Utf8ToCp1252(profile)),
       test::EncipheredCopy(outgoing, "logo.bmp", std::string("BM\0\x01", 4)),
       test::EncipheredCopy(outgoing, "brief.txt", "Sehr geehrte Damen und Herren")},
      // The files are copied and deciphered one after the other: wait for the last one whole.
      [&] {
        return fs::exists(Account42() + "standard.cfg") &&
               ReadFileBytes(Account42() + "logo.bmp").value_or("") == std::string("BM\0\x01", 4);
      });
  EXPECT_EQ(ReadFileBytes(Account42() + "kunde.cfg").value_or(""), Utf8ToCp1252(profile));
  EXPECT_EQ(ReadFileBytes(Account42() + "standard.cfg").value_or(""), Utf8ToCp1252(profile));
  EXPECT_EQ(ReadFileBytes(Account42() + "logo.bmp").value_or(""), std::string("BM\0\x01", 4));
  EXPECT_EQ(ReadFileBytes(Account42() + "brief.txt").value_or(""), "Sehr geehrte Damen und Herren");

  EXPECT_EQ(server_->Mails().size(), mailsBefore + 2) << "the forged mail and the next job's only";
  for (const ParsedMail& m : MailsTo("gateway@sms.test"))
    EXPECT_EQ(test::FirstPartText(m).find("to:+4399"), std::string::npos) << "no SMS for a forger";
  bool refused = false;
  for (const std::string& e : EventLog())
    if (e.find("Auftrag von 'fremd@evil.test' für Konto 00000042 abgewiesen") != std::string::npos)
      refused = true;
  EXPECT_TRUE(refused);

  // An order: stored in the account's own client.mdb and printed with the account's profile.
  const std::string order = outgoing + "A0_1.txt";
  WriteLines(order, {"ID\tDOCTYPE\tDOCNR\tDOCDATUM\tNAME1\tNAME2\tSTRASSE\tPLZ\tORT\tLAND\t"
                     "BEZAHLTU\tVERSAND\tZEILEN",
                     "7\t0\t202600077\t20260310\tMüller GmbH\tEinkauf\tHauptplatz 1\t8010\tGraz\t43\t"
                     "1\t1\t2",
                     "x\tx\t4711\tSchreibtisch Eiche\t299.00\t20\t2",
                     "x\tx\t4712\tLeselampe\t49.90\t20\t1"});
  // A second file in the same mail: a letter, by the 8 in its name.
  const std::string letter = outgoing + "B8_2.txt";
  WriteLines(letter, {"ID\tDOCTYPE\tDOCNR\tDOCDATUM\tNAME1\tNAME2\tSTRASSE\tPLZ\tORT\tLAND\t"
                      "BEZAHLTU\tVERSAND\tZEILEN",
                      "0\t8\t82600005\t20260311\tFrau Berger\t\tGasse 2\t8010\tGraz\t43\t1\t1\t2",
                      "Sehr geehrte Frau Berger,", "anbei die Unterlagen."});
  for (const std::string& file : {order, letter}) {
    CryptMain({"zk", file, "/V", "/P:" + TransferPassword(), "/K"});
    fs::rename(file, file + ".bin");
  }
  std::vector<std::string> printed;
  auto printedFiles = [&] {
    printed.clear();
    for (const auto& e : fs::directory_iterator(start_ + "printed"))
      if (e.path().extension() == ".pdf") printed.push_back(e.path().string());
    std::sort(printed.begin(), printed.end());
    return printed.size() >= 2;
  };
  Job(kCustomer, "//Ref:0202600077 //Benutzer:muster", "Auftrag",
      {order + ".bin", letter + ".bin"}, printedFiles);
  auto stored = test::AccountRows(files_.accountsFolder, 42,
                                  "SELECT DOCNR, NAME1, ORT FROM protadr ORDER BY ID");
  ASSERT_EQ(stored.size(), 2u) << ::testing::PrintToString(run_->Prompts());
  EXPECT_EQ(stored[0], (std::vector<std::string>{"202600077", "Müller GmbH", "Graz"}));
  EXPECT_EQ(stored[1][0], "82600005");
  EXPECT_TRUE(test::AccountRows(files_.accountsFolder, 42,
                                "SELECT * FROM protpr WHERE ADRID=(SELECT ID FROM protadr WHERE "
                                "DOCTYPE=8)")
                  .empty())
      << "a letter has no item lines";
  ASSERT_EQ(printed.size(), 2u) << ::testing::PrintToString(run_->Prompts());
  EXPECT_NE(test::PdfText(printed[0]).find("anbei die Unterlagen"), std::string::npos)
      << "the letter, Brief82600005.pdf";
  const std::string text = test::PdfText(printed[1]);
  EXPECT_NE(text.find("Müller GmbH"), std::string::npos) << text;
  EXPECT_NE(text.find("Schreibtisch Eiche"), std::string::npos) << text;
  EXPECT_NE(text.find("Muster Tischlerei"), std::string::npos) << "the account's sender line";
  // The file carries no totals: the stored header keeps what its lines give, as printed.
  EXPECT_NE(text.find("777,48"), std::string::npos) << text;
  const auto totals = test::AccountRows(files_.accountsFolder, 42,
                                        "SELECT EBETRAG, SEBETRAG, ZEICHEN1 FROM protadr WHERE "
                                        "DOCNR=202600077");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_DOUBLE_EQ(std::stod(totals[0][0]), 777.48);
  EXPECT_DOUBLE_EQ(std::stod(totals[0][1]), 0.0);
  EXPECT_DOUBLE_EQ(std::stod(totals[0][2]), 129.58);
  EXPECT_FALSE(fs::exists(files_.accountsFolder + "kalvo.cfg"));

  // Server.log: one line a job, the account only where the sender is the account's.
  std::vector<std::vector<std::string>> log = ServerLog();
  ASSERT_EQ(log.size(), 5u);
  const std::vector<std::vector<std::string>> expected = {
      {"muster", "00000042", "04", "482600012", kCustomer},
      {"muster", "00000042", "04", "482600013", kCustomer},
      {"muster", "00000000", "04", "4", "fremd@evil.test"},
      {"muster", "00000042", "-1", "", kCustomer},
      {"muster", "00000042", "00", "0202600077", kCustomer},
  };
  for (size_t i = 0; i < log.size(); ++i) {
    ASSERT_EQ(log[i].size(), 7u);
    EXPECT_EQ(std::vector<std::string>(log[i].begin() + 1, log[i].begin() + 6), expected[i]);
    // The time is written as a plain number: shortly after midnight it has fewer digits.
    EXPECT_TRUE(std::regex_match(log[i][0], std::regex("[0-9]{8} [0-9]{1,6}"))) << log[i][0];
  }
  EXPECT_EQ(log[4][6], "//Ref:0202600077 //Benutzer:muster");
  EXPECT_EQ(box_->Count(), 0) << "every mail is gone from the mailbox";

  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));
  // The one message of the run went to the log and waited for no one.
  EXPECT_EQ(run_->Prompts(),
            std::vector<std::string>{"Mehrere Auftragsdateien wurden auf Einmal übermittelt!"});
  bool logged = false;
  for (const std::string& e : EventLog())
    if (e.find("Mehrere Auftragsdateien") != std::string::npos) logged = true;
  EXPECT_TRUE(logged);
}

// A job mail as anyone can write it, straight into the mailbox: one attachment in base64.
std::string RawJobMail(const std::string& subject, const std::string& name,
                       const std::string& bytes) {
  std::string base64;
  const QByteArray encoded = QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64();
  for (qsizetype i = 0; i < encoded.size(); i += 76)
    base64 += encoded.mid(i, 76).toStdString() + "\r\n";
  return std::string("From: ") + kCustomer + "\r\nTo: " + kJobs + "\r\nSubject: " + subject +
         "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
         "Content-Type: text/plain\r\n\r\nAuftrag\r\n--b\r\nContent-Type: application/octet-stream\r\n"
         "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
         name + "\"\r\n\r\n" + base64 + "--b--\r\n";
}

// Anyone who knows an account's address can send it a job, so what a job carries must not hurt
// the account: each of these is refused and answered or carried out, and the next job runs.
TEST_F(ServerModeRun, HostileJobMailsHurtNoAccountAndHoldUpNoJob) {
  SetUpAccount42();
  StartServer();
  auto order = [&](const std::string& docnr, const std::string& name) {
    return EncipheredOrder(docnr, name);
  };
  auto job = [&](const std::string& name, const std::string& bytes) {
    const size_t logged = ServerLog().size();
    box_->Deliver(RawJobMail("//Ref:0 //Benutzer:muster", name, bytes));
    ASSERT_TRUE(Eventually([&] { return ServerLog().size() > logged && box_->Count() == 0; }))
        << "the job was not logged: " << name.substr(0, 40)
        << ::testing::PrintToString(run_->Prompts());
  };
  auto printed = [&] { return PrintedCount(); };
  auto replies = [&] {
    std::vector<std::string> texts;
    for (const ParsedMail& m : MailsTo(kCustomer))
      if (m.Header("Subject") == "Kalvento Auftragsinformation") texts.push_back(test::FirstPartText(m));
    return texts;
  };
  auto refusal = [](const std::string& line) {
    return WrapMailText("Sehr geehrter Kalvento Anwender!\r\n\r\nAus Ihrer Übertragung wurde nicht "
                        "übernommen:\r\n- " + line + "\r\n\r\nDas Posvarra Team", 76);
  };

  // An attachment name longer than a file name can be.
  job("A0_" + std::string(290, 'x') + ".txt.bin", order("0", "Lang"));
  ASSERT_TRUE(Eventually([&] { return printed() == 1; }, 30));
  // 300 KB that were never enciphered.
  std::string noise(300 * 1024, '\0');
  uint32_t x = 7;
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  job("A0_zufall.txt.bin", noise);
  ASSERT_TRUE(Eventually([&] { return replies().size() == 1; }, 30));
  EXPECT_EQ(replies()[0],
            refusal("Die Datei 'A0_zufall.txt.bin' ist nicht verschlüsselt und wurde nicht übernommen."));
  // A document number no stored number can be.
  job("A0_gross.txt.bin", order("99999999999", "A0_gross.txt"));
  ASSERT_TRUE(Eventually([&] { return replies().size() == 2; }, 30));
  EXPECT_EQ(replies()[1], refusal("Die Auftragsdatei 'A0_gross.txt' hat in Zeile 2 den Wert "
                                  "'DOCNR=99999999999' außerhalb des zulässigen Bereichs; es wurde "
                                  "nichts übernommen."));
  // And the account's next order is stored with the next number of its sequence.
  job("A0_1.txt.bin", order("0", "A0_1.txt"));
  ASSERT_TRUE(Eventually([&] { return printed() == 2; }, 30));

  auto stored = test::AccountRows(files_.accountsFolder, 42, "SELECT DOCNR, NAME1 FROM protadr ORDER BY ID");
  ASSERT_EQ(stored.size(), 2u) << ::testing::PrintToString(stored);
  EXPECT_EQ(stored[0][1], "Lang");
  EXPECT_EQ(stored[1][1], "A0_1.txt");
  EXPECT_EQ(std::stoll(stored[1][0]), std::stoll(stored[0][0]) + 1);
  EXPECT_EQ(box_->Count(), 0);
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));
  for (const std::string& said : run_->Prompts())
    EXPECT_EQ(said.find("Timeoutfehler"), std::string::npos) << said;
}

// A mail whose files cannot be written (here: larger than the run may write a file, as on a full
// disk) was not stored: it stays in the mailbox, is fetched and logged once, and set aside; the
// jobs behind it go on.
TEST_F(ServerModeRun, AMailThatCannotBeWrittenIsSetAsideAndTheJobsBehindItGoOn) {
  SetUpAccount42();
  constexpr long kFileLimit = 4L << 20;
  StartServer({"--fsize=" + QString::number(kFileLimit),
               QString::fromStdString(test::ProgramPath("kalvo")), "-I1", "-N", "-S"},
              {}, "/usr/bin/prlimit");
  std::string large(size_t(kFileLimit) * 3 / 2, '\0');
  uint32_t x = 7;
  for (char& c : large) c = char((x = x * 1103515245u + 12345u) >> 24);
  const std::string subject = "//Ref:0 //Benutzer:muster";
  box_->Deliver(RawJobMail(subject + " //gross", "A0_gross.txt.bin", large));
  box_->Deliver(RawJobMail(subject, "A0_1.txt.bin", EncipheredOrder("0", "Erster")));
  ASSERT_TRUE(Eventually([&] { return PrintedCount() == 1; }))
      << "the job behind the mail was held up: " << ::testing::PrintToString(run_->Prompts());
  // A later round passes over it too.
  box_->Deliver(RawJobMail(subject, "A0_2.txt.bin", EncipheredOrder("0", "Zweiter")));
  ASSERT_TRUE(Eventually([&] { return PrintedCount() == 2; }))
      << ::testing::PrintToString(run_->Prompts());
  EXPECT_EQ(box_->Count(), 1) << "the mail that was not stored is still in the mailbox";
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));

  auto count = [](const std::vector<std::string>& texts, const std::string& part) {
    return std::count_if(texts.begin(), texts.end(),
                         [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  const std::vector<std::string> said = run_->Prompts();
  EXPECT_EQ(count(said, "endete mit Fehler 4: Unable to write"), 1)
      << "fetched once: " << ::testing::PrintToString(said);
  const std::vector<std::string> logged = EventLog();
  EXPECT_EQ(count(logged, "Mail beiseitegelegt, sie bleibt bis zum Neustart im Postfach: "), 1)
      << ::testing::PrintToString(logged);
  auto stored = test::AccountRows(files_.accountsFolder, 42, "SELECT NAME1 FROM protadr ORDER BY ID");
  EXPECT_EQ(stored, (std::vector<std::vector<std::string>>{{"Erster"}, {"Zweiter"}}));
}

// The text of a reply as it was written, before the mail layer wrapped it.
std::string Unwrapped(const std::string& text) { return ReplaceAll(text, "\r\n", " "); }

std::string RandomBytes(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char((seed = seed * 1103515245u + 12345u) >> 24);
  return bytes;
}

// A mail too large to fetch is taken out unread and answered; a large one within the bound is
// fetched, read and answered within the server's wait; the job behind both runs, and the window
// answers all the while.
TEST_F(ServerModeRun, AMailTooLargeIsAnsweredUnfetchedAndALargeOneWithinTheBoundIsTaken) {
  SetUpAccount42();
  StartServer();
  const std::string subject = "//Ref:0 //Benutzer:muster";
  const std::string tooLarge = RawJobMail(subject + " //gross", "A0_gross.txt.bin",
                                          RandomBytes(size_t(50) << 20, 7));
  box_->Deliver(tooLarge);
  box_->Deliver(RawJobMail(subject + " //mittel", "A0_mittel.txt.bin",
                           RandomBytes(size_t(16) << 20, 11)));
  box_->Deliver(SmsJobMail("Kanarienvogel"));
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }, 150))
      << "the job behind the large mails was held up: " << ::testing::PrintToString(run_->Prompts());
  ASSERT_TRUE(EventuallyAnswering([&] { return RefusalReplies().size() == 2; }, 30));
  const std::vector<std::string> replies = RefusalReplies();
  EXPECT_NE(Unwrapped(replies[0]).find("- Die Übertragung ist "), std::string::npos) << replies[0];
  EXPECT_NE(Unwrapped(replies[0]).find(" MB groß; angenommen werden höchstens 32,0 MB. Sie wurde "
                                       "nicht ausgeführt."),
            std::string::npos)
      << replies[0];
  EXPECT_NE(Unwrapped(replies[1]).find("Die Datei 'A0_mittel.txt.bin' ist nicht verschlüsselt und "
                                       "wurde nicht übernommen."),
            std::string::npos)
      << "the 16 MB mail was fetched and read: " << replies[1];
  EXPECT_TRUE(EventuallyAnswering([&] { return box_->Count() == 0; }, 10))
      << "the mail too large is taken out of the mailbox";
  const std::vector<std::vector<std::string>> log = ServerLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0][6], subject + " //gross") << "the refused mail's job is logged";
  EXPECT_EQ(log[0][2], "00000042");
  ExpectEndsOnSigterm();
  bool told = false;
  for (const std::string& e : EventLog())
    told |= e.rfind("Mail zu groß, nicht abgeholt und gelöscht: ", 0) == 0;
  EXPECT_TRUE(told) << ::testing::PrintToString(EventLog());
  for (const std::string& said : run_->Prompts())
    EXPECT_EQ(said.find("Timeoutfehler"), std::string::npos) << said;
}

// The same job mail delivered twice is carried out once; the second is answered in German, as is
// another mail that brings an order stored already. The job behind them runs.
TEST_F(ServerModeRun, AJobCarriedOutBeforeIsAnsweredAndNotCarriedOutAgain) {
  SetUpAccount42();
  StartServer();
  const std::string order = EncipheredOrder("202600090", "A0_doppelt.txt");
  const std::string mail = RawJobMail("//Ref:0202600090 //Benutzer:muster", "A0_doppelt.txt.bin", order);
  box_->Deliver(mail);
  box_->Deliver(mail);
  box_->Deliver(RawJobMail("//Ref:0202600090 //Benutzer:muster //nochmals", "A0_doppelt.txt.bin",
                           order));
  box_->Deliver(SmsJobMail("Kanarienvogel"));
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }))
      << ::testing::PrintToString(run_->Prompts());
  ASSERT_TRUE(EventuallyAnswering([&] { return RefusalReplies().size() == 2; }, 30));
  EXPECT_EQ(PrintedCount(), 1u);
  EXPECT_EQ(test::AccountRows(files_.accountsFolder, 42, "SELECT DOCNR FROM protadr"),
            (std::vector<std::vector<std::string>>{{"202600090"}}));
  const std::vector<std::string> replies = RefusalReplies();
  EXPECT_TRUE(std::regex_search(
      Unwrapped(replies[0]),
      std::regex("- Dieser Auftrag wurde bereits am [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} um "
                 "[0-9]{2}:[0-9]{2} ausgeführt und wird nicht noch einmal ausgeführt\\.")))
      << replies[0];
  EXPECT_NE(Unwrapped(replies[1]).find("- Die Auftragsdatei 'A0_doppelt.txt' bringt das Dokument "
                                       "Nr. 202600090, das bereits gespeichert ist (der Auftrag "
                                       "wurde schon ausgeführt); es wurde nichts übernommen."),
            std::string::npos)
      << replies[1];
  ExpectEndsOnSigterm();
  for (const std::string& text : EventLog())
    EXPECT_EQ(text.find("UNIQUE"), std::string::npos) << text;
  for (const std::string& text : run_->Prompts())
    EXPECT_EQ(text.find("UNIQUE"), std::string::npos) << text;
}

// Against a POP3 server that lies: each lie is survived, the mail behind it is carried out, the
// window answers all the while and SIGTERM ends the server.
class LyingMailbox : public ServerModeRun {
 protected:
  void Start(std::vector<test::LyingMail> mails, test::Pop3Lies lies = {}) {
    SetUpAccount42();
    lying_ = std::make_unique<test::LyingPop3Server>(std::move(mails), std::move(lies));
    pop3Port_ = lying_->Port();
    StartServer();
  }
  // A few more rounds than the ones that have been.
  bool MoreRounds(int rounds = 3) {
    const int now = lying_->Sessions();
    return EventuallyAnswering([&] { return lying_->Sessions() >= now + rounds; }, 30);
  }
  void TearDown() override {
    run_.reset();
    lying_.reset();
    ServerModeRun::TearDown();
  }
  std::unique_ptr<test::LyingPop3Server> lying_;
};

TEST_F(LyingMailbox, ACountOfTwoThousandMillionMailsIsABoundAndNotASize) {
  Start({{"kanarie", SmsJobMail("Kanarienvogel")}}, {"+OK 2000000000 1"});
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }))
      << ::testing::PrintToString(run_->Prompts());
  EXPECT_TRUE(MoreRounds()) << "the server goes on asking";
  EXPECT_EQ(lying_->Retrievals("kanarie"), 1);
  ExpectEndsOnSigterm();
}

TEST_F(LyingMailbox, AStrayCarriageReturnBeforeALineEndIsReadAndTheMailBehindItTaken) {
  const std::string stray = "From: kunde@example.test\r\nSubject: //Benutzer:niemand //Zeilenende\r\n"
                            "\r\nHallo\r\r\n";
  Start({{"stray", stray}, {"kanarie", SmsJobMail("Kanarienvogel")}});
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }))
      << ::testing::PrintToString(run_->Prompts());
  EXPECT_TRUE(MoreRounds());
  EXPECT_EQ(lying_->Retrievals("stray"), 1);
  const std::vector<std::vector<std::string>> log = ServerLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0][6], "//Benutzer:niemand //Zeilenende") << "the mail was read and logged";
  ExpectEndsOnSigterm();
}

TEST_F(LyingMailbox, AMailTheServerKeepsAfterDeletingItIsTakenOnceARun) {
  Start({{"erste", SmsJobMail("Erste")}, {"kanarie", SmsJobMail("Kanarienvogel")}},
        {.keepDeleted = true});
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }))
      << ::testing::PrintToString(run_->Prompts());
  EXPECT_TRUE(MoreRounds());
  EXPECT_EQ(lying_->Waiting(), 2u) << "the server kept both";
  EXPECT_EQ(lying_->Retrievals("erste"), 1);
  EXPECT_EQ(lying_->Retrievals("kanarie"), 1);
  EXPECT_EQ(SmsWith("Erste"), 1u);
  ExpectEndsOnSigterm();
}

// A kalvopostie that takes longer than the wait (its server sends a byte every half second) is
// ended; its mail is set aside, fetched by no second kalvopostie, and the job behind it runs.
TEST_F(LyingMailbox, AKalvopostieBeyondItsTimeIsEndedAndTheJobBehindItRuns) {
  Start({{"langsam", "", true}, {"kanarie", SmsJobMail("Kanarienvogel")}});
  ASSERT_TRUE(EventuallyAnswering([&] { return lying_->Retrievals("langsam") == 1; }, 30));
  ASSERT_TRUE(EventuallyAnswering([&] { return SmsWith("Kanarienvogel") == 1; }, 120))
      << ::testing::PrintToString(run_->Prompts());
  EXPECT_FALSE(lying_->TrickleOpen()) << "the slow kalvopostie was ended";
  EXPECT_TRUE(MoreRounds());
  EXPECT_EQ(lying_->Retrievals("langsam"), 1) << "no second kalvopostie on the same mail";
  ExpectEndsOnSigterm();
  size_t setAside = 0;
  for (const std::string& e : EventLog())
    setAside += e == "Mail beiseitegelegt, sie bleibt bis zum Neustart im Postfach: langsam";
  EXPECT_EQ(setAside, 1u) << ::testing::PrintToString(EventLog());
}

// SIGTERM ends the server within seconds while kalvopostie waits, and kalvopostie with it.
TEST_F(LyingMailbox, SigtermEndsTheServerAndItsKalvopostieWhileAMailIsFetched) {
  Start({{"langsam", "", true}});
  ASSERT_TRUE(EventuallyAnswering([&] { return lying_->Retrievals("langsam") == 1; }, 30));
  ASSERT_EQ(PostieRuns(), 1);
  ExpectEndsOnSigterm();
  EXPECT_TRUE(Eventually([&] { return !lying_->TrickleOpen(); }, 5));
}

TEST_F(ServerModeRun, AnAccountWhoseProfileCannotBeLoadedEndsTheStart) {
  // -S42: the account's own profile is the one to load; without it the program ends.
  test::ProgramRun run(start_, {"-I1", "-N", "-S42"}, {}, home_);
  EXPECT_TRUE(run.WaitForEnd(30000));
  const std::string missing = Account42() + "standard.cfg";
  EXPECT_EQ(run.Prompts(),
            std::vector<std::string>{"Die Datei '" + missing + "' kann nicht geöffnet werden!"});
}

// A fresh install as its operator meets it: -S finds what the start data ship for it (commented
// settings, server profile, account table, account template, kalvopostie in place) and says once
// what is left to fill in. The mail of the start profile (MAPIINTERFACE=1) never goes to a mail
// program, whose command line would show the gateway's password; with the keys filled in as the
// shipped notes say and the shipped server profile, jobs are carried out and answered by SMTP.
class ShippedServerFiles : public ServerModeRun {
 protected:
  void SetUp() override { SetUpServersAndDataFolder(); }
  // The shipped file with the keys given filled in.
  void Fill(const std::string& path, const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string text = ReadFileBytes(path).value_or("");
    for (const auto& [key, value] : keys) {
      const std::string empty = "\r\n" + key + "=\r\n";
      ASSERT_NE(text.find(empty), std::string::npos) << key << " is shipped empty in " << path;
      text.replace(text.find(empty), empty.size(), "\r\n" + key + "=" + value + "\r\n");
    }
    test::WriteBytes(path, text);
  }
  std::string Server() const { return data_ + "Server/"; }
};

TEST_F(ShippedServerFiles, AFreshInstallHasWhatTheModeNeedsAndNamesWhatIsLeftOnce) {
  ASSERT_FALSE(fs::exists(Server())) << "a desktop install has no server folder";
  StartServer();
  for (const char* file : {"kalvosv.cfg", "server.cfg", "kunden.db", "Kunden/client.mdb"})
    EXPECT_TRUE(fs::exists(Server() + file)) << file;
  EXPECT_EQ(::access((Server() + "postie/kalvopostie").c_str(), X_OK), 0)
      << "kalvopostie where -S starts it";
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));
  const std::vector<std::string> prompts = run_->Prompts();
  ASSERT_EQ(prompts.size(), 1u) << ::testing::PrintToString(prompts);
  const std::string& told = prompts[0];
  EXPECT_EQ(told.rfind("Mail-Job-Server: Das Postfach wird nicht abgefragt.", 0), 0u) << told;
  EXPECT_NE(told.find("In '" + Server() + "kalvosv.cfg' fehlt: MAILPOP3, MAILUSER, MAILPASSWORD."),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("MAILABSENDER"), std::string::npos) << told;
  EXPECT_NE(told.find("MAPIINTERFACE nicht 0"), std::string::npos) << told;
  EXPECT_NE(told.find("Server/server.cfg"), std::string::npos) << told;
  // The account template holds the document tables, the account table the address column.
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + Server() + "Kunden/client.mdb",
                            "SELECT COUNT(*) FROM protadr, protpr"),
            (std::vector<std::vector<std::string>>{{"0"}}));
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + Server() + "kunden.db",
                            "SELECT COUNT(EMAIL) FROM KUNDEN WHERE GUELTIG=1"),
            (std::vector<std::vector<std::string>>{{"0"}}));
}

// README's steps as an operator types them: the first start already names the server's own
// profile, which that start has to put in place before it loads it.
TEST_F(ShippedServerFiles, TheReadmesStepsWorkAsWritten) {
  ASSERT_FALSE(fs::exists(Server()));
  const QStringList typed = {"-S", "-K", QString::fromStdString(home_ + "kalvo/Server/server.cfg")};
  // 1. The first start places the files and says once what is left to fill in.
  StartServer(typed);
  for (const char* file : {"kalvosv.cfg", "server.cfg", "kunden.db", "Kunden/client.mdb"})
    EXPECT_TRUE(fs::exists(Server() + file)) << file;
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  ASSERT_TRUE(run_->WaitForEnd(30000));
  const std::vector<std::string> told = run_->Prompts();
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0].rfind("Mail-Job-Server: Das Postfach wird nicht abgefragt.", 0), 0u) << told[0];
  EXPECT_EQ(told[0].find("MAPIINTERFACE"), std::string::npos) << "the server profile is loaded";
  // 2. to 4.
  Fill(Server() + "kalvosv.cfg", {{"MAILPOP3", "127.0.0.1"},
                                  {"MAILUSER", box_->User()},
                                  {"MAILPASSWORD", box_->Password()},
                                  {"MAILABSENDER", "jobs@posvarra.test"}});
  Fill(Server() + "server.cfg", {{"SMTPSERVER", "127.0.0.1"}});
  test::RunSql("DRIVER=SQLite3;Database=" + Server() + "kunden.db",
               {"INSERT INTO KUNDEN (KONTONR, LIZENZ, GUELTIG, EMAIL, FIRMA) VALUES (42, 'muster', "
                "1, 'kunde@example.test', 'Muster GmbH')"});
  files_.serverFolder = Server();
  // 5. The same command line: jobs are carried out and answered.
  StartServer(typed);
  Job(kCustomer, "//Ref:482600014 //Benutzer:muster //sms:+43664111 //Absender:X //Version:100100",
      "text:[[Kurz]]", {}, [&] { return !MailsTo(kCustomer).empty(); });
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));
  const std::vector<ParsedMail> replies = MailsTo(kCustomer);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].Header("Subject"), "Kalvento Versionsinformation");
  EXPECT_EQ(run_->Prompts().size(), 1u) << ::testing::PrintToString(run_->Prompts());
}

TEST_F(ShippedServerFiles, FilledInAsTheNotesSayJobsAreAnsweredByTheProgramsOwnSmtpClient) {
  // The start profile's way first: the reply is refused, not handed to a mail program.
  const std::string bin = Dir().File("bin/");
  test::RecordingProgram xdgEmail(bin + "xdg-email");
  const QStringList path = {QString::fromStdString("PATH=" + bin + ":" + qgetenv("PATH").toStdString())};
  StartServer({"-I1", "-N", "-S"}, path);  // makes the server folder
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  ASSERT_TRUE(run_->WaitForEnd(30000));
  Fill(Server() + "kalvosv.cfg", {{"MAILPOP3", "127.0.0.1"},
                                  {"MAILUSER", box_->User()},
                                  {"MAILPASSWORD", box_->Password()},
                                  {"MAILABSENDER", "jobs@posvarra.test"}});
  test::RunSql("DRIVER=SQLite3;Database=" + Server() + "kunden.db",
               {"INSERT INTO KUNDEN (KONTONR, LIZENZ, GUELTIG, EMAIL, FIRMA) VALUES (42, 'muster', "
                "1, 'kunde@example.test', 'Muster GmbH')"});
  files_.serverFolder = Server();

  StartServer({"-I1", "-N", "-S"}, path);
  Job(kCustomer, "//Ref:482600013 //Benutzer:muster //sms:+43664111 //Absender:X //Version:100100",
      "text:[[Kurz]]");
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  ASSERT_TRUE(run_->WaitForEnd(30000));
  EXPECT_FALSE(xdgEmail.Started()) << "a server hands no mail to a desktop mail program";
  EXPECT_TRUE(MailsTo(kCustomer).empty());
  bool refused = false;
  for (const std::string& e : EventLog())
    refused |= e.find("nicht versendet: MAPIINTERFACE ist nicht 0") != std::string::npos;
  EXPECT_TRUE(refused);

  // With the shipped server profile and its SMTP server filled in, the reply goes out.
  Fill(Server() + "server.cfg", {{"SMTPSERVER", "127.0.0.1"}});
  const size_t toldBefore = run_->Prompts().size();  // the runs share one transcript
  StartServer({"-I1", "-N", "-S", QString::fromStdString("-K" + Server() + "server.cfg")}, path);
  Job(kCustomer, "//Ref:482600014 //Benutzer:muster //sms:+43664111 //Absender:X //Version:100100",
      "text:[[Kurz]]", {}, [&] { return !MailsTo(kCustomer).empty(); });
  EXPECT_EQ(run_->Request("COMMAND 57665", 30000).value_or(""), "OK");
  EXPECT_TRUE(run_->WaitForEnd(30000));
  std::vector<ParsedMail> replies = MailsTo(kCustomer);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].Header("Subject"), "Kalvento Versionsinformation");
  EXPECT_EQ(replies[0].Header("From"), "jobs@posvarra.test");
  EXPECT_FALSE(xdgEmail.Started());
  EXPECT_EQ(run_->Prompts().size(), toldBefore) << "nothing left to say: "
                                                << ::testing::PrintToString(run_->Prompts());
}

}  // namespace
}  // namespace kalvo
