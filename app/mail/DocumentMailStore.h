#pragma once
// The document store as the e-mail commands use it, over the store's tables and the output
// routine.
#include "app/mail/MailStore.h"

namespace kalvo {

struct DocumentRecord;
struct LoadedPrinterSet;

class DocumentMailStore : public MailStore {
 public:
  // current: the caller's current document, which a copy is loaded into and whose dispatch is
  // recorded; printers: where a copy's PDF is printed without the PDF component; prompts: the
  // side of a copy's output run.
  DocumentMailStore(DocumentRecord& current, const LoadedPrinterSet& printers,
                    OutputPrompts& prompts)
      : m_current(current), m_printers(printers), m_prompts(prompts) {}
  std::vector<StoredCopyRow> UnsentCopyRows(const std::string& condition, int limit) override;
  bool SendCopy(int id, int type) override;
  void MarkCopySent(int id) override;
  std::vector<std::string> DunnedInvoiceNumbers(int id) override;
  int InvoiceIdByNumber(int number) override;
  bool RecordDispatch(int id) override;
  void ReloadSelected(int id, OutputPrompts& prompts) override;

 private:
  DocumentRecord& m_current;
  const LoadedPrinterSet& m_printers;
  OutputPrompts& m_prompts;
};

}  // namespace kalvo
