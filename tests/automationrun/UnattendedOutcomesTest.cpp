// What an unattended caller learns from the whole program: an exit code per outcome, a run that
// another window keeps from working says so, files saved as UTF-16 are read, and a profile or a
// template value the run cannot use is named.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>

#include "automationrun/UnattendedRunFixture.h"

using namespace kalvo;
using kalvo::test::ProgramRun;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

// UTF-16 with its byte-order mark, as Windows editors save "Unicode".
std::string Utf16(const std::string& utf8, bool bigEndian) {
  const QString text = QString::fromStdString(utf8);
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (QChar c : text) {
    const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

class UnattendedOutcomes : public UnattendedRun {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  std::string LetterFile() {
    return WriteFile("brief.txt", {"BRIEF", "!!3", "", "", "", "", "", "Ihre Anfrage", "danke."});
  }
  std::string InvoiceTemplateWithRowLines(const std::string& rowLines, const std::string& dispatch = "1") {
    return WriteFile("VORLAGE3.QZR", {"0", "0", "0", "14", dispatch, "0", "", rowLines, "", "", "",
                                      "2\t\tBeratung\t20\t80.00\t160.00\t\t"});
  }
  void Fresh() {
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(start);
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(start);
    Seed();
  }
};

struct OutcomeCase {
  const char* what;
  std::function<std::vector<std::string>()> words;  // prepares the data, gives the run's words
  int exitCode;
  const char* said;  // part of what the run must show, or nullptr
};

}  // namespace

TEST_F(UnattendedOutcomes, EachOutcomeOfARunHasItsOwnExitCode) {
  const std::vector<OutcomeCase> cases = {
      {"a stored letter", [this] { return std::vector<std::string>{"-D" + LetterFile()}; }, 0,
       nullptr},
      {"a stored and written invoice",
       [this] {
         SetInvoiceSet("PDFSPEICHERN");
         return std::vector<std::string>{"-G3;" + InvoiceTemplateWithRowLines("1")};
       },
       0, nullptr},
      {"a command file that is no letter",
       [this] {
         return std::vector<std::string>{
             "-D" + WriteFile("acht.txt", {"BRIEF", "!!3", "", "", "", "", "", "Betreff"})};
       },
       2, "hat 8 Zeile(n)"},
      {"a command file that is not there",
       [this] { return std::vector<std::string>{"-D" + Dir().File("fehlt.txt")}; }, 2,
       "kann nicht gefunden werden"},
      {"a customer that is not there",
       [this] {
         return std::vector<std::string>{
             "-G4711;" + WriteFile("VORLAGE4711.QZR", {"0", "0", "0", "14", "1", "0", "", "1", "",
                                                       "", "", "1\t\tX\t20\t1.00\t1.00\t\t"})};
       },
       2, "Die Kundennummer '4711' wurde nicht gefunden!"},
      {"a template value the save refuses",
       [this] { return std::vector<std::string>{"-G3;" + InvoiceTemplateWithRowLines("1", "77777")}; },
       2, " für VERSAND"},
      {"an invoice that is stored and cannot be printed",
       [this] {
         SetInvoiceSet("PDFSPEICHERN");
         AddToProfile(
             "A4RECHNUNGSFORMAT=3000000000,3000000000,3000000000,3000000000,3000000000,Arial\r\n");
         return std::vector<std::string>{"-G3;" + InvoiceTemplateWithRowLines("1")};
       },
       4, "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"},
      {"a text folder that takes no file",
       [this] {
         std::filesystem::remove_all(data + "DocData");
         std::filesystem::create_directory_symlink("/proc", data + "DocData");
         return std::vector<std::string>{"-D" + LetterFile()};
       },
       3, "Das Dokument wurde nicht gespeichert!"},
      {"an empty profile",
       [this] {
         test::WriteBytes(data + "standard.cfg", "");
         return std::vector<std::string>{"-D" + LetterFile()};
       },
       1, "standard.cfg' enthält keine Einstellungen!"},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    std::vector<std::string> words = {"-I1", "-N", "-E"};
    for (const std::string& w : c.words()) words.push_back(w);
    ASSERT_TRUE(Run(words)) << "ends by itself";
    EXPECT_EQ(exitCode, c.exitCode) << Transcript();
    if (c.said) EXPECT_TRUE(Prompted(c.said)) << Transcript();
    if (c.exitCode == 0) EXPECT_EQ(StoredDocuments("1=1").size(), 1u) << Transcript();
    if (c.exitCode == 2 || c.exitCode == 3 || c.exitCode == 1)
      EXPECT_TRUE(StoredDocuments("1=1").empty()) << Transcript();
  }
  // The profile that gives nothing is named in the event log too.
  EXPECT_TRUE(Logged("standard.cfg' enthält keine Einstellungen!")) << Transcript();
}

// Without -I1 a run finds the window of the same user: it does not hand its letter over, and its
// caller learns that nothing was done.
TEST_F(UnattendedOutcomes, ARunThatAnotherWindowKeepsFromWorkingSaysSoAndEndsNonZero) {
  Seed();
  ProgramRun window(start, {"-N"}, {}, home);
  ASSERT_TRUE(window.WaitForWindow(30000));
  const std::string file = LetterFile();
  ProgramRun run(start, {"-N", "-E", QString::fromStdString("-D" + file)}, {}, home,
                 {QString::fromStdString("KALVO_INSTANCE_CHANNEL=" + window.Channel())});
  ASSERT_TRUE(run.WaitForEnd(30000));
  EXPECT_EQ(run.Process().exitCode(), 5);
  const std::string said = run.Process().readAllStandardError().toStdString();
  EXPECT_NE(said.find("Kalvento läuft bereits in einem anderen Fenster"), std::string::npos) << said;
  EXPECT_NE(said.find("nichts gespeichert"), std::string::npos) << said;
  EXPECT_EQ(window.Request("COMMAND 57665", 30000).value_or(""), "OK");
  ASSERT_TRUE(window.WaitForEnd(30000));
  EXPECT_TRUE(Logged("Kalvento läuft bereits in einem anderen Fenster")) << Transcript();
  EXPECT_TRUE(StoredDocuments("1=1").empty()) << "the window did not store it either";
}

TEST_F(UnattendedOutcomes, FilesSavedAsUtf16AreReadAsTheirText) {
  Seed();
  SetInvoiceSet("PDFSPEICHERN");
  // The template (little-endian) and the profile (big-endian, as some tools write it).
  const std::string tpl = Dir().File("VORLAGE3.QZR");
  test::WriteBytes(tpl, Utf16("0\r\n0\r\n0\r\n14\r\n1\r\n0\r\n\r\n1\r\n\r\n\r\n\r\n"
                              "2\t\tBeratung für Ämter\t20\t80.00\t160.00\t\t\r\n",
                              false));
  const std::string profile = Cp1252ToUtf8(test::ReadBytes(data + "standard.cfg"));
  test::WriteBytes(data + "standard.cfg", Utf16(profile, true));
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_EQ(exitCode, 0) << Transcript();
  EXPECT_FALSE(Prompted("enthält keine Einstellungen")) << Transcript();
  const std::vector<std::string> numbers = StoredDocuments("DOCTYPE=0");
  ASSERT_EQ(numbers.size(), 1u) << Transcript();
  EXPECT_EQ(Sqlite("dokumente.db", "SELECT COUNT(*) FROM protpr WHERE BEZEICH LIKE 'Beratung f%'"),
            "1\n")
      << "the item row, not an empty invoice";
  EXPECT_TRUE(FileExists(tpl + ".OK"));

  // A letter command file in UTF-16 is a letter.
  std::string file = Dir().File("brief16.txt");
  test::WriteBytes(file, Utf16("BRIEF\r\n!!3\r\n\r\n\r\n\r\n\r\n\r\nGrüße\r\nDanke.\r\n", false));
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + file}));
  EXPECT_EQ(exitCode, 0) << Transcript();
  EXPECT_EQ(StoredDocuments("DOCTYPE=8 AND AMERKUNG='Grüße'").size(), 1u) << Transcript();
}

