// The document overview on both engines: refill, sums and summary, sorting, selection, opening,
// the deleted mark and rows from other workstations.
#include <QAction>
#include <QHeaderView>
#include <QTest>

#include "core/CommandIds.h"
#include "output/OutputState.h"
#include "data/odbc/EngineOrder.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/output/PrintCommands.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documentui/DocumentWindowTest.h"
#include "support/OverviewRefillWait.h"

namespace kalvo {
namespace {

using test::Engine;
using Strings = std::vector<std::string>;

class OverviewList : public test::DocumentWindow {
 protected:
  void StoreRows() {
    Run({"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
         "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
         "(1, 0, 202600001, 20260102, 'Offen', 100, 0, 0, 1, 0, 0, '', 'B-7', '16.67', 1, 0, 43, 90000)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
         "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
         "(2, 0, 202600002, 20260103, 'Bezahlt', 250.5, 20260110, 0, 3, 4, 1, 'Lieferung', 'B-8', '41.75', 2, 1, 49, 90000)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
         "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
         "(3, 0, 202600003, 20260104, 'Storniert', 999, 20260110, 1, 1, 2, 0, '', '', '166.50', 3, 0, 43, 90000)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
         "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
         "(4, 13, 82600001, 20260105, 'Quittung', 40, 20260105, 0, 0, 0, 0, '', 'Re.: 202600002', '', 2, 2, 43, 90000)",
         "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
         "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
         "(5, 6, 82600002, 20260106, 'Angebot', 70, 0, 0, 1, 0, 0, 'Bitte prüfen', '', '', 1, 0, 43, 90000)"});
  }
  Strings Column(int column) {
    Strings out;
    for (int i = 0; i < Overview()->RowCount(); ++i) out.push_back(OverviewCell(i, column));
    return out;
  }
  // A refill reading off the window's thread, or the start-up's waiting for the first paint.
  void StartRefill(bool startUp) {
    if (startUp) {
      Dlg().Refill().AfterFirstPaint();
      ASSERT_TRUE(Dlg().Refill().Waiting());
    } else {
      Dlg().OnCommand(cmd::RefillOverview);
      ASSERT_TRUE(Dlg().Refill().Running());
    }
  }
  void ClickHeader(int column) {
    QHeaderView* header = Overview()->header();
    QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A click the rows in hand cannot answer asks the store again.
    EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  }
};

TEST_P(OverviewList, RefillShowsTheRowsWithTheirStateSumsAndSummary) {
  StoreRows();
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(Overview()->RowCount(), 5);
  EXPECT_EQ(Column(1), (Strings{"5", "4", "3", "2", "1"})) << "the newest first";
  EXPECT_EQ(Overview()->RowImage(2), 6) << "a cancelled paid invoice";
  EXPECT_EQ(Overview()->RowImage(3), 3);
  EXPECT_EQ(Overview()->RowImage(1), 19);
  EXPECT_EQ(Column(15), (Strings{"Bitte prüfen", "", "", "Lieferung R:B-8", "B-7"}));
  EXPECT_EQ(OverviewCell(2, 16), "") << "no VAT for a cancelled invoice";
  EXPECT_EQ(OverviewCell(3, 16), "41,75");
  EXPECT_EQ(OverviewCell(3, 14), "E-Mail OK+Ko");
  EXPECT_EQ(OverviewCell(3, 7), "DE");
  // The offscreen screen is narrow: the short form.
  EXPECT_EQ(Status(), "5 Eintr.gef.; GesReSumme:350,50; Bezahlt:250,50; Offen:100,00");
  EXPECT_TRUE(Overview()->IsRowSelected(0));
  EXPECT_EQ(Dlg().DocumentType(), 6) << "the editor takes the first row's type";
  QApplication::processEvents();
  EXPECT_EQ(Overview()->SelectedDocument(), 5);

  Dlg().Overview()->SetView(14);
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  EXPECT_EQ(Status(), "5 Eintr.gef.; GesReSumme:350,50; Bezahlt:250,50; Offen:100,00; Quittungssumme: 40,00");

  // The invoice lists read the rows and sums.
  OverviewInvoices invoices = Dlg().OverviewList().CollectInvoices();
  EXPECT_EQ(invoices.rows.size(), 5u);
  EXPECT_DOUBLE_EQ(invoices.invoiceTotal, 350.5);
  EXPECT_DOUBLE_EQ(invoices.paidTotal, 250.5);
}

TEST_P(OverviewList, AnEmptyPeriodLeavesTheListEmptyAndTheEditorOnInvoices) {
  StoreRows();
  kalvo::Stored().displayPeriodFrom = 20250101;
  kalvo::Stored().displayPeriodTo = 20251231;
  Dlg().View().SetDocumentType(6);
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  EXPECT_EQ(Overview()->RowCount(), 0);
  EXPECT_EQ(Status(), "0 Eintr.gef.; GesReSumme:0,00; Bezahlt:0,00; Offen:0,00");
  EXPECT_EQ(Dlg().DocumentType(), 0);
}

TEST_P(OverviewList, HeaderClicksToggleTheOrder) {
  StoreRows();
  Overview()->Query().ascending = 0;
  ClickHeader(11);
  EXPECT_EQ(Column(11), (Strings{"40,00", "70,00", "100,00", "250,50", "999,00"}));
  ClickHeader(11);
  EXPECT_EQ(Column(11), (Strings{"999,00", "250,50", "100,00", "70,00", "40,00"}));
  ClickHeader(4);
  EXPECT_EQ(Column(4), (Strings{"Angebot", "Bezahlt", "Offen", "Quittung", "Storniert"}));
  ClickHeader(16);  // no order of its own: the flag turns, the order stays
  EXPECT_EQ(Column(4), (Strings{"Storniert", "Quittung", "Offen", "Bezahlt", "Angebot"}));
}

TEST_P(OverviewList, SelectingARowMakesItsDocumentCustomerAndDispatchCurrent) {
  StoreRows();
  Config().ODBCKUNDENNRADDITION = 0;
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  Overview()->clearSelection();
  Overview()->SetCurrentRow(3);
  EXPECT_EQ(Overview()->SelectedDocument(), 2);
  EXPECT_EQ(Dlg().Recipient().Values().currentAddressId, 2);
  EXPECT_EQ(Overview()->SelectedDispatch(), 3);
  EXPECT_EQ(Dlg().DocumentType(), 0);
  Overview()->SetCurrentRow(1);
  EXPECT_EQ(Dlg().DocumentType(), 13) << "the row's type comes from its image";
}

// A row written again in place is announced for all its columns, so the list repaints every
// changed cell, and reads back through the list's model as the view draws it.
TEST_P(OverviewList, ARowChangedInPlaceIsAnnouncedInEveryColumn) {
  StoreRows();
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  QAbstractItemModel* model = Overview()->model();
  ASSERT_EQ(model->index(3, 4).data().toString().toStdString(), "Bezahlt");
  std::vector<std::pair<QModelIndex, QModelIndex>> changes;
  QObject::connect(model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) { changes.emplace_back(from, to); });
  auto covers = [&](int row, int column) {
    for (const auto& [from, to] : changes)
      if (from.row() <= row && row <= to.row() && from.column() <= column && column <= to.column())
        return true;
    return false;
  };
  Dlg().OverviewList().MarkDeleted(2);
  EXPECT_TRUE(covers(3, 1));
  EXPECT_EQ(model->index(3, 1).data().toString().toStdString(), "gelöscht");

