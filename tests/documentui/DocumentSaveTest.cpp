// Saving from the editor and opening the saved document again, on both engines.
#include <QAction>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/editor/CurrentDocumentLoad.h"
#include "app/editor/DocumentTemplate.h"
#include "app/editor/EditorSave.h"
#include "app/editor/StoredDocumentOutput.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentStoreDb.h"
#include "documentui/DocumentWindowTest.h"
#include "platform/Decimal.h"
#include "printing/PdfComponent.h"
#include "support/FileDialogAnswers.h"

namespace kalvo {
namespace {

using test::Engine;
using Strings = std::vector<std::string>;

// Fills the editor as a user would, saves, and compares the stored columns, the overview row, the
// messages and the log, then in part opens the document again. SaveNew writes a new document and
// SaveChanges alters the one last saved or loaded, so a change has to follow one of those. The
// tests lean on state that a save leaves behind: the current document, the marked addresses and
// the overview's top row. Some add templates, serial saves over several addresses or backup PDFs.
// The date that counts as today is 14 March 2026.
class DocumentSave : public test::DocumentWindow {
 protected:
  // The expected text gets the message box's line ends first, so callers can write plain \n.
  bool Shown(const std::string& text) {
    Strings m = Messages();
    return std::find(m.begin(), m.end(), NormalizeMessageLineEnds(text)) != m.end();
  }
  // The whole entry must match, not just a part of it.
  bool Logged(const std::string& text) {
    return std::find(eventLog_.begin(), eventLog_.end(), text) != eventLog_.end();
  }
  std::string GridCell(int row, int column) { return Dlg().ItemGrid()->CellText(row, column); }
};

TEST_P(DocumentSave, EveryTypeIsSavedNumberedAndOpenedAgainFieldForField) {
  struct Case {
    int type;
    const char* name;
    bool lines;
    const char* subject;
    const char* message;
    int payment, dispatch;
    // Invoices count in a series of their own, while the other types share one: the second invoice
    // gets invoice + 1 although an offer and a delivery note were saved in between, and the
    // letter, third of the others, gets other + 2.
    int number;  // expected DOCNR
  };
  const int invoice = MakeDocumentNumber(0), other = MakeDocumentNumber(6);
  const Case cases[] = {
      {0, "Kunde Rechnung", true, "", "", 1, 1, invoice},
      {6, "Kunde Angebot", true, "", "", 1, 1, other},
      {7, "Kunde Lieferschein", true, "", "", 1, 1, other + 1},
      {0, "Kunde Rechnung 2", true, "", "", 1, 1, invoice + 1},
      {8, "Kunde Brief", false, "Ihr Schreiben", "Sehr geehrte Damen und Herren,\nvielen Dank.", 1, 1, other + 2},
      {5, "Kunde Mail", false, "Angebot anbei", "Hallo,\nanbei das Angebot.", 0, 3, other + 3},
      {4, "Kunde SMS", false, "", "Ihre Ware ist da.", 0, 4, other + 4},
      {13, "Kunde Quittung", false, "1.045,90", "Betrag dankend erhalten.", 2, 1, other + 5},
  };
  // Carried from case to case for the receipt, so an invoice has to stand before it in the table.
  int lastInvoiceNumber = 0, lastInvoiceId = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument(c.type);
    TypeRecipient(c.name);
    SetEdit(idc::CustomerNumber, "1");
    SetEdit(idc::Subject, c.subject);
    SetEdit(idc::Email, "kunde@example.at");
    SetEdit(idc::Mobile, "+43 664 1111111");
    // Payment and dispatch are set to 1 for every type; where the table expects something else,
    // the save has put in the type's own value.
    Dlg().Conditions().Set(&ConditionValues::paymentMethod, 1);
    Dlg().Conditions().Set(&ConditionValues::dispatchWay, 1);
    if (c.lines) {
      AddLine("2 Stk", "B-100", "Bürostuhl Komfort", "20", "189.90");
      AddLine("1,5 kg", "K-200", "Kaffeebohnen", "10", "24.50");
    }
    SetMessageText(c.message);
    // A receipt refers to the invoice loaded last.
    if (c.type == kReceipt) ASSERT_GT(LoadDocument(Dlg().CurrentDocument(), lastInvoiceId), 0);
    SaveNew();
    const int id = LastId();
    EXPECT_EQ(Stored(id, "DOCTYPE"), std::to_string(c.type));
    EXPECT_EQ(Stored(id, "DOCNR"), std::to_string(c.number));
    EXPECT_EQ(Stored(id, "NAME1"), c.name);
    // A letter stores 7700 plus the payment method, here 7701; mail and SMS store fixed codes. The
    // table's payment value is therefore compared only for the other types.
    EXPECT_EQ(Stored(id, "BEZAHLTU"), std::to_string(c.type == 8 ? 7701 : c.type == 5 ? 8888 : c.type == 4 ? 9999 : c.payment));
    EXPECT_EQ(Stored(id, "VERSAND"), std::to_string(c.dispatch));
    EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(id)), c.lines ? 2 : 0);
    EXPECT_TRUE(Logged(std::string(GetDocumentTypeName(c.type)) + " an '" + c.name + "' wurde gespeichert"));
    if (c.type == kInvoice) lastInvoiceNumber = c.number, lastInvoiceId = id;
    if (c.type == kReceipt) {
      EXPECT_EQ(Stored(id, "REFERENZ"), "Re.: " + std::to_string(lastInvoiceNumber));
      // "1.045,90" must become 1045.9: the point groups thousands and the comma marks the
      // decimals.
      EXPECT_EQ(LeadingDecimal(Stored(id, "EBETRAG")), 1045.9) << "typed the German way";
    }
    // The new row stands on top and is selected.
    ASSERT_GT(Overview()->RowCount(), 0);
    EXPECT_EQ(Overview()->RowId(0), id);
    EXPECT_TRUE(Overview()->IsRowSelected(0));
    EXPECT_EQ(OverviewCell(0, 3), std::to_string(c.number));
    EXPECT_EQ(Overview()->SelectedDocument(), id);

