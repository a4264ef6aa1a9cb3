/*
 * Tests the document editor through its real main dialog: the look of each document type, the
 * conditions dialog, the recipient's address, the address export, the salutation preview and the
 * type keys. The fixture gives each test a fresh dialog over a value table file in the test's
 * folder. Modal dialogs are answered by a timer queued before the command that opens them, as the
 * command returns only when the dialog is closed. Results are read from the controls, from the
 * shared records and from the files written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "documents/DocumentValues.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/CKonditionen.h"
#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/editor/RecipientCommands.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/dbase/DbfTable.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "data/CountryTable.h"
#include "data/CurrentAddress.h"
#include "data/ResultLists.h"
#include <unistd.h>
#include "platform/Cp1252.h"
#include "core/config/PrintLayout.h"
#include "data/SearchState.h"
#include "settings/ui/CPers.h"
#include "support/FileDialogAnswers.h"
#include "support/TestSupport.h"

#include "core/CommandIds.h"

using namespace kalvo;

namespace {

// Every test works on a shown CKentoDlg with its own value table. The order in SetUp matters:
// folder, paths and table come first, so that the dialog finds them when it is built.
class DocumentEditorTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Layout().InitDefaults();  // the print layout of a loaded profile
    // A real value table of this profile in the test's data folder.
    ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
    // The table's name has no folder, so it is created in the current one. StoredText opens it
    // through Dir(), and both must mean the same folder.
    Paths().dataFolder = Dir().Path();
    Paths().valueTableName = "test.xx1";
    ASSERT_EQ(CreateValueTable(Paths().valueTableName), 0);
    dlg = std::make_unique<CKentoDlg>();
    dlg->show();
  }
  void TearDown() override {
    // The dialog goes first, while the globals and the folder it works with still exist; the base
    // class then resets and removes them.
    dlg.reset();
    KalvoTest::TearDown();
  }
  // isHidden() asks about the control's own state. isVisible() would also be false when a parent
  // is not shown.
  bool Shown(int id) { return !dlg->Control(id)->isHidden(); }

  // Record n of the value table file, as stored.
  std::string StoredText(int n) {
    // Opens the file anew for each call, so it sees what was really written and not a value held
    // in memory. The "?" for a table that cannot be opened matches none of the expected texts.
    DbfTable t;
    if (!t.Open(Dir().File(Paths().valueTableName))) return "?";
    t.Go(n);
    return Trim(t.FieldText(t.FieldIndex("WERT")));
  }
  std::unique_ptr<CKentoDlg> dlg;
};

// Runs fill on the conditions dialog once it is open, then presses OK (or Cancel).
void AnswerConditions(std::function<void(CKonditionen&)> fill, bool ok = true) {
  // Both values are captured by copy because the timer runs after this function has returned. What
  // fill itself refers to lives in the test, which is still waiting in OnCommand at that time.
  QTimer::singleShot(0, [fill, ok] {
    auto* d = qobject_cast<CKonditionen*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    fill(*d);
    // Control 1 is OK and 2 is Cancel. The click ends the dialog, so anything to be read from it
    // must be read in fill.
    QTest::mouseClick(qobject_cast<QPushButton*>(d->Control(ok ? 1 : 2)), Qt::LeftButton);
  });
}

QLineEdit* Edit(CKonditionen& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }

// Red is in the lowest byte: Rgb(255, 55, 0) is 255 + 55 * 256 = 14335, and Rgb(0, 0, 128) is 128
// * 65536 = 8388608.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

}  // namespace

TEST_F(DocumentEditorTest, EveryDocumentTypeHasItsTitlePanelsAndColumns) {
  // The sets of controls a type can show. Items and Dunning share the grid, and the other four
  // have the message text in its place.
  enum Panels { Items, Dunning, Sms, Email, Letter, Receipt };
  struct Case {
    int type;
    const char* title;
    unsigned background, text;
    Panels panels;
  } cases[] = {
      {0, "Rechnung", Rgb(0, 0, 128), Rgb(255, 255, 255), Items},
      {1, "Mahnung", Rgb(255, 0, 0), Rgb(255, 255, 255), Dunning},
      {2, "2. Mahnung", Rgb(255, 0, 0), Rgb(255, 255, 255), Dunning},
      {4, "SMS", Rgb(0, 255, 255), Rgb(255, 255, 255), Sms},
      {5, "E-Mail", Rgb(255, 0, 255), Rgb(255, 255, 255), Email},
      {6, "Angebot", Rgb(128, 128, 0), Rgb(255, 255, 255), Items},
      {7, "Lieferschein", Rgb(0, 128, 128), Rgb(255, 255, 255), Items},
      {8, "Brief", Rgb(255, 255, 0), 0, Letter},
      {9, "Kost.Voranschl.", Rgb(128, 0, 0), Rgb(255, 255, 255), Items},
      {10, "Storno Rechn.", Rgb(255, 0, 0), Rgb(255, 255, 255), Items},
      {11, "Auftragsbest.", Rgb(0, 128, 128), Rgb(255, 255, 255), Items},
      {12, "3. Mahnung", Rgb(255, 0, 0), Rgb(255, 255, 255), Dunning},
      {13, "Quittung", Rgb(0, 0, 255), Rgb(255, 255, 255), Receipt},
      {14, "Proforma-Rechnung", 0, Rgb(255, 255, 255), Items},
      {15, "ERINNERUNG", Rgb(255, 55, 0), Rgb(255, 255, 255), Items},
  };
  // The table includes the SMS type; TypeSwitchingRules shows that its command is refused without
  // a provider.
  Config().SMSSERVICE = 1;
  auto* title = dlg->ControlAs<CColorStaticST>(idc::DocumentTitle);
  for (const Case& c : cases) {
    // The same dialog goes through all types, so each round also checks that the controls of the
    // type before have been hidden again.
    dlg->View().SetDocumentType(c.type);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(title->text().toStdString(), c.title);
    EXPECT_EQ(title->GetBkColor(), c.background);
    EXPECT_EQ(title->GetTextColor(), c.text);
    bool grid = c.panels == Items || c.panels == Dunning;
    EXPECT_EQ(Shown(idc::ItemGrid), grid);
    EXPECT_EQ(Shown(idc::Subtotal2), c.panels == Items) << "the totals row of item documents";
    EXPECT_EQ(Shown(idc::EditProductButton), c.panels == Items);
    EXPECT_EQ(Shown(idc::MessageEditor), !grid) << "the message text";
    EXPECT_EQ(Shown(idc::Mobile), c.panels == Sms);
    EXPECT_EQ(Shown(idc::Email), c.panels == Email);
    // Of the types without a grid only the SMS has no subject.
    EXPECT_EQ(Shown(idc::Subject), c.panels == Email || c.panels == Letter || c.panels == Receipt);
    EXPECT_EQ(dlg->ControlAs<QGroupBox>(idc::DiscountGroup)->title(),
              c.panels == Dunning ? "Mahnspesen" : "Rabatt");
    QTableWidget* g = dlg->ItemGrid();
    // Holds for every type, also when the grid is hidden. A column that is not wanted stays in
    // place with width 0, so the column numbers keep their meaning.
    ASSERT_EQ(g->columnCount(), 8);
    if (grid) {
      EXPECT_EQ(g->horizontalHeaderItem(1)->text(), c.panels == Dunning ? "Rechn.Datum" : "Menge");
      EXPECT_EQ(g->columnWidth(1), c.panels == Dunning ? 75 : 45);
      EXPECT_EQ(g->columnWidth(3), c.panels == Dunning ? 215 : 210);
      EXPECT_EQ(g->columnWidth(7), 0);
    }
  }
  // The title is chosen while the type is being set, so type 0 is set again after the switch.
  Config().HONORARNOTE = 1;
  dlg->View().SetDocumentType(0);
  EXPECT_EQ(title->text(), "Honorarnote");
}

TEST_F(DocumentEditorTest, ColumnsAreRebuiltOnlyBetweenItemAndDunningSets) {
  dlg->View().SetDocumentType(0);
  // 123 is a width that neither set of columns uses, so it serves as a mark: it lasts exactly as
  // long as the columns are not rebuilt.
  dlg->ItemGrid()->setColumnWidth(3, 123);
  dlg->View().SetDocumentType(7);
  EXPECT_EQ(dlg->ItemGrid()->columnWidth(3), 123) << "item type to item type keeps the columns";
  // The way through a dunning type rebuilds the columns twice, and the mark gives way to the
  // normal 210.
  dlg->View().SetDocumentType(1);
  dlg->View().SetDocumentType(0);
  EXPECT_EQ(dlg->ItemGrid()->columnWidth(3), 210);
  // Switches that take effect when the columns are built. That is why the test goes through type 2
  // first; from 0 straight to 0 the old columns would stay.
  Config().PRODUKTNUMMER = 0;
  Config().MWSTEDITIERBAR = 0;
  dlg->View().SetDocumentType(2);
  dlg->View().SetDocumentType(0);
  // Column 3 grows by 120, from 210 to 330, while columns 2 and 4 shrink to 0.
  EXPECT_EQ(dlg->ItemGrid()->columnWidth(3), 330);
  EXPECT_EQ(dlg->ItemGrid()->columnWidth(2), 0);
  EXPECT_EQ(dlg->ItemGrid()->columnWidth(4), 0);
}

TEST_F(DocumentEditorTest, TypeSwitchingRules) {
  // The stored default 3 and the document's own 1 differ, so the result tells which of them a type
  // took.
  Stored().defaultDispatchWay = 3;
  dlg->Conditions().Set(&ConditionValues::dispatchWay, 1);
  dlg->View().SetDocumentType(7);
  EXPECT_EQ(dlg->Conditions().Values().dispatchWay, 1) << "a delivery note keeps the dispatch way";
  dlg->View().SetDocumentType(6);
  EXPECT_EQ(dlg->Conditions().Values().dispatchWay, 3) << "an offer takes the stored default";
  // The value "-1" lasts in type 15 and is emptied on the change to type 0.
  dlg->Conditions().Set(&ConditionValues::skontoPercent, "-1");
  dlg->View().SetDocumentType(15);
  EXPECT_EQ(dlg->Conditions().Values().skontoPercent, "-1");
  dlg->View().SetDocumentType(0);
  EXPECT_EQ(dlg->Conditions().Values().skontoPercent, "");

  dlg->OnCommand(cmd::TypeSms);  // SMS without a provider
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text, "Sie haben keinen SMS-Serviceanbieter konfiguriert!");
  // The refused command leaves the type as it was, 0 from the step before.
  EXPECT_EQ(dlg->DocumentType(), 0);
  dlg->OnCommand(idc::ReceiptBitmap);
  EXPECT_EQ(dlg->DocumentType(), 13);
  EXPECT_TRUE(dlg->MessageEditor()->toPlainText().startsWith("\n\n\n\n\nHiermit bestätigen wir"));
}

TEST_F(DocumentEditorTest, ConditionsLineOfTheEditor) {
  // Set first, because a change of type can itself alter conditions, as TypeSwitchingRules shows.
  dlg->View().SetDocumentType(0);
  dlg->Conditions().Set(&ConditionValues::itemRowLines, 3);
  // A discount of "0" is left out of the line altogether. With 5.5 the next test expects "Rab.:
  // 5.50%" between the row lines and the Skonto.
  dlg->Conditions().Set(&ConditionValues::discountPercent, "0");
  dlg->Conditions().Set(&ConditionValues::skontoPercent, "2");
  dlg->Conditions().Set(&ConditionValues::paymentMethod, 0);
  dlg->Conditions().Set(&ConditionValues::paymentTerm, "14");
  dlg->Conditions().Set(&ConditionValues::dispatchWay, 1);
  // Set() is followed by an explicit refresh here, while the change of type further down renews
  // the line by itself.
  dlg->UpdateConditionsLine();
  EXPECT_EQ(dlg->ControlAs<QLabel>(idc::ConditionsLine)->text(),
            "Kond.: (Z:3); Sko.: 2.00%; Bez.: Geldinst. m; Ziel: 14; Post");
  dlg->View().SetDocumentType(4);
  EXPECT_EQ(dlg->ControlAs<QLabel>(idc::ConditionsLine)->text(), "") << "an SMS has no conditions";
}

TEST_F(DocumentEditorTest, ConditionsDialogTakesAndStoresTheChoices) {
  dlg->View().SetDocumentType(0);
  dlg->Conditions().Set(&ConditionValues::paymentTerm, "900");
  dlg->Conditions().Set(&ConditionValues::itemRowLines, 3);
  std::string shownTerm;
  bool validityHidden = false;
  AnswerConditions([&](CKonditionen& d) {
    // Read before the same field is overwritten below, as this is the value the dialog opened
    // with.
    shownTerm = Edit(d, CKonditionen::TermEdit)->text().toStdString();
    validityHidden = d.Control(CKonditionen::ValidityEdit)->isHidden();
    // Typed with a decimal comma; the document and the table both get "5.5" with a point.
    Edit(d, CKonditionen::DiscountEdit)->setText("5,5");
    Edit(d, CKonditionen::SkontoEdit)->setText("2");
    qobject_cast<QComboBox*>(d.Control(CKonditionen::PaymentCombo))->setCurrentIndex(3);
    Edit(d, CKonditionen::TermEdit)->setText("30");
    // The field is hidden for an invoice, yet its text is still taken over: 14 is expected as
    // value 12 in the table.
    Edit(d, CKonditionen::ValidityEdit)->setText("14");
    qobject_cast<QComboBox*>(d.Control(CKonditionen::DispatchCombo))->setCurrentIndex(1);
    qobject_cast<QRadioButton*>(d.Control(CKonditionen::RowLines2Radio))->setChecked(true);
    qobject_cast<QCheckBox*>(d.Control(CKonditionen::GrossCheck))->setChecked(true);
  });
  // Blocks until the queued answer has pressed OK, so the checks below see the finished result.
  dlg->OnCommand(idc::ConditionsButton);
  EXPECT_EQ(shownTerm, "0") << "a term above 730 days opens as 0";
  EXPECT_TRUE(validityHidden);
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "5.5");
  // Began as 3 and became 2 through the radio button. The shared document values must follow, not
  // only the editor's own.
  EXPECT_EQ(dlg->Conditions().Values().itemRowLines, 2);
  EXPECT_EQ(DocValues().itemRowLines, 2);
  EXPECT_EQ(DocValues().grossMode, 1);
  // Record number and expected text. Record 2 has the discount, 4 the index of the chosen payment
  // entry, 5 the term and 12 the validity.
  std::map<int, std::string> expected = {{2, "5.5"}, {3, "2"}, {4, "3"}, {5, "30"},
                                         {11, "1"},  {12, "14"}, {20, "2"}, {22, "1"}};
  for (const auto& [n, text] : expected) EXPECT_EQ(StoredText(n), text) << "value " << n;
  EXPECT_EQ(dlg->ControlAs<QLabel>(idc::ConditionsLine)->text(),
            "Kond.: (Z:2); Rab.: 5.50%; Sko.: 2.00%; Bez.: Scheck; Ziel: 30; Post");
  dlg->View().SetDocumentType(6);
  EXPECT_EQ(dlg->Conditions().Values().dispatchWay, 1)
      << "the next offer takes the stored dispatch way";

  // Cancel after a changed field: the 99 must not reach the conditions.
  AnswerConditions([](CKonditionen& d) { Edit(d, CKonditionen::DiscountEdit)->setText("99"); }, false);
  dlg->OnCommand(idc::ConditionsButton);
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "5.5") << "Cancel changes nothing";
}

TEST_F(DocumentEditorTest, ConditionsOfLettersAndManualDunningLetters) {
  dlg->View().SetDocumentType(8);
  // Far beyond the positions in the combo, yet the dialog opens on "Scheck", the entry that index
  // 3 chose in the test above.
  dlg->Conditions().Set(&ConditionValues::paymentMethod, 7703);
  std::string method;
  AnswerConditions([&](CKonditionen& d) {
    method = qobject_cast<QComboBox*>(d.Control(CKonditionen::PaymentCombo))->currentText().toStdString();
  });
  dlg->OnCommand(idc::ConditionsButton);
  EXPECT_EQ(method, "Scheck");

  dlg->View().SetDocumentType(15);
  // For this type the term holds a date as year, month and day. It is far above 730 but is not
  // turned into 0, as the 900 of an invoice is.
  dlg->Conditions().Set(&ConditionValues::paymentTerm, "20260110");
  std::string term;
  bool stageShown = false, skontoHidden = false;
  AnswerConditions([&](CKonditionen& d) {
    term = Edit(d, CKonditionen::TermEdit)->text().toStdString();
    stageShown = !d.Control(CKonditionen::DunningStageCombo)->isHidden();
    skontoHidden = d.Control(CKonditionen::SkontoEdit)->isHidden();
    // The index is the stage itself: 2 gives the title "2. MAHNUNG" and is kept as
    // manualDunningStage.
    qobject_cast<QComboBox*>(d.Control(CKonditionen::DunningStageCombo))->setCurrentIndex(2);
  });
  dlg->OnCommand(idc::ConditionsButton);
  EXPECT_EQ(term, "20260110") << "the invoice date of a manual dunning letter stays";
  EXPECT_TRUE(stageShown);
  EXPECT_TRUE(skontoHidden);
  EXPECT_EQ(dlg->ControlAs<CColorStaticST>(idc::DocumentTitle)->text(), "2. MAHNUNG");
  EXPECT_EQ(State().manualDunningStage, 2);

  dlg->View().SetDocumentType(5);
  // No answer is queued for this step, because a message is expected in place of the dialog. The
  // transcript is emptied so that this message is the only one in it.
  Prompter().ClearTranscript();
  dlg->OnCommand(idc::ConditionsButton);
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Bei diesem Dokumententyp sind keine Konditionen und Optionen einstellbar!");
}

namespace {

// Customer number and ID get the same text. Fields not set here, such as HANDY, OPTIONAL and INFO,
// stay empty, and the tests count on that.
AddressValues Address(const char* id, const char* name, const char* land, const char* plz) {
  AddressValues a;
  a.KUNDENNR = id;
  a.ID = id;
  a.NAME1 = name;
  a.NAME2 = "z.H. Frau Maier";
  a.NAME3 = "Abt. 3";
  a.STRASSE = "Ring 1";
  a.LAND = land;
  a.PLZ = plz;
  a.ORT = "Stadt";
  a.TELEFON = "01 234567";
  a.EMAIL = "office@example.at";
  a.VAR1 = "v1";
  return a;
}

void InstallCountries(CKentoDlg& dlg) {
  // The combo's positions must agree with the country table, so entries it already has are removed
  // first.
  dlg.CountryCombo()->clear();
  for (int i = 0; i < 12; ++i) {
    // The pattern is name, dialling code in brackets, country code: entry 0 reads "Land0(100)L0".
    QString entry = i == 4 ? "Österreich(43)AT" : i == 9 ? "Deutschland(49)DE" : QString("Land%1(%2)L%1").arg(i).arg(100 + i);
    dlg.CountryCombo()->addItem(entry);
  }
  // The lookup is the real table's: Austria 4, Germany 9, like the entries above.
  FillCountryTable();
}

// The rows as the address search leaves them in its result lists.
void PutAddressResults(const std::vector<AddressValues>& rows) {
  ClearAddressResultLists();
  // The results are held as parallel lists, one for each column. All get the new length first,
  // since the next step replaces rows that must already exist.
  for (auto& list : AddressResultColumns().lists) list.resize(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) ReplaceAddressResultRow(int(r), rows[r]);
}

std::vector<AddressValues> AddressResults() {
  std::vector<AddressValues> rows;
  for (int r = 0; r < AddressResultCount(); ++r) rows.push_back(AddressResultRow(r));
  return rows;
}

}  // namespace

TEST_F(DocumentEditorTest, TakeAddressFillsTheRecipientAndPadsPostcodes) {
  InstallCountries(*dlg);
  // Added to the address's number for display: 7 becomes 1007 in the field and the group's title,
  // while currentAddressId stays 7.
  Config().ODBCKUNDENNRADDITION = 1000;
  // The two postcodes have four digits each. The Austrian one stays 1010, and the German one is
  // filled up to five, 01067.
  std::vector<AddressValues> rows = {Address("7", "Huber GmbH", "A", "1010"),
                                     Address("8", "Müller AG", "D", "1067")};
  rows[1].TELEFON.clear();
  rows[1].EMAIL.clear();
  PutAddressResults(rows);
  // Start values that taking an address must change: the kind becomes 1 and the reference the row
  // taken, here 0.
  SearchState().selectedRecordKind = 0;
  SearchState().selectedRecordRef = -9;

  dlg->RecipientActions().TakeAddress(0);
  // The names move places: NAME1 goes to the second field, NAME2 to the third and NAME3 to the
  // first.
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Recipient2)->text(), "Huber GmbH");
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Recipient3)->text(), "z.H. Frau Maier");
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Recipient1)->text(), "Abt. 3");
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Postcode)->text(), "1010");
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::CustomerNumber)->text(), "1007");
  EXPECT_EQ(dlg->Recipient().Values().currentAddressId, 7);
  EXPECT_EQ(dlg->CountryCombo()->currentIndex(), 4);
  EXPECT_EQ(dlg->ControlAs<QGroupBox>(idc::RecipientGroup)->title(), "Empfänger (KuNr: 1007)");
  EXPECT_EQ(dlg->StatusLine()->text(), "Telefon: 01 234567   E-Mail: office@example.at");
  EXPECT_EQ(SearchState().selectedRecordKind, 1);
  EXPECT_EQ(SearchState().selectedRecordRef, 0);

  dlg->RecipientActions().TakeAddress(1);
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Postcode)->text(), "01067");
  EXPECT_EQ(dlg->CountryCombo()->currentIndex(), 9);
  EXPECT_EQ(dlg->StatusLine()->text(), "") << "no contact values, no contact line";

  // There are only rows 0 and 1. A row beyond them empties the recipient, leaving the bare
  // addition 1000 as customer number and Austria's code 43.
  dlg->RecipientActions().TakeAddress(5);
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Recipient2)->text(), "");
  EXPECT_EQ(dlg->Recipient().Values().customerNumber, "1000");
  EXPECT_EQ(dlg->Recipient().CountryCode(), 43);
}

TEST_F(DocumentEditorTest, UpdateAddressRowWritesTheEditedAddressBack) {
  // The visible list and the result lists belong together row by row, so both get two rows.
  for (int i = 0; i < 2; ++i) dlg->SelectionList()->addTopLevelItem(new QTreeWidgetItem({"x"}));
  AddressValues current = Address("8", "Neu GmbH", "A", "1020");
  current.OPTIONAL = "opt";
  CurrentAddressRecord& c = CurrentAddress();
  // UpdateAddressRow is given only a row number; the values to write come from this shared record.
  c.KUNDENNR = current.KUNDENNR, c.NAME3 = current.NAME3, c.NAME1 = current.NAME1;
  c.NAME2 = current.NAME2, c.STRASSE = current.STRASSE, c.PLZ = current.PLZ, c.ORT = current.ORT;
  c.EMAIL = current.EMAIL, c.HANDY = current.HANDY, c.OPTIONAL = current.OPTIONAL;
  std::vector<AddressValues> rows(2);
  // The current address has no INFO, so the old text must vanish: the row is replaced as a whole,
  // not just where there are new values.
  rows[1].INFO = "alt";
  PutAddressResults(rows);
  // The accepted state the list's change handler sees while the row is reselected, and after.
  std::vector<int> states;
  // The state is recorded each time the selection changes. The handler refers to a local list, so
  // it is disconnected once the call is over.
  QMetaObject::Connection watch =
      QObject::connect(dlg->SelectionList(), &QTreeWidget::itemSelectionChanged,
                       [&] { states.push_back(SearchState().selectionListAcceptedState); });
  EXPECT_EQ(dlg->Recipient().UpdateAddressRow(1), 2);
  QObject::disconnect(watch);
  states.push_back(SearchState().selectionListAcceptedState);
  QTreeWidgetItem* item = dlg->SelectionList()->topLevelItem(1);
  EXPECT_EQ(item->text(0), "8");
  EXPECT_EQ(item->text(2), "Neu GmbH");
  EXPECT_EQ(item->text(9), "opt");
  rows = AddressResults();
  EXPECT_EQ(rows[1].NAME1, "Neu GmbH");
  EXPECT_EQ(rows[1].INFO, "");
  // Exactly one selection change, seen with state 2, and state 3 once the call is done. A second
  // change would add another number.
  EXPECT_EQ(states, (std::vector<int>{2, 3}));
  // Row 2 does not exist; the call must cope with that and returns 2 as well.
  EXPECT_EQ(dlg->Recipient().UpdateAddressRow(2), 2);
}

TEST_F(DocumentEditorTest, AddressExportWritesHeaderAndOneLinePerMarkedAddress) {
  InstallCountries(*dlg);
  Paths().sqlQueryFolder = Dir().Path();
  Paths().dataFolder = Dir().Path();
  // The first name has the separator and an umlaut in it, the second address a postcode to be
  // filled up, and the third a country that the combo does not list.
  std::vector<AddressValues> rows = {Address("7", "Huber; Söhne", "A", "1010"),
                                     Address("8", "Müller AG", "D", "1067"),
                                     Address("9", "Dupont", "CH", "8001")};
  PutAddressResults(rows);
  for (size_t i = 0; i < rows.size(); ++i)
    dlg->SelectionList()->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(rows[i].KUNDENNR)}));
  // Tells the editor's recipient apart from the listed addresses. It must survive the export of
  // several and is itself exported when just one is marked.
  dlg->ControlAs<QLineEdit>(idc::Recipient2)->setText("Im Editor");
  std::string target = Dir().File("export.csv");
  test::FileDialogStandIn fileDialogs;
  fileDialogs->addressExportFile = [&](QWidget*, const std::string&) { return target; };

  // Nothing is selected yet, so the command must stop with the message.
  dlg->OnCommand(cmd::ExportAddressesCsv);
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text, "Es wurden keine Adressen selektiert!");

  for (int i = 0; i < 3; ++i) dlg->SelectionList()->topLevelItem(i)->setSelected(true);
  dlg->OnCommand(cmd::ExportAddressesCsv);
  std::string bytes = test::ReadBytes(target);
  std::vector<std::string> lines = SplitText(bytes, "\r\n");
  ASSERT_EQ(lines.size(), 5u) << "header, three lines, and the empty piece after the last CRLF";
  EXPECT_EQ(lines[0],
            "NAME1;NAME2;NAME3;STRASSE;LAND;LNR;PLZ;ORT;OPTION;TELEFON;HANDY;EMAIL;TITEL;VORNAME;"
            "ZUNAME;PERSANREDE;KUNDENNR;VAR1;VAR2;VAR3;VAR4;VAR5");
  EXPECT_EQ(lines[1], "\"Huber; S\xF6hne\";z.H. Frau Maier;Abt. 3;Ring 1;;43;1010;Stadt;;01 234567;;"
                      "office@example.at;;;;;7;v1;;;;")
      << "Windows-1252, the own country without a name, a ';' quoted";
  EXPECT_TRUE(StartsWith(Cp1252ToUtf8(lines[2]), "Müller AG;z.H. Frau Maier;Abt. 3;Ring 1;Deutschland;"));
  // Germany's code 49 and the padded postcode: the export fills up postcodes just as TakeAddress
  // does.
  EXPECT_NE(lines[2].find(";49;01067;"), std::string::npos);
  for (int i = 1; i <= 3; ++i) {
    int separators = 0;
    bool quoted = false;
    for (char c : lines[size_t(i)]) {
      // A ";" between quotes belongs to the text. Without this switch the first line would count
      // 22 separators, though its 22 columns have 21.
      if (c == '"') quoted = !quoted;
      if (c == ';' && !quoted) ++separators;
    }
    EXPECT_EQ(separators, 21) << i;
  }
  EXPECT_EQ(dlg->ControlAs<QLineEdit>(idc::Recipient2)->text(), "Im Editor")
      << "the document keeps its recipient";
  EXPECT_EQ(dlg->StatusLine()->text(), "Die markierten Adressdaten wurden exportiert.");

  // Cancel and a short name write nothing.
  test::WriteBytes(target, "alt");
  // No file name stands for Cancel. The target was given the text "alt" before, so any writing
  // would show.
  fileDialogs->addressExportFile = [](QWidget*, const std::string&) { return std::nullopt; };
  dlg->OnCommand(cmd::ExportAddressesCsv);
  EXPECT_EQ(test::ReadBytes(target), "alt");
  EXPECT_FALSE(FileExists(Dir().File("Adressen")));
  // "a.c" has three characters and is refused. The whole path is longer, so the name alone is
  // counted.
  fileDialogs->addressExportFile = [&](QWidget*, const std::string&) { return Dir().File("a.c"); };
  Prompter().ClearTranscript();
  dlg->OnCommand(cmd::ExportAddressesCsv);
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text, "Bitte geben Sie mehr als 3 Zeichen ein!");
  EXPECT_EQ(test::ReadBytes(target), "alt");

  // One marked address: the line of the current recipient.
  for (int i = 1; i < 3; ++i) dlg->SelectionList()->topLevelItem(i)->setSelected(false);
  fileDialogs->addressExportFile = [&](QWidget*, const std::string&) { return target; };
  dlg->OnCommand(cmd::ExportAddressesCsv);
  lines = SplitText(test::ReadBytes(target), "\r\n");
  // Heading, one address and the empty piece after the last line end.
  ASSERT_EQ(lines.size(), 3u);
  // Row 0 is still marked and holds "Huber; Söhne", but the line starts with the name typed in the
  // editor.
  EXPECT_EQ(lines[1].substr(0, 10), "Im Editor;");
}

TEST_F(DocumentEditorTest, SalutationPreviewAndItsReopenRequest) {
  dlg->View().SetDocumentType(6);
  dlg->ControlAs<QLineEdit>(idc::Recipient2)->setText("Huber");
  dlg->Recipient().Set(&RecipientValues::surname, "Huber");
  // The month name in the preview comes from this date: 20260314 gives "März".
  dlg->Recipient().Set(&RecipientValues::addressDate, 20260314);
  // The real dialog: twice its test button asks to be shown again, the third time it is closed.
  struct Shown {
    std::string name1, typeName, selectionMonthName;
  };
  std::vector<Shown> shown;
  // Queues itself again, so it is a named std::function captured by reference. It has to live
  // until OnCommand has returned.
  std::function<void()> answer = [&] {
    auto* d = qobject_cast<CPers*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto label = [d](int id) { return d->findChild<QLabel*>(QString::number(id))->text().toStdString(); };
    shown.push_back({label(1015), label(1033), label(1032)});
    // Rounds one and two press the test button and round three closes the dialog, which makes
    // three entries in all.
    if (shown.size() < 3) {
      d->findChild<QPushButton*>("1304")->click();
      // Queued after the click has asked for the reopening, so it fires in the loop of the next
      // dialog and finds that one as the modal widget.
      QTimer::singleShot(0, answer);
    } else {
      d->reject();
    }
  };
  QTimer::singleShot(0, answer);
  dlg->OnCommand(cmd::Salutation);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].name1, "Huber");
  EXPECT_EQ(shown[0].typeName, "Angebot");
  EXPECT_EQ(shown[0].selectionMonthName, "März");
}

TEST_F(DocumentEditorTest, TypeKeys) {
  // The Alt keys work as shortcuts, which Qt delivers only in the active window.
  QApplication::setActiveWindow(dlg.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
  // Each type differs from the one listed before it, so a later key that did nothing would leave
  // the old type and be noticed.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_A, 6}, {Qt::Key_L, 7}, {Qt::Key_E, 5},
                                          {Qt::Key_B, 8}, {Qt::Key_2, 2}, {Qt::Key_R, 0}};
  for (const auto& [key, type] : keys) {
    QTest::keyClick(dlg.get(), key, Qt::AltModifier);
    EXPECT_EQ(dlg->DocumentType(), type) << key;
  }
}
