// The mail-job server's parts on real files: the subject tokens, the customer database on SQLite
// (the identification bound as a parameter), the job log, the account folder with deciphered
// files, order files into the account's client.mdb, and the wait for postie.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "documents/SideTexts.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/cipher/FileCipher.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "data/DataTestSupport.h"
#include "data/SqlStatementLog.h"
#include "mailjob/MailJobFixture.h"
#include "messaging/mailjob/AccountFiles.h"
#include "messaging/mailjob/MailJobSubject.h"
#include "messaging/mailjob/OrderImport.h"
#include "messaging/mailjob/ServerCustomers.h"
#include "messaging/Pop3TestMailbox.h"
#include "messaging/mailjob/ServerMail.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;
using test::AccountRows;

// The cases expect kind 4 for a subject with an sms label, -1 for a handed-over configuration and
// 0 for the rest. Version 100100 is outdated and 100101 is not; a subject without a version does
// not count as outdated. The user of 28 digits comes back as its first 24.
TEST(MailJobSubject, LabelsAnywhereInTheirPiece) {
  struct Case {
    const char* subject;
    int kind;
    const char *reference, *user, *phone, *sender, *config, *version;
    bool outdated;
  } cases[] = {
      {"//Ref:482600012 //Benutzer:muster //sms:+436641234567 //Absender:Tischlerei "
       "//Version:100101",
       4, "482600012", "muster", "+436641234567", "Tischlerei", "", "100101", false},
      {"//Ref:4 //Benutzer:muster //sms:+43664 //Absender:X //Version:100100", 4, "4", "muster",
       "+43664", "X", "", "100100", true},
      {"Konfiguration //KalventoCFG: muster //CFGFILE: kunde.cfg", -1, "", "muster", "", "", "kunde.cfg",
       "", false},
      {"Auftrag //User:1234567890123456789012345678 //Ref:8", 0, "8", "123456789012345678901234",
       "", "", "", "", false},
      // A label counts wherever it stands: the rest of its piece is its value.
      {"Ref:1 Lieferung", 0, "1 Lieferung", "", "", "", "", "", false},
      {"ohne Marken", 0, "", "", "", "", "", "", false},
  };
  // The subject is added to each expectation so that a failure names its row of the table.
  for (const Case& c : cases) {
    MailJobTokens t = ParseMailJobSubject(c.subject);
    EXPECT_EQ(t.kind, c.kind) << c.subject;
    EXPECT_EQ(t.reference, c.reference) << c.subject;
    EXPECT_EQ(t.user, c.user) << c.subject;
    EXPECT_EQ(t.phone, c.phone) << c.subject;
    EXPECT_EQ(t.senderName, c.sender) << c.subject;
    EXPECT_EQ(t.configFile, c.config) << c.subject;
    EXPECT_EQ(t.version, c.version) << c.subject;
    EXPECT_EQ(t.OutdatedVersion(), c.outdated) << c.subject;
  }
}

// Gives each test a server installation in its own folder and points the global paths, options and
// settings at it. What the code under test says can be caught in four places: SQL statements in
// statements_, event log texts in events_, the round's notes in printer_.told and prompts in the
// prompter's transcript.
class MailJobParts : public test::KalvoTest {
 protected:
  // The base set-up comes first because Dir() and the globals belong to it; the files come next,
  // since the paths and settings below name them.
  void SetUp() override {
    KalvoTest::SetUp();
    files_ = test::CreateMailJobServerFiles(Dir().File("daten/"));
    Paths().dataFolder = files_.dataFolder;
    Paths().serverFolder = files_.serverFolder;
    Paths().serverClientsFolder = files_.accountsFolder;
    Options().mailJobServerMode = 1;
    for (const std::string& line : files_.CustomerSettingLines()) {
      // Only the first "=" separates, so a value may hold others: "ODBCKALVENTOTABLE=KUNDEN"
      // splits at 17 into the name and "KUNDEN".
      const size_t eq = line.find('=');
      ApplyServerConfigValue(line.substr(0, eq), line.substr(eq + 1));
    }
    // Both callbacks write into members of this fixture, which is why TearDown takes them out
    // again.
    services_.sqlStatement = [this](const std::string& s) { statements_.push_back(s); };
    services_.eventLog = [this](long, const std::string& text) { events_.push_back(text); };
    // Every job line then begins with "20260314 101500", new document numbers belong to 2026, and
    // waits are counted instead of slept.
    FixClock(20260314, 101500);
  }
  // The callbacks are cleared before the base tears down, so nothing logged from then on reaches
  // the vectors of a fixture that is going away.
  void TearDown() override {
    services_.sqlStatement = nullptr;
    services_.eventLog = nullptr;
    KalvoTest::TearDown();
  }
  // What a set-up of an account folder tells, as the round would.
  std::function<void(const Outcome&)> IntoTold() {
    // The function holds this fixture's pointer and must not outlive the test.
    return [this](const Outcome& failure) { printer_.told.push_back(failure.Message()); };
  }
  // The texts of all prompts so far. Most tests expect none: the server's parts return their
  // messages or pass them to Tell, and a prompt would mean one spoke for itself.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& r : Prompter().Transcript()) texts.push_back(r.text);
    return texts;
  }
  // The account's folder with its closing "/", so that a file name can be appended: 42 gives
  // ".../Kunden/00000042/".
  std::string Account(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d/", n);
    return files_.accountsFolder + buf;
  }
  // The documents printed, each with the sender line of the profile it was printed with.
  struct RecordingPrinter : OrderPrinter {
    std::vector<std::pair<int, std::string>> printed;
    std::vector<std::string> told;  // the notes of the round, as the window would show them
    // The sender line is read at the moment of printing, so a document printed before its
    // account's profile was loaded would show up with another sender.
    void PrintDocument(int id) override { printed.push_back({id, Config().ABSTEXTZEILE}); }
    void Tell(const std::string& text) override { told.push_back(text); }
  };
  test::MailJobServerFiles files_;
  std::vector<std::string> statements_, events_;
  kalvo::test::StandInServices services_;
  RecordingPrinter printer_;
};