  changes.clear();
  OverviewRowData row;
  row.row = 3;
  row.ID = 2;
  row.NAME1 = "Neuer Name";
  row.EBETRAG = 12.5;
  Dlg().OverviewList().UpdateRow(row);
  EXPECT_TRUE(covers(3, 4));
  EXPECT_TRUE(covers(3, 16));
  EXPECT_EQ(model->index(3, 4).data().toString().toStdString(), "Neuer Name");
  EXPECT_EQ(model->index(3, 11).data().toString().toStdString(), "12,50");
  EXPECT_EQ(model->index(3, 0).data().toString().toStdString(), "");
  EXPECT_EQ(Overview()->RowId(3), 2);
}

TEST_P(OverviewList, DeletedRowsAndDocumentsDeletedMeanwhile) {
  StoreRows();
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  EXPECT_EQ(Dlg().OverviewList().MarkDeleted(2), -1);
  EXPECT_EQ(OverviewCell(3, 1), "gelöscht");
  EXPECT_EQ(Dlg().OverviewList().FindRow(2), -1);
  EXPECT_EQ(Overview()->RowCount(), 5) << "the row stays";
  Dlg().OverviewList().MarkDeleted(77);
  Dlg().OverviewList().OnDblClk(3);
  EXPECT_TRUE(Messages().empty()) << "a deleted row opens nothing";

  Run({"DELETE FROM protadr WHERE ID=1"});
  Dlg().OverviewList().OnDblClk(4);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], NormalizeMessageLineEnds(
                               "Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten "
                               "gefunden!"));
}

