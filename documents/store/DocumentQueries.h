#pragma once
// The two reads of stored documents: the header rows of the display period and the line rows
// (or, for the product report, sums over both tables), into the document table of the store.
#include <string>
#include <vector>

#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

// Select lists of the known readers, in the order they read the columns by position.
const std::vector<std::string>& LoadHeaderColumns();      // one document: 49 entries
const std::vector<std::string>& LoadLineColumns();        // its item rows: 9 entries
const std::vector<std::string>& OverviewHeaderColumns();  // the overview list (kOverviewQueryColumns)
const std::vector<std::string>& SelectionHeaderColumns(); // dunning run and batch output: 28

// The statements as the queries build them from the store's inputs (the line text after the
// table names of the product report are put in).
// likeOperator: the header connection's (ILIKE on PostgreSQL); the text form shows LIKE.
SqlCommand HeaderQuery(const DocumentStore& store, bool topForm, int maxRows,
                       const std::string& likeOperator);
std::string HeaderQueryText(const DocumentStore& store, bool topForm, int maxRows);
std::string LineQueryText(const DocumentStore& store, const std::string& headerTable);

// Long reads report how far they are: ProgramServices::RowsRead is called after every
// kRowProgressStep rows with the rows read so far, and false stops the reading there (the query
// then counts as stopped until the next one begins).
inline constexpr int kRowProgressStep = 1000;
bool LastQueryStopped();

// Puts the query inputs back when a reader that is not the overview is done, so the overview's
// next refill is filtered and sorted as before.
class SavedQueryInputs {
 public:
  explicit SavedQueryInputs(DocumentStore& store);
  ~SavedQueryInputs();
  SavedQueryInputs(const SavedQueryInputs&) = delete;
  SavedQueryInputs& operator=(const SavedQueryInputs&) = delete;

 private:
  DocumentStore& store_;
  std::vector<std::string> headerSelect_, lineSelect_;
  std::string order_, group_, lineWhere_;
  HeaderFilter where_;
  int ascending_;
};

}  // namespace kalvo
