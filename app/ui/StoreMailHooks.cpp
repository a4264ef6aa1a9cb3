// The document store's part of the e-mail commands: the rows waiting for their copy, the copy
// mark, the invoices a dunning letter lists, and the output mark.
#include "documents/store/DocumentFieldUpdate.h"
#include "app/ui/CommandRegistration.h"
#include "documents/store/DocumentLookups.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/config/PrintLayout.h"
#include "app/ui/StoreMailHooks.h"
#include "app/ui/MailCommands.h"
#include "messaging/UnsentCopies.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

int Integer(const std::string& text) { return static_cast<int>(LeadingInteger(text)); }

std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) {
  const std::vector<std::string>& columns = UnsentCopyColumns();
  TextColumns data = ReadHeaderRows(columns, condition, limit);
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

}  // namespace

void RegisterStoreMailHooks() {
  InstallStoreMailHooks();
}

void InstallStoreMailHooks() {
  MailCommandSteps& steps = MailCommandHooks();
  steps.setDocumentOutput = [] {
    return SetDocumentOutput(DocumentStoreDb().m_nSelectedDocId, Layout().OutputMode);
  };
  steps.unsentCopyRows = UnsentCopyRows;
  steps.copies.markCopySent = [](int id) { UpdateDocumentField(id, "KOPIEVER", "1"); };
  steps.copies.dunnedInvoiceNumbers = ReadItemShortDesignations;
  steps.copies.invoiceIdByNumber = FindInvoiceIdByNumber;
}

}  // namespace kalvo