TEST_P(OverviewList, RowsFromOtherWorkstations) {
  StoreRows();
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  // Another workstation stored document 9 after the fill; its notices bring the store's row.
  Run(
      {"INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
       "AUSGABE, KOPIEVER, AMERKUNG, REFERENZ, ZEICHEN1, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) VALUES "
       "(9, 7, 82600009, 20260107, 'Fremd', 12, 0, 0, 1, 0, 0, '', '', '', 1, 0, 43, 90000)"});
  OverviewRowData r;
  r.ID = 9, r.DOCTYPE = 7, r.DOCNR = 82600009, r.NAME1 = "Fremd", r.EBETRAG = 12;
  std::string record = OverviewRowRecord(r);
  Dlg().OverviewList().InsertRowFromRecord("5\t0\t0\t0\t0\t9\t" + record);
  EXPECT_EQ(Overview()->RowCount(), 5) << "a change of a row not shown changes nothing";
  Dlg().OverviewList().InsertRowFromRecord("4\t0\t0\t0\t0\t9\t0\t" + record);
  ASSERT_EQ(Overview()->RowCount(), 6);
  EXPECT_EQ(OverviewCell(0, 4), "Fremd");
  Run({"UPDATE protadr SET NAME1='Fremd geändert' WHERE ID=9"});
  r.NAME1 = "Was der Absender behauptet";
  Dlg().OverviewList().InsertRowFromRecord("5\t0\t0\t0\t0\t9\t" + OverviewRowRecord(r));
  EXPECT_EQ(OverviewCell(0, 4), "Fremd geändert") << "the store's row, not the notice's";
  EXPECT_EQ(Overview()->RowCount(), 6);
  // A notice of a document the store does not hold makes no row.
  r.ID = 10, r.NAME1 = "Riesenbetrag", r.EBETRAG = 999999999;
  Dlg().OverviewList().InsertRowFromRecord("4\t0\t0\t0\t0\t10\t0\t" + OverviewRowRecord(r));
  EXPECT_EQ(Overview()->RowCount(), 6);
  EXPECT_EQ(Dlg().OverviewList().FindRow(10), -1);
}

// A long list: each row shows its own document wherever the view reads it, also after rows
// around it were written, marked or removed, and a marked block reads back in list order.
TEST_P(OverviewList, ALongListKeepsEachRowsTexts) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO, VERSAND, "
       "AUSGABE, KOPIEVER, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) "
       "SELECT i, CASE WHEN i % 2 = 0 THEN 0 ELSE 6 END, 202600000 + i, 20260102, 'Kunde ' || i, "
       "i, 0, 0, 1, 0, 0, i, 0, 43, 90000 FROM n"});
  Config().MAXDOKUSANZEIGEN = 1000;
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(Overview()->RowCount(), 600);
  auto shows = [&](int row, int id) {
    return Overview()->RowId(row) == id && OverviewCell(row, 1) == std::to_string(id) &&
           OverviewCell(row, 4) == "Kunde " + std::to_string(id) &&
           OverviewCell(row, 11) == std::to_string(id) + ",00" &&
           Overview()->RowImage(row) == (id % 2 == 0 ? 0 : 7);
  };
  for (int row : {0, 1, 299, 598, 599}) EXPECT_TRUE(shows(row, 600 - row)) << row;

  // The view paints the last screenful, reading those rows.
  Overview()->resize(600, 300);
  Overview()->scrollToBottom();
  EXPECT_FALSE(Overview()->grab().isNull());

  OverviewRowData written;
  written.row = 300, written.ID = 300, written.NAME1 = "Neu", written.DOCTYPE = 6;
  Dlg().OverviewList().UpdateRow(written);
  Overview()->SetRowText(Dlg().OverviewList().FindRow(310), 1, "°platzB°310");
  EXPECT_EQ(OverviewCell(300, 4), "Neu");
  EXPECT_EQ(OverviewCell(290, 1), "°platzB°310");
  for (int row : {289, 291, 299, 301}) EXPECT_TRUE(shows(row, 600 - row)) << row;

  Overview()->clearSelection();
  for (int row = 10; row < 13; ++row) Overview()->SetRowSelected(row, true);
  Overview()->SetRowSelected(5, true);
  std::vector<int> ids;
  for (const OverviewSelection& s : Dlg().OverviewList().SelectedDocuments()) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int>{595, 590, 589, 588}));

  // A fresh fill drops what was written into the rows.
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(Overview()->RowCount(), 600);
  for (int row : {290, 300}) EXPECT_TRUE(shows(row, 600 - row)) << row;
}