    // Opened again from the overview into an emptied editor.
    NewDocument(0);
    // Without this, values left over from typing could pass for loaded ones.
    TypeRecipient("", "");
    SetEdit(idc::Subject, "");
    Dlg().OverviewList().OnDblClk(0);
    EXPECT_EQ(Dlg().DocumentType(), c.type);
    EXPECT_EQ(Edit(idc::Recipient2), c.name) << "the stored recipient, not today's address";
    // The test typed only the name; these values are what TypeRecipient fills in by itself.
    EXPECT_EQ(Edit(idc::Recipient1), "z. Hd. Frau Berger");
    EXPECT_EQ(Edit(idc::Street), "Ringstraße 5");
    EXPECT_EQ(Edit(idc::Town), "Wien");
    EXPECT_EQ(Edit(idc::Postcode), "1010");
    EXPECT_EQ(Edit(idc::DocumentNumber), std::to_string(c.number));
    EXPECT_EQ(Dlg().Recipient().CountryCode(), 43);
    EXPECT_EQ(Status(), "Das gewählte Dokument wurde geladen.");
    if (c.lines) {
      ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 2);
      EXPECT_EQ(GridCell(0, 1), "2 Stk");
      EXPECT_EQ(GridCell(0, 2), "B-100");
      EXPECT_EQ(GridCell(0, 3), "Bürostuhl Komfort");
      EXPECT_EQ(GridCell(0, 5), "189.90");
      // Typed as "1,5 kg": the quantity comes back with a decimal point and keeps its unit.
      EXPECT_EQ(GridCell(1, 1), "1.5 kg");
      EXPECT_EQ(GridCell(1, 4), "10");
    } else {
      EXPECT_EQ(Dlg().MessageEditor()->toPlainText().toStdString(), c.message);
    }
    if (c.type == 5 || c.type == 8) EXPECT_EQ(Edit(idc::Subject), c.subject);
    // Stored as the number 1045.9, the amount is written the German way again when it is loaded.
    if (c.type == 13) EXPECT_EQ(Edit(idc::Subject), "1.045,90");
  }
}

