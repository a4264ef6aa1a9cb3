#pragma once
// The document store as the e-mail commands use it, over the store's tables and the output
// routine.
#include "app/ui/MailCommands.h"

namespace kalvo {

class DocumentMailStore : public MailStore {
 public:
  std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) override;
  bool SendCopy(int id, int type) override;
  void MarkCopySent(int id) override;
  std::vector<std::string> DunnedInvoiceNumbers(int id) override;
  int InvoiceIdByNumber(int number) override;
  bool RecordDispatch() override;
  void ReloadSelected(CKentoDlg& dlg) override;
};

}  // namespace kalvo