// The grid multiplies the rows by the template's row lines: a value outside the range of
// PRODUKTZEILEN is named and PRODUKTZEILEN holds, as for that key of the profile.
TEST_F(UnattendedOutcomes, ATemplatesRowLinesOutsideTheirRangeAreNamedAndTheInvoiceStored) {
  Seed();
  for (const char* rowLines : {"2147483647", "-7"}) {
    SCOPED_TRACE(rowLines);
    std::filesystem::remove(start + "prompts.txt");
    const std::string tpl = InvoiceTemplateWithRowLines(rowLines);
    std::filesystem::remove(tpl + ".OK");
    ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
    EXPECT_TRUE(Prompted(std::string("Der Wert ") + rowLines + " für die Produktzeilen (Zeile 8)"))
        << Transcript();
    EXPECT_TRUE(Prompted("es gilt PRODUKTZEILEN=3")) << Transcript();
  }
  EXPECT_EQ(StoredDocuments("DOCTYPE=0 AND NUM1=3").size(), 2u) << Transcript();
}

// The VAT table holds five rates: an invoice whose lines carry six would be stored and printed
// with the sixth rate's line left out of its total. The run refuses it as input: nothing stored,
// nothing written.
TEST_F(UnattendedOutcomes, AnInvoiceOfSixVatRatesIsRefusedAndNeitherStoredNorWritten) {
  Seed();
  SetInvoiceSet("PDFSPEICHERN");
  std::vector<std::string> lines = {"0", "0", "0", "14", "1", "0", "", "1", "", "", ""};
  for (const char* rate : {"20", "10", "13", "7", "0", "5"})
    lines.push_back(std::string("1\t\tPosten ") + rate + "\t" + rate + "\t100.00\t100.00\t\t");
  const std::string tpl = WriteFile("VORLAGE3.QZR", lines);
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl})) << "ends by itself";
  EXPECT_EQ(exitCode, 2) << Transcript();
  EXPECT_TRUE(Prompted("Das Dokument hat mehr als 5 verschiedene MWSt-Sätze")) << Transcript();
  EXPECT_TRUE(StoredDocuments("1=1").empty()) << Sqlite("dokumente.db", "SELECT DOCNR, EBETRAG FROM protadr");
  for (const std::string& folder : {data + "autopdf/", start + "printed/"}) {
    if (!std::filesystem::exists(folder)) continue;
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder << " holds no PDF";
  }
}
