/*
 * Drives the address search of the editor window from command to result, on SQLite and on
 * PostgreSQL. A test sets the stored search field and the search term, runs a command, and then
 * reads what it left in the selection list, the recipient fields, the status line and the
 * messages. A single hit goes straight into the recipient block, while several hits wait for a
 * click on a row. The stored field and the term are shared by the commands, so those that search
 * by other means must put both back. Later steps often build on earlier ones.
 */
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "app/editor/DocumentTemplate.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "app/ui/editor/SelectionListCommands.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "data/SearchFields.h"
#include "data/AddressSearch.h"
#include "data/CountryTable.h"
#include "data/ResultLists.h"
#include "data/TableFields.h"
#include "searchui/SearchWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;
using Strings = std::vector<std::string>;

class AddressCommands : public test::SearchWindow {
 protected:
  // Writes the field straight into the stored settings and then triggers the action. Both inputs
  // must be in place before the trigger. A test that also checks the caption of the field button
  // has to refresh that button itself.
  void Search(const std::string& field, const std::string& term) {
    Stored().addressSearchField = field;
    SetEdit(idc::Search, term);
    dlg_->ActionFor(cmd::SearchAddress)->trigger();
  }
};

// Three searches in a row cover one hit, two hits and none. The recipient taken by the first
// search is what the later ones must leave alone.
TEST_P(AddressCommands, HitsFillTheListAndASingleOneTheRecipient) {
  EXPECT_EQ(dlg_->ActionFor(cmd::SearchAddress)->shortcut(), QKeySequence("F6"));
  Search("FIRMA", "gmbh");
  EXPECT_EQ(List()->topLevelItemCount(), 1);
  // The count is looked up in the event log because the contact line of the taken recipient has
  // already replaced it in the status line.
  EXPECT_NE(std::find(eventLog_.begin(), eventLog_.end(), "1 Einträge gefunden"), eventLog_.end());
  EXPECT_EQ(taken_, std::vector<int>{0});
  // The editor's TakeAddress: recipient fields, customer number, contact line in the status line.
  // A letter is addressed company first, then the person it is for.
  EXPECT_EQ(Edit(idc::Recipient1), "Herr Lukas Öztürk");
  EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH") << "the recipient block is filled";
  EXPECT_EQ(Edit(idc::Recipient3), "Einkauf");
  EXPECT_EQ(Edit(idc::Street), "Königsallee 7");
  EXPECT_EQ(Edit(idc::Postcode), "40212");
  EXPECT_EQ(Edit(idc::Town), "Düsseldorf");
  EXPECT_EQ(Edit(idc::CustomerNumber), "3");
  EXPECT_EQ(Dlg().Recipient().Values().currentAddressId, 3);
  EXPECT_EQ(Dlg().Conditions().Values().vatId, "DE123456789");
  EXPECT_EQ(Status(), "Telefon: +49 211 998877   E-Mail: einkauf@example.de")
      << "the recipient's contact line follows the count";
  EXPECT_EQ(SearchState().selectedRecordKind, 1);
  EXPECT_EQ(SearchState().selectedRecordRef, 0);
  EXPECT_EQ(Hint(), "");
  EXPECT_EQ(SearchState().selectionListMode, kListAddressResults);

  // Moves customer 1 to a town that merely contains the term. The lower-case "graz" then finds
  // "Graz-Umgebung" and "Graz", which shows that the match ignores case and accepts part of the
  // text.
  Run({"UPDATE ADRESSEN SET ORT='Graz-Umgebung' WHERE ID=1"});
  Search("ORT", "graz");
  EXPECT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(Status(), "2 Einträge gefunden");
  // Still the one entry from the first search, so neither of the two hits was taken automatically.
  EXPECT_EQ(taken_.size(), 1u) << "two hits take nothing";
  EXPECT_EQ(Hint(), ListHintText(4));

  Search("ORT", "Linz");
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH") << "no hit leaves the recipient as it was";
  EXPECT_EQ(Status(), "0 Einträge gefunden");
  EXPECT_EQ(Edit(idc::Search), "Linz") << "the term stays in the search field";
  EXPECT_EQ(ended_, 0);
}

