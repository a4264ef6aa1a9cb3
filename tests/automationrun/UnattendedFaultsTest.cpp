// The unattended runs under faults, locks and bad input: every run ends by itself, says the real
// reason, and leaves the ".OK" copy exactly when the document is stored and every output it
// asked for happened.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>

#include "automationrun/UnattendedRunFixture.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "data/DataTestSupport.h"
#include "data/odbc/Odbc.h"
#include "documents/store/StoreTestSupport.h"
#include "documents/store/StoreTransaction.h"
#include "messaging/ScriptedSmtpResponder.h"
#include "messaging/SmtpCaptureServer.h"
#include "support/CupsSchedulerLock.h"

using namespace kalvo;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

class UnattendedFaults : public UnattendedRun {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  // An invoice template for customer 3 whose conditions are the given lines 0 to 4.
  std::string InvoiceTemplateWith(const std::string& discount, const std::string& skonto,
                                  const std::string& payment, const std::string& term,
                                  const std::string& dispatch, const std::string& quantity = "2") {
    return WriteFile("VORLAGE3.QZR", {discount, skonto, payment, term, dispatch, "0", "", "1", "",
                                      "", "", quantity + "\t\tBeratung\t20\t80.00\t160.00\t\t"});
  }
  std::string EmailTemplate() {
    return WriteFile("VORLAGE3.QZE", {"", "Ihre Bestellung", "Sehr geehrte Damen und Herren,",
                                      "die Ware ist unterwegs."});
  }
  // The template's run with the program's own mail client pointed at the server on port.
  bool RunMailing(const std::string& tpl, int port) {
    AddToProfile("SMTPSERVER=127.0.0.1\r\nABSENDEREMAIL=buero@example.at\r\nMAPIINTERFACE=0\r\n");
    ::setenv("KALVO_SMTP_PORT", std::to_string(port).c_str(), 1);
    const bool ended = Run({"-I1", "-N", "-E", "-G3;" + tpl});
    ::unsetenv("KALVO_SMTP_PORT");
    return ended;
  }
};