// "gesperrt" exists but its row is not valid, and "doppelt" matches 45 and 46, of which the later
// counts. The last user would match every row if it were pasted into the statement; bound as a
// value it is only an identification nobody has.
TEST_F(MailJobParts, TheCustomerIsFoundByItsIdentificationBoundAsAParameter) {
  struct Case {
    const char* user;
    int account;
    const char* address;
  } cases[] = {
      {"muster", 42, "kunde@example.test"},
      {"o'brien", 43, "obrien@example.test; buero@obrien.test"},
      {"gesperrt", 0, ""},
      {"doppelt", 46, "neu@example.test"},
      {"niemand", 0, ""},
      {"' OR '1'='1", 0, ""},
  };
  for (const Case& c : cases) {
    ServerCustomer found = LookupServerCustomer(c.user);
    EXPECT_EQ(found.account, c.account) << c.user;
    EXPECT_EQ(found.address, c.address) << c.user;
  }
  ASSERT_FALSE(statements_.empty());
  // Index 1 belongs to the second case, "o'brien". The log shows the bound value written out as a
  // literal, with its apostrophe doubled.
  EXPECT_EQ(statements_[1], "SELECT * FROM KUNDEN WHERE GUELTIG=1 AND LIZENZ='o''brien'");
  EXPECT_TRUE(Shown().empty());
}

// The lookup hands its failure up; the job's line tells it through the round's note before the
// line is written, and the job gets no account.
TEST_F(MailJobParts, AMissingCustomerDatabaseIsReportedAndGivesNoAccount) {
  // First failure: the database itself is not there, so the lookup gets no connection and reports
  // Unreachable.
  ServerConfig().ODBCKALVENTODSN = "!" + Dir().File("fehlt.db");
  const ServerCustomer unreachable = LookupServerCustomer("muster");
  EXPECT_EQ(unreachable.account, 0);
  EXPECT_EQ(unreachable.failure.Kind(), FailureKind::Unreachable);
  EXPECT_FALSE(unreachable.failure.Message().empty());
  EXPECT_TRUE(events_.empty()) << "an open that fails is not logged";
  // Second failure: the database is right again and only the table is wrong. The connection opens
  // and the statement fails, which is another failure kind and, unlike the first, goes to the
  // event log.
  ServerConfig().ODBCKALVENTODSN = "!" + files_.customerDatabase;
  ServerConfig().ODBCKALVENTOTABLE = "FALSCH";
  const ServerCustomer refused = LookupServerCustomer("muster");
  EXPECT_EQ(refused.account, 0);
  EXPECT_EQ(refused.failure.Kind(), FailureKind::Statement);
  EXPECT_NE(refused.failure.Message().find("SQL-Anweisung:\nSELECT * FROM FALSCH WHERE"),
            std::string::npos)
      << refused.failure.Message();
  // Comparing the whole list also shows that the first lookup added no event.
  EXPECT_EQ(events_, std::vector<std::string>{refused.failure.Message()});
  EXPECT_TRUE(Shown().empty()) << "the caller tells it";

  // The wrong table name is still set, so the lookup inside LogServerJob fails with the same
  // message as above.
  const std::string log = files_.serverFolder + "Server.log";
  std::vector<std::string> told;
  const Tell tell = [&](const std::string& text) {
    // Reading gives no value as long as Server.log does not exist; this is how the callback
    // notices a note that comes after the line.
    EXPECT_FALSE(ReadFileBytes(log).has_value()) << "told before the line is written";
    told.push_back(text);
  };
  // The return value is the account of the job, 0 where it gets none.
  EXPECT_EQ(LogServerJob(log, "muster", "kunde@example.test", "s", "", 0, tell), 0);
  EXPECT_EQ(told, std::vector<std::string>{refused.failure.Message()});
  // The fields are the time, identification, account in eight digits, kind in two, reference,
  // sender and subject. The job is logged even though its customer could not be looked up.
  EXPECT_EQ(Cp1252ToUtf8(ReadFileBytes(log).value_or("")),
            "20260314 101500\tmuster\t00000000\t00\t\tkunde@example.test\ts\r\n");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MailJobParts, TheJobLogHasOneLineAJobAndAForeignSenderGetsNoAccount) {
  const std::string log = files_.serverFolder + "Server.log";
  const Tell tell = [this](const std::string& text) { printer_.told.push_back(text); };
  // The sender is written in another case than the stored address and still counts as the same.
  EXPECT_EQ(
      LogServerJob(log, "muster", "KUNDE@example.test", "//Ref:8 //Benutzer:muster", "8", 8, tell),
      42);
  // The account's e-mail field holds two addresses separated by ";", and the second one is
  // accepted too. Kind -1 is logged as "-1", without a zero in front.
  EXPECT_EQ(LogServerJob(log, "o'brien", "buero@obrien.test", "s", "", -1, tell), 43);
  // The identification is right but the sender is not the account's, so the job gets 0. Its line
  // says 00000000, while the event names account 42, which was asked for.
  EXPECT_EQ(
      LogServerJob(log, "muster", "fremd@evil.test", "//sms:+43 //Benutzer:muster", "", 4, tell),
      0);
  // An unknown identification also gives 0, but it is no refusal: neither a note nor an event
  // follows.
  EXPECT_EQ(LogServerJob(log, "niemand", "x@y.test", "betreff", "", 0, tell), 0);
  EXPECT_TRUE(printer_.told.empty());
  EXPECT_EQ(Cp1252ToUtf8(ReadFileBytes(log).value_or("")),
            "20260314 101500\tmuster\t00000042\t08\t8\tKUNDE@example.test\t//Ref:8 //Benutzer:muster\r\n"
            "20260314 101500\to'brien\t00000043\t-1\t\tbuero@obrien.test\ts\r\n"
            "20260314 101500\tmuster\t00000000\t04\t\tfremd@evil.test\t//sms:+43 //Benutzer:muster\r\n"
            "20260314 101500\tniemand\t00000000\t00\t\tx@y.test\tbetreff\r\n");
  // One event for four jobs, that of the foreign sender; the size is asserted first because the
  // next line indexes the list.
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0], "Auftrag von 'fremd@evil.test' für Konto 00000042 abgewiesen: der "
                        "Absender ist nicht die E-Mail-Adresse des Kontos");
}

