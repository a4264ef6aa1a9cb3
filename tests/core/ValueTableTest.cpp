/*
 * Exercises the value table, a dBASE file of 200 one-field records in which the program keeps its
 * settings between runs. RunValueTableLoader creates or opens the file named in Paths, repairs or
 * renews it if needed, and fills Stored, DocValues, State and Config from it, with defaults for
 * empty records. The StoreValue functions write single records by number. The tests load, store,
 * call Restart to drop the memory but keep the files, and load again, so what they then see must
 * have come from disk. An independent DBF reader checks the file itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DbfDump.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileHooks.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "core/valuetable/ValueTableLoader.h"
#include "core/valuetable/WorkDocumentValues.h"
#include "support/StandInServices.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::DumpDbf;
using kalvo::test::ReadBytes;

class ValueTableTest : public kalvo::test::KalvoTest {
 protected:
  // The table name is relative, so the data folder has to be current before anything is loaded.
  // Ending the program is only recorded, which lets a test go on after a fatal failure.
  void SetUp() override {
    KalvoTest::SetUp();
    Paths().dataFolder = Dir().Path();
    ASSERT_TRUE(ChangeToDataFolder());
    Paths().valueTableName = "werkstatt1.xx1";
    services_.valueTable = LoadValueTableForProfile;
    services_.programEnd = [this](int code) { endCodes_.push_back(code); };
  }
  void TearDown() override {
    services_.valueTable = nullptr;
    KalvoTest::TearDown();
  }
  // A new start of the program: every variable back to its start value, the files stay.
  void Restart() {
    // The name lives in the globals about to be reset, so it is copied out first. That keeps a
    // test that changed the name on its own table.
    std::string name = Paths().valueTableName;
    ResetAllGlobals();
    Paths().dataFolder = Dir().Path();
    Paths().valueTableName = name;
    services_.programEnd = [this](int code) { endCodes_.push_back(code); };
  }
  // Declared before services_, whose callback writes into it: members are destroyed in reverse
  // order, so the vector outlives the callback.
  std::vector<int> endCodes_;
  kalvo::test::StandInServices services_;
};

TEST_F(ValueTableTest, AFirstLoadCreatesTheTableWithItsDefaults) {
  // These two go in through Config because the load reads them: the first supplies the default for
  // itemRowLines, the second must be cleared.
  Config().PRODUKTZEILEN = 2;
  Config().EMAILDIALOG = 1;
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);

  QJsonObject d = DumpDbf(Dir().File("werkstatt1.xx1"));
  ASSERT_FALSE(d.isEmpty());
  EXPECT_EQ(d["fields"].toArray(), (QJsonArray{QJsonArray{"WERT", "C", 80, 0}}));
  EXPECT_EQ(d["numrecords"].toInt(), 200);
  QJsonArray recs = d["records"].toArray();
  ASSERT_EQ(recs.size(), 200);
  // The defaults below are applied in memory only; the records themselves stay empty, so a later
  // start can still tell an unset value from a chosen one.
  for (const auto& r : recs) EXPECT_EQ(r.toArray()[0].toString(), QString());

  const StoredValues& v = Stored();
  EXPECT_EQ(v.addressSearchField, "SUCHBEGRIFF");
  EXPECT_EQ(v.displayPeriodFrom, 20000101);
  EXPECT_EQ(v.displayPeriodTo, 20400101);
  EXPECT_EQ(v.showTips, 1);
  EXPECT_EQ(DocValues().itemRowLines, 2);
  EXPECT_EQ(DocValues().grossMode, 0) << "the product prices do not include VAT";
  EXPECT_EQ(v.extendedProductInput, 1);
  EXPECT_EQ(v.invoiceSetTokens, "AUTODRUCK:1");
  EXPECT_EQ(v.defaultDiscountText, "");
  EXPECT_EQ(State().printer1Name, "");
  EXPECT_EQ(Config().EMAILDIALOG, 0);  // a loaded duplex value always clears it
  // Creating a table adds its name as a line to kalvo.log, which the other tests use to count how
  // often one was made.
  EXPECT_EQ(ReadBytes(Dir().File("kalvo.log")), "werkstatt1.xx1\r\n");
  EXPECT_TRUE(endCodes_.empty());
}

TEST_F(ValueTableTest, StoredValuesSurviveARestart) {
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  // A store returns the number of the record it wrote, and 0 when it failed or there is no table.
  EXPECT_EQ(StoreValueString(kValueShowTips, "0", TellByMessageBox()), kValueShowTips);
  EXPECT_EQ(StoreValueInt(kValueDisplayPeriodFrom, 20250101, TellByMessageBox()),
            kValueDisplayPeriodFrom);
  EXPECT_EQ(StoreValueString(kValuePrinter1Name, "Büro Laser", TellByMessageBox()),
            kValuePrinter1Name);
  EXPECT_EQ(StoreValueString(kValuePrinter7Name, "Fax", TellByMessageBox()), kValuePrinter7Name);
  // The blanks around this text are gone after the reload, while the two inner entries stay as
  // they are.
  StoreValueString(kValueInvoiceSetTokens, "  RECHNUNG:2,LIEFERSCHEIN:1  ", TellByMessageBox());
  StoreValueString(kValueDefaultDiscount, "2.5", TellByMessageBox());
  StoreValueInt(kValueExtendedProductInput, 1, TellByMessageBox());
  StoreValueInt(kValueItemRowLines, 3, TellByMessageBox());
  StoreValueString(kValueAddressSearchField, "ORT", TellByMessageBox());
  StoreValueString(kValueA4SlipPrinterName, "Zahlschein", TellByMessageBox());
  StoreValueString(kValueDisplayPeriodTo, "kein Datum", TellByMessageBox());
  // Ten characters more than a record holds; the reload gives back the first 80.
  StoreValueString(kValueDefaultPaymentTerm, std::string(90, '7'), TellByMessageBox());

  Restart();
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  const StoredValues& v = Stored();
  EXPECT_EQ(v.showTips, 0);
  EXPECT_EQ(v.displayPeriodFrom, 20250101);
  EXPECT_EQ(v.displayPeriodTo, 20400101);  // not a number: 0, whose default applies
  EXPECT_EQ(State().printer1Name, "Büro Laser");
  EXPECT_EQ(State().printer7Name, "Fax");
  EXPECT_EQ(v.invoiceSetTokens, "RECHNUNG:2,LIEFERSCHEIN:1");
  EXPECT_EQ(v.defaultDiscountText, "2.5");
  // The record holds 1 and yet loads as 0, while an empty record loads as 1 in the first-load
  // test, so this variable is not simply the record's number.
  EXPECT_EQ(v.extendedProductInput, 0);
  EXPECT_EQ(DocValues().itemRowLines, 3);
  EXPECT_EQ(v.addressSearchField, "ORT");
  EXPECT_EQ(v.defaultPaymentTermText, std::string(80, '7'));
  EXPECT_EQ(ReadBytes(Dir().File("kalvo.log")), "werkstatt1.xx1\r\n");  // made once only
  EXPECT_EQ(DumpDbf(Dir().File("werkstatt1.xx1"))["numrecords"].toInt(), 200);

  // The gross mode: a stored choice holds; until there is one, the product prices decide.
  Restart();
  // Restart resets Config too, so the product price setting has to be made again before each load.
  Config().ODBCPRINKLMWST = 1;
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(DocValues().grossMode, 1) << "nothing stored: prices include VAT as the products' do";
  // A stored 0 is a choice and differs from an empty record: after the next restart it wins over
  // the product setting of 1.
  StoreValueInt(kValueGrossMode, 0, TellByMessageBox());
  Restart();
  Config().ODBCPRINKLMWST = 1;
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(DocValues().grossMode, 0) << "the stored net choice holds";

  // An empty text for the tips switches them on again.
  StoreValueString(kValueShowTips, "", TellByMessageBox());
  Restart();
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(Stored().showTips, 1);
}

// A store of the text the record holds already is left out; every other store must still land,
// also when the old and the new text share a beginning.
TEST_F(ValueTableTest, EachStoreLeavesExactlyItsTextInTheRecord) {
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  const std::string wide(80, 'x');
  // The order matters, as each text is compared with the one before it: repeats, a shortened and a
  // lengthened text, a leading blank, emptying twice, and a text that differs only beyond
  // character 80.
  const std::vector<std::string> texts = {
      "Büro Laser", "Büro Laser", "Büro", "Büro Laser", "  Büro Laser", "Büro Laser",
      "", "", "Büro Laser 2", wide, wide + "y", "Fax"};
  std::string previous;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string before = ReadBytes(Dir().File("werkstatt1.xx1"));
    EXPECT_EQ(StoreValueString(kValueA4SlipPrinterName, text, TellByMessageBox()),
              kValueA4SlipPrinterName);
    const QJsonArray records = DumpDbf(Dir().File("werkstatt1.xx1"))["records"].toArray();
    ASSERT_EQ(records.size(), 200);
    // dbfread gives the field without its trailing blanks, and the record holds 80 characters.
    std::string expected = text.substr(0, 80);
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    // Record numbers count from 1, the array from 0. The printer record below was never stored and
    // must stay empty, which shows that the write hit only its own record.
    EXPECT_EQ(records[kValueA4SlipPrinterName - 1].toArray()[0].toString().toStdString(), expected);
    EXPECT_EQ(records[kValuePrinter1Name - 1].toArray()[0].toString(), QString());
    // When the text as held by the record is unchanged, the file must stay the same byte for byte.
    // For example, wide + "y" is cut to 80 characters and equals the wide text stored just before
    // it.
    if (expected == previous) EXPECT_EQ(ReadBytes(Dir().File("werkstatt1.xx1")), before);
    previous = expected;
  }
}

TEST_F(ValueTableTest, EachProfilePositionHasItsOwnTable) {
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  StoreValueString(kValueAddressSearchField, "NAME1", TellByMessageBox());
  // Only the name changes, without a restart: loading the second table must also replace the NAME1
  // still in memory by the default.
  Paths().valueTableName = "werkstatt1.xx2";
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(Stored().addressSearchField, "SUCHBEGRIFF");
  EXPECT_TRUE(std::filesystem::exists(Dir().File("werkstatt1.xx2")));
  EXPECT_EQ(ReadBytes(Dir().File("kalvo.log")), "werkstatt1.xx1\r\nwerkstatt1.xx2\r\n");
}

TEST_F(ValueTableTest, WithoutATableNameNothingIsStoredAndDefaultsApply) {
  Paths().valueTableName.clear();
  // A leftover value shows that the load really assigns the default instead of just leaving the
  // variable alone.
  Stored().addressSearchField = "alt";
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(Stored().addressSearchField, "SUCHBEGRIFF");
  EXPECT_EQ(Stored().invoiceSetTokens, "AUTODRUCK:1");
  EXPECT_EQ(StoreValueInt(kValueShowTips, 0, TellByMessageBox()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Dir().Path()));
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(ValueTableTest, ATableThatCannotBeMadeOrOpenedEndsTheProgram) {
  // The folder does not exist, so creating the table fails: the load returns 0, shows one message
  // and asks for the program's end once.
  Paths().dataFolder = Dir().File("fehlt/");
  EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 0);
  ASSERT_EQ(endCodes_.size(), 1u);
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, PromptKind::SystemOkCancel);
  EXPECT_EQ(t[0].text, "Datei 'werkstatt1.xx1' konnte nicht erstellt werden!");

  // Not a damaged file but one the program cannot open: nothing is moved, the load ends.
  Paths().dataFolder = Dir().Path();
  // A folder with the table's name makes the path exist without being a file that can be opened,
  // which leads to the other message.
  ASSERT_TRUE(std::filesystem::create_directory(Dir().File("werkstatt1.xx1")));
  EXPECT_EQ(RunValueTableLoader(TellByMessageBox()), 0);
  EXPECT_EQ(endCodes_.size(), 2u);
  EXPECT_EQ(Prompter().Transcript().back().text,
            "Datei 'werkstatt1.xx1' konnte nicht geöffnet werden!");
  // A store opens the table as well, so it fails the same way and asks for the end a third time.
  EXPECT_EQ(StoreValueInt(kValueShowTips, 0, TellByMessageBox()), 0);
  EXPECT_EQ(endCodes_.size(), 3u);
  EXPECT_TRUE(std::filesystem::is_directory(Dir().File("werkstatt1.xx1")));
}

// A damaged table is set right where it can be, every stored value in its place, and says so in
// the event log like the log itself; one beyond repair goes aside whole and the defaults apply.
TEST_F(ValueTableTest, DamagedTablesAreRepairedOrRenewedAndSaySo) {
  std::vector<std::string> logged;
  services_.eventLog = [&](long, const std::string& text) { logged.push_back(text); };
  const std::string file = Dir().File("werkstatt1.xx1");
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  // Every record gets a text naming its own number, so a value that slips into another record
  // during repair is noticed. The tips record gets 0 because its text is read as a number.
  for (int n = 1; n <= kValueTableRecords; ++n)
    ASSERT_EQ(StoreValueString(n, n == kValueShowTips ? "0" : "Wert " + std::to_string(n),
                               TellByMessageBox()),
              n);
  const std::string whole = ReadBytes(file);
  // A header of 65 bytes, 200 records of 81 bytes (a deletion mark and 80 characters) and one end
  // byte: 65 + 16200 + 1 = 16266.
  ASSERT_EQ(whole.size(), 16266u);
  struct Case {
    const char* damage;
    std::string bytes;
    std::vector<std::string> notes;
    int lastValue;  // the last record that keeps its value
  };
  std::string longer = whole;
  // The header length is stored from byte 8 on with the low byte first, so changing this one byte
  // is enough for a value of 105.
  longer[8] = char(105);  // header length 105 instead of 65
  const std::string kept = "Wertetabelle 'werkstatt1.xx1' repariert: Original aufbewahrt als "
                           "'werkstatt1.xx1.defekt'";
  // The cut leaves the header, 150 whole records and 30 bytes of the next one. Only the whole
  // records keep their values, and the table is filled up to 200 again with empty ones.
  const Case cases[] = {
      {"header length changed", longer,
       {"Wertetabelle 'werkstatt1.xx1' repariert: Kopflänge 65 statt 105 laut Dateikopf", kept},
       200},
      {"cut inside record 151", whole.substr(0, 65 + 150 * 81 + 30),
       {"Wertetabelle 'werkstatt1.xx1' repariert: 150 Einträge statt 200 laut Dateikopf", kept},
       150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Without this the copy kept by the previous case could pass for the one this case has to
    // make.
    std::filesystem::remove(file + ".defekt");
    kalvo::test::WriteBytes(file, c.bytes);
    logged.clear();
    Restart();
    // Set again after Restart and before the load, since the repair notes are written while
    // loading.
    services_.eventLog = [&](long, const std::string& text) { logged.push_back(text); };
    ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
    EXPECT_EQ(logged, c.notes);
    // These two show that the values reached memory in the very load that repaired the file, not
    // just in a later one.
    EXPECT_EQ(Stored().showTips, 0);
    EXPECT_EQ(State().printer1Name, "Wert 6");
    EXPECT_EQ(ReadBytes(file + ".defekt"), c.bytes);
    QJsonObject d = DumpDbf(file);
    QJsonArray recs = d["records"].toArray();
    ASSERT_EQ(recs.size(), kValueTableRecords) << "every value has its record again";
    for (int n = 1; n <= kValueTableRecords; ++n) {
      // Records past the last whole one are empty; the others hold what the loop above stored in
      // them.
      const std::string expected = n > c.lastValue ? ""
                                   : n == kValueShowTips ? "0"
                                                         : "Wert " + std::to_string(n);
      EXPECT_EQ(recs[n - 1].toArray()[0].toString().toStdString(), expected) << n;
    }
    logged.clear();
    // Record 200 was lost in the second case, so this store also shows that the refilled records
    // can be written. An empty log means the file is no longer taken for damaged.
    ASSERT_EQ(StoreValueString(200, "zuletzt", TellByMessageBox()), 200);
    EXPECT_TRUE(logged.empty()) << "repaired once";
  }

  std::filesystem::remove(file + ".defekt");
  // Six bytes are too few even for a header, so no record can be recovered and the file is
  // replaced.
  kalvo::test::WriteBytes(file, "kaputt");
  Restart();
  services_.eventLog = [&](long, const std::string& text) { logged.push_back(text); };
  Prompter().ClearTranscript();
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1) << "the start goes on";
  EXPECT_TRUE(endCodes_.empty());
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  // rfind with position 0 compares only the beginning, so the message may go on after this text.
  EXPECT_EQ(t[0].text.rfind("Die Datei 'werkstatt1.xx1' war beschädigt und wurde als "
                            "'werkstatt1.xx1.defekt' aufbewahrt; eine neue Datei wurde angelegt.",
                            0),
            0u);
  EXPECT_EQ(ReadBytes(file + ".defekt"), "kaputt");
  EXPECT_EQ(Stored().showTips, 1) << "the defaults apply";
  EXPECT_EQ(DumpDbf(file)["numrecords"].toInt(), 200);
  EXPECT_EQ(StoreValueString(kValueShowTips, "0", TellByMessageBox()), kValueShowTips);
  Prompter().ClearTranscript();
  Restart();
  ASSERT_EQ(RunValueTableLoader(TellByMessageBox()), 1);
  EXPECT_EQ(Stored().showTips, 0);
  EXPECT_TRUE(Prompter().Transcript().empty()) << "said once";
  // The callback refers to the local vector logged, which ends with this test, so it is removed
  // before that.
  services_.eventLog = nullptr;
}
