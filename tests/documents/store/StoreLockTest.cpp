// The store held by another workstation: a save waits for it a bounded time, then says so and
// stores nothing; a save that fails lets go of the store before it tells why, so nobody else
// waits for a message box to be answered.
#include <chrono>
#include <memory>

#include "core/Outcome.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/StoreTransaction.h"
#include "core/config/ConfigValues.h"
#include "data/odbc/Odbc.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;

// Runs a probe each time something is shown, then answers as the test's prompter does.
class ProbeFirst : public Prompter {
 public:
  ProbeFirst(ScriptedPrompter& inner, std::function<void()> probe)
      : inner_(inner), probe_(std::move(probe)) {}
  PromptAnswer Ask(const PromptRequest& request) override {
    probe_();
    return inner_.Ask(request);
  }

 private:
  ScriptedPrompter& inner_;
  std::function<void()> probe_;
};

class StoreLock : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    Config().DOKUSPERRWARTEZEIT = 1;
  }
  void TearDown() override {
    holder_.reset();
    StoreTest::TearDown();
  }

  // Another workstation's connection, taking the store's write lock and keeping it.
  bool HoldStore() {
    holder_ = std::make_unique<odbc::Connection>();
    if (!holder_->Connect(ConnectString())) return false;
    if (IsPg()) {
      if (!holder_->SetAutoCommit(false)) return false;
      odbc::Statement st(*holder_);
      return st.ExecDirect("LOCK TABLE protadr IN EXCLUSIVE MODE");
    }
    odbc::Statement st(*holder_);
    return st.ExecDirect("BEGIN IMMEDIATE");
  }
  void ReleaseStore() { holder_.reset(); }

  // Whether a writer could take the store this moment, asked without waiting.
  bool StoreIsFree() {
    odbc::Connection c;
    if (IsPg()) {
      if (!c.Connect(ConnectString())) return false;
      odbc::Statement st(c);
      if (!st.ExecDirect("SELECT COUNT(*) FROM pg_locks WHERE relation = 'protadr'::regclass "
                         "AND mode IN ('ExclusiveLock', 'RowExclusiveLock')") ||
          !st.Fetch())
        return false;
      return st.GetText(0).value_or("") == "0";
    }
    // The SQLite driver's Timeout (milliseconds) bounds the wait of this one connection.
    if (!c.Connect(ConnectString() + ";Timeout=100")) return false;
    odbc::Statement st(c);
    bool free = st.ExecDirect("BEGIN IMMEDIATE");
    if (free) {
      odbc::Statement end(c);
      end.ExecDirect("ROLLBACK");
    }
    return free;
  }

  std::unique_ptr<odbc::Connection> holder_;
};

TEST_P(StoreLock, AHeldStoreEndsTheSaveWithTheReasonAndStoresNothing) {
  ASSERT_TRUE(HoldStore());
  ASSERT_FALSE(StoreIsFree());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveShown(Header(0, "Wartet"), ItemTexts("W"), Context()).id, 0);
  // The profile's wait (1 s here), not the SQLite driver's own 100 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], NormalizeMessageLineEnds(kStoreLockedText));
  EXPECT_EQ(eventLog_, Strings{kStoreLockedText});
  EXPECT_FALSE(SaveRunGuard::Running());
  ReleaseStore();
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
  // Once the other workstation is done the same save goes through, with the first number.
  EXPECT_GT(SaveShown(Header(0, "Danach"), ItemTexts("D"), Context()).id, 0);
  EXPECT_EQ(One("SELECT DOCNR FROM protadr"), "202600000");
  EXPECT_TRUE(StoreIsFree());
}

TEST_P(StoreLock, AHeldStoreEndsADeletionTooAndKeepsTheDocument) {
  int id = SaveShown(Header(6, "Bleibt"), ItemTexts("B"), Context()).id;
  ASSERT_GT(id, 0);
  ASSERT_TRUE(HoldStore());
  const Outcome deleted = DeleteDocument(id);
  EXPECT_EQ(deleted.Kind(), FailureKind::Locked);
  EXPECT_EQ(deleted.Message(), kStoreLockedText);
  ReleaseStore();
  EXPECT_EQ(Count("protadr"), 1);
  EXPECT_EQ(Count("protpr"), 3);
}

// A user and password given for the item table only, which a database file does not need: no
// second connection to the same file waits for the lock the save's own first one holds.
TEST_P(StoreLock, CredentialsForTheItemTableAloneAreNoLock) {
  if (IsPg()) GTEST_SKIP() << "a server's users are real: their sessions stay apart";
  Config().ODBCPROTPRUID = "buero";
  Config().ODBCPROTPRPWD = "x";
  Config().DOKUSPERRWARTEZEIT = 30;
  int id = SaveShown(Header(0, "Mit Kennwort"), ItemTexts("K"), Context()).id;
  EXPECT_GT(id, 0);
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_EQ(Count("protpr"), 3);
  const Outcome deleted = DeleteDocument(id);
  EXPECT_TRUE(deleted.Ok()) << deleted.Message();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_EQ(Count("protpr"), 0);
  EXPECT_TRUE(StoreIsFree());
}

// A line the table refuses (its check), so the save fails after its header is written.
class FailingSaveLock : public StoreLock {
 protected:
  void SetUp() override {
    StoreLock::SetUp();
    if (IsSkipped()) return;
    Run(test::RefusingLineTableScript(IsPg()));
  }
};

TEST_P(FailingSaveLock, TheStoreIsFreeWhileTheFailureIsShown) {
  std::vector<bool> freeWhenShown;
  SetPrompter(std::make_shared<ProbeFirst>(Prompter(), [&] { freeWhenShown.push_back(StoreIsFree()); }));
  std::vector<ItemLine> texts = ItemTexts("F", 2);
  texts.push_back(TypedItemLine("1", "KAPUTT", "geht nicht", "20", "1", "1", ""));
  EXPECT_EQ(SaveShown(Header(0, "Fehler"), texts, Context()).id, 0);
  ASSERT_EQ(freeWhenShown.size(), 1u) << "one message, the failed statement";
  EXPECT_TRUE(freeWhenShown[0]) << "rolled back before the message";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("SQL-Anweisung:"), std::string::npos);
  EXPECT_EQ(Count("protadr"), 0);
}

TEST_P(FailingSaveLock, ARefusedCommitStepStoresNothingAndIsShownAfterTheRollback) {
  std::vector<bool> freeWhenShown;
  SetPrompter(std::make_shared<ProbeFirst>(Prompter(), [&] { freeWhenShown.push_back(StoreIsFree()); }));
  int seenId = 0;
  auto refuse = [&](int id) -> std::optional<std::string> {
    seenId = id;
    return std::string("Fehler:Auf Datei 'x' kann nicht geschrieben werden!");
  };
  EXPECT_EQ(SaveHeaderShown(Header(8, "Brief"), Context(), refuse).id, 0);
  EXPECT_GT(seenId, 0) << "the step gets the new row's key";
  ASSERT_EQ(freeWhenShown.size(), 1u);
  EXPECT_TRUE(freeWhenShown[0]);
  EXPECT_EQ(Messages(), Strings{"Fehler:Auf Datei 'x' kann nicht geschrieben werden!"});
  EXPECT_EQ(Count("protadr"), 0);
  EXPECT_GT(SaveHeaderShown(Header(8, "Brief"), Context(), [](int) { return std::nullopt; }).id, 0);
  EXPECT_EQ(Count("protadr"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreLock, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, FailingSaveLock,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