TEST_F(MailJobParts, AHandedOverConfigurationIsDecipheredIntoTheAccountFolder) {
  const std::string received = files_.serverFolder + "postie/files/";
  test::EncipheredCopy(received, "kunde.cfg", "ABSTEXTZEILE=Muster GmbH\r\n");
  // The length has to be given: the literal holds a zero byte, and without the 5 the string would
  // end after "BM".
  test::EncipheredCopy(received, "logo.bmp", std::string("BM\0\1\2", 5));
  // Enciphered under a plain name first: the cipher's temporary file would go to "C:/Daten/".
  fs::rename(test::EncipheredCopy(received, "fremd", "Fremd=../x.cfg\r\n"),
             received + "C:\\Daten\\kalvo.cfg.bin");
  // The result counts the three received files. The one named as configuration is stored twice,
  // under its own name and as standard.cfg, the profile that printing later needs.
  EXPECT_EQ(SetupClientFolder(42, received, "kunde.cfg", IntoTold()), 3);
  EXPECT_EQ(ReadFileBytes(Account(42) + "kunde.cfg").value_or(""), "ABSTEXTZEILE=Muster GmbH\r\n");
  EXPECT_EQ(ReadFileBytes(Account(42) + "standard.cfg").value_or(""),
            "ABSTEXTZEILE=Muster GmbH\r\n");
  EXPECT_EQ(ReadFileBytes(Account(42) + "logo.bmp").value_or(""), std::string("BM\0\1\2", 5));
  EXPECT_EQ(ReadFileBytes(Account(42) + "kalvo.cfg").value_or(""), "Fremd=../x.cfg\r\n")
      << "the name's path parts are dropped";
  // The file sent as "C:\Daten\kalvo.cfg" may land only in the account's folder; the data folder
  // has to stay untouched.
  EXPECT_FALSE(fs::exists(files_.dataFolder + "kalvo.cfg"));
  EXPECT_TRUE(fs::exists(Account(42) + "client.mdb")) << "a new account gets the template";
  EXPECT_TRUE(printer_.told.empty());
  EXPECT_TRUE(Shown().empty());

  // The name is looked for in the file's own name only, never in the folders above it.
  fs::remove(Account(42) + "standard.cfg");
  // "Kunden" is a folder in the account's path but no part of a received name. A search through
  // the whole path would find it and write standard.cfg again, which was removed just before for
  // this reason.
  EXPECT_EQ(SetupClientFolder(42, received, "Kunden", IntoTold()), 3);
  EXPECT_FALSE(fs::exists(Account(42) + "standard.cfg"));
}

