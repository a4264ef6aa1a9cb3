// The unattended runs of the whole program: -D letter command files and -G customer templates
// with -E, in a fresh home whose data folder the first start seeds with the sample data
// (customer 3 exists, 4711 does not).
#include <gtest/gtest.h>

#include <set>

#include "automationrun/UnattendedRunFixture.h"
#include "messaging/SmtpCaptureServer.h"
#include "support/FreePort.h"

using namespace kalvo;
using kalvo::test::ProgramRun;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

TEST_F(UnattendedRun, CommandFilesThatAreNoLettersEndTheRunAndSayWhy) {
  Seed();
  std::string eight = WriteFile("acht.txt", {"BRIEF", "!!3", "", "", "", "", "", "Betreff"});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + eight}));
  EXPECT_TRUE(Logged("hat 8 Zeile(n)"));
  EXPECT_TRUE(Prompted("hat 8 Zeile(n)")) << "the caller reads it on standard error too";
  std::string notice = WriteFile("notiz.txt", {"NOTIZ", "!!3", "", "", "", "", "", "B", "T"});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + notice}));
  EXPECT_TRUE(Logged("ohne 'BRIEF'"));
  EXPECT_TRUE(Logged("Programm wurde beendet"));
}

TEST_F(UnattendedRun, UnknownCustomerOrMissingTemplateLeaveNoOkCopy) {
  Seed();
  std::string tpl = WriteFile("VORLAGE4711.QZR", {"0", "0", "0", "14", "1", "0", "", "1", "", "", "",
                                                  "1\t\tX\t20\t1.00\t1.00\t\t"});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G4711;" + tpl}));
  EXPECT_TRUE(Logged("Die Kundennummer '4711' wurde nicht gefunden!"));
  EXPECT_FALSE(FileExists(tpl + ".OK"));
  EXPECT_TRUE(StoredDocuments("1=1").empty()) << "nothing stored for a stranger";

  std::string missing = Dir().File("VORLAGE3.QZR");
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + missing}));
  EXPECT_TRUE(Prompted("Die Datei '" + missing + "' kann nicht gefunden werden!"));
  EXPECT_FALSE(FileExists(missing + ".OK"));
}

TEST_F(UnattendedRun, KnownCustomerTemplateEndsAndTellsTheTruth) {
  Seed();
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_FALSE(Logged("wurde nicht gefunden")) << "customer 3 is in the sample data";
  if (!SaveIsBuilt()) {
    EXPECT_TRUE(Logged("Das Dokument wurde nicht gespeichert!"));
    EXPECT_FALSE(FileExists(tpl + ".OK"));
    return;
  }
  // With the save built the invoice is stored; the .OK needs its output too, which the profile's
  // invoice set may not ask for: either both or neither.
  EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u);
  EXPECT_EQ(FileExists(tpl + ".OK") != 0, !Logged("nicht gedruckt bzw. versendet"));
}

TEST_F(UnattendedRun, CustomerTemplateStoresAnInvoiceAndLeavesTheOkCopy) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  Seed();
  // The profile's invoice set prints the invoice once (value 16 of the workstation's table).
  SetInvoiceSet("AUTODRUCK");
  std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u);
  EXPECT_TRUE(FileExists(tpl + ".OK"));
  EXPECT_FALSE(std::filesystem::is_empty(start + "printed"));
}

TEST_F(UnattendedRun, LetterCommandFileStoresALetter) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  Seed();
  std::string file = WriteFile("brief.txt", {"BRIEF", "!!3", "", "", "", "", "", "Ihre Anfrage",
                                             "Sehr geehrter Herr Öztürk,", "danke."});
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + file}));
  EXPECT_EQ(StoredDocuments("DOCTYPE=8 AND AMERKUNG='Ihre Anfrage'").size(), 1u);
  // The first document of the data folder: its text beside it, and the log entry.
  std::string text = Cp1252ToUtf8(test::ReadBytes(data + "DocData/0000001B.TXT"));
  EXPECT_NE(text.find("Sehr geehrter Herr Öztürk,"), std::string::npos) << text;
  EXPECT_NE(text.find("danke."), std::string::npos);
  EXPECT_TRUE(Logged("Brief an '"));
  EXPECT_TRUE(Logged("wurde gespeichert"));
}

