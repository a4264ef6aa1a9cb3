// The document in the editor is one thing: what the user sees is what F4 stores, nothing of one
// document lands on the next, and the question about unsaved work comes only for such work. On
// both engines, in the main dialog's modal loop.
#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <algorithm>

#include "app/ui/editor/EditorView.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "core/config/PrintLayout.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;

const char* const kReplaceQuestion =
    "Das Dokument im Editor wurde noch nicht gespeichert.\r\n\r\n"
    "Wollen Sie trotzdem das gewählte Dokument laden? Die Eingaben gehen dabei verloren.";

class EditedDocument : public test::DocumentWindow {
 protected:
  int RowOf(int id) {
    for (int i = 0; i < Overview()->RowCount(); ++i)
      if (Overview()->RowId(i) == id) return i;
    return -1;
  }
  // A click on the row's name, as the user picks it; with twice the double click that opens it.
  void ClickRow(int id, bool twice = false) {
    OverviewPart* o = Overview();
    const int row = RowOf(id);
    ASSERT_NE(row, -1) << id;
    o->scrollTo(o->model()->index(row, 0));
    const int x = o->header()->sectionViewportPosition(4) + o->header()->sectionSize(4) / 2;
    const QPoint at(x, o->RowRect(row).center().y());
    QTest::mouseClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice) QTest::mouseDClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // A new invoice for name with lines rows, saved with F2; its ID.
  int SaveInvoice(const std::string& name, int lines) {
    NewDocument(kInvoice);
    TypeRecipient(name);
    for (int i = 1; i <= lines; ++i)
      AddLine(std::to_string(i), "P-" + std::to_string(i), "Posten " + std::to_string(i), "20",
              "10.00");
    SaveNew();
    return LastId();
  }
  int Lines(int id) { return Count("protpr", "ADRID=" + std::to_string(id)); }
  int Asked(const std::string& text) {
    int n = 0;
    for (const PromptRequest& r : Prompter().Transcript())
      n += NormalizeMessageLineEnds(r.text) == NormalizeMessageLineEnds(text);
    return n;
  }
  std::string LastPrompt() {
    const auto t = Prompter().Transcript();
    return t.empty() ? std::string() : t.back().text;
  }
};

TEST_P(EditedDocument, AfterNeinTheSelectionGoesBackAndF4ChangesOnlyTheEditorsDocument) {
  InsideModalLoop([&] {
    const int a = SaveInvoice("Rechnung A", 4);
    const int b = SaveInvoice("Rechnung B", 12);
    const std::string netB = Stored(b, "EBETRAG");
    ClickRow(a, true);
    ASSERT_EQ(Edit(idc::Recipient2), "Rechnung A");
    // A changed in the editor, then B double-clicked and the question answered "Nein".
    AddLine("1", "P-9", "Nachtrag", "20", "5.00");
    Prompter().QueueResult(DialogResult::No);
    ClickRow(b, true);
    EXPECT_EQ(Asked(kReplaceQuestion), 1);
    EXPECT_EQ(Edit(idc::Recipient2), "Rechnung A") << "the editor keeps A";
    EXPECT_EQ(Overview()->SelectedDocument(), a) << "the selection went back to A";
    EXPECT_TRUE(Overview()->IsRowSelected(RowOf(a)));
    EXPECT_FALSE(Overview()->IsRowSelected(RowOf(b)));

    SaveChanges();
    EXPECT_EQ(Lines(a), 5) << "A stores what the editor shows";
    EXPECT_EQ(Lines(b), 12) << "B is not touched";
    EXPECT_EQ(Stored(b, "EBETRAG"), netB);
    EXPECT_EQ(Stored(b, "NAME1"), "Rechnung B");
  });
}

TEST_P(EditedDocument, F4WithAnotherRowSelectedNamesBothNumbersBeforeItsQuestion) {
  InsideModalLoop([&] {
    const int a = SaveInvoice("Rechnung A", 2);
    const int b = SaveInvoice("Rechnung B", 3);
    ClickRow(a, true);
    AddLine("1", "P-9", "Nachtrag", "20", "5.00");
    ClickRow(b);  // B selected, not opened
    ASSERT_EQ(Overview()->SelectedDocument(), b);
    SaveChanges(false);
    const std::string asked = LastPrompt();
    EXPECT_NE(asked.find(Stored(a, "DOCNR")), std::string::npos) << asked;
    EXPECT_NE(asked.find(Stored(b, "DOCNR")), std::string::npos) << asked;
    EXPECT_NE(asked.find("Wollen Sie wirklich dieses Dokument verändern?"), std::string::npos);
    EXPECT_EQ(Lines(a), 2) << "answered No: nothing stored";
    EXPECT_EQ(Lines(b), 3);
    SaveChanges();
    EXPECT_EQ(Lines(a), 3);
    EXPECT_EQ(Lines(b), 3);
  });
}