TEST_F(UnattendedFaults, AnEmailTemplateThatIsMailedLeavesTheOkCopy) {
  Seed();
  std::filesystem::create_directories(Dir().File("received"));
  test::SmtpCaptureServer server(Dir().File("received"));
  ASSERT_TRUE(server.Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  const std::string tpl = EmailTemplate();
  ASSERT_TRUE(RunMailing(tpl, server.Port()));
  EXPECT_EQ(StoredDocuments("DOCTYPE=5").size(), 1u);
  ASSERT_EQ(server.Mails().size(), 1u);
  EXPECT_TRUE(FileExists(tpl + ".OK")) << "mailed: a caller must not try again";
  EXPECT_FALSE(Logged("nicht gedruckt bzw. versendet"));
}

// A server that takes the mail for nobody has not sent it: the caller must try again.
TEST_F(UnattendedFaults, AMailEveryRecipientOfWhichIsRefusedIsNotSentAndSaysWhom) {
  Seed();
  const std::string email = Sqlite("adressen.db", "SELECT EMAIL FROM ADRESSEN WHERE ID=3");
  ASSERT_FALSE(Trim(email).empty());
  test::ScriptedSmtpResponder server(
      std::map<std::string, std::vector<std::string>>{{"RCPT", {"550 5.1.1 unbekannt"}}});
  const std::string tpl = EmailTemplate();
  ASSERT_TRUE(RunMailing(tpl, server.Port()));
  server.WaitForEnd();
  EXPECT_EQ(StoredDocuments("DOCTYPE=5").size(), 1u) << Transcript();
  EXPECT_TRUE(StoredDocuments("DOCTYPE=5 AND AUSGABE<>0").empty()) << "not marked as sent";
  EXPECT_EQ(exitCode, 4) << "stored, not sent";
  EXPECT_FALSE(FileExists(tpl + ".OK")) << Transcript();
  EXPECT_TRUE(Prompted("Der Mailserver hat alle Empfänger abgelehnt: " + Trim(email)))
      << Transcript();
  for (const std::string& c : server.Commands()) EXPECT_NE(c, "DATA") << "no data for nobody";
}

TEST_F(UnattendedFaults, AnInvoiceWhoseSetWritesItsPdfLeavesTheOkCopyWithoutAnEmailAddress) {
  Seed();
  // The store marks a PDF only for a recipient with an e-mail address; the PDF is there anyway.
  Sqlite("adressen.db", "UPDATE ADRESSEN SET EMAIL='' WHERE ID=3");
  SetInvoiceSet("PDFSPEICHERN");
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  std::vector<std::string> numbers = StoredDocuments("DOCTYPE=0");
  ASSERT_EQ(numbers.size(), 1u) << Transcript();
  std::string pdf = data + "autopdf/Rechnung" + numbers[0] + ".pdf";
  ASSERT_TRUE(FileExists(pdf)) << Transcript();
  EXPECT_TRUE(std::filesystem::is_empty(start + "printed")) << "written, not printed";
  EXPECT_EQ(FileEndsWithText(pdf, "%%EOF"), 1);
  EXPECT_TRUE(FileExists(tpl + ".OK")) << Transcript();
}

TEST_F(UnattendedFaults, AnUnwritableTextFolderStoresNoLetterAndLeavesNoOkCopy) {
  Seed();
  // Even root cannot make a file there.
  std::filesystem::remove_all(data + "DocData");
  std::filesystem::create_directory_symlink("/proc", data + "DocData");
  std::string tpl = WriteFile("VORLAGE3.QZB", {"", "Ihre Anfrage", "Sehr geehrter Herr Öztürk,",
                                               "danke."});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_TRUE(StoredDocuments("DOCTYPE=8").empty()) << "no letter without its text";
  EXPECT_EQ(exitCode, 3) << "the store could not take it";
  EXPECT_FALSE(FileExists(tpl + ".OK"));
  EXPECT_TRUE(Prompted("kann nicht geschrieben werden")) << Transcript();
  EXPECT_TRUE(Prompted("Das Dokument wurde nicht gespeichert!"));
  EXPECT_TRUE(std::filesystem::is_empty(start + "printed")) << "nothing printed without a body";
}

TEST_F(UnattendedFaults, NumbersThatAreNoCustomerNumberStoreNothing) {
  Seed();
  std::string tpl = InvoiceTemplate();
  for (const char* number : {"4294967299", "3abc", "-5", "0"}) {
    SCOPED_TRACE(number);
    std::filesystem::remove(tpl + ".OK");
    std::filesystem::remove(start + "prompts.txt");  // each run's own messages
    ASSERT_TRUE(Run({"-I1", "-N", "-E", std::string("-G") + number + ";" + tpl}));
    EXPECT_TRUE(Prompted("Für das automatische Dokument wurde keine gültige Kundennummer angegeben!"));
    EXPECT_EQ(exitCode, 2);
    EXPECT_FALSE(FileExists(tpl + ".OK"));
  }
  EXPECT_TRUE(StoredDocuments("1=1").empty()) << "not customer 3 by wrapping round";

  // A letter file keeps its leading number; beyond the range it names no customer at all.
  std::string file = WriteFile("brief.txt", {"BRIEF", "!!4294967298", "", "", "", "", "",
                                             "Zu groß", "Text"});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + file}));
  EXPECT_EQ(StoredDocuments("DOCTYPE=8 AND NAME1='' AND NAME2='' AND KUNDENNR=0").size(), 1u)
      << "stored without an address, not to customer 2";
}

