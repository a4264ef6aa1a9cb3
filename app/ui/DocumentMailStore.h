#pragma once
// The document store as the e-mail commands use it, over the store's tables and the output
// routine.
#include "app/ui/MailCommands.h"

namespace kalvo {

struct DocumentRecord;

class DocumentMailStore : public MailStore {
 public:
  // current: the caller's current document, which a copy is loaded into and whose dispatch is
  // recorded.
  explicit DocumentMailStore(DocumentRecord& current) : current_(current) {}
  std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) override;
  bool SendCopy(int id, int type) override;
  void MarkCopySent(int id) override;
  std::vector<std::string> DunnedInvoiceNumbers(int id) override;
  int InvoiceIdByNumber(int number) override;
  bool RecordDispatch() override;
  void ReloadSelected(CKentoDlg& dlg) override;

 private:
  DocumentRecord& current_;
};

}  // namespace kalvo