// A new account whose template database cannot be copied is told once, before its files are
// taken over, and logged; the files still come.
TEST_F(MailJobParts, AnAccountFolderWithoutItsTemplateIsToldAndItsFilesStillCome) {
  const std::string received = files_.serverFolder + "postie/files/";
  test::EncipheredCopy(received, "kunde.cfg", "ABSTEXTZEILE=Muster GmbH\r\n");
  // Account 43 has no folder yet, so its set-up needs the template and finds it gone.
  fs::remove(files_.accountsFolder + "client.mdb");
  const std::string failed =
      "Fehler:Die Datei '" + Account(43) + "client.mdb' kann nicht ertellt werden!";
  // The failed template does not lower the count: the one received file is taken over and counted.
  EXPECT_EQ(SetupClientFolder(43, received, "kunde.cfg", IntoTold()), 1);
  EXPECT_EQ(printer_.told, std::vector<std::string>{failed});
  // The event list is searched rather than compared, so other events beside this one do not
  // matter.
  EXPECT_NE(std::find(events_.begin(), events_.end(), failed), events_.end()) << "and logged";
  EXPECT_TRUE(Shown().empty()) << "the round tells it, not the set-up";
  EXPECT_EQ(ReadFileBytes(Account(43) + "standard.cfg").value_or(""), "ABSTEXTZEILE=Muster GmbH\r\n");
}

// Without its last four characters "x.bin" becomes "x" and "abcd" becomes empty, and "ab" is
// shorter than that. Only the first leaves a name to store under.
TEST_F(MailJobParts, NamesThatMakeNoFileAreLeftOut) {
  const std::string received = files_.serverFolder + "postie/files/";
  for (const char* name : {"x.bin", "abcd", "ab"}) {
    test::WriteBytes(received + name, "x");
    // All three are enciphered properly, so it is their names that keep two of them out and not
    // their content.
    CryptMain({"zk", received + name, "/V", "/P:" + TransferPassword(), "/K"});
  }
  // The count is 3 although only one file is stored: received files that are left out are counted
  // as well.
  EXPECT_EQ(SetupClientFolder(43, received, "", IntoTold()), 3);
  std::vector<std::string> stored;
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  for (const auto& e : fs::directory_iterator(Account(43))) stored.push_back(e.path().filename());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::string>{"client.mdb", "x"}));
  EXPECT_EQ(events_.size(), 2u);
}

// Adds an account that is ready for orders: number 42 is the current one and its folder holds
// client.mdb. No standard.cfg is made here; tests that print write it themselves.
class OrderFiles : public MailJobParts {
 protected:
  void SetUp() override {
    MailJobParts::SetUp();
    State().serverClientNumber = 42;
    // An empty result means that nothing went wrong. A failed assertion here also keeps the test
    // body from running without a database.
    ASSERT_TRUE(PrepareAccountFolder(42, 1).empty());
  }
  // Writes the lines as an order file in the account's folder, in code page 1252 with CR LF. It is
  // already plain text, so ImportOrderFile can read it directly; the tests of ProcessClientOrders
  // use enciphered files instead.
  std::string Order(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = Account(42) + name;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
  // Twelve columns separated by tabs. The last, ZEILEN, says how many of the lines after a
  // document's row belong to it.
  static std::string Header() {
    return "ID\tDOCTYPE\tDOCNR\tDOCDATUM\tNAME1\tNAME2\tSTRASSE\tPLZ\tORT\tLAND\tVERSAND\tZEILEN";
  }
};

TEST_F(OrderFiles, AnOrderIsAlwaysANewDocumentWithItsItemLines) {
  // The stored document has ID 1, the same as the row in the file below, so an import that trusted
  // the file's ID would overwrite it.
  test::RunSql("DRIVER=SQLite3;Database=" + Account(42) + "client.mdb",
               {"INSERT INTO protadr (ID, DOCTYPE, DOCNR, NAME1) VALUES (1, 0, 202600001, 'Alt')"});
  // ZEILEN is 2, so both lines after the row are items: article number, text, price, VAT rate and
  // quantity behind two filler fields.
  const std::string path =
      Order("A0_1.txt", {Header(),
                         "1\t0\t202600077\t20260310\tMüller GmbH\tEinkauf\tRing 1\t1010\tWien\t43\t1\t2",
                         "x\tx\t4711\tSchreibtisch\t299.00\t20\t2",
                         "x\tx\t4712\tLampe\t49.90\t20\t1"});
  const int id = ImportOrderFile(42, path).lastId;
  ASSERT_GT(id, 1) << ::testing::PrintToString(Shown());
  auto rows = AccountRows(files_.accountsFolder, 42,
                          "SELECT ID, DOCTYPE, DOCNR, NAME1, ORT FROM protadr ORDER BY ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][3], "Alt") << "the ID of the file changes no stored document";
  EXPECT_EQ(rows[1][0], std::to_string(id));
  // Unlike the ID, a document number given in the file is kept.
  EXPECT_EQ(rows[1][2], "202600077");
  EXPECT_EQ(rows[1][3], "Müller GmbH");
  // The items are found by the new document's ID, which shows that they hang on it and not on the
  // ID 1 of the file.
  auto items = AccountRows(files_.accountsFolder, 42,
                           "SELECT KURZBEZ, BEZEICH, MENGE, PREIS, MWST FROM protpr WHERE ADRID=" +
                               std::to_string(id) + " ORDER BY ID");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0][0], "4711");
  EXPECT_EQ(items[0][1], "Schreibtisch");
  EXPECT_EQ(items[1][0], "4712");
}