TEST_F(UnattendedFaults, TemplateValuesOutOfRangeAreRefusedByName) {
  Seed();
  struct Case {
    const char* column;
    std::vector<std::string> conditions;  // discount, skonto, payment method, term, dispatch
    std::string quantity;
  };
  const std::vector<Case> cases = {
      {"SKONTO", {"0", "-1e308", "0", "14", "1"}, "2"},
      {"BEZAHLTU", {"0", "0", "999999", "14", "1"}, "2"},
      {"VERSAND", {"0", "0", "0", "14", "77777"}, "2"},
      {"ZAHLUNGZ", {"0", "0", "0", "-5", "1"}, "2"},
      {"MENGE", {"0", "0", "0", "14", "1"}, std::string(5000, '9')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const auto& k = c.conditions;
    std::string tpl = InvoiceTemplateWith(k[0], k[1], k[2], k[3], k[4], c.quantity);
    ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
    EXPECT_TRUE(Prompted(std::string(" für ") + c.column)) << Transcript();
    EXPECT_EQ(exitCode, 2) << "refused input";
    EXPECT_FALSE(FileExists(tpl + ".OK"));
  }
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

TEST_F(UnattendedFaults, AProfileValueOutOfRangeIsNamedAndTheInvoiceStillStored) {
  Seed();
  AddToProfile("EINZELPREISNACHKOMMASTELLEN=2000\r\nSTARTRECHNUNGSNUMMER=-5\r\n");
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(Prompted("EINZELPREISNACHKOMMASTELLEN=2000"));
  EXPECT_TRUE(Prompted("STARTRECHNUNGSNUMMER=-5"));
  std::vector<std::string> numbers = StoredDocuments("DOCTYPE=0");
  ASSERT_EQ(numbers.size(), 1u) << "no abort in the price formatter";
  EXPECT_EQ(numbers[0].substr(4), "00000") << "the start value in force";
}

TEST_F(UnattendedFaults, ADamagedAddressDatabaseIsNamedAsSuch) {
  Seed();
  // Keep the file's first page, ruin the rest: SQLite opens it and then finds it malformed.
  std::string bytes = test::ReadBytes(data + "adressen.db");
  ASSERT_GT(bytes.size(), 4096u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
  test::WriteBytes(data + "adressen.db", bytes);
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_TRUE(Prompted("malformed")) << "the driver's own words";
  EXPECT_TRUE(Prompted("Die Datenbankdatei '" + data + "adressen.db' ist beschädigt"))
      << Transcript();
  EXPECT_FALSE(Prompted("ist in der Adresstabelle nicht vorhanden"));
  EXPECT_EQ(exitCode, 3) << "the store's fault, not the caller's";
  EXPECT_FALSE(Prompted("wurde nicht gefunden"));
  EXPECT_FALSE(FileExists(tpl + ".OK"));
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

// The document store itself damaged: the message names the file, not only the driver's words.
TEST_F(UnattendedFaults, ADamagedDocumentStoreIsNamed) {
  Seed();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + InvoiceTemplate()}));
  ASSERT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
  std::filesystem::remove(Dir().File("VORLAGE3.QZR.OK"));
  std::string bytes = test::ReadBytes(data + "dokumente.db");
  ASSERT_GT(bytes.size(), 4096u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
  test::WriteBytes(data + "dokumente.db", bytes);
  std::filesystem::remove(start + "prompts.txt");
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + InvoiceTemplate()}));
  EXPECT_EQ(exitCode, 3) << Transcript();
  EXPECT_TRUE(Prompted("Die Datenbankdatei '" + data + "dokumente.db' ist beschädigt: "))
      << Transcript();
  EXPECT_FALSE(FileExists(Dir().File("VORLAGE3.QZR.OK")));
}

// A mail server that drops the session: the run says which server, at which step and why, in
// German, and the invoice counts as stored, not sent.
TEST_F(UnattendedFaults, AMailServerThatDropsTheSessionIsNamedWithTheStep) {
  Seed();
  test::ScriptedSmtpResponder server(
      std::map<std::string, std::vector<std::string>>{{"MAIL", {"<close>"}}});
  const std::string tpl = EmailTemplate();
  ASSERT_TRUE(RunMailing(tpl, server.Port()));
  server.WaitForEnd();
  EXPECT_EQ(exitCode, 4) << Transcript();
  const std::string named = "'127.0.0.1:" + std::to_string(server.Port()) + "'";
  EXPECT_TRUE(Prompted("Der Mailserver " + named +
                       " hat die Verbindung beendet, bevor er auf MAIL FROM geantwortet hat.") ||
              Prompted("Die Verbindung zum Mailserver " + named + " ist abgebrochen ("))
      << Transcript();
  EXPECT_FALSE(Prompted("Socket Error")) << Transcript();
  EXPECT_FALSE(FileExists(tpl + ".OK"));
}