// Each refill takes the room of the one before it: a long list, a short one and a long one again
// each show their own rows and texts, nothing of the others, also NULLs where empty texts were.
TEST_P(OverviewList, RefillsOfLongAndShortListsShowOnlyTheirOwnRows) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, EBETRAG, BEZAM, STORNO, "
       "VERSAND, AUSGABE, KOPIEVER, KUNDENNR, BEZAHLTU, LAND, DOCZEIT) "
       "SELECT i, 0, 202600000 + i, CASE WHEN i <= 100 THEN 20260102 ELSE 20260203 END, "
       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Kunde ' || i END, CASE WHEN i <= 100 THEN "
       "'Januar' ELSE 'Februar mit einem längeren Zusatz ' || i END, i, 0, 0, 1, 0, 0, i, 0, 43, "
       "90000 FROM n"});
  Config().MAXDOKUSANZEIGEN = 1000;
  struct Period {
    int from, to, first, last;
  };
  for (const Period& p : {Period{20260101, 20261231, 1, 300}, Period{20260101, 20260131, 1, 100},
                          Period{20260201, 20260228, 101, 300}, Period{20260101, 20261231, 1, 300}}) {
    kalvo::Stored().displayPeriodFrom = p.from;
    kalvo::Stored().displayPeriodTo = p.to;
    Dlg().OnCommand(cmd::RefillOverview);
    EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
    const int rows = p.last - p.first + 1;
    ASSERT_EQ(Overview()->RowCount(), rows) << p.from << "-" << p.to;
    for (int row = 0; row < rows; ++row) {
      const int id = p.last - row;
      ASSERT_EQ(OverviewCell(row, 1), std::to_string(id)) << row;
      ASSERT_EQ(OverviewCell(row, 4), id % 3 == 0 ? "" : "Kunde " + std::to_string(id)) << row;
      ASSERT_EQ(OverviewCell(row, 5), id <= 100 ? std::string("Januar")
                                                : "Februar mit einem längeren Zusatz " + std::to_string(id))
          << row;
    }
  }
}

