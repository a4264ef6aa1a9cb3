// A table that is gone just as a command reads or writes it: the command tells the database's
// text (with the statement where one failed, which the event log keeps too) and goes on as it
// does after any failed read.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/store/DocumentNumbering.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;
using test::Strings;

// Takes a table away at the moment a chosen SQL statement is logged, runs a dialog command into
// that failure, and compares what is shown, what the event log keeps and what the tables hold
// afterwards. SpoilAt puts its own hook into services_.sqlStatement, the hook renames the table
// and notes it in spoiled_, and Restore renames it back. Restore has to run before a test counts
// rows, because a count on a renamed table would fail too. A second test puts a data source that
// cannot be opened into the configuration instead.
class DatabaseFailure : public test::DocumentWindow {
 protected:
  // The table goes back while the base fixture still stands, because Restore needs its database.
  // This also covers a test that an ASSERT ended early.
  void TearDown() override {
    Restore();
    DocumentWindow::TearDown();
  }
  // The table is renamed away as the statement is logged for its nth time, just before it runs,
  // and back before the next statement: only that one fails.
  void SpoilAt(const std::string& statement, int nth, const std::string& table) {
    seen_ = 0;
    // Restore clears spoiled_ only after its Run, so the statements Run sends must not come back
    // through this hook, or the two would call each other without end.
    services_.sqlStatement = [this, statement, nth, table](const std::string& s) {
      statements_.push_back(s);
      // This has to stand before the match: placed after it, it would undo the rename at once and
      // the statement would succeed.
      Restore();
      // The counter moves only on an exact match. With nth 2 the first match counts 1 and passes,
      // the second counts 2 and spoils, and a third counts 3 and passes again.
      if (s == statement && ++seen_ == nth) {
        Run({"ALTER TABLE " + table + " RENAME TO " + table + "_WEG"});
        spoiled_ = table;
      }
    };
  }
  void Restore() {
    // An empty name means that no table is away, so extra calls from the hook, the test and
    // TearDown do nothing.
    if (spoiled_.empty()) return;
    Run({"ALTER TABLE " + spoiled_ + "_WEG RENAME TO " + spoiled_});
    spoiled_.clear();
  }
  std::vector<std::string> Told() {
    std::vector<std::string> texts;
    for (const std::string& text : Messages()) texts.push_back(NormalizeMessageLineEnds(text));
    return texts;
  }

  // Matches of the awaited statement since the last SpoilAt.
  int seen_ = 0;
  // The table now standing under its name plus "_WEG"; empty when none is.
  std::string spoiled_;
};