TEST_P(EditedDocument, F4OnANewDocumentStoresNothing) {
  InsideModalLoop([&] {
    const int a = SaveInvoice("Rechnung A", 2);
    ClickRow(a);
    NewDocument(kInvoice);
    TypeRecipient("Noch nicht gespeichert");
    // Reset of the recipient: what follows is a new document.
    Dlg().OnCommand(idc::ResetRecipientButton);
    TypeRecipient("Noch nicht gespeichert");
    AddLine("1", "P-1", "Neu", "20", "1.00");
    SaveChanges();
    EXPECT_EQ(Lines(a), 2);
    EXPECT_EQ(Stored(a, "NAME1"), "Rechnung A");
    EXPECT_EQ(Count("protadr"), 1);
  });
}

TEST_P(EditedDocument, WhatAReceiptTookFromItsInvoiceStaysWithTheReceipt) {
  InsideModalLoop([&] {
    const int invoice = SaveInvoice("Kunde", 1);
    ClickRow(invoice, true);
    Dlg().OnCommand(cmd::TypeReceipt);
    SetEdit(idc::Subject, "250,50");
    SetMessageText("Betrag dankend erhalten.");
    SaveNew();
    const int receipt = LastId();
    ASSERT_EQ(Stored(receipt, "DOCTYPE"), "13");
    EXPECT_EQ(Stored(receipt, "REFERENZ"), "Re.: " + Stored(invoice, "DOCNR"));

    // A new invoice written next, with its own line.
    Dlg().OnCommand(cmd::TypeInvoice);
    AddLine("2", "P-2", "Zweite", "20", "20.00");
    SaveNew();
    const int next = LastId();
    ASSERT_EQ(Stored(next, "DOCTYPE"), "0");
    EXPECT_EQ(Stored(next, "REFERENZ"), "") << "the receipt's reference";
    EXPECT_EQ(Stored(next, "ZAHLUNGZ"), "0") << "the receipt's term is its invoice's date";

    // The stored receipt opened, then the type changed: its payment way and amount stay its own.
    ClickRow(receipt, true);
    ASSERT_EQ(Edit(idc::Subject), "250,50");
    Dlg().OnCommand(cmd::TypeLetter);
    EXPECT_EQ(Edit(idc::Subject), "") << "the amount is no letter's subject";
    Dlg().OnCommand(cmd::TypeInvoice);
    AddLine("1", "P-3", "Dritte", "20", "30.00");
    SaveNew();
    const int third = LastId();
    ASSERT_EQ(Stored(third, "DOCTYPE"), "0");
    EXPECT_NE(Stored(third, "BEZAHLTU"), "2") << "a receipt is paid in cash, the invoice is not";
    EXPECT_EQ(Stored(third, "BEZAM"), "0");
    EXPECT_EQ(Stored(third, "REFERENZ"), "");
  });
}

TEST_P(EditedDocument, NoQuestionWhenNothingUnsavedWouldBeLost) {
  InsideModalLoop([&] {
    const int invoice = SaveInvoice("Kunde", 2);
    // A letter written and stored; its text stays behind the grid of the invoice written next.
    NewDocument(kLetter);
    TypeRecipient("Briefempfänger");
    SetEdit(idc::Subject, "Ihr Schreiben");
    SetMessageText("Sehr geehrte Damen und Herren,\nvielen Dank.");
    SaveNew();
    const int letter = LastId();
    Dlg().OnCommand(cmd::TypeInvoice);
    TypeRecipient("Zweiter Kunde");
    AddLine("1", "P-1", "Beratung", "20", "80.00");
    SaveNew();
    Dlg().OnCommand(idc::ClearGridButton);  // Ctrl+2
    ClickRow(invoice, true);
    EXPECT_EQ(Asked(kReplaceQuestion), 0) << "an empty invoice holds nothing to lose";
    EXPECT_EQ(Edit(idc::Recipient2), "Kunde");

    // The question is there for work that is not stored.
    AddLine("1", "P-9", "Nachtrag", "20", "5.00");
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    ClickRow(letter, true);
    EXPECT_EQ(Asked(kReplaceQuestion), 1);
    EXPECT_EQ(Edit(idc::Recipient2), "Briefempfänger");
  });
}

TEST_P(EditedDocument, NoQuestionAfterADunningRun) {
  Layout().dunningStages[1].days = 10;
  Layout().dunningStages[3].days = 0;
  FixClock(20260401, 90000);
  DocumentHeaderValues h = Header(kInvoice, "Säumig");
  h.KUNDENNR = 4711;
  h.EBETRAG = 100.00;
  h.DOCDATUM = 20260301;
  h.ZAHLUNGZ = 14;
  const int overdue = SaveDocument(h, ItemTexts("Säumig", 1), Context()).id;
  InsideModalLoop([&] {
    NewDocument(kLetter);
    TypeRecipient("Briefempfänger");
    SetMessageText("Ein Brief von vorhin.");
    SaveNew();
    Dlg().OnCommand(cmd::TypeInvoice);
    TypeRecipient("Zweiter Kunde");
    AddLine("1", "P-1", "Beratung", "20", "80.00");
    SaveNew();
    Dlg().ActionFor(cmd::GenerateDunnings)->trigger();  // Alt+M
    ASSERT_EQ(Count("protadr", "DOCTYPE=1"), 1);
    ASSERT_TRUE(Refilled());
    ClickRow(overdue, true);
    EXPECT_EQ(Asked(kReplaceQuestion), 0) << "the run stored what the editor shows";
    EXPECT_EQ(Edit(idc::Recipient2), "Säumig");
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, EditedDocument, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