// The shared store on PostgreSQL, held by another workstation for longer than the run waits.
class UnattendedLockedStore : public UnattendedFaults {
 protected:
  void SetUp() override {
    UnattendedFaults::SetUp();
    if (IsSkipped()) return;
    const test::OdbcTestSetup& setup = test::OdbcSetup();
    if (!setup.pgAvailable) GTEST_SKIP() << "KALVO_PG_PORT is not set";
    test::RunSql(setup.PgAdminConnectString(),
                 {"DROP DATABASE IF EXISTS " + setup.pgDatabase + " WITH (FORCE)",
                  "CREATE DATABASE " + setup.pgDatabase + " ENCODING 'UTF8' TEMPLATE template0"});
    test::RunSql("DSN=KalvoPg", test::DocumentTableScript(true));
  }
  void TearDown() override {
    holder_.reset();
    if (test::OdbcSetup().pgAvailable)
      test::RunSql(test::OdbcSetup().PgAdminConnectString(),
                   {"DROP DATABASE IF EXISTS " + test::OdbcSetup().pgDatabase + " WITH (FORCE)"});
    UnattendedFaults::TearDown();
  }
  std::string Pg(const std::string& sql) {
    auto rows = test::QueryRows("DSN=KalvoPg", sql);
    return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
  }
  std::unique_ptr<odbc::Connection> holder_;
};

TEST_F(UnattendedLockedStore, TheRunEndsAfterItsWaitWithTheReasonAndStoresNothing) {
  Seed();
  AddToProfile("ODBCPROTADRDSN=KalvoPg\r\nODBCPROTPRDSN=KalvoPg\r\nODBCPROTADRTOP=0\r\n"
               "ODBCPROTPRTOP=0\r\nDOKUSPERRWARTEZEIT=2\r\n");
  holder_ = std::make_unique<odbc::Connection>();
  ASSERT_TRUE(holder_->Connect("DSN=KalvoPg"));
  ASSERT_TRUE(holder_->SetAutoCommit(false));
  std::string holderPid;
  {
    odbc::Statement lock(*holder_);
    ASSERT_TRUE(lock.ExecDirect("LOCK TABLE protadr IN EXCLUSIVE MODE"));
    odbc::Statement pid(*holder_);
    ASSERT_TRUE(pid.ExecDirect("SELECT pg_backend_pid()") && pid.Fetch());
    holderPid = pid.GetText(0).value_or("");
  }
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}, 60000)) << "ends by itself";
  EXPECT_TRUE(Prompted("Die Dokumentdatenbank ist von einem anderen Arbeitsplatz gesperrt!"));
  EXPECT_EQ(exitCode, 3);
  EXPECT_FALSE(FileExists(tpl + ".OK"));
  // No lock of the run is left on the table: only the holder's.
  EXPECT_EQ(Pg("SELECT COUNT(*) FROM pg_locks WHERE relation = 'protadr'::regclass AND pid <> " +
               holderPid),
            "0");
  holder_.reset();
  EXPECT_EQ(Pg("SELECT COUNT(*) FROM protadr"), "0");
  EXPECT_EQ(Pg("SELECT COUNT(*) FROM pg_locks WHERE relation = 'protadr'::regclass"), "0");

  // Once the other workstation is done, the same run stores its invoice.
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}, 60000));
  EXPECT_EQ(Pg("SELECT COUNT(*) FROM protadr WHERE DOCTYPE=0"), "1");
}

}  // namespace