// A header click gives the order a new query gives: ties by the ID, NULLs where the engine puts
// them, empty texts, letter case and umlauts by the engine's collation. The rows in hand are
// re-sorted where that order can be promised, else the store is asked.
TEST_P(OverviewList, AHeaderClickGivesTheQuerysOrder) {
  const char* head =
      "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, NAME3, PLZ, ORT, EBETRAG, "
      "BEZAM, KUNDENNR, LAND, VERSAND, BEZAHLTU, STORNO, AMERKUNG, REFERENZ) VALUES ";
  const char* rows[] = {
      "(1, 0, 202600005, 20260102, 'Äpfel', 'b', NULL, '1010', 'Wien', 10.5, 0, 7, 43, 1, 0, 0, 'x', 'R1')",
      "(2, 6, 202600012, 20260102, 'apfel', '', NULL, '01010', 'wien', -3, NULL, 7, 49, 1, 1, 0, NULL, NULL)",
      "(3, 0, 202600001, 20260103, 'Apfel', NULL, 'c', '', 'Öd', 0, 20260110, NULL, NULL, 3, 0, 0, '', 'R1')",
      "(4, 13, 202600002, 20260103, 'Zebra', 'B', NULL, NULL, 'Oed', 10.50, 20260110, 2, 43, 0, 2, 0, 'x', '')",
      "(5, 0, 202600003, 20260104, 'zebra', NULL, 'C', '1010', NULL, NULL, 0, 3, 43, 1, 0, 1, 'x', 'R1')",
      "(6, 6, 202600004, 20260105, 'Öl', 'ä', '', '9020', 'Ärnten', 1000, 0, 3, 39, NULL, 0, 0, NULL, NULL)",
      "(7, 0, 202600006, 20260105, 'oel', 'a', NULL, '9020', 'arnten', 99.99, 20260111, 1, 43, 1, 0, 0, 'y', 'R2')",
      "(8, 0, 202600007, 20260106, '', 'A', 'c', '1010', '', 10.5, 0, 1, 43, 3, 0, 0, 'x', 'R1')",
      "(9, 6, 202600008, 20260106, NULL, 'ß', NULL, '1010', 'Wien', 0.01, 0, 2, 43, 1, 0, 0, 'x', 'R1')",
      "(10, 0, 202600009, 20260107, NULL, 'ss', NULL, NULL, NULL, -3.00, 0, 2, 43, 1, 0, 0, '', '')",
      "(11, 0, 202600010, 20260107, 'Apfel', 'b', 'c', '1010', 'Wien', 10.5, 20260112, 7, 43, 1, 1, 0, 'x', 'R1')",
      "(12, 6, 202600011, 20260108, 'Ähre', 'B', NULL, '1010', 'Graz', 250, 0, 9, 43, 0, 0, 0, 'x', 'R1')",
  };
  for (const char* row : rows) Run({std::string(head) + row});
  auto ids = [&] {
    std::vector<int> out;
    for (int i = 0; i < Overview()->RowCount(); ++i) out.push_back(Overview()->RowId(i));
    return out;
  };
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(Overview()->RowCount(), 12);
  HeaderQueryInputs& overview = Overview()->Query();
  // A press on the first column opens the selection popup: it has no order of its own.
  for (int column = 1; column < kOverviewColumnCount; ++column) {
    for (int turn = 0; turn < 2; ++turn) {
      ClickHeader(column);
      const std::vector<int> clicked = ids();
      const std::string order = overview.headerOrder;
      const int ascending = overview.ascending;
      Dlg().OnCommand(cmd::RefillOverview);  // the same order, asked of the store
      EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
      EXPECT_EQ(overview.headerOrder, order);
      EXPECT_EQ(overview.ascending, ascending);
      EXPECT_EQ(clicked, ids()) << "column " << column << (ascending ? " ascending" : " descending");
    }
  }

  // The texts, umlauts included, are sorted here on both engines; a list that is not one whole
  // query unchanged is not.
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenHeaderDb().empty());
  const odbc::EngineOrder engine = odbc::LearnEngineOrder(store.m_dbHeader, store.m_headerTable);
  store.CloseHeaderDb();
  EXPECT_NE(engine.TextOrder(), odbc::EngineOrder::Texts::Unknown);
  EXPECT_TRUE(Overview()->Rows().SortLikeQuery(4, false, true, engine));
  EXPECT_TRUE(Overview()->Rows().SortLikeQuery(16, true, false, engine));
  OverviewRowData written;
  written.row = 3, written.ID = Overview()->RowId(3), written.NAME1 = "Neu";
  Dlg().OverviewList().UpdateRow(written);
  EXPECT_FALSE(Overview()->Rows().SortLikeQuery(4, false, true, engine)) << "a row written since";
  Config().MAXDOKUSANZEIGEN = 5;
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(Overview()->RowCount(), 5);
  EXPECT_FALSE(Overview()->Rows().SortLikeQuery(4, false, true, engine)) << "a list cut short";
  for (int column : {4, 11}) {
    ClickHeader(column);
    const std::vector<int> clicked = ids();
    Dlg().OnCommand(cmd::RefillOverview);
    EXPECT_TRUE(test::WaitForOverviewRefill(Dlg()));
    EXPECT_EQ(clicked, ids()) << "column " << column << " of a list cut short";
  }
}