TEST_P(DocumentSave, ThePreviewShowsTheNameLinesAsTheyAreStored) {
  NewDocument(0);
  TypeRecipient("Huber Bau GmbH");
  SetEdit(idc::Recipient3, "Abteilung Einkauf");
  AddLine("2 Stk", "B-100", "Bürostuhl Komfort", "20", "189.90");
  // Builds the record from the editor's fields without storing anything, as a preview needs it.
  Dlg().DocumentFill().BuildDocumentRecord();
  // A copy, since the save below works on the current document and would change what is compared.
  const DocumentRecord preview = Dlg().CurrentDocument();
  // The order differs from the edit fields: Recipient2 becomes NAME1, Recipient3 becomes NAME2,
  // and the contact line from Recipient1 comes last.
  EXPECT_EQ(preview.NAME1, "Huber Bau GmbH");
  EXPECT_EQ(preview.NAME2, "Abteilung Einkauf");
  EXPECT_EQ(preview.NAME3, "z. Hd. Frau Berger");

  SaveNew();
  const int id = LastId();
  const std::pair<const char*, std::string> columns[] = {
      {"NAME1", preview.NAME1}, {"NAME2", preview.NAME2},     {"NAME3", preview.NAME3},
      {"STRASSE", preview.STRASSE}, {"PLZ", preview.PLZ}, {"ORT", preview.ORT},
      {"KUNDENNR", std::to_string(preview.KUNDENNR)}, {"LAND", std::to_string(preview.LAND)}};
  for (const auto& [column, shown] : columns) EXPECT_EQ(Stored(id, column), shown) << column;
}

TEST_P(DocumentSave, PaymentTermCashAndTodaysDate) {
  NewDocument(0);
  TypeRecipient("Bar Kunde");
  AddLine("1", "S-300", "Schulung", "20", "95.00");
  Dlg().Conditions().Set(&ConditionValues::paymentMethod, 2);
  // One day more than two years of 365 days, which make 730; the save sets such a term to 0, in
  // the row and in the editor.
  Dlg().Conditions().Set(&ConditionValues::paymentTerm, "731");
  // Typed on purpose to be overruled: a new document takes today's date.
  SetEdit(idc::Date, "1. 1. 2026");
  SaveNew();
  int id = LastId();
  EXPECT_EQ(Stored(id, "ZAHLUNGZ"), "0") << "a term beyond two years is a slip";
  EXPECT_EQ(Dlg().Conditions().Values().paymentTerm, "0");
  EXPECT_EQ(Stored(id, "BEZAM"), "20260314") << "cash is paid today";
  EXPECT_EQ(Stored(id, "DOCDATUM"), "20260314") << "a new document is dated today";
  EXPECT_EQ(Edit(idc::Date), FormatDateText(20260314, 0));
  EXPECT_EQ(OverviewCell(0, 13), FormatDateText(20260314, 0));

  // The change keeps the paid date the overview shows, and an invoice keeps its number.
  const std::string number = Stored(id, "DOCNR");
  // The old line is taken out and one with another quantity typed, so that the count and MENGE
  // together show a replacement and not an addition.
  Dlg().ItemGrid()->setRowCount(0);
  AddLine("3", "S-300", "Schulung", "20", "95.00");
  SaveChanges();
  EXPECT_EQ(Stored(id, "DOCNR"), number);
  EXPECT_EQ(Stored(id, "BEZAM"), "20260314");
  EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(id)), 1) << "the old lines are replaced";
  // Only the first character is compared, so "3" and "3.00" both pass.
  EXPECT_EQ(One("SELECT MENGE FROM protpr WHERE ADRID=" + std::to_string(id)).substr(0, 1), "3");
  EXPECT_EQ(Count("protadr"), 1);

  NewDocument(8);
  TypeRecipient("Brief Kunde");
  Dlg().Conditions().Set(&ConditionValues::paymentMethod, 3);
  SetMessageText("Text");
  SaveNew();
  // 7700 plus payment method 3, the same rule that gives 7701 for method 1.
  EXPECT_EQ(Stored(LastId(), "BEZAHLTU"), "7703");
}