TEST_F(OrderFiles, ALetterKeepsItsTextAndHasNoItemLines) {
  // DOCTYPE 8 is the letter. Its ZEILEN of 3 covers the next three lines as text, and the blank
  // one counts too.
  const std::string path =
      Order("B8_2.txt", {Header(), "0\t8\t82600005\t20260311\tFrau Berger\t\tGasse 2\t8010\tGraz\t43\t1\t3",
                         "Sehr geehrte Frau Berger,", "", "anbei die Unterlagen."});
  const int id = ImportOrderFile(42, path).lastId;
  ASSERT_GT(id, 0) << ::testing::PrintToString(Shown());
  auto rows = AccountRows(files_.accountsFolder, 42, "SELECT DOCTYPE, NAME1 FROM protadr");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "8");
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protpr").empty());
  // The text is not in the database but in a file of its own, whose name follows from the document
  // type and the new ID.
  const std::string side = GetDocumentTextFileName(8, id);
  EXPECT_EQ(FolderPart(side), Account(42));
  // The blank line survives, and each line ends with CR LF.
  EXPECT_EQ(Cp1252ToUtf8(ReadFileBytes(side).value_or("")),
            "Sehr geehrte Frau Berger,\r\n\r\nanbei die Unterlagen.\r\n");
}

// The text is placed before the row commits: one that cannot be written stores no letter.
TEST_F(OrderFiles, ALetterWhoseTextCannotBeWrittenIsNotStored) {
  // A folder where the texts of the first IDs would go: no file can take its place.
  for (int id = 1; id <= 3; ++id) fs::create_directories(GetDocumentTextFileName(8, id) + "/x");
  const std::string path =
      Order("B8_2.txt", {Header(), "0\t8\t0\t20260311\tFrau Berger\t\tGasse 2\t8010\tGraz\t43\t1\t1",
                         "Sehr geehrte Frau Berger,"});
  const StoredOrder stored = ImportOrderFile(42, path);
  // An ID of 0 is how the import says that it stored nothing; the reason is in told.
  EXPECT_EQ(stored.lastId, 0);
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protadr").empty())
      << "a letter stored without its text";
  EXPECT_TRUE(Shown().empty()) << "the server tells what the import returns";
  ASSERT_EQ(stored.told.size(), 1u) << ::testing::PrintToString(stored.told);
  EXPECT_NE(stored.told[0].find("kann nicht geschrieben werden"), std::string::npos)
      << stored.told[0];
  // The text is first staged under a name that begins with a dot. None may be left once the import
  // has given up.
  for (const auto& e : fs::directory_iterator(Account(42)))
    EXPECT_NE(e.path().filename().string().front(), '.') << "a staged text left: " << e.path();
}

// The order is complete and properly enciphered, so the missing standard.cfg alone holds it back.
TEST_F(OrderFiles, WithoutItsProfileAnAccountsOrdersWaitAndNothingIsPrinted) {
  const std::string received = files_.serverFolder + "postie/files/";
  test::EncipheredCopy(received, "A0_1.txt",
                       Utf8ToCp1252(Header() + "\r\n0\t0\t0\t20260310\tX\t\t\t\t\t43\t1\t0\r\n"));
  EXPECT_EQ(ProcessClientOrders(42, received, printer_), 0);
  EXPECT_EQ(printer_.printed.size(), 0u);
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protadr").empty());
  // -1 stands for no loaded profile; after a successful run it is the account's number, as the
  // next test shows.
  EXPECT_EQ(State().loadedAccount, -1);
}

TEST_F(OrderFiles, TwoOrderFilesAreSaidImportedAndPrintedAfterTheProfileLoads) {
  const std::string received = files_.serverFolder + "postie/files/";
  // The profile that lets the orders through; its sender line is what the printer records further
  // down.
  test::WriteBytes(Account(42) + "standard.cfg", "ABSTEXTZEILE=Muster GmbH\r\n");
  for (const char* name : {"A0_1.txt", "A0_2.txt"})
    test::EncipheredCopy(received, name,
                         Utf8ToCp1252(Header() + "\r\n0\t0\t0\t20260310\t" + name +
                                      "\t\t\t\t\t43\t1\t1\r\nx\tx\t1\tPosten\t10.00\t20\t1\r\n"));
  // A reference, so it shows what ProcessClientOrders prints on the next line.
  const auto& printed = printer_.printed;
  const int last = ProcessClientOrders(42, received, printer_);
  ASSERT_EQ(printed.size(), 2u) << ::testing::PrintToString(Shown());
  // The result is the ID of the last document, which is also the last one printed.
  EXPECT_EQ(printed[1].first, last);
  EXPECT_EQ(printed[0].second, "Muster GmbH") << "printed with the account's own profile";
  EXPECT_EQ(State().loadedAccount, 42);
  // The note comes once for the whole transfer, not once for each file.
  EXPECT_EQ(printer_.told, std::vector<std::string>{"Mehrere Auftragsdateien wurden auf Einmal übermittelt!"});
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(AccountRows(files_.accountsFolder, 42, "SELECT COUNT(*) FROM protadr")[0][0], "2");
}