// The refill reads off the window's thread: it returns at once, the first screenful comes
// first, then the whole list with its summary line.
TEST_P(OverviewList, TheFirstScreenfulComesFirstThenTheWholeList) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO) "
       "SELECT i, 0, 202600000 + i, 20260102, 'Kunde ' || i, 1, 0, 0 FROM n"});
  Config().MAXDOKUSANZEIGEN = 5000;
  std::vector<int> shown;  // the rows at each change of the list
  std::vector<std::string> status;
  QObject::connect(&Overview()->Rows(), &QAbstractItemModel::modelReset, &Dlg(), [&] {
    shown.push_back(Overview()->RowCount());
    status.push_back(Status());
    if (Overview()->RowCount() > 0) EXPECT_EQ(Overview()->RowId(0), 3000) << "the newest first";
  });
  const std::string before = Status();
  statements_.clear();
  eventLog_.clear();
  Dlg().OnCommand(cmd::RefillOverview);
  EXPECT_TRUE(Dlg().Refill().Running()) << "the rows are read while the window goes on";
  ASSERT_TRUE(test::WaitForOverviewRefill(Dlg()));
  ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
  EXPECT_GT(shown[0], 0);
  EXPECT_LT(shown[0], 3000) << "a screenful";
  EXPECT_EQ(shown[1], 3000);
  // The server hands a result over whole: there the screenful is asked for first, alone.
  Strings reads;
  for (const std::string& s : statements_)
    if (s.starts_with("SELECT  ID,")) reads.push_back(s);
  const std::string whole = "ORDER BY ID DESC LIMIT 5000";
  if (IsPg()) {
    ASSERT_EQ(reads.size(), 2u) << ::testing::PrintToString(reads);
    EXPECT_EQ(reads[0], reads[1].substr(0, reads[1].size() - whole.size()) + "ORDER BY ID DESC LIMIT " +
                            std::to_string(shown[0]));
  } else {
    ASSERT_EQ(reads.size(), 1u) << ::testing::PrintToString(reads);
  }
  EXPECT_TRUE(reads.back().ends_with(whole)) << reads.back();
  // The count and sums are read beside the rows: the summary shows as soon as they are in,
  // before the whole list or with it, and never other figures than the whole list's.
  const std::string summary = "3000 Eintr.gef.; GesReSumme:3.000,00; Bezahlt:0,00; Offen:3.000,00";
  EXPECT_TRUE(status[0] == before || status[0] == summary) << status[0];
  EXPECT_EQ(Status(), summary);
  EXPECT_EQ(std::count(eventLog_.begin(), eventLog_.end(), summary), 1)
      << "the event log holds the list's summary once";
  EXPECT_TRUE(Overview()->IsRowSelected(0));
  QApplication::processEvents();
  EXPECT_EQ(Overview()->SelectedDocument(), 3000);
}

// A refill asked for while one reads takes its place: the rows of the first are never shown.
TEST_P(OverviewList, ARefillWhileOneRunsTakesItsPlace) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO) "
       "SELECT i, CASE WHEN i % 2 = 0 THEN 6 ELSE 7 END, 80000000 + i, 20260102, 'Kunde ' || i, "
       "1, 0, 0 FROM n"});
  Config().MAXDOKUSANZEIGEN = 5000;
  std::vector<int> types;
  QObject::connect(&Overview()->Rows(), &QAbstractItemModel::modelReset, &Dlg(), [&] {
    for (int row = 0; row < Overview()->RowCount(); ++row)
      types.push_back(Overview()->Rows().RowData(row).DOCTYPE);
  });
  for (int turn = 0; turn < 3; ++turn) {
    types.clear();
    SetOverviewFilter(Overview()->Query(), "DOCTYPE=6");
    Dlg().OnCommand(cmd::RefillOverview);
    SetOverviewFilter(Overview()->Query(), "DOCTYPE=7");
    Dlg().OnCommand(cmd::RefillOverview);
    ASSERT_TRUE(test::WaitForOverviewRefill(Dlg()));
    EXPECT_EQ(Overview()->RowCount(), 2000);
    EXPECT_EQ(std::count(types.begin(), types.end(), 6), 0) << "turn " << turn;
    EXPECT_FALSE(types.empty());
    EXPECT_EQ(Status().substr(0, 15), "2000 Eintr.gef.");
  }
  // A save while a refill reads writes its row into the whole list, not into one replaced after.
  SetOverviewFilter(Overview()->Query(), {});
  Dlg().OnCommand(cmd::RefillOverview);
  OverviewRowData saved;
  saved.ID = 4001, saved.DOCTYPE = 6, saved.NAME1 = "Neu", saved.row = 0;
  Dlg().OverviewList().InsertRow(saved);
  EXPECT_FALSE(Dlg().Refill().Running());
  ASSERT_EQ(Overview()->RowCount(), 4001);
  EXPECT_EQ(OverviewCell(0, 4), "Neu");
  EXPECT_EQ(Overview()->RowId(1), 4000);
}

