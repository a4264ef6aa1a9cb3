// The record the preview of an unsaved document is drawn from has the item rows the same
// document has once it is saved and loaded again: a long designation is split alike, and an
// empty line at the end is left out.
#include <QLineEdit>
#include <QTableWidget>

#include "app/ui/editor/DocumentTypeCommands.h"
#include "core/CommandIds.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/StoredDocumentLoad.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/config/ConfigValues.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class PreviewRecord : public test::RunningWindow {};

struct Row {
  std::string text;
  double rate, quantity, price;
  int continuation;
  bool operator==(const Row&) const = default;
};

// The rows as the page draws them: a part's last line break shows nothing in its row.
std::vector<Row> Rows(const DocumentRecord& d) {
  std::vector<Row> rows;
  for (const ItemLine& l : d.lines) {
    std::string text = l.BEZEICH;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    rows.push_back({text, l.MWST, l.MENGE, l.PREIS, l.isContinuation});
  }
  return rows;
}

void PrintTo(const Row& r, std::ostream* os) {
  *os << "{\"" << r.text << "\", " << r.rate << ", " << r.quantity << ", " << r.price << ", "
      << r.continuation << "}";
}

TEST_F(PreviewRecord, AMultiLineItemPreviewsAsItIsStored) {
  Start();
  std::vector<Row> previewed, stored;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        ASSERT_EQ(DocValues().itemRowLines, 3) << "the start profile's lines per item row";
        Dlg().TypeChoice().OnTypeInvoice();
        Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Anna Berger");
        Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "2");
        Dlg().ItemGrid()->SetEntry(&ProductInput::number, "4711");
        Dlg().ItemGrid()->SetEntry(&ProductInput::description,
                                   "Schreibtisch Eiche\r\n160 x 80 cm\r\nmit Kabelkanal\r\n"
                                   "Lieferung frei Haus\r\nMontage");
        Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "20");
        Dlg().ItemGrid()->SetEntry(&ProductInput::price, "299");
        Dlg().ItemGrid()->OnAddProductLine();
        Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
        Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Leselampe");
        Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "10");
        Dlg().ItemGrid()->SetEntry(&ProductInput::price, "49.90");
        Dlg().ItemGrid()->OnAddProductLine();
        // The empty line a Tab past the last cell leaves, which saving drops.
        Dlg().ProductLine().OnResetProductLine();
        Dlg().ItemGrid()->SetEntry(&ProductInput::vat, Config().STANDARDMWST);
        Dlg().ItemGrid()->OnAddProductLine();
        ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 3);
        WhenDialogOpens([&](QDialog&) { previewed = Rows(Dlg().CurrentDocument()); });
        Click(idc::PreviewButton);  // "Vorschau"
      }),
      Until([&] { return DialogOpened(); }),
      Do([&] {
        Dlg().ActionFor(cmd::SaveDocument)->trigger();  // F2
        const LoadedDocument loaded = LoadStoredDocument(Dlg().Overview()->SelectedDocument());
        ASSERT_GT(loaded.result, 0);
        stored = Rows(loaded.record);
      }),
  }));
  ASSERT_EQ(stored.size(), 3u) << "three lines, then two, then the short item";
  EXPECT_EQ(stored[1].continuation, 1);
  EXPECT_EQ(stored[1].rate, 20) << "the continued row keeps the item's rate";
  EXPECT_EQ(previewed, stored);
}

}  // namespace
}  // namespace kalvo