// The stored number and paid date a change keeps are the row's values, not its texts read back:
// a paid date the text form cannot give back (a year past 2100) stays as stored.
TEST_P(DocumentSave, AChangeKeepsTheStoredPaidDateAndNumberAsTheyAre) {
  NewDocument(0);
  TypeRecipient("Spät Kunde");
  AddLine("1", "S-300", "Schulung", "20", "95.00");
  SaveNew();
  const int id = LastId();
  const std::string number = Stored(id, "DOCNR");
  // Written past the program, since the editor would not produce such a date.
  Run({"UPDATE protadr SET BEZAM=21010315 WHERE ID=" + std::to_string(id)});
  // The change takes the paid date from the overview's row, so the row must hold the new value
  // first.
  Dlg().Refill().Run();
  EXPECT_TRUE(Refilled());
  // If the overview did not show the altered date, the checks after the change would prove
  // nothing.
  ASSERT_EQ(OverviewCell(0, 13), FormatDateText(21010315, 0));
  Dlg().ItemGrid()->setRowCount(0);
  AddLine("2", "S-300", "Schulung", "20", "95.00");
  SaveChanges();
  EXPECT_EQ(Stored(id, "BEZAM"), "21010315");
  EXPECT_EQ(Stored(id, "DOCNR"), number);
  EXPECT_EQ(Count("protadr"), 1);
}

TEST_P(DocumentSave, ReceiptWithoutAmountOrTextAndDocumentsWithoutLinesAreRefused) {
  NewDocument(13);
  TypeRecipient("Q");
  // A zero counts as no amount.
  SetEdit(idc::Subject, "0");
  SetMessageText("Text");
  SaveNew();
  EXPECT_TRUE(Shown("Bitte geben Sie einen Quittungsbetrag ein!"));
  // With a valid amount in place, only the empty text can cause the second refusal.
  SetEdit(idc::Subject, "12,50");
  SetMessageText("");
  SaveNew();
  EXPECT_TRUE(Shown("Bitte geben Sie einen Quittungstext (Nachricht) ein!"));
  NewDocument(6);
  TypeRecipient("Leer");
  SaveNew();
  EXPECT_TRUE(Shown("Es wurden keine Produkte zum Speichern angelegt!"));
  // None of the three attempts may leave a header behind.
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Overview()->RowCount(), 0);
}

TEST_P(DocumentSave, SerialSaveOverThreeMarkedAddresses) {
  Dlg().OnCommand(cmd::ShowAllAddresses);
  QTreeWidget* list = Dlg().SelectionList();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  NewDocument(6);
  AddLine("1", "B-100", "Bürostuhl", "20", "189.90");
  for (int i = 0; i < 3; ++i) list->topLevelItem(i)->setSelected(true);
  Prompter().QueueResult(DialogResult::No);
  SaveNew();
  EXPECT_TRUE(Shown("Wollen Sie wirklich für alle 3 selektierten Adressen dieses Dokument speichern?"));
  EXPECT_EQ(Count("protadr"), 0) << "No saves nothing";

  // Marked afresh, so the second run does not depend on what the declined one did with the
  // selection.
  for (int i = 0; i < 3; ++i) list->topLevelItem(i)->setSelected(true);
  Prompter().QueueResult(DialogResult::Ok);
  SaveNew();
  // Ordered by ID, that is in the order of writing, which the number check below relies on.
  auto rows = Rows("SELECT DOCNR, NAME3, KUNDENNR FROM protadr ORDER BY ID");
  ASSERT_EQ(rows.size(), 3u);
  const int first = MakeDocumentNumber(6);
  Strings names;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i][0], std::to_string(first + int(i))) << "consecutive numbers";
    names.push_back(rows[i][1]);
  }
  // Sorted because which address comes first does not matter here, only that each one got its
  // document.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Strings{"Frau Sophie Größwang", "Herr Dr. Jürgen Müller", "Herr Lukas Öztürk"}))
      << "each marked address is the recipient of one document";
  EXPECT_EQ(Count("protpr"), 3);
  EXPECT_EQ(Overview()->RowCount(), 3);
  EXPECT_TRUE(Shown("Die Dokumente wurden generiert"));

  // The editor now holds the last of three documents: the template save keeps none of them, and
  // does again once a save stored one document.
  const auto templateSave = [&](const std::string& base) {
    State().autoTemplateSave = 1;
    State().autoTemplateBasePath = Dir().File(base);
    Dlg().OnCommand(cmd::SaveTemplate);
    return std::filesystem::exists(Dir().File(base + ".QZ" + GetDocumentTypeName(6, 1)));
  };
  EXPECT_FALSE(templateSave("nachserie"));
  // With no address marked, the next save stores one document, the fourth in all.
  list->clearSelection();
  SaveNew();
  EXPECT_EQ(Count("protadr"), 4);
  EXPECT_TRUE(templateSave("einzeln"));
}