// A document saved with F2 while the overview's refill reads is one row of the list, counted
// once in the sums, whether the refill's read saw it stored or not. (A read started after the
// save's commit showed the new ID twice and counted its amount twice.)
TEST_P(OverviewList, ADocumentSavedWhileARefillReadsIsShownOnce) {
  constexpr int kDocuments = 20000;
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
       std::to_string(kDocuments) + ") "
       "INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO) "
       "SELECT 0, 202500000 + i, 20260102, 'Kunde ' || i, 1, 0, 0 FROM n"});
  Config().MAXDOKUSANZEIGEN = 25000;
  struct Case {
    const char* what;
    bool startUp;  // the start-up's refill, waiting for the first paint, starts with the save
  };
  for (Case c : {Case{"refill reading", false}, Case{"start-up refill waiting", true}}) {
    SCOPED_TRACE(c.what);
    const int documents = Count("protadr");
    bool saved = false;
    InsideModalLoop([&] {
      StartRefill(c.startUp);
      if (HasFatalFailure()) return;
      NewDocument(0);
      TypeRecipient(std::string("Neu ") + c.what);
      AddLine("2", "P-1", "Schulung", "20", "12,50");
      SaveNew();
      saved = true;
      ASSERT_TRUE(test::WaitForOverviewRefill(Dlg()));
    });
    ASSERT_TRUE(saved);
    const int id = LastId();
    ASSERT_EQ(Count("protadr"), documents + 1);
    int shown = 0;
    for (int row = 0; row < Overview()->RowCount(); ++row) shown += Overview()->RowId(row) == id;
    EXPECT_EQ(shown, 1) << "the saved row is shown once";
    EXPECT_EQ(Overview()->RowCount(), documents + 1);
    const double stored = std::stod(One("SELECT SUM(EBETRAG) FROM protadr WHERE DOCTYPE=0 AND STORNO=0"));
    EXPECT_NEAR(Overview()->Sums().invoiceTotal, stored, 1e-6) << "its amount counted once";
    // The next refill shows the same.
    Dlg().OnCommand(cmd::RefillOverview);
    ASSERT_TRUE(test::WaitForOverviewRefill(Dlg()));
    EXPECT_EQ(Overview()->RowCount(), documents + 1);
    EXPECT_NEAR(Overview()->Sums().invoiceTotal, stored, 1e-6);
  }
}

// A type chosen while the list is still to come stays: the list's end sets the editor to the
// first row's type only for a list asked for after the choice. (A letter chosen and saved right
// after the start was stored as an empty invoice, or not at all.)
TEST_P(OverviewList, ATypeChosenWhileTheListIsReadStays) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO) "
       "SELECT i, 0, 202600000 + i, 20260102, 'Kunde ' || i, 1, 0, 0 FROM n"});
  Config().MAXDOKUSANZEIGEN = 5000;
  struct Case {
    const char* what;
    bool startUp;  // the start-up's refill, waiting for the first paint
  };
  for (Case c : {Case{"refill running", false}, Case{"start-up refill waiting", true}}) {
    SCOPED_TRACE(c.what);
    StartRefill(c.startUp);
    if (HasFatalFailure()) return;
    Dlg().OnCommand(cmd::TypeLetter);
    EXPECT_FALSE(Dlg().Refill().Running());
    EXPECT_FALSE(Dlg().Refill().Waiting());
    EXPECT_EQ(Overview()->RowCount(), 4000);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dlg().DocumentType(), kLetter);
  }
}

// Closing the window while its rows are being read ends the reader in order.
TEST_P(OverviewList, ClosingTheWindowWhileARefillReads) {
  Run({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
       "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, EBETRAG, BEZAM, STORNO) "
       "SELECT i, 0, 202600000 + i, 20260102, 'Kunde ' || i, 1, 0, 0 FROM n"});
  Config().MAXDOKUSANZEIGEN = 5000;
  for (int turn = 0; turn < 3; ++turn) {
    Dlg().OnCommand(cmd::RefillOverview);
    ASSERT_TRUE(Dlg().Refill().Running());
    dlg_.reset();
    // What the reader posted dies with the window; a new one reads the list again.
    QApplication::processEvents();
    dlg_ = std::make_unique<CKentoDlg>();
    dlg_->show();
  }
  Dlg().OnCommand(cmd::RefillOverview);
  ASSERT_TRUE(test::WaitForOverviewRefill(Dlg()));
  EXPECT_EQ(Overview()->RowCount(), 4000);
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewList, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