// Anyone who knows the job address can send files: only what deciphers with the transfer
// password is a customer's.
TEST_F(OrderFiles, ReceivedFilesThatDoNotDecipherAreRefusedByNameAndReplaceNothing) {
  const std::string received = files_.serverFolder + "postie/files/";
  // With the profile in place the orders would go through, so it is the deciphering alone that
  // stops them.
  test::WriteBytes(Account(42) + "standard.cfg", "ABSTEXTZEILE=Muster GmbH\r\n");
  // Has the name that A0_fremd.txt.bin would get once deciphered; a refused file must not replace
  // it.
  test::WriteBytes(Account(42) + "A0_fremd.txt", "schon da");
  // 300 KB of bytes that were never enciphered; deciphered they would make a thousand documents.
  std::string noise(300 * 1024, '\0');
  uint32_t x = 12345;
  // A fixed generator makes the same noise in every run. Unsigned arithmetic wraps at 32 bits and
  // the top byte is taken: 12345 leads to 3554416254, whose top byte is 0xD3.
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  test::WriteBytes(received + "A0_zufall.txt.bin", noise);
  test::WriteBytes(received + "A0_fremd.txt.bin", Header() + "\r\n0\t0\t0\t20260310\tX\t\t\t\t\t43\t1\t0\r\nx\r\n");
  // A well-formed order enciphered with another password. It has to be told apart from the noise,
  // which was not enciphered at all.
  CryptMain({"zk", received + "A0_fremd.txt.bin", "/V", "/P:anderes", "/K"});
  std::vector<std::string> refusals;
  EXPECT_EQ(ProcessClientOrders(42, received, printer_, &refusals), 0);
  // Each file is refused with its own reason, and the list is in the order of the names.
  EXPECT_EQ(refusals,
            (std::vector<std::string>{
                "Die Datei 'A0_fremd.txt.bin' ist nicht mit dem Übertragungspasswort verschlüsselt "
                "und wurde nicht übernommen.",
                "Die Datei 'A0_zufall.txt.bin' ist nicht verschlüsselt und wurde nicht übernommen."}));
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protadr").empty());
  EXPECT_TRUE(printer_.printed.empty());
  EXPECT_EQ(ReadFileBytes(Account(42) + "A0_fremd.txt").value_or(""), "schon da");
  EXPECT_FALSE(fs::exists(Account(42) + "A0_zufall.txt"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(Account(42))) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // Only what was there before is left, so the attempts to decipher leave no temporary file
  // behind.
  EXPECT_EQ(left, (std::vector<std::string>{"A0_fremd.txt", "client.mdb", "standard.cfg"}));
}

// A number cut to what its field holds would be stored as another number, and the account's
// sequence would count on from it; the file is refused whole instead.
TEST_F(OrderFiles, ANumberOutOfItsRangeRefusesTheFileAndTheSequenceGoesOn) {
  // 2147483647 still fits a 32-bit number but leaves none to count on to. 4294967297 is 2^32 + 1
  // and, cut to 32 bits, would pass as an ordinary 1.
  struct Case {
    const char *docnr, *versand, *zeilen, *refused;
  } cases[] = {
      {"99999999999", "1", "1", "DOCNR=99999999999"},
      {"2147483647", "1", "1", "DOCNR=2147483647"},
      {"-5", "1", "1", "DOCNR=-5"},
      {"0", "4294967297", "1", "VERSAND=4294967297"},
      {"0", "1", "-1", "ZEILEN=-1"},
      {"0", "1", "99999999999", "ZEILEN=99999999999"},
  };
  for (const Case& c : cases) {
    // The second document, Y, is in order in every case. That it is not stored either shows that
    // the whole file is refused.
    const std::string path =
        Order("A0_9.txt", {Header(), std::string("0\t0\t") + c.docnr + "\t20260310\tX\t\t\t\t\t43\t" +
                                         c.versand + "\t" + c.zeilen,
                           "x\tx\t1\tPosten\t10.00\t20\t1",
                           "0\t0\t0\t20260310\tY\t\t\t\t\t43\t1\t1", "x\tx\t1\tB\t1.00\t20\t1"});
    std::string refusal;
    EXPECT_EQ(ImportOrderFile(42, path, &refusal).lastId, 0) << c.refused;
    EXPECT_EQ(refusal, std::string("Die Auftragsdatei 'A0_9.txt' hat in Zeile 2 den Wert '") +
                           c.refused + "' außerhalb des zulässigen Bereichs; es wurde nichts übernommen.");
  }
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protadr").empty());
  // DOCNR 0 asks for a number from the account's sequence. Had one of the refused numbers been
  // stored, the sequence would go on from there.
  const std::string path = Order("A0_1.txt", {Header(), "0\t0\t0\t20260310\tZ\t\t\t\t\t43\t1\t1",
                                              "x\tx\t1\tPosten\t10.00\t20\t1"});
  std::string refusal;
  ASSERT_GT(ImportOrderFile(42, path, &refusal).lastId, 0) << refusal;
  auto rows = AccountRows(files_.accountsFolder, 42, "SELECT DOCNR FROM protadr");
  ASSERT_EQ(rows.size(), 1u);
  // The year comes from the clock fixed in SetUp, 14 March 2026.
  EXPECT_EQ(rows[0][0].substr(0, 4), "2026") << "a number of this year's sequence";
}

TEST_F(OrderFiles, AJobOverItsBoundOfDocumentsStoresNone) {
  std::vector<std::string> lines = {Header(), "0\t0\t0\t20260310\tX\t\t\t\t\t43\t1\t0"};
  for (int i = 0; i < 3; ++i) lines.push_back("Zeile");
  const std::string path = Order("A0_1.txt", lines);
  // The file gives three documents. A bound of 3 still lets it through; at 2 the result holds no
  // documents at all, not the first two.
  EXPECT_EQ(ReadOrderFile(path, 3).documents.size(), 3u);
  const OrderFile over = ReadOrderFile(path, 2);
  EXPECT_TRUE(over.documents.empty());
  EXPECT_EQ(over.refusal,
            "Die Auftragsdatei 'A0_1.txt' ergibt mehr als 2 Dokumente; es wurde nichts übernommen.");

  // The bound is the job's: two files under it each, over it together.
  const std::string received = files_.serverFolder + "postie/files/";
  test::WriteBytes(Account(42) + "standard.cfg", "ABSTEXTZEILE=Muster GmbH\r\n");
  std::string text = Header() + "\r\n0\t0\t0\t20260310\tX\t\t\t\t\t43\t1\t0\r\n";
  // With the bound of 1000 this makes 501 loose lines in each file: alone each stays under it,
  // together they go over.
  for (size_t i = 0; i < kMaxDocumentsPerJob / 2 + 1; ++i) text += "x\r\n";
  for (const char* name : {"A0_1.txt", "A0_2.txt"}) test::EncipheredCopy(received, name, text);
  std::vector<std::string> refusals;
  EXPECT_EQ(ProcessClientOrders(42, received, printer_, &refusals), 0);
  // The refusal speaks of the transfer and names no file, since neither is too large by itself.
  EXPECT_EQ(refusals, std::vector<std::string>{
                          "Die Übertragung ergibt mehr als 1000 Dokumente; es wurde nichts übernommen."});
  EXPECT_TRUE(AccountRows(files_.accountsFolder, 42, "SELECT * FROM protadr").empty());
  EXPECT_TRUE(printer_.printed.empty());
}

TEST_F(MailJobParts, APostieThatEndsWithAnErrorIsNotWaitedForAndIsLogged) {
  const std::string postie = files_.serverFolder + "postie/kalvopostie";
  test::WriteBytes(postie, "#!/bin/sh\ncat > /dev/null\nprintf 'S: \\r\\nError: Unable to write x\\r\\n' > \"$(dirname \"$0\")/xlog.txt\"\nexit 4\n");
  fs::permissions(postie, fs::perms::owner_all);
  // The real clock: the wait ends at postie's end, long before its full length.
  Clock::SetFixed(std::nullopt);
  const ServerMailResult handled = ProcessServerMail(printer_);
  EXPECT_EQ(handled.delivered, 0);
  // The message joins the program's path, its exit code and the text after "Error: " in xlog.txt.
  const std::string said = "Das Programm '" + postie + "' endete mit Fehler 4: Unable to write x";
  EXPECT_EQ(handled.failure.Kind(), FailureKind::Device);
  EXPECT_EQ(handled.failure.Message(), said);
  EXPECT_TRUE(Shown().empty()) << "the round tells it";
  EXPECT_NE(std::find(events_.begin(), events_.end(), said), events_.end());
}

TEST_F(MailJobParts, PostieThatNeverWritesTheTextGivesTimeoutfehler) {
  // A stand-in that starts and leaves nothing behind.
  const std::string postie = files_.serverFolder + "postie/kalvopostie";
  // Ends with 0 and writes no xlog.txt, so the exit code gives no reason to stop and the wait runs
  // its full length.
  test::WriteBytes(postie, "#!/bin/sh\ncat > /dev/null\nexit 0\n");
  fs::permissions(postie, fs::perms::owner_all);
  const ServerMailResult handled = ProcessServerMail(printer_);
  EXPECT_EQ(handled.delivered, 0);
  EXPECT_EQ(handled.failure.Message(), "Timeoutfehler");
  EXPECT_TRUE(Shown().empty());
  // Under the fixed clock the pauses are only counted, so the full wait can be checked without
  // spending its time.
  EXPECT_EQ(Clock::PausesCounted().size(), size_t(kPostieChecks + 1));
  EXPECT_FALSE(fs::exists(files_.serverFolder + "Server.log")) << "no job without its mail";
}

// A kalvopostie that does not deliver in its time is ended, never left running beside the next
// one: its mail stays in the mailbox, set aside, and no later round fetches it again.
TEST_F(MailJobParts, APostieThatDoesNotDeliverInItsTimeIsEndedAndItsMailSetAside) {
  test::Pop3TestMailbox box;
  // The test needs a real mailbox and is skipped where no server runs.
  if (!box.Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
  box.Deliver("From: kunde@example.test\r\nSubject: haengt\r\n\r\nText\r\n");
  ServerConfig().MAILPOP3 = box.Host();
  ServerConfig().MAILUSER = box.User();
  ServerConfig().MAILPASSWORD = box.Password();
  Paths().pop3Port = box.Port();
  const std::string postie = files_.serverFolder + "postie/kalvopostie";
  // The shell writes its process number and then becomes sleep through exec, which keeps that
  // number. The number in the file is therefore that of the process to be ended.
  test::WriteBytes(postie, "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/haengt.pid\"\nexec sleep 600\n");
  fs::permissions(postie, fs::perms::owner_all);
  // The fixed clock counts the waits: the run's time passes at once.
  for (int round = 0; round < 2; ++round) {
    // The round itself succeeds: one mail's failure is told through the printer and does not
    // become the round's outcome.
    const Outcome ended = PollServerMailbox(printer_);
    EXPECT_TRUE(ended.Ok()) << ended.Message();
  }
  EXPECT_EQ(printer_.told, std::vector<std::string>{"Timeoutfehler"}) << "fetched in one round only";
  // The stand-in may not have come to write its number before it was ended.
  const std::string pid = Trim(ReadFileBytes(files_.serverFolder + "postie/haengt.pid").value_or(""));
  // Signal 0 sends nothing and only asks whether the process exists. A process that has ended but
  // was not waited for would still be found, so an error here means it was reaped too.
  if (!pid.empty()) EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the run was ended (and reaped)";
  // The mail was not delivered, so it must not be deleted from the mailbox either.
  EXPECT_EQ(box.Count(), 1);
  // rfind with position 0 matches only at the start of the text. Exactly one such event in two
  // rounds means the mail was set aside once and then left alone.
  EXPECT_EQ(std::count_if(events_.begin(), events_.end(),
                          [](const std::string& e) {
                            return e.rfind("Mail beiseitegelegt, sie bleibt bis zum Neustart im "
                                           "Postfach: ", 0) == 0;
                          }),
            1)
      << ::testing::PrintToString(events_);
}

// A mail postie cannot write stays in the mailbox and is set aside: the round tells it and goes
// on with the next one, and no mail is fetched twice.
TEST_F(MailJobParts, AMailPostieCannotWriteIsSetAsideAndTheRoundFetchesTheNext) {
  test::Pop3TestMailbox box;
  if (!box.Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
  for (const char* subject : {"eins", "zwei"})
    box.Deliver(std::string("From: kunde@example.test\r\nSubject: ") + subject + "\r\n\r\nText\r\n");
  ServerConfig().MAILPOP3 = box.Host();
  ServerConfig().MAILUSER = box.User();
  ServerConfig().MAILPASSWORD = box.Password();
  Paths().pop3Port = box.Port();
  const std::string postie = files_.serverFolder + "postie/kalvopostie";
  // Each run appends its -msg: argument to runs.txt, which records the mails asked for. The
  // xlog.txt it leaves carries a subject and a sender as well as the error, and the exit code is
  // 4.
  test::WriteBytes(postie,
                   "#!/bin/sh\ncat > /dev/null\ncd \"$(dirname \"$0\")\"\n"
                   "for a; do case \"$a\" in -msg:*) echo \"$a\" >> runs.txt;; esac; done\n"
                   "printf 'S: Auftrag\\r\\nHost: h\\r\\nMessage\\r\\nFrom: kunde@example.test\\r\\n"
                   "Error: Unable to write x\\r\\n' > xlog.txt\nexit 4\n");
  fs::permissions(postie, fs::perms::owner_all);
  Clock::SetFixed(std::nullopt);
  const std::string failed = "Das Programm '" + postie + "' endete mit Fehler 4: Unable to write x";
  std::vector<std::string> rounds;
  // Three rounds for two mails, so that a mail fetched again would show up in the notes and in
  // runs.txt.
  for (int round = 0; round < 3; ++round) rounds.push_back(PollServerMailbox(printer_).Message());
  EXPECT_EQ(rounds, (std::vector<std::string>{"", "", ""})) << "no mail ends a round";
  EXPECT_EQ(printer_.told, (std::vector<std::string>{failed, failed})) << "each mail's failure";
  // One run for each number over all rounds. The second mail keeps number 2 because the first is
  // still in the mailbox.
  EXPECT_EQ(ReadFileBytes(files_.serverFolder + "postie/runs.txt").value_or(""), "-msg:1\n-msg:2\n");
  EXPECT_EQ(box.Count(), 2) << "neither mail was stored: both stay";
  std::vector<std::string> setAside;
  for (const std::string& e : events_)
    if (e.rfind("Mail beiseitegelegt, sie bleibt bis zum Neustart im Postfach: ", 0) == 0)
      setAside.push_back(e);
  // The size is asserted first, as the next line reads both entries.
  ASSERT_EQ(setAside.size(), 2u) << ::testing::PrintToString(events_);
  EXPECT_NE(setAside[0], setAside[1]) << "each by its own ID";
  for (const std::string& e : setAside)
    EXPECT_NE(e.find(" ('Auftrag' von kunde@example.test)"), std::string::npos) << e;
}

// The fixture creates the postie folder but puts no program in it, so the start itself fails.
TEST_F(MailJobParts, APostieThatCannotStartIsSaid) {
  const ServerMailResult handled = ProcessServerMail(printer_);
  EXPECT_EQ(handled.delivered, 0);
  EXPECT_EQ(handled.failure.Message(), "Das Programm '" + files_.serverFolder +
                                           "postie/kalvopostie' kann nicht gestartet werden!");
  EXPECT_TRUE(Shown().empty());
  // A failed start is noticed before the wait begins, so not a single pause is spent on it.
  EXPECT_TRUE(Clock::PausesCounted().empty());
}

}  // namespace
}  // namespace kalvo
