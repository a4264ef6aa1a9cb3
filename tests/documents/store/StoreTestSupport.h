#pragma once
// The document store on both engines: the start data's document tables in a fresh database,
// both document areas configured on it, the clock set.
#include <string>
#include <vector>

#include "documents/store/DocumentSaving.h"
#include "data/DataTestSupport.h"

namespace kalvo::test {

using Strings = std::vector<std::string>;

// The document tables as the start data make them, and on PostgreSQL the keys it fills itself.
std::vector<std::string> DocumentTableScript(bool postgres);

// The line table again, refusing every row whose KURZBEZ is "KAPUTT": a save that fails after
// its header is written.
std::vector<std::string> RefusingLineTableScript(bool postgres);

class StoreTest : public DataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // As a new process of the program finds things: program-wide records back at their start, the
  // store configured again, the test's observers kept.
  void RestartProgram();
  // Points both document areas (and their LIMIT form) at this test's database.
  void ConfigureStore();
  // The first value of the first row, "<none>" when there is no row.
  std::string One(const std::string& sql);
  int Count(const std::string& table, const std::string& where = {});

  // A small invoice for a customer; three item lines.
  static DocumentHeaderValues Header(int type, const std::string& name);
  // Lines from their texts, seven each (quantity, number, designation, VAT, price, total, scale).
  static std::vector<ItemLine> LinesOf(const Strings& texts);
  static std::vector<ItemLine> ItemTexts(const std::string& tag, int lines = 3);
  DocumentSaveContext Context() const { return context_; }
  // The saves as a command runs them: what the save tells, then why nothing was stored, is shown
  // once the store is free.
  static SavedDocument SaveShown(const DocumentHeaderValues& header,
                                 const std::vector<ItemLine>& lines,
                                 const DocumentSaveContext& context,
                                 const SaveCommitStep& beforeCommit = {});
  static SavedDocument SaveHeaderShown(const DocumentHeaderValues& header,
                                       const DocumentSaveContext& context,
                                       const SaveCommitStep& beforeCommit = {});
  static SavedDocument SaveLinesShown(int documentId, const std::vector<ItemLine>& lines,
                                      const DocumentSaveContext& context);

  DocumentSaveContext context_;
};

}  // namespace kalvo::test