// The first search fills the recipient, so that a failed search that emptied or changed it would
// be noticed.
TEST_P(AddressCommands, AFailedSearchIsShownAndLeavesTheRecipientAsItWas) {
  Search("FIRMA", "gmbh");
  ASSERT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH");
  struct Case {
    const char* name;
    std::string field, sort;
    // Selects which text is expected: the error kept in the search state, or the program's message
    // about an unknown field.
    bool databaseWords;  // the database's text, not the program's own
  } cases[] = {
      {"a field the table lacks", "GIBTSNICHT", "ZUNAME", false},
      {"a statement the database refuses", "ORT", "GIBTSNICHT", true},
  };
  // The first case fails on the search field. The second has a valid field, ORT, but a sort column
  // that does not exist, so the statement itself fails when the database gets it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config().ODBCSORT = c.sort;
    // Drops the messages of the case before, so that the count of one below belongs to this search
    // alone.
    Prompter().ClearTranscript();
    Search(c.field, "Wien");
    ASSERT_EQ(Messages().size(), 1u);
    if (c.databaseWords)
      EXPECT_EQ(Messages()[0], NormalizeMessageLineEnds(SearchState().lastAddressSearchError));
    else
      EXPECT_EQ(Messages()[0], UnknownSearchFieldMessage(c.field));
    EXPECT_EQ(List()->topLevelItemCount(), 0) << "the cleared results are not listed";
    EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH");
    EXPECT_EQ(ended_, 0);
  }
}

TEST_P(AddressCommands, TheResetButtonStartsANewRecipient) {
  FillCountryTable();
  // The country list must be filled before the search, or the address taken could not select
  // Germany and the change back to Austria would prove nothing.
  Dlg().Recipient().FillCountryCombo();  // as the start does
  Search("FIRMA", "gmbh");
  ASSERT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH");
  ASSERT_EQ(Dlg().CountryCombo()->currentText(), "Deutschland(49)DE");
  SetEdit(idc::Search, "gmbh");
  SetEdit(idc::Mobile, "0664 1");
  // Clicks the real button instead of calling the handler, so the connection between the two is
  // tested as well.
  qobject_cast<QAbstractButton*>(Dlg().Control(idc::ResetRecipientButton))->click();
  // The number and the search term are emptied along with the visible address lines. The mobile
  // number was typed by hand above, so text that came from no address has to go too.
  for (int id : {idc::Recipient1, idc::Recipient2, idc::Recipient3, idc::Street, idc::Postcode,
                 idc::Town, idc::CustomerNumber, idc::Mobile, idc::Email, idc::Search})
    EXPECT_EQ(Edit(id), "") << id;
  EXPECT_EQ(Dlg().ControlAs<QGroupBox>(idc::RecipientGroup)->title(), "Empfänger (KuNr: 0)");
  EXPECT_EQ(Dlg().Conditions().Values().vatId, "") << "the VAT id of the address before is gone";
  EXPECT_EQ(Dlg().CountryCombo()->currentText(), "Austria(43)AT") << "the own country";
  EXPECT_EQ(Dlg().CountryCombo()->count(), 50);
  EXPECT_EQ(QApplication::focusWidget(), Dlg().Control(idc::Recipient1));
}

TEST_P(AddressCommands, ConfiguredWidthsAndTheElevenColumns) {
  Config().ODBCAUSWAHLPOS = {"40", "150", "90"};
  // Both Müller and Öztürk contain the letter. The results are ordered by surname, which puts
  // Müller, customer 1, into row 0.
  Search("ZUNAME", "ü");
  ASSERT_EQ(List()->columnCount(), 11);
  QTreeWidgetItem* header = List()->headerItem();
  EXPECT_EQ(header->text(0), "KuNr");
  EXPECT_EQ(header->text(4), "Straße");
  EXPECT_EQ(header->text(10), "Info");
  // Three widths are configured for eleven columns; the remaining eight fall back to 100.
  const int widths[] = {40, 150, 90, 100, 100, 100, 100, 100, 100, 100, 100};
  for (int c = 0; c < 11; ++c) EXPECT_EQ(List()->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(0, 1), "Herr Dr. Jürgen Müller");
  EXPECT_EQ(Cell(0, 10), "Stammkunde");
}