// The failed statement's text, as shown and as logged.
bool NamesStatement(const std::string& text, const std::string& statement) {
  const std::string tail = NormalizeMessageLineEnds("\nSQL-Anweisung:\n" + statement);
  // Strictly longer, because the database's own message must stand before the statement. The test
  // also keeps the unsigned subtraction below from wrapping on a shorter text.
  return text.size() > tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_P(DatabaseFailure, TheCommandTellsTheFailedStatementOnceAndLogsIt) {
  // The hook compares whole strings, so these texts must match the commands' SQL character for
  // character.
  const std::string addressKey = "SELECT MAX(" + Config().ODBCID + ") FROM " + Config().ODBCTABLE;
  const std::string productKey =
      "SELECT MAX(" + Config().ODBCPRID + ") FROM " + Config().ODBCPRTABLE;
  const std::string addresses = Config().ODBCTABLE;
  const std::string products = Config().ODBCPRTABLE;
  const std::string headers = Config().ODBCPROTADRTABLE;
  const std::string lastInvoice = LastDocumentNumberSql(kInvoice, headers, false, IsPg());
  // Set inside the modal loop before the cases run; the lambdas capture it by reference and so see
  // the stored ID.
  int invoice = 0;

  struct Case {
    const char* what;
    std::string statement;
    // Which run of the statement fails, counted from 1.
    int nth;
    std::string table;
    std::function<void()> command;
    Strings after;  // shown after the failure, in order
    std::function<void()> check;
  };
  // The command reads the highest key twice, before the row is written and again after it, which
  // is why the two address cases differ only in nth and in the rows left.
  const auto saveAddress = [&] {
    TypeRecipient("Neumann GmbH");
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    Dlg().OnCommand(idc::SaveAddressButton);
  };
  const auto saveProduct = [&] {
    NewDocument(kInvoice);
    AddLine("1 Stk", "N-77", "Neuware", "20", "9.90");
    Dlg().ItemGrid()->selectRow(0);
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    Dlg().OnCommand(idc::SaveProductButton);
  };
  // Taken once for all cases, so their order counts: the first address case adds no row and the
  // second adds one, which gives addressRows + 1.
  const int addressRows = Count(addresses);
  const int productRows = Count(products);
  const std::vector<Case> cases = {
      {"the key of a new address",
       addressKey,
       1,
       addresses,
       saveAddress,
       {},
       [&] { EXPECT_EQ(Count(addresses), addressRows) << "nothing written"; }},
      {"the key of the address just written",
       addressKey,
       2,
       addresses,
       saveAddress,
       {},
       [&] { EXPECT_EQ(Count(addresses), addressRows + 1) << "the row stays written"; }},
      {"the key of a new product",
       productKey,
       1,
       products,
       saveProduct,
       {},
       [&] { EXPECT_EQ(Count(products), productRows) << "nothing written"; }},
      {"the last invoice number before a deletion",
       lastInvoice,
       1,
       headers,
       [&] {
         // The invoice was stored before the cases ran; the refill makes sure that FindRow looks
         // in a current list. An ASSERT in here leaves only this lambda, and the case loop goes
         // on.
         Dlg().Refill().Run();
         ASSERT_TRUE(Refilled());
         const int row = Dlg().OverviewList().FindRow(invoice);
         ASSERT_NE(row, -1);
         Overview()->clearSelection();
         Overview()->SetCurrentRow(row);
         Overview()->SetRowSelected(row, true);
         Dlg().ActionFor(cmd::DeleteDocuments)->trigger();
       },
       {"Nur die Rechnung mit der letzten Nummer kann gelöscht werden!"},
       [&] { EXPECT_EQ(Count(headers, "ID=" + std::to_string(invoice)), 1) << "not deleted"; }},
  };

  InsideModalLoop([&] {
    NewDocument(kInvoice);
    TypeRecipient("Rechnungskunde");
    AddLine("1 Stk", "R-1", "Ware", "20", "10");
    SaveNew();
    invoice = LastId();
    ASSERT_GT(invoice, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Prompter().ClearTranscript();
      eventLog_.clear();
      SpoilAt(c.statement, c.nth, c.table);
      c.command();
      // If the failed statement was the command's last, no later one has brought the table back.
      Restore();
      // Back to plain recording, so that nothing is spoiled while the results are checked.
      services_.sqlStatement = [this](const std::string& s) { statements_.push_back(s); };
      const Strings told = Told();
      const auto failure = std::find_if(told.begin(), told.end(), [&](const std::string& t) {
        return NamesStatement(t, c.statement);
      });
      // An ASSERT, because the iterator is advanced and dereferenced below.
      ASSERT_NE(failure, told.end()) << ::testing::PrintToString(told);
      EXPECT_EQ(std::count_if(told.begin(), told.end(),
                              [&](const std::string& t) { return NamesStatement(t, c.statement); }),
                1);
      // Empty for the address and product cases, where the failure is the last message. The
      // deletion goes on to refuse the only invoice there is.
      EXPECT_EQ(Strings(failure + 1, told.end()), c.after);
      Strings logged;
      for (const std::string& text : eventLog_) logged.push_back(NormalizeMessageLineEnds(text));
      EXPECT_NE(std::find(logged.begin(), logged.end(), *failure), logged.end())
          << ::testing::PrintToString(logged);
      c.check();
    }
  });
}

// The address or product data source cannot be opened as the record editor reads its table's
// columns: the database's text alone is shown, once, and the editor still opens.
TEST_P(DatabaseFailure, TheRecordEditorTellsAMissingDataSource) {
  // A name for PostgreSQL, and for SQLite a file in a folder that the test does not create.
  const std::string missing = IsPg() ? "KalvoGibtsNicht" : "!" + Dir().File("fehlt/daten.db");
  const struct {
    int command;
    // The pointer to member lets one loop body swap either setting.
    std::string ConfigValues::*dataSource;
  } cases[] = {{cmd::EditAddressRecord, &ConfigValues::ODBCDSN},
               {cmd::EditProductRecord, &ConfigValues::ODBCPRDSN}};
  InsideModalLoop([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.command);
      Prompter().ClearTranscript();
      const std::string configured = Config().*c.dataSource;
      Config().*c.dataSource = missing;
      bool opened = false;
      // OnCommand does not return while the editor is open. The timer fires inside the editor's
      // own event loop, notes that it opened and closes it.
      QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          opened = true;
          d->reject();
        }
      });
      Dlg().OnCommand(c.command);
      // Put back before the ASSERT, which could leave the loop with the wrong source still
      // configured.
      Config().*c.dataSource = configured;
      const Strings told = Told();
      ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
      // It is the opening that fails and not a statement, so the message has no SQL part.
      EXPECT_EQ(told[0].find("SQL-Anweisung"), std::string::npos) << told[0];
      EXPECT_FALSE(told[0].empty());
      EXPECT_TRUE(opened);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseFailure,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