TEST_P(DocumentSave, AnInvoiceWithoutLinesTakesEachCustomersTemplateUntilOneIsMissing) {
  Dlg().OnCommand(cmd::ShowAllAddresses);
  QTreeWidget* list = Dlg().SelectionList();
  // The real template loader: the first customer has a template with one line, the second none.
  std::vector<int> asked = {
      int(LeadingInteger(list->topLevelItem(0)->text(0).toStdString())) +
      Config().ODBCKUNDENNRADDITION};
  test::WriteBytes(Paths().templateFolder + NumberedTemplateName(asked[0], kInvoice),
                   "0.00\r\n0.00\r\n0\r\n14\r\n0\r\n30\r\n\r\n1\r\n\r\n\r\n\r\n"
                   "4\tS-300\tSchulung aus der Vorlage\t20\t95.00\t380.00\t\t\r\n");
  // No line is typed: that is what makes each pass look for its customer's template.
  NewDocument(0);
  list->topLevelItem(0)->setSelected(true);
  list->topLevelItem(1)->setSelected(true);
  Prompter().QueueResult(DialogResult::Ok);
  SaveNew();
  // The second pass's template number, from the loader's message that it is missing.
  const std::string missing = "Die Vorlagendatei '" + Paths().templateFolder + "VORLAGE";
  // The number follows directly after this beginning of the message; LeadingInteger reads its
  // digits and leaves the rest.
  for (const std::string& m : Messages())
    if (StartsWith(m, missing)) asked.push_back(int(LeadingInteger(m.substr(missing.size()))));
  // One number was worked out above and one read from the message. Fewer means the second pass did
  // not ask, more that a pass asked twice.
  ASSERT_EQ(asked.size(), 2u) << ::testing::PrintToString(Messages());
  EXPECT_NE(asked[0], asked[1]) << "each pass asks for its customer's template";
  ASSERT_EQ(Count("protadr"), 1) << "only the first invoice is written";
  // The written invoice belongs to the first customer, whose template was there.
  EXPECT_EQ(Stored(LastId(), "KUNDENNR"), std::to_string(asked[0]));
  EXPECT_EQ(One("SELECT BEZEICH FROM protpr"), "Schulung aus der Vorlage");
  // No customer's number stays behind: the menu's open asks for a file again.
  EXPECT_EQ(test::TemplateFoldersAsked([&] { Dlg().OnCommand(cmd::OpenTemplate); }),
            std::vector<std::string>{Paths().templateFolder});
  // The closing message belongs to a complete run, and this one broke off at the second customer.
  EXPECT_FALSE(Shown("Die Dokumente wurden generiert"));
}

// A template written by hand may hold its amounts the German way: the editor's totals, the stored
// header and its rows all take the amount the text stands for.
TEST_P(DocumentSave, ATemplatesGermanAmountsGiveTheTotalsOfTheStoredRows) {
  const std::string path = Paths().templateFolder + "deutsch.qzr";
  // The line's total is left empty, so the amounts checked below have to be computed from quantity
  // and price.
  test::WriteBytes(path,
                   "0.00\r\n0.00\r\n0\r\n14\r\n0\r\n30\r\n\r\n1\r\n\r\n\r\n\r\n"
                   "2,5\tS-1\tSchulung\t20\t1.234,50\t\t\t\r\n");
  NewDocument(kInvoice);
  ASSERT_TRUE(Dlg().Templates().OpenTemplateFile(path));
  TypeRecipient("Vorlage");
  SaveNew();
  const int id = LastId();
  ASSERT_GT(id, 0) << ::testing::PrintToString(Messages());
  // 2.5 x 1234.50 = 3086.25 net, 617.25 VAT.
  EXPECT_DOUBLE_EQ(
      LeadingDecimal(One("SELECT PREIS FROM protpr WHERE ADRID=" + std::to_string(id))), 1234.5);
  // "2,5" must be read as 2.5; stopping at the comma would give 2 and a net amount of 2469.
  EXPECT_DOUBLE_EQ(
      LeadingDecimal(One("SELECT MENGE FROM protpr WHERE ADRID=" + std::to_string(id))), 2.5);
  // 20 percent of 3086.25 is 617.25, and both together are the final 3703.50.
  EXPECT_DOUBLE_EQ(LeadingDecimal(Stored(id, "ZEICHEN1")), 617.25);
  EXPECT_DOUBLE_EQ(LeadingDecimal(Stored(id, "EBETRAG")), 3703.5);
  EXPECT_EQ(Edit(idc::FinalAmount), "3.703,50") << "the editor shows what was stored";
}