// The full list and the sample queries search with a field and term of their own. Afterwards the
// user's field and term must be back, or the next ordinary search would look for something else.
TEST_P(AddressCommands, FullListAndSampleQueriesPutTheFieldBack) {
  Stored().addressSearchField = "ORT";
  // The field was written past the button, so its caption has to be brought up to date before it
  // can be compared.
  Dlg().SearchFields().UpdateSearchFieldButton();
  SetEdit(idc::Search, "Wien");
  Command(cmd::ShowAllAddresses);
  EXPECT_EQ(List()->topLevelItemCount(), 3);
  EXPECT_EQ(Stored().addressSearchField, "ORT");
  EXPECT_EQ(Caption(idc::SearchFieldButton), "ORT");
  EXPECT_EQ(Edit(idc::Search), "Wien");

  Command(idc::SampleAddressesButton);
  // A query file holds the search field on its first line and the term on its second. Here that is
  // ID and !!1, which finds customer 1.
  EXPECT_EQ(test::ReadBytes(Dir().File("MusterL.sql")), "ID\r\n!!1\r\n") << "created, then run";
  EXPECT_EQ(ColumnTexts(0), Strings{"1"});
  EXPECT_EQ(Edit(idc::Recipient1), "Herr Dr. Jürgen Müller");
  Command(cmd::SampleAddressesR);
  EXPECT_EQ(ColumnTexts(0), Strings{"2"});
  EXPECT_EQ(Stored().addressSearchField, "ORT");
  EXPECT_EQ(Edit(idc::Search), "Wien");
}