// The letter is written at start-up and the template's document after it, as a window's start
// takes them; neither takes the other's recipient (the invoice's customer 3 has an e-mail
// address and a customer number the letter to another address must not carry). Alone and in a
// data folder that workstations share, where the run takes part in their link.
TEST_F(UnattendedRun, ALetterAndATemplatesDocumentOfOneRunEachKeepTheirOwnRecipient) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  std::string letter = WriteFile("brief.txt", {"BRIEF", "Firma Muster", "", "", "Gasse 1",
                                               "1010 Wien", "A", "Ihre Anfrage", "Text."});
  std::string tpl = InvoiceTemplate();
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared data folder" : "alone");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    Seed();
    std::vector<std::string> words = {"-I1", "-E", "-PPOST", "-D" + letter, "-G3;" + tpl};
    QStringList environment;
    if (shared) {
      test::WriteBytes(start + "kalvo.NE", "");
      AddToProfile("\r\nSERVERPORT=" + test::FreePort() + "\r\n");
      environment << "KALVO_HOST_ADDRESS=127.0.0.1";
    } else {
      words.push_back("-N");
    }
    ASSERT_TRUE(Run(words, 30000, environment));
    EXPECT_EQ(exitCode, 0) << Transcript();
    EXPECT_EQ(Sqlite("dokumente.db",
                     "SELECT DOCTYPE, NAME3, KUNDENNR, EMAIL, TELEFON, PERSANREDE "
                     "FROM protadr ORDER BY ID"),
              "8|Firma Muster|0|||\n0|Herr Lukas Öztürk|3|einkauf@example.de|+49 211 998877|"
              "Hallo Lukas!\n")
        << Transcript();
    std::filesystem::remove(start + "kalvo.NE");
  }
}

TEST_F(UnattendedRun, LetterSentByEmailArrivesAsPdfAndCountsAsEmailed) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  Seed();
  // The program's own mail client, to the capture server on 127.0.0.1.
  std::string profile = test::ReadBytes(data + "standard.cfg");
  profile += "SMTPSERVER=127.0.0.1\r\nABSENDEREMAIL=buero@example.at\r\nMAPIINTERFACE=0\r\n"
             "EMAILTEXTDOC=brieftext.txt\r\n";
  test::WriteBytes(data + "standard.cfg", profile);
  test::WriteBytes(data + "brieftext.txt", "Im Anhang finden Sie unseren Brief.\r\n");
  std::filesystem::create_directories(Dir().File("received"));
  test::SmtpCaptureServer server(Dir().File("received"));
  ASSERT_TRUE(server.Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  ::setenv("KALVO_SMTP_PORT", std::to_string(server.Port()).c_str(), 1);
  std::string file = WriteFile("brief.txt", {"BRIEF kunde@example.at", "Firma Muster", "", "",
                                             "Gasse 1", "1010 Wien", "A", "Ihre Anfrage",
                                             "Sehr geehrte Damen und Herren,", "danke."});
  const bool ended = Run({"-I1", "-N", "-E", "-PEMAIL", "-D" + file});
  ::unsetenv("KALVO_SMTP_PORT");
  ASSERT_TRUE(ended);
  std::vector<std::string> numbers = StoredDocuments("DOCTYPE=8 AND AUSGABE=4");
  std::string log;
  for (const auto& t : LogTexts()) log += t + "\n";
  for (const auto& p : prompts) log += "prompt: " + p + "\n";
  ASSERT_EQ(numbers.size(), 1u) << "stored, and recorded as e-mailed; the log:\n" << log;
  ASSERT_EQ(server.Mails().size(), 1u);
  std::filesystem::create_directories(Dir().File("parts/"));
  test::ParsedMail mail = test::ParseReceivedMail(server.Mails()[0], Dir().File("parts/"));
  ASSERT_TRUE(mail.ok);
  EXPECT_EQ(mail.Header("Subject"), "Brief Nr.: " + numbers[0] + " lt. Anforderung");
  EXPECT_EQ(mail.envelopeTo, std::vector<std::string>{"kunde@example.at"});
  bool pdf = false;
  for (const auto& part : mail.parts)
    if (!part.fileName.empty() && part.bytes.rfind("%PDF", 0) == 0) pdf = true;
  EXPECT_TRUE(pdf) << "the letter goes as PDF attachment";
  EXPECT_TRUE(Logged("Brief an 'Firma Muster' wurde gespeichert"));
}

TEST_F(UnattendedRun, TwentyLettersAtOnceGetTwentyConsecutiveNumbers) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  Seed();
  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (int i = 0; i < 20; ++i) {
    std::string file = WriteFile("brief" + std::to_string(i) + ".txt",
                                 {"BRIEF", "Firma " + std::to_string(i), "", "", "Gasse 1", "1010 Wien",
                                  "A", "Serie", "Text"});
    runs.push_back(std::make_unique<ProgramRun>(start, QStringList{"-I1", "-N", "-E", QString::fromStdString("-D" + file)},
                                                std::string(), home));
  }
  for (auto& r : runs) EXPECT_TRUE(r->WaitForEnd(120000));
  std::vector<std::string> numbers = StoredDocuments("DOCTYPE=8 AND AMERKUNG='Serie'");
  ASSERT_EQ(numbers.size(), 20u);
  std::set<long long> distinct;
  for (const auto& n : numbers) distinct.insert(std::stoll(n));
  ASSERT_EQ(distinct.size(), 20u);
  EXPECT_EQ(*distinct.rbegin() - *distinct.begin(), 19) << "consecutive";
}