TEST_P(DocumentSave, AFaxWithoutNumberIsReported) {
  NewDocument(0);
  TypeRecipient("Fax");
  AddLine("1", "B-100", "Bürostuhl", "20", "189.90");
  Dlg().Conditions().Set(&ConditionValues::dispatchWay, 5);
  // A single blank counts as no fax number.
  Dlg().Recipient().Set(&RecipientValues::fax, " ");
  SaveNew();
  // The document is stored with its dispatch way all the same; the missing number is only
  // reported.
  EXPECT_EQ(Stored(LastId(), "VERSAND"), "5");
  EXPECT_EQ(Status(), "Es wurde keine gültige Faxnummer gespeichert!");
  EXPECT_TRUE(Logged("Es wurde keine gültige Faxnummer gespeichert!"));
}

TEST_P(DocumentSave, AnOfferBecomesAnInvoiceButAnInvoiceStaysOne) {
  NewDocument(6);
  TypeRecipient("Wechsel");
  AddLine("1", "B-100", "Bürostuhl", "20", "189.90");
  SaveNew();
  const int id = LastId();
  EXPECT_EQ(Stored(id, "DOCNR"), std::to_string(MakeDocumentNumber(6)));

  // Changes the type in the editor alone; the row stays an offer until the change is saved and
  // confirmed.
  Dlg().View().SetDocumentType(0);
  SaveChanges(false);
  EXPECT_EQ(Stored(id, "DOCTYPE"), "6") << "No changes nothing";
  SaveChanges();
  EXPECT_TRUE(Shown("Wollen Sie wirklich dieses Dokument verändern?"));
  EXPECT_EQ(Count("protadr"), 1) << "the same row";
  EXPECT_EQ(Stored(id, "DOCTYPE"), "0");
  // The first number of the invoice series, as no invoice exists yet; the offer's number is given
  // up.
  EXPECT_EQ(Stored(id, "DOCNR"), std::to_string(MakeDocumentNumber(0))) << "an invoice number";
  EXPECT_EQ(OverviewCell(0, 3), std::to_string(MakeDocumentNumber(0))) << "the row is redrawn";
  EXPECT_EQ(Count("protpr", "ADRID=" + std::to_string(id)), 1);

  // The way back is refused, so a number once used in the invoice series stays with an invoice.
  Dlg().View().SetDocumentType(6);
  SaveChanges();
  EXPECT_TRUE(Shown("Eine bestehende Rechnung kann nicht in einen anderen Dokumenttypen umgewandelt werden.!"));
  EXPECT_EQ(Stored(id, "DOCTYPE"), "0");
  EXPECT_EQ(Stored(id, "DOCNR"), std::to_string(MakeDocumentNumber(0)));
}

TEST_P(DocumentSave, AFailedHeaderWritesNothingElse) {
  // Without the table the header cannot be written, and everything after it would hang on an ID
  // that was never given.
  Run({"DROP TABLE protadr"});
  // A letter, because its message text is what could end up in a side file.
  NewDocument(8);
  TypeRecipient("Niemand");
  SetMessageText("Text eines Briefs");
  SaveNew();
  EXPECT_FALSE(Messages().empty()) << "the database's error is shown";
  EXPECT_EQ(Overview()->RowCount(), 0);
  for (const std::string& entry : eventLog_) EXPECT_EQ(entry.find("wurde gespeichert"), std::string::npos) << entry;
  EXPECT_EQ(Count("protpr"), 0);
  for (const auto& entry : std::filesystem::directory_iterator(Paths().docDataFolder)) {
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".TXT"), std::string::npos) << "no side text under ID 0: " << name;
  }
}