// Column names go through Folded because PostgreSQL reports unquoted names in lower case, so the
// expected spelling depends on the engine.
TEST_P(AddressCommands, F11ListsTheColumnsAndAClickChoosesTheField) {
  Command(idc::SearchFieldButton);
  EXPECT_EQ(SearchState().selectionListMode, kListAddressColumns);
  EXPECT_EQ(List()->headerItem()->text(0), "Feldbezeichnung");
  EXPECT_EQ(List()->columnWidth(0), 200);
  Strings names = ColumnTexts(0);
  EXPECT_EQ(names.size(), 27u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(Hint(), "Bitte wählen Sie jenes Feld, in welchem gesucht werden soll.");
  auto it = std::find(names.begin(), names.end(), Folded("STRASSE"));
  ASSERT_NE(it, names.end());
  // The position in the sorted name list serves as the row to click, which works because the list
  // shows the names in that same order.
  Click(int(it - names.begin()));
  EXPECT_EQ(Stored().addressSearchField, Folded("STRASSE"));
  EXPECT_EQ(Caption(idc::SearchFieldButton), Folded("STRASSE"));
  Click(int(std::find(names.begin(), names.end(), Folded("ID")) - names.begin()));
  EXPECT_EQ(Caption(idc::SearchFieldButton), Folded("ID"));
  // The customer-number column compares with "=", on PostgreSQL's lower-case name too.
  SetEdit(idc::Search, "2");
  Command(idc::SearchButton);
  EXPECT_EQ(ColumnTexts(0), Strings{"2"});

  Command(cmd::ShowProductDbFields);
  EXPECT_EQ(SearchState().selectionListMode, kListProductColumns);
  EXPECT_EQ(ColumnTexts(0).size(), 7u);
  EXPECT_EQ(Hint(), "In dieser Übersicht werden Felder der Produktdatenbank angezeigt.");
  // The field is still ID from the click above, so a product column wrongly taken as the search
  // field would show.
  Click(2);
  EXPECT_EQ(Stored().addressSearchField, Folded("ID")) << "product columns choose nothing";
}

TEST_P(AddressCommands, F11WithoutItsDataSourceReportsAndKeepsTheProgramRunning) {
  // Searches while the data source still works, so that there is a recipient and a list row which
  // the failure could destroy.
  Search("FIRMA", "gmbh");
  Config().ODBCDSN = "KalvoGibtsNicht";
  Config().ODBCPWD = "geheim";
  // Forgets the entries of the first search; the single entry expected below is then the report of
  // this failure.
  eventLog_.clear();
  Command(idc::SearchFieldButton);
  ASSERT_EQ(Messages().size(), 1u);
  // A result of 0 from rfind with start position 0 means that the message begins with this text.
  EXPECT_EQ(Messages()[0].rfind("Datenquelle:DSN=KalvoGibtsNicht; ", 0), 0u) << Messages()[0];
  // The message quotes the connection data, and the password must not appear in it.
  EXPECT_EQ(Messages()[0].find("geheim"), std::string::npos);
  EXPECT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(Dlg().isVisible());
  EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH") << "the document in the editor stays";
  EXPECT_EQ(List()->topLevelItemCount(), 1) << "the list stays as it was";
}

TEST_P(AddressCommands, ColumnClicksSortAndRowsKeepTheirResultRow) {
  Command(cmd::ShowAllAddresses);
  Dlg().SelectionListActions().OnColumnClick(6);  // Ort
  EXPECT_EQ(ColumnTexts(6), (Strings{"Düsseldorf", "Graz", "Wien"}));
  // The direction flips with the click even though the column is a different one: towns came up
  // ascending, and the customer numbers now come down as 3, 2, 1.
  Dlg().SelectionListActions().OnColumnClick(0);
  EXPECT_EQ(ColumnTexts(0), (Strings{"3", "2", "1"})) << "every further click reverses";
  // Customer 3 stands first in this view but last in the results, which are ordered by surname.
  // Using the view position as the result row would take Größwang instead.
  Click(0);
  EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH") << "the row takes its own address";
}

TEST_P(AddressCommands, TakingAnAddressIntoAnInvoiceOpensTheCustomersTemplate) {
  // Customer 2's invoice template, with one line the grid shows once it is loaded.
  test::WriteBytes(Dir().File("VORLAGE2.QZ" + GetDocumentTypeName(0, 1)),
                   "0.00\r\n0.00\r\n0\r\n14\r\n0\r\n30\r\n\r\n1\r\n\r\n\r\n\r\n"
                   "1\tT-2\tAus der Vorlage\t20\t5.00\t5.00\t\t\r\n");
  Command(cmd::ShowAllAddresses);
  std::vector<std::string> ids = ColumnTexts(0);
  // Finds the row by customer number, since the list is ordered by surname and not by number.
  int graz = int(std::find(ids.begin(), ids.end(), "2") - ids.begin());
  Click(graz);
  EXPECT_EQ(GridCell(0, 3), "Aus der Vorlage");
  // No customer's number stays behind: the menu's open asks for a file again.
  EXPECT_EQ(test::TemplateFoldersAsked([&] { Dlg().OnCommand(cmd::OpenTemplate); }),
            std::vector<std::string>{Paths().templateFolder});
  // Emptied so that a template loaded again would be visible in this cell.
  Dlg().ItemGrid()->SetCellText(0, 3, "");
  Dlg().SetActingType(6);
  Click(0);
  Click(graz);
  EXPECT_EQ(GridCell(0, 3), "") << "an offer looks for nothing";
}

// Only filled recipient fields become conditions. A customer number in the contact line is treated
// as a number search instead.
TEST_P(AddressCommands, CtrlYSearchesTheRecipientBlock) {
  SetEdit(idc::Town, "Graz");
  Command(cmd::SearchAddressBlock);
  EXPECT_EQ(ColumnTexts(0), Strings{"2"});
  EXPECT_EQ(Edit(idc::Recipient2), "Bäckerei Größwang");
  ASSERT_FALSE(statements_.empty());
  std::string like = IsPg() ? " ILIKE " : " LIKE ";
  // The condition ID=ID leads the statement, so each field condition can follow with AND. With
  // only the town filled there is one, ORT, and PostgreSQL needs ILIKE to ignore case.
  EXPECT_NE(std::find(statements_.begin(), statements_.end(),
                      "SELECT * FROM ADRESSEN where ID=ID AND ORT" + like + "'%Graz%' ORDER BY ZUNAME"),
            statements_.end());
  EXPECT_EQ(Caption(idc::SearchFieldButton), "Feld ... (F11)") << "the button caption is never changed";

  // An empty block gives nothing to search for, and the command asks for input.
  Dlg().RecipientActions().OnResetAddressFields();
  Command(cmd::SearchAddressBlock);
  EXPECT_EQ(Messages().back(), "Bitte geben Sie den zu suchenden Text in den Empfängertextblock ein!");

  // Remembered because the number search has to look in another column for a moment.
  const std::string field = Stored().addressSearchField;
  SetEdit(idc::Recipient1, "3");
  Command(cmd::SearchAddressBlock);
  EXPECT_EQ(Edit(idc::Recipient2), "Öztürk & Söhne GmbH") << "a customer number in the contact line";
  EXPECT_EQ(Edit(idc::Recipient1), "Herr Lukas Öztürk")
      << "taken into the recipient block, the contact line too";
  EXPECT_EQ(Hint(), ListHintText(4));
  EXPECT_EQ(Stored().addressSearchField, field) << "the search field is put back";
}

TEST_P(AddressCommands, EnterInTheContactLineFindsTheCustomerNumber) {
  // A field and term that differ from the number search, so that failing to restore them would
  // show.
  Stored().addressSearchField = "ORT";
  SetEdit(idc::Search, "Wien");
  auto* contact = Dlg().ControlAs<QLineEdit>(idc::Recipient1);
  contact->setFocus();
  contact->setText("2");
  QTest::keyClick(contact, Qt::Key_Return);
  EXPECT_EQ(ColumnTexts(0), Strings{"2"});
  EXPECT_EQ(Edit(idc::Recipient2), "Bäckerei Größwang");
  EXPECT_EQ(Edit(idc::CustomerNumber), "2");
  EXPECT_EQ(Dlg().Recipient().Values().currentAddressId, 2);
  EXPECT_EQ(Stored().addressSearchField, "ORT");
  EXPECT_EQ(Edit(idc::Search), "Wien");

  // A scanned EAN-13 code: its first twelve digits are the number.
  Run({"INSERT INTO ADRESSEN (ID, ZUNAME) VALUES (5, 'Scan')"});
  // The first twelve digits, 000000000005, give customer number 5 once the leading zeros are
  // ignored; the thirteenth digit, 7, is dropped.
  contact->setText("0000000000057");
  QTest::keyClick(contact, Qt::Key_Return);
  EXPECT_EQ(ColumnTexts(0), Strings{"5"});
}

TEST_P(AddressCommands, CtrlIStoresTheRecipientAndListsIt) {
  Config().ODBCNAME1 = "FIRMA";
  Config().ODBCNAME2 = "ABTEILUNG";
  // The brackets around the title and the double blank are deliberate: neither may reach the
  // stored columns.
  SetEdit(idc::Recipient1, "Frau (Mag.) A.  Berger");
  SetEdit(idc::Recipient2, "Berger KG");
  SetEdit(idc::Street, "Gasse 1");
  SetEdit(idc::Postcode, "5020");
  SetEdit(idc::Town, "Salzburg");
  Dlg().CountryCombo()->addItem("Österreich(43)AT");
  // Selects the entry just added at the end. The number in its brackets, 43, is what ends up in
  // LAND.
  Dlg().CountryCombo()->setCurrentIndex(Dlg().CountryCombo()->count() - 1);
  Command(idc::SaveAddressButton);  // unanswered: "Nein"
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADRESSEN")[0][0], "3");
  EXPECT_EQ(Messages().back(), "Soll dieser Empfängertextblock wirklich gespeichert werden?");

  // The answer must be queued before the command, which asks its question while it runs.
  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  Command(idc::SaveAddressButton);
  // The contact line of several columns is split into salutation, title and names.
  EXPECT_EQ(Rows("SELECT ANREDE, TITEL, VORNAME, ZUNAME, FIRMA, PLZ, ORT, LAND FROM ADRESSEN "
                 "WHERE ID=4"),
            (std::vector<Strings>{
                {"Frau", "Mag.", "A.", "Berger", "Berger KG", "5020", "Salzburg", "43"}}));
  // The table held customers 1 to 3, so the new address gets 4 and becomes the current recipient.
  EXPECT_EQ(Dlg().Recipient().Values().currentAddressId, 4);
  EXPECT_EQ(ColumnTexts(0), Strings{"4"}) << "the list shows the new address";
  EXPECT_EQ(Edit(idc::Recipient2), "Berger KG");
}

TEST_P(AddressCommands, SavedQueriesLoadWithoutSearchingAndTheRightClickLoadsToo) {
  Stored().addressSearchField = "ZUNAME";
  SetEdit(idc::Search, "!!'Öztürk'");
  chosenFile_ = Dir().File("tuerk.sql");
  Command(cmd::SaveAddressQuery);
  // The file is written in a single-byte encoding, with Ö as D6 and ü as FC, not in UTF-8. No line
  // end follows the term.
  EXPECT_EQ(test::ReadBytes(chosenFile_), "ZUNAME\r\n!!'\xD6zt\xFCrk'");
  const std::string saved = chosenFile_;
  // Three characters in all, just below the accepted length. The real path is kept aside and
  // restored afterwards.
  chosenFile_ = "a.s";
  Command(cmd::SaveAddressQuery);
  EXPECT_EQ(Messages().back(), "Bitte geben Sie mehr als 3 Zeichen ein!");
  chosenFile_ = saved;

  // A different field and an empty term make it visible that loading sets both.
  Stored().addressSearchField = "ORT";
  SetEdit(idc::Search, "");
  statements_.clear();
  Command(cmd::LoadAddressQuery);
  EXPECT_EQ(Stored().addressSearchField, "ZUNAME");
  EXPECT_EQ(Caption(idc::SearchFieldButton), "ZUNAME");
  EXPECT_EQ(Edit(idc::Search), "!!'Öztürk'");
  // Loading may query the database, for instance to check the field, but no statement may carry a
  // search condition.
  for (const auto& s : statements_) EXPECT_EQ(s.find("where"), std::string::npos) << "no search: " << s;
  Command(idc::SearchButton);
  EXPECT_EQ(ColumnTexts(0), Strings{"3"}) << "F6 runs the loaded query";

  Stored().addressSearchField = "ORT";
  QTest::mouseClick(Dlg().Control(idc::SearchButton), Qt::RightButton);
  EXPECT_EQ(Stored().addressSearchField, "ZUNAME");

  // The first line is no column of the table. Field names go into the statement as they are, so an
  // unknown one is refused and the field chosen before stays.
  test::WriteBytes(Dir().File("boese.sql"), "ORT=1 OR 1\r\nx");
  chosenFile_ = Dir().File("boese.sql");
  Command(cmd::LoadAddressQuery);
  EXPECT_EQ(Messages().back(), UnknownSearchFieldMessage("ORT=1 OR 1"));
  EXPECT_EQ(Stored().addressSearchField, "ZUNAME");
  chosenFile_ = Dir().File("fehlt.sql");
  Command(cmd::LoadAddressQuery);
  EXPECT_EQ(Messages().back(),
            "Die Datei '" + Dir().File("fehlt.sql") + "' kann nicht geöffnet werden!");
  EXPECT_EQ(Stored().addressSearchField, "ZUNAME");

  chosenFile_ = Dir().File("tuerk.sql");
  // Deleting asks first, and the file goes only after this answer.
  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  Command(cmd::DeleteAddressQuery);
  EXPECT_EQ(FileExists(chosenFile_), 0);
}

// Runs each test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, AddressCommands, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
