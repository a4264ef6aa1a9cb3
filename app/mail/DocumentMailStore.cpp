// The document store's part of the e-mail commands: the rows waiting for their copy, the copy
// mark, the invoices a dunning letter lists, and the output mark.
#include "app/mail/DocumentMailStore.h"

#include "app/editor/StoredDocumentOutput.h"
#include "core/MessageList.h"
#include "core/config/PrintLayout.h"
#include "documents/DocumentRecord.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "documents/store/DocumentLookups.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

int Integer(const std::string& text) { return static_cast<int>(LeadingInteger(text)); }

}  // namespace

std::vector<StoredCopyRow> DocumentMailStore::UnsentCopyRows(const std::string& condition,
                                                             int limit) {
  const std::vector<std::string>& columns = UnsentCopyColumns();
  ReadValues<TextColumns> read = ReadHeaderRows(columns, condition, limit);
  ShowMessages(read.messages);
  TextColumns& data = read.values;
  auto index = [&](const char* name) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return i;
    return columns.size();
  };
  auto column = [&](const char* name) -> const std::vector<std::string>* {
    size_t i = index(name);
    return i < data.size() ? &data[i] : nullptr;
  };
  const auto* ids = column("ID");
  const auto* types = column("DOCTYPE");
  const auto* numbers = column("DOCNR");
  const auto* dates = column("DOCDATUM");
  const auto* copies = column("KOPIEVER");
  std::vector<StoredCopyRow> rows;
  if (!ids) return rows;
  for (size_t r = 0; r < ids->size(); ++r) {
    StoredCopyRow row;
    row.ID = Integer((*ids)[r]);
    if (types) row.DOCTYPE = Integer((*types)[r]);
    if (numbers) row.DOCNR = Integer((*numbers)[r]);
    if (dates) row.DOCDATUM = Integer((*dates)[r]);
    // A NULL arrives as an empty text: a row of an older table that never had its copy sent.
    if (copies && !(*copies)[r].empty()) row.KOPIEVER = Integer((*copies)[r]);
    rows.push_back(row);
  }
  return rows;
}

bool DocumentMailStore::SendCopy(int id, int) {
  // A copy is mailed whatever way its document goes out.
  OutputRequest request = SelectedDocumentRequest(id, 0, kModePdf);
  request.copy = true;
  return MailStoredDocument(request, m_current, m_printers, m_prompts) != MailOutcome::NotSent;
}

void DocumentMailStore::MarkCopySent(int id) {
  ShowFailure(UpdateDocumentField(id, "KOPIEVER", "1"));
}

std::vector<std::string> DocumentMailStore::DunnedInvoiceNumbers(int id) {
  ReadValues<std::vector<std::string>> read = ReadItemShortDesignations(id);
  ShowMessages(read.messages);
  return std::move(read.values);
}

int DocumentMailStore::InvoiceIdByNumber(int number) {
  const ReadValues<int> found = FindInvoiceIdByNumber(number);
  ShowMessages(found.messages);
  return found.values;
}

bool DocumentMailStore::RecordDispatch(int id) {
  const MarksWritten marked = SetDocumentOutput(id, Layout().outputMode, m_current);
  ShowMessages(marked.messages);
  return marked.count == 1;
}

void DocumentMailStore::ReloadSelected(int id, OutputPrompts& prompts) {
  prompts.OutputRecorded(id);
}

}  // namespace kalvo