TEST_P(DocumentSave, TheBackupPdfIsWrittenAsBackupOnly) {
  // The program binds the PDF component at its start; this window is built without it.
  BindPdfComponent();
  // The destructor unbinds the component even when an ASSERT leaves the test early, so later tests
  // start without it.
  struct Unbind {
    ~Unbind() { UnbindPdfComponent(); }
  } unbind;
  // The closing slash matters, since the check below takes this text as the beginning of the
  // file's path.
  Config().PDFSICHERUNGSPFAD = Dir().File("sicherung/");
  std::filesystem::create_directories(Config().PDFSICHERUNGSPFAD);
  NewDocument(0);
  TypeRecipient("Pdf");
  AddLine("1", "B-100", "Bürostuhl", "20", "189.90");
  SaveNew();
  std::vector<std::string> backups;  // the backup copies written, under their stamped names
  for (const auto& entry : std::filesystem::directory_iterator(Config().PDFSICHERUNGSPFAD))
    if (entry.path().extension() == ".pdf") backups.push_back(entry.path().string());
  ASSERT_EQ(backups.size(), 1u);
  // The name is built from the type, the document number and an underscore before the stamp.
  EXPECT_NE(backups[0].find("Rechnung" + Stored(LastId(), "DOCNR") + "_"), std::string::npos)
      << backups[0];
  // A PDF written to its end closes with this mark; a file cut short lacks it.
  EXPECT_EQ(FileEndsWithText(backups[0], "%%EOF"), 1);
  // A backup must not count as output, or the document would look printed or sent.
  EXPECT_EQ(Stored(LastId(), "AUSGABE"), "0") << "no output recorded";
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  // The copy is asked for as a backup and its run says so; the selection's next request is a
  // plain output again.
  const OutputResult again = Dlg().Saving().WriteBackupPdf();
  EXPECT_TRUE(again.pdf && again.pdfWhole);
  EXPECT_FALSE(again.recorded);
  // Found at position 0, so the path begins with the backup folder.
  EXPECT_EQ(again.pdfPath.rfind(Config().PDFSICHERUNGSPFAD, 0), 0u) << again.pdfPath;
  // The backup flag belongs to the one run. Were it to stick to the selection, the user's next PDF
  // would go to the backup folder unrecorded.
  EXPECT_FALSE(SelectedDocumentRequest(Overview()->SelectedDocument(), Overview()->SelectedDispatch(),
                                       kModePdf).backupPdf);
  EXPECT_EQ(Stored(LastId(), "AUSGABE"), "0");

  test::WriteBytes(Dir().File("sicher.pdf"), "%PDF");
  // Checks a given file by itself, so a broken one can be tried without producing a PDF.
  CheckBackupPdf(Dir().File("sicher.pdf"));
  EXPECT_TRUE(Shown("PDF-Dokument '" + Dir().File("sicher.pdf") +
                    "' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre Logo-Datei ist "
                    "mit 16 Farben gespeichert.\nBitte ändern Sie die Farbtiefe auf 256 Farben."))
      << "a file of 4 bytes is no PDF";
}

// The document is stored all the same; what kept its backup copy from being written is told.
TEST_P(DocumentSave, ABackupPdfThatCannotBeWrittenIsTold) {
  BindPdfComponent();
  struct Unbind {
    ~Unbind() { UnbindPdfComponent(); }
  } unbind;
  // A plain file stands where the path needs a folder, so the backup folder cannot be created
  // below it.
  test::WriteBytes(Dir().File("kein-ordner"), "a file, not a folder");
  Config().PDFSICHERUNGSPFAD = Dir().File("kein-ordner/sicherung/");
  NewDocument(0);
  TypeRecipient("Pdf");
  AddLine("1", "B-100", "Bürostuhl", "20", "189.90");
  SaveNew();
  EXPECT_EQ(Overview()->RowCount(), 1) << "stored";
  const std::vector<std::string> said = Messages();
  // Both parts must be in the same message: the path concerned and what failed.
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& m) {
    return m.find("kein-ordner/sicherung/") != std::string::npos &&
           m.find("kann nicht erstellt werden!") != std::string::npos;
  })) << ::testing::PrintToString(said);
}

TEST_P(DocumentSave, F2AndF4AreTheSaveKeys) {
  EXPECT_EQ(Dlg().ActionFor(cmd::SaveDocument)->shortcut(), QKeySequence("F2"));
  // The action is kept under the ID of its button, not under a menu command.
  EXPECT_EQ(Dlg().ActionFor(idc::SaveChangesButton)->shortcut(), QKeySequence("F4"));
}

// Runs each test once on SQLite and once on PostgreSQL, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DocumentSave, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