namespace {

// lpadmin's neighbours of the test scheduler; true when they ended well.
bool CupsCommand(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// On a queue of the test scheduler: the invoice set prints the invoice, and only a job CUPS
// took makes the run tell its caller so.
TEST_F(UnattendedFaults, OnCupsOnlyAnAcceptedJobLeavesTheOkCopy) {
  const char* cups = std::getenv("KALVO_CUPS_DIR");
  if (!cups || !*cups) GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
  const std::string out = std::string(cups) + "/out/";
  test::CupsSchedulerLock alone;  // it takes the queue out of service
  ASSERT_TRUE(alone.held()) << "the CUPS test scheduler stayed busy";
  struct Case {
    bool reject;
    bool ok;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.reject ? "queue rejecting jobs" : "queue accepting jobs");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    Seed();
    SetInvoiceSet("AUTODRUCK");
    // The seed run named the test printers' default; printers 1 and 2 become the scheduler's
    // default queue, where the roles' settings print.
    ASSERT_EQ(StoreValueString(6, "Standard", TellByMessageBox()), 6);
    ASSERT_EQ(StoreValueString(7, "Standard", TellByMessageBox()), 7);
    std::string tpl = InvoiceTemplateWith("0", "0", "1", "14", "1");
    std::filesystem::remove(tpl + ".OK");
    std::filesystem::remove(start + "prompts.txt");  // each run's own messages
    if (c.reject) ASSERT_TRUE(CupsCommand("cupsreject", {"Standard"}));
    size_t printedBefore = 0;
    auto onQueue = [](const std::filesystem::path& p) {
      return p.extension() == ".pdf" && p.filename().string().rfind("Standard-", 0) == 0;
    };
    for (const auto& e : std::filesystem::directory_iterator(out)) printedBefore += onQueue(e.path());
    // Without the test printers' folder the program prints through CUPS.
    const bool ended = Run({"-I1", "-N", "-E", "-G3;" + tpl}, 120000, {"KALVO_PRINTER_PDF_FOLDER="});
    if (c.reject) CupsCommand("cupsaccept", {"Standard"});
    ASSERT_TRUE(ended);
    EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
    EXPECT_EQ(FileExists(tpl + ".OK") != 0, c.ok) << Transcript();
    EXPECT_EQ(exitCode, c.ok ? 0 : 4);
    EXPECT_EQ(StoredDocuments("DOCTYPE=0 AND AUSGABE=0").size(), c.ok ? 0u : 1u) << Transcript();
    EXPECT_EQ(Prompted("hat den Druckauftrag 'Rechnung"), c.reject) << Transcript();
    if (c.reject) EXPECT_TRUE(Prompted("server-error-not-accepting-jobs")) << Transcript();
    // An accepted job reaches the queue's printer.
    bool printed = false;
    for (int i = 0; i < 300 && c.ok && !printed; ++i) {
      size_t now = 0;
      for (const auto& e : std::filesystem::directory_iterator(out)) now += onQueue(e.path());
      printed = now > printedBefore;
      if (!printed) ::usleep(100000);
    }
    EXPECT_EQ(printed, c.ok);
  }
}

// Without libcups the program starts and stores as ever; the print on a CUPS printer is refused
// with the reason, and the caller learns that it did not happen.
TEST_F(UnattendedFaults, WithoutLibcupsTheInvoiceIsStoredAndItsPrintRefusedWithTheReason) {
  Seed();
  SetInvoiceSet("AUTODRUCK");
  ASSERT_EQ(StoreValueString(6, "Standard", TellByMessageBox()), 6);
  ASSERT_EQ(StoreValueString(7, "Standard", TellByMessageBox()), 7);
  const std::string tpl = InvoiceTemplateWith("0", "0", "1", "14", "1");
  const QString missing = QString::fromStdString(Dir().File("fehlt/libcups.so.2"));
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}, 60000,
                  {"KALVO_PRINTER_PDF_FOLDER=", "KALVO_CUPS_LIBRARY=" + missing}));
  EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
  EXPECT_EQ(StoredDocuments("DOCTYPE=0 AND AUSGABE=0").size(), 1u) << Transcript();
  EXPECT_FALSE(FileExists(tpl + ".OK")) << Transcript();
  EXPECT_EQ(exitCode, 4);
  EXPECT_TRUE(Prompted("Die Druckbibliothek libcups (" + missing.toStdString() +
                       ") ist nicht installiert"))
      << Transcript();
}
